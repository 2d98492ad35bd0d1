/*
 * Draws a drag's image into a bitmap: CreateDragImage asks the subclass for a size, fills that
 * area with the highlight colour and lets the subclass draw on it; CDragDropText measures its
 * line, capped at kMaxWidth, and draws it ellipsized.
 */
#include "misc/DragDropData.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/window.h>

wxBitmap CDragDropData::CreateDragImage(wxWindow* pWnd, wxRect& rc)
{
    wxMemoryDC dc;
    dc.SetFont(pWnd->GetFont());
    const wxSize size = OnGetDragSize(dc);
    // At least 1 by 1, so empty text still yields a bitmap.
    rc = wxRect(0, 0, std::max(size.x, 1), std::max(size.y, 1));

    m_bitmap = wxBitmap(rc.GetWidth(), rc.GetHeight(), 24);
    dc.SelectObject(m_bitmap);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    OnDrawData(dc, rc);
    dc.SelectObject(wxNullBitmap);
    // Pixels in the 3D light colour become transparent wherever the bitmap is drawn with its mask.
    m_bitmap.SetMask(new wxMask(m_bitmap, wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
    return m_bitmap;
}

wxSize CDragDropText::OnGetDragSize(wxDC& dc)
{
    const wxSize size = dc.GetTextExtent(m_text);
    // A line measured at 100 pixels gives a 64-pixel image; OnDrawData then ellipsizes the text to
    // fit that width.
    return wxSize(std::min(size.x, kMaxWidth), size.y);
}

wxString CDragDropText::GetShownText(wxDC& dc, int nWidth) const
{
    return wxControl::Ellipsize(m_text, dc, wxELLIPSIZE_END, nWidth);
}

void CDragDropText::OnDrawData(wxDC& dc, const wxRect& rc)
{
    dc.DrawText(GetShownText(dc, rc.GetWidth()), rc.GetTopLeft());
}
