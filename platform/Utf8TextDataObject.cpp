/*
 * Keeps clipboard text as UTF-8 bytes. The Unicode format is sized and copied straight from those
 * bytes, and every other format goes to wxTextDataObject, which builds it through GetText.
 */
#include "platform/Utf8TextDataObject.h"

#include <cstring>

CUtf8TextDataObject::CUtf8TextDataObject(std::string strUtf8) : m_strUtf8(std::move(strUtf8))
{
}

size_t CUtf8TextDataObject::GetTextLength() const
{
    // Counts wxString characters plus one for the terminator.
    return GetText().length() + 1;
}

wxString CUtf8TextDataObject::GetText() const
{
    return wxString::FromUTF8(m_strUtf8.data(), m_strUtf8.size());
}

void CUtf8TextDataObject::SetText(const wxString& strText)
{
    m_strUtf8 = strText.utf8_string();
}

size_t CUtf8TextDataObject::GetDataSize(const wxDataFormat& format) const
{
    // Byte count of the UTF-8 text, with no terminator added.
    return format == wxDF_UNICODETEXT ? m_strUtf8.size() : wxTextDataObject::GetDataSize(format);
}

bool CUtf8TextDataObject::GetDataHere(const wxDataFormat& format, void* pBuf) const
{
    if (format != wxDF_UNICODETEXT)
        return wxTextDataObject::GetDataHere(format, pBuf);
    if (!pBuf)
        return false;
    // Copies exactly GetDataSize bytes; no terminator is written.
    std::memcpy(pBuf, m_strUtf8.data(), m_strUtf8.size());
    return true;
}
