#pragma once
// Text for the clipboard held as UTF-8, the form the clipboard hands to other
// programs: a copy of a million table cells takes a quarter of the memory a
// wxString of it would, and goes out without a conversion or a copy of its
// own. Other text formats are made from it when asked for.
#include <string>

#include <wx/dataobj.h>

class CUtf8TextDataObject : public wxTextDataObject
{
public:
    explicit CUtf8TextDataObject(std::string strUtf8 = std::string());

    size_t GetTextLength() const override;
    wxString GetText() const override;
    void SetText(const wxString& strText) override;

    using wxTextDataObject::GetDataHere;
    using wxTextDataObject::GetDataSize;
    size_t GetDataSize(const wxDataFormat& format) const override;
    bool GetDataHere(const wxDataFormat& format, void* pBuf) const override;

private:
    std::string m_strUtf8;
};
