/*
 * Paints a drawing in a fixed order (store the client rectangle, set the mapping, fill and edge
 * the background, then the content) and provides helpers for arrows, signs and rounding.
 */
#include "ui/Drawing.h"

#include <cmath>
#include <limits>

#include <wx/settings.h>

CDrawing::CDrawing() : m_crBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)) {}

void CDrawing::Paint(CDrawContext& dc, const wxRect& rcClient)
{
    // Stored first because the mapping must be in place before DrawBackground converts this
    // rectangle with DPtoLP.
    m_rcClient = rcClient;
    SetupMapping(dc);
    DrawBackground(dc);
    Draw(dc);
}

void CDrawing::DrawBackground(CDrawContext& dc)
{
    dc.SetBkColour(m_crBackground);
    dc.FillRect(dc.DPtoLP(m_rcClient), m_crBackground);
    DrawBorder(dc);
}

void CDrawing::DrawBorder(CDrawContext& dc)
{
    dc.DrawEdge(dc.DPtoLP(m_rcClient), m_nEdgeStyle, BF_RECT);
}

void CDrawing::Draw(CDrawContext& dc)
{
    dc.TextOut(5, 5, wxT("Base draw"));
}

void CDrawing::DrawArrow(CDrawContext& dc, int x1, int y1, int x2, int y2, double dHeadLength,
                         double dHeadHalfWidth, bool bClosed, bool bFilled)
{
    // The angle points from the tip back toward the tail, so p1 and p2 sit l back along the shaft
    // and w to either side of it; the int casts truncate toward zero.
    const double a = std::atan2(static_cast<double>(y1 - y2), static_cast<double>(x1 - x2));
    const double l = dHeadLength;
    const double w = dHeadHalfWidth;
    const double c = std::cos(a);
    const double s = std::sin(a);

    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);

    const wxPoint p0(x2, y2);
    const wxPoint p1(x2 + static_cast<int>(l * c - w * s), y2 + static_cast<int>(l * s + w * c));
    const wxPoint p2(x2 + static_cast<int>(l * c + w * s), y2 - static_cast<int>(w * c - l * s));
    // Unfilled, the lines go tip to p1, then either on to p2 (closed) or a jump to p2 without a
    // line, and back to the tip, so an open head has no base line.
    if (bFilled)
    {
        dc.Polygon({p0, p1, p2});
        return;
    }
    dc.MoveTo(p0.x, p0.y);
    dc.LineTo(p1.x, p1.y);
    if (bClosed)
        dc.LineTo(p2.x, p2.y);
    else
        dc.MoveTo(p2.x, p2.y);
    dc.LineTo(p0.x, p0.y);
}

int CDrawing::Sign(double x)
{
    return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0);
}

int CDrawing::Round(double x)
{
    // Rounding the magnitude and then restoring the sign sends halves away from zero: -2.5 gives
    // magnitude 3 and result -3; the clamp keeps the cast from overflowing.
    const double dMagnitude = std::floor(std::fabs(x) + 0.5);
    if (std::isnan(dMagnitude))
        return 0;
    const double dLimit = std::numeric_limits<int>::max();
    return Sign(x) * static_cast<int>(std::min(dMagnitude, dLimit));
}
