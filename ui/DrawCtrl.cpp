/*
 * Hosts a CDrawing in a window: each paint wraps the window's paint DC in a CWxDrawContext and
 * hands the drawing the client rectangle in pixels, so all drawing logic stays in CDrawing and can
 * also run against a recorder.
 */
#include "ui/DrawCtrl.h"

#include <wx/dcclient.h>

// A null drawing is replaced by a plain CDrawing, so m_pDrawing is never null and the accessors
// can dereference it.
CDrawCtrl::CDrawCtrl(std::unique_ptr<CDrawing> pDrawing)
    : m_pDrawing(pDrawing ? std::move(pDrawing) : std::make_unique<CDrawing>())
{
}

CDrawCtrl::CDrawCtrl(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size,
                     long nStyle)
    : CDrawCtrl()
{
    Create(pParent, nId, pos, size, nStyle);
}

bool CDrawCtrl::Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos, const wxSize& size,
                       long nStyle)
{
    // Set before the window is created; with the erase handler empty, the paint alone fills the
    // background.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(pParent, nId, pos, size, nStyle | wxFULL_REPAINT_ON_RESIZE, wxT("DrawCtrl")))
        return false;
    Bind(wxEVT_PAINT, &CDrawCtrl::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CDrawCtrl::OnEraseBkgnd, this);
    return true;
}

void CDrawCtrl::SetBkColor(const wxColour& crBackground)
{
    m_pDrawing->SetBkColor(crBackground);
}

void CDrawCtrl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    CWxDrawContext context(dc);
    m_pDrawing->Paint(context, wxRect(wxPoint(0, 0), GetClientSize()));
}

void CDrawCtrl::OnEraseBkgnd(wxEraseEvent& /*event*/)
{
}
