#pragma once
// A child window that paints a CDrawing: at every paint the drawing gets the
// client rectangle, sets up its mapping, fills its background and draws.
// The background is never erased separately (the paint covers it all).
#include <memory>

#include <wx/window.h>

#include "ui/Drawing.h"

class CDrawCtrl : public wxWindow
{
public:
    // A plain drawing ("Base draw") unless a derived control passes its own.
    explicit CDrawCtrl(std::unique_ptr<CDrawing> pDrawing = nullptr);
    CDrawCtrl(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long nStyle = wxTAB_TRAVERSAL);

    bool Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long nStyle = wxTAB_TRAVERSAL);

    void SetBkColor(const wxColour& crBackground);
    const wxColour& GetBkColor() const { return m_pDrawing->GetBkColor(); }

    CDrawing& GetDrawing() { return *m_pDrawing; }
    const CDrawing& GetDrawing() const { return *m_pDrawing; }

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

private:
    std::unique_ptr<CDrawing> m_pDrawing;
};
