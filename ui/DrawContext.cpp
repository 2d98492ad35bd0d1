/*
 * Maps logical drawing coordinates to device pixels and draws through that mapping, with two back
 * ends. CDrawContext keeps the scale, the origin, the pen, the brush and the current point. Each
 * derived class supplies the primitives and the device text size. CDrawRecorder stores each call
 * as a CDrawShape, up to a limit, and measures text with a supplied function instead of a device.
 * CWxDrawContext maps the points with LPtoDP and draws them on a wxDC. Each point uses whatever
 * scale and origin are set at the time of the call.
 */
#include "ui/DrawContext.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <wx/dc.h>
#include <wx/settings.h>

namespace
{
// lround rounds halves away from zero, so -2.5 gives -3 where a plain cast would give -2.
int RoundToInt(double d)
{
    return static_cast<int>(std::lround(d));
}
} // namespace

// Gives both axes the same size of scale by shrinking the longer viewport side. With window 100x50
// and viewport 400x400, dx is 4 and dy is 8, so vy becomes floor(400*4/8+0.5) = 200 and both
// scales are 4. fabs is used only in the comparison, so a negative extent keeps its sign and flips
// that axis. A zero window extent leaves the scale unchanged.
void CDrawContext::SetIsotropicMapping(const wxSize& szWindowExt, const wxSize& szViewportExt)
{
    if (szWindowExt.x == 0 || szWindowExt.y == 0)
        return;
    double vx = szViewportExt.x;
    double vy = szViewportExt.y;
    const double dx = std::fabs(vx / szWindowExt.x);
    const double dy = std::fabs(vy / szWindowExt.y);
    if (dx > dy)
        vx = std::floor(vx * dy / dx + 0.5);
    else if (dy > dx)
        vy = std::floor(vy * dx / dy + 0.5);
    m_dScaleX = vx / szWindowExt.x;
    m_dScaleY = vy / szWindowExt.y;
}

void CDrawContext::SetViewportOrg(const wxPoint& ptOrg)
{
    m_ptOrg = ptOrg;
}

// Scales first, then offsets by the origin. With scale 4 and origin (10,20), the point (5,5) maps
// to (30,40).
wxPoint CDrawContext::LPtoDP(const wxPoint& pt) const
{
    return wxPoint(m_ptOrg.x + RoundToInt(pt.x * m_dScaleX), m_ptOrg.y + RoundToInt(pt.y * m_dScaleY));
}

// The inverse of LPtoDP: (30,40) maps back to (5,5) under the same mapping.
wxPoint CDrawContext::DPtoLP(const wxPoint& pt) const
{
    return wxPoint(RoundToInt((pt.x - m_ptOrg.x) / m_dScaleX), RoundToInt((pt.y - m_ptOrg.y) / m_dScaleY));
}

// A wxRect's right and bottom edges are inclusive, so the corner one past them is mapped. min and
// abs keep the size positive when a scale is negative.
wxRect CDrawContext::DPtoLP(const wxRect& rc) const
{
    const wxPoint a = DPtoLP(rc.GetTopLeft());
    const wxPoint b = DPtoLP(wxPoint(rc.GetRight() + 1, rc.GetBottom() + 1));
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                  wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

// Returns the previous pen, so the caller can select it again afterwards.
CDrawPen CDrawContext::SelectPen(const CDrawPen& pen)
{
    CDrawPen old = m_pen;
    m_pen = pen;
    return old;
}

CDrawBrush CDrawContext::SelectBrush(const CDrawBrush& brush)
{
    CDrawBrush old = m_brush;
    m_brush = brush;
    return old;
}

// Draws from the current point and then moves the current point to the end, so successive calls
// join into a polyline.
void CDrawContext::LineTo(int x, int y)
{
    Line(m_ptCurrent, wxPoint(x, y));
    m_ptCurrent = wxPoint(x, y);
}

// Device sizes are divided by the absolute scale. Text 40 pixels wide at scale 4 is 10 logical
// units wide.
wxSize CDrawContext::GetTextExtent(const wxString& strText) const
{
    const wxSize sz = GetDeviceTextExtent(strText);
    return wxSize(RoundToInt(sz.x / std::fabs(m_dScaleX)), RoundToInt(sz.y / std::fabs(m_dScaleY)));
}

int CDrawContext::GetTextHeight() const
{
    return RoundToInt(GetDeviceTextHeight() / std::fabs(m_dScaleY));
}

// Recorder

CDrawRecorder::TextMeasure CDrawRecorder::FixedPitch(int nCharWidth, int nHeight)
{
    // The width is the number of characters times nCharWidth, and the height is fixed. "abc" with
    // width 7 gives 21.
    return [nCharWidth, nHeight](const wxString& strText) {
        return wxSize(nCharWidth * static_cast<int>(strText.length()), nHeight);
    };
}

CDrawRecorder::CDrawRecorder(TextMeasure measure) : m_measure(std::move(measure)) {}

CDrawShape& CDrawRecorder::Add(CDrawShape::Kind kind)
{
    // Throws once the limit is reached, and the shapes recorded before the throw remain. Each new
    // shape copies the pen, brush and text colour current at the time of the call.
    if (m_vShapes.size() >= m_nShapeLimit)
        throw std::length_error("drawing exceeds its shape limit");
    CDrawShape& shape = m_vShapes.emplace_back();
    shape.kind = kind;
    shape.pen = GetPen();
    shape.brush = GetBrush();
    shape.crText = GetTextColour();
    return shape;
}

void CDrawRecorder::Line(const wxPoint& ptFrom, const wxPoint& ptTo)
{
    Add(CDrawShape::kLine).vPoints = {ptFrom, ptTo};
}

void CDrawRecorder::Polygon(const std::vector<wxPoint>& vPoints)
{
    Add(CDrawShape::kPolygon).vPoints = vPoints;
}

void CDrawRecorder::TextOut(int x, int y, const wxString& strText)
{
    CDrawShape& shape = Add(CDrawShape::kText);
    shape.vPoints = {wxPoint(x, y)};
    shape.strText = strText;
}

void CDrawRecorder::FillRect(const wxRect& rc, const wxColour& colour)
{
    CDrawShape& shape = Add(CDrawShape::kFill);
    shape.vPoints = {rc.GetTopLeft(), rc.GetBottomRight()};
    // The fill colour replaces the brush colour for this shape only. The context's brush is
    // untouched.
    shape.brush.colour = colour;
}

// The edge style and flags are not recorded. Only the two corners are kept.
void CDrawRecorder::DrawEdge(const wxRect& rc, unsigned /*nEdge*/, unsigned /*nFlags*/)
{
    Add(CDrawShape::kEdge).vPoints = {rc.GetTopLeft(), rc.GetBottomRight()};
}

wxSize CDrawRecorder::GetDeviceTextExtent(const wxString& strText) const
{
    return m_measure(strText);
}

int CDrawRecorder::GetDeviceTextHeight() const
{
    // "Ag" holds both a tall letter and a letter that reaches below the line.
    return m_measure(wxT("Ag")).y;
}

// wxDC painter

void CWxDrawContext::ApplyPen()
{
    // The logical pen width is scaled by the X scale and drawn at least 1 pixel wide. Width 0.2 at
    // scale 4 rounds to 1, and width 0 also becomes 1.
    const CDrawPen& pen = GetPen();
    m_dc.SetPen(wxPen(pen.colour, std::max(1, std::abs(RoundToInt(pen.width * GetScaleX()))),
                      pen.style == DrawPenStyle::Dot ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID));
}

void CWxDrawContext::Line(const wxPoint& ptFrom, const wxPoint& ptTo)
{
    ApplyPen();
    m_dc.DrawLine(LPtoDP(ptFrom), LPtoDP(ptTo));
}

void CWxDrawContext::Polygon(const std::vector<wxPoint>& vPoints)
{
    std::vector<wxPoint> vDevice;
    vDevice.reserve(vPoints.size());
    for (const wxPoint& pt : vPoints)
        vDevice.push_back(LPtoDP(pt));
    ApplyPen();
    // The polygon is outlined with the current pen and filled with the current brush colour.
    m_dc.SetBrush(wxBrush(GetBrush().colour));
    m_dc.DrawPolygon(static_cast<int>(vDevice.size()), vDevice.data());
}

void CWxDrawContext::TextOut(int x, int y, const wxString& strText)
{
    // Text is drawn on a solid background of the context's background colour, so it covers
    // whatever lies under it.
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    m_dc.SetTextBackground(GetBkColour());
    m_dc.SetTextForeground(GetTextColour());
    m_dc.DrawText(strText, LPtoDP(wxPoint(x, y)));
}

void CWxDrawContext::FillRect(const wxRect& rc, const wxColour& colour)
{
    // Maps the corners the same way DPtoLP does for rectangles. The transparent pen stops
    // DrawRectangle from adding an outline.
    const wxPoint a = LPtoDP(rc.GetTopLeft());
    const wxPoint b = LPtoDP(wxPoint(rc.GetRight() + 1, rc.GetBottom() + 1));
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(colour));
    m_dc.DrawRectangle(wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                              wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y))));
}

// Draws two one-pixel rings, each one pixel inside the last. Any nEdge other than EDGE_RAISED is
// drawn sunken, and nFlags is ignored. The right and bottom edges sit one pixel inside the mapped
// far corner.
void CWxDrawContext::DrawEdge(const wxRect& rc, unsigned nEdge, unsigned /*nFlags*/)
{
    const wxPoint a = LPtoDP(rc.GetTopLeft());
    const wxPoint b = LPtoDP(wxPoint(rc.GetRight() + 1, rc.GetBottom() + 1));
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x, b.x) - 1, btm = std::max(a.y, b.y) - 1;
    const bool bRaised = nEdge == EDGE_RAISED;
    // Outer then inner ring: light above and left, dark below and right for
    // a raised edge, the other way round for a sunken one.
    const wxColour rings[2][2] = {
        {wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT),
         wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)},
        {wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT),
         wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)},
    };
    for (const auto& ring : rings)
    {
        const wxColour& light = bRaised ? ring[0] : ring[1];
        const wxColour& dark = bRaised ? ring[1] : ring[0];
        m_dc.SetPen(wxPen(light));
        m_dc.DrawLine(l, btm, l, t);
        m_dc.DrawLine(l, t, r, t);
        m_dc.SetPen(wxPen(dark));
        m_dc.DrawLine(r, t, r, btm);
        m_dc.DrawLine(r, btm, l - 1, btm);
        // Moves every side one pixel inward for the inner ring.
        ++l, ++t, --r, --btm;
    }
}

// The size depends on the font currently set on the wxDC.
wxSize CWxDrawContext::GetDeviceTextExtent(const wxString& strText) const
{
    return m_dc.GetTextExtent(strText);
}

int CWxDrawContext::GetDeviceTextHeight() const
{
    return m_dc.GetCharHeight();
}
