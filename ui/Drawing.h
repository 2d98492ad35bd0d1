#pragma once
// What a drawing control draws, kept apart from its window so that it can
// be drawn into a recorder as well as painted. Every paint stores the client
// rectangle, then sets up the mapping, fills the background and draws.
#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "ui/DrawContext.h"

class CDrawing
{
public:
    CDrawing();
    virtual ~CDrawing() = default;

    void SetBkColor(const wxColour& crBackground) { m_crBackground = crBackground; }
    const wxColour& GetBkColor() const { return m_crBackground; }

    // One paint over a client rectangle given in device units.
    void Paint(CDrawContext& dc, const wxRect& rcClient);

    virtual void SetupMapping(CDrawContext& /*dc*/) {}
    virtual void DrawBackground(CDrawContext& dc);
    virtual void Draw(CDrawContext& dc);
    void DrawBorder(CDrawContext& dc);

    // An arrow from (x1, y1) to its tip at (x2, y2), with a head of the given
    // length and half-width; a filled head is a polygon in the current pen
    // and brush.
    static void DrawArrow(CDrawContext& dc, int x1, int y1, int x2, int y2, double dHeadLength,
                          double dHeadHalfWidth, bool bClosed, bool bFilled);
    // 1, 0 or -1; 0 for a value that is not a number.
    static int Sign(double x);
    // Halves away from zero; values beyond the range of int are held at its ends.
    static int Round(double x);

protected:
    wxRect m_rcClient;
    wxColour m_crBackground;
    unsigned m_nEdgeStyle = EDGE_RAISED;
};
