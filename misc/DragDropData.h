#pragma once
// What a drag carries between the controls of a dialog: the data itself and
// the small image that follows the cursor while it is dragged.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

class CDragDropData
{
public:
    virtual ~CDragDropData() = default;

    // The drag image, drawn with pWnd's font on the highlight colour; rc
    // becomes (0, 0, width, height) of the image.
    virtual wxBitmap CreateDragImage(wxWindow* pWnd, wxRect& rc);
    virtual wxSize OnGetDragSize(wxDC& dc) = 0;
    virtual void OnDrawData(wxDC& dc, const wxRect& rc) = 0;
    virtual const void* OnGetData() const = 0;

protected:
    wxBitmap m_bitmap;
};

// A line of text; its image is at most kMaxWidth pixels wide, the text then
// ending with an ellipsis.
class CDragDropText : public CDragDropData
{
public:
    static constexpr int kMaxWidth = 64;

    explicit CDragDropText(const wxString& text) : m_text(text) {}

    wxSize OnGetDragSize(wxDC& dc) override;
    void OnDrawData(wxDC& dc, const wxRect& rc) override;
    // Points at the text (a wxString).
    const void* OnGetData() const override { return &m_text; }

    const wxString& GetText() const { return m_text; }
    // The text as drawn into a rectangle of the given width.
    wxString GetShownText(wxDC& dc, int nWidth) const;

private:
    wxString m_text;
};
