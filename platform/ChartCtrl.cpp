/*
 * A wxWidgets window that draws line series against a left and a bottom axis. Every setter ends in
 * RefreshCtrl, which drops the cached device lines and asks for a repaint, or, while EnableRefresh
 * has refresh switched off, holds the request until the matching enable. A paint runs Render: it
 * lays out the plotting rectangle from the sizes of tick labels and titles, draws grid, ticks,
 * axis lines and titles, then draws each series clipped to the plot. Device lines per series are
 * kept in m_vLines and rebuilt by MakeLines only when the plot rectangle or an axis range changes.
 * MakeLines cuts each pixel column down to at most four points, using the series' extremes index
 * when its x values are ordered.
 */
#include "platform/ChartCtrl.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/numformatter.h>
#include <wx/settings.h>

#include "platform/ChartExtremes.h"

namespace
{
constexpr int kEdge = 3;       // room for the edge
constexpr int kPad = 4;        // space between texts and the plotting area
constexpr int kTickLength = 4;
// The smallest point size a title is shrunk to, however long it is.
constexpr double kSmallestTitlePoints = 4.0;
} // namespace

wxString FormatTick(double dValue, double dStep)
{
    // A value within a billionth of a step of zero prints as exactly "0", never as a tiny signed
    // number.
    if (std::fabs(dValue) < dStep * 1e-9)
        dValue = 0.0;
    // The nudge keeps a power-of-ten step whose logarithm lands just below the integer in its own
    // decade. Decimals are minus the decade: a step of 0.05 has decade -2 and gives two decimals,
    // a step of 20 gives none.
    const int nStepDecade = static_cast<int>(std::floor(std::log10(dStep) + 1e-9));
    if (nStepDecade < 7 && nStepDecade >= -5)
        return wxNumberFormatter::ToString(dValue, std::max(0, -nStepDecade), wxNumberFormatter::Style_None);
    // Steps of ten million and more, or of less than a hundred-thousandth,
    // would take more digits than a label can show: such ticks are written
    // with an exponent and the digits the step needs, without trailing zeros.
    if (dValue == 0.0)
        return "0";
    const int nValueDecade = static_cast<int>(std::floor(std::log10(std::fabs(dValue)) + 1e-9));
    wxString strExponent;
    const wxString strMantissa =
        wxString::Format("%.*e", std::clamp(nValueDecade - nStepDecade, 0, 15), dValue).BeforeFirst('e', &strExponent);
    wxString strFraction = strMantissa.AfterFirst('.');
    while (strFraction.EndsWith("0"))
        strFraction.RemoveLast();
    // The separator of wxNumberFormatter, so exponent labels match the plain ones.
    const wxString strMark = strFraction.empty() ? wxString() : wxString(wxNumberFormatter::GetDecimalSeparator());
    return strMantissa.BeforeFirst('.') + strMark + strFraction + "e" + strExponent;
}

CChartCtrl::CChartCtrl() = default;

CChartCtrl::~CChartCtrl() = default;

bool CChartCtrl::Create(wxWindow* pParent, const wxRect& rect, int nId, long nStyle)
{
    // A full repaint on resize is needed because the whole layout depends on the client size.
    if (!wxWindow::Create(pParent, nId, rect.GetPosition(), rect.GetSize(),
                          nStyle | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE))
        return false;
    // The paint handler covers every pixel, so wxWidgets is told not to erase the background
    // first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CChartCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CChartCtrl::OnSize, this);
    return true;
}

// Disables nest: each false needs one true, a true at count zero is ignored, and a held refresh
// runs only when the count returns to zero.
void CChartCtrl::EnableRefresh(bool bEnable)
{
    if (!bEnable)
        ++m_nRefreshDisabled;
    else if (m_nRefreshDisabled > 0 && --m_nRefreshDisabled == 0 && m_bPendingRefresh)
        RefreshCtrl();
}

void CChartCtrl::RefreshCtrl()
{
    // The cache is dropped even while refresh is off, so a changed series is never drawn from old
    // lines.
    m_vLines.clear();
    if (m_nRefreshDisabled > 0)
    {
        m_bPendingRefresh = true;
        return;
    }
    m_bPendingRefresh = false;
    ++m_nRedrawRequests;
    // Before Create there is no native window to invalidate; the state is still updated.
    if (GetHandle())
        Refresh(false);
}

void CChartCtrl::SetEdgeType(unsigned nEdge)
{
    m_nEdge = nEdge;
    RefreshCtrl();
}

void CChartCtrl::SetBorderColor(const wxColour& colour)
{
    m_crBorder = colour;
    RefreshCtrl();
}

void CChartCtrl::SetBackColor(const wxColour& colour)
{
    m_crBack = colour;
    RefreshCtrl();
}

CChartAxis* CChartCtrl::CreateStandardAxis(int nPosition)
{
    if (nPosition != CChartAxis::LeftAxis && nPosition != CChartAxis::BottomAxis)
        return nullptr;
    // Replaces, and destroys, any axis already at that position.
    m_pAxes[nPosition] = std::make_unique<CChartAxis>(this, nPosition);
    RefreshCtrl();
    return m_pAxes[nPosition].get();
}

CChartAxis* CChartCtrl::GetAxis(int nPosition) const
{
    if (nPosition != CChartAxis::LeftAxis && nPosition != CChartAxis::BottomAxis)
        return nullptr;
    return m_pAxes[nPosition].get();
}

CChartLineSerie* CChartCtrl::CreateLineSerie(bool bSecondaryHorizAxis, bool bSecondaryVertAxis)
{
    // Secondary axes are not drawn; such a request adds nothing and returns null.
    if (bSecondaryHorizAxis || bSecondaryVertAxis)
        return nullptr;
    m_vSeries.push_back(std::make_unique<CChartLineSerie>(this));
    RefreshCtrl();
    return m_vSeries.back().get();
}

void CChartCtrl::RemoveAllSeries()
{
    // Destroys every series, so pointers returned by CreateLineSerie no longer point to live
    // objects.
    m_vSeries.clear();
    RefreshCtrl();
}

CChartLineSerie* CChartCtrl::GetSerie(std::size_t i) const
{
    return i < m_vSeries.size() ? m_vSeries[i].get() : nullptr;
}

// Merges the ranges of the series that report one, e.g. x from 0 to 5 and from 2 to 9 give 0 to 9;
// on false dMin and dMax are left as passed in.
bool CChartCtrl::GetDataRange(bool bHorizontal, double& dMin, double& dMax) const
{
    bool bAny = false;
    for (const auto& pSerie : m_vSeries)
    {
        double lo = 0.0, hi = 0.0;
        const bool bHas = bHorizontal ? pSerie->GetSerieXMinMax(lo, hi) : pSerie->GetSerieYMinMax(lo, hi);
        if (!bHas)
            continue;
        dMin = bAny ? std::min(dMin, lo) : lo;
        dMax = bAny ? std::max(dMax, hi) : hi;
        bAny = true;
    }
    return bAny;
}

wxRect CChartCtrl::GetPlottingRect() const
{
    const wxSize client = GetClientSize();
    const int h = GetCharHeight();
    // The half line at the top leaves room for the highest tick label, which is centred on its
    // tick.
    int left = kEdge + kPad, bottom = kEdge + kPad, right = kEdge + kPad, top = kEdge + kPad + h / 2;
    if (const CChartAxis* pLeft = GetLeftAxis())
    {
        const ChartScale scale = pLeft->GetScale();
        int widest = 0;
        // The left margin depends on the widest tick label, and that depends on the data, so the
        // layout is worked out again on every call.
        for (double t : scale.Ticks())
            widest = std::max(widest, GetTextExtent(FormatTick(t, scale.dStep)).GetWidth());
        left += widest + kTickLength + kPad;
        if (!pLeft->GetLabel()->GetText().empty())
            left += h + kPad;
    }
    if (const CChartAxis* pBottom = GetBottomAxis())
    {
        const ChartScale scale = pBottom->GetScale();
        bottom += h + kTickLength + kPad;
        if (!pBottom->GetLabel()->GetText().empty())
            bottom += h + kPad;
        // Half the last tick label sticks out beyond the plotting area.
        right += GetTextExtent(FormatTick(scale.dMax, scale.dStep)).GetWidth() / 2;
    }
    // Widths and heights stop at zero, so a very small window gives an empty rectangle and Render
    // draws only the border.
    return wxRect(left, top, std::max(0, client.GetWidth() - left - right),
                  std::max(0, client.GetHeight() - top - bottom));
}

ChartScale CChartCtrl::GetAxisScale(int nPosition) const
{
    const CChartAxis* pAxis = GetAxis(nPosition);
    // A missing axis maps its direction as 0 to 1.
    return pAxis ? pAxis->GetScale() : MakeNiceScale(0.0, 1.0);
}

wxPoint2DDouble CChartCtrl::ToPixel(double x, double y) const
{
    return MapPoint(GetPlottingRect(), GetAxisScale(CChartAxis::BottomAxis),
                    GetAxisScale(CChartAxis::LeftAxis), x, y);
}

wxPoint2DDouble CChartCtrl::MapPoint(const wxRect& plot, const ChartScale& xs, const ChartScale& ys,
                                     double x, double y)
{
    return wxPoint2DDouble(CChartAxis::ValueToPixel(xs, x, plot.GetLeft(), plot.GetRight()),
                           CChartAxis::ValueToPixel(ys, y, plot.GetBottom(), plot.GetTop()));
}

void CChartCtrl::OnSize(wxSizeEvent& event)
{
    // Refresh is called directly, not RefreshCtrl, so the cached lines stay; DrawSerie rebuilds
    // them only if the plot rectangle has really changed.
    Refresh(false);
    event.Skip();
}

void CChartCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Drawing goes through wxGCDC for antialiased lines and text.
    wxGCDC gdc(dc);
    Render(gdc);
}

void CChartCtrl::DrawEdge(wxDC& dc, const wxRect& rect) const
{
    if (m_nEdge == EDGE_NONE || rect.IsEmpty())
        return;
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
    // Etched and sunken edges put the shadow colour outside and the highlight inside; any other
    // edge value swaps them.
    const bool bSunken = m_nEdge == EDGE_ETCHED || m_nEdge == EDGE_SUNKEN;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(bSunken ? shadow : light));
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(bSunken ? light : shadow));
    // The inner rectangle, one pixel in, gives the two-tone edge.
    dc.DrawRectangle(rect.GetLeft() + 1, rect.GetTop() + 1, rect.GetWidth() - 1, rect.GetHeight() - 1);
}

int CChartCtrl::GetTitleRoom(int nPosition) const
{
    const wxSize client = GetClientSize();
    const int length = nPosition == CChartAxis::LeftAxis ? client.GetHeight() : client.GetWidth();
    // The chart's side along the axis, less edge and padding at both ends.
    return std::max(0, length - 2 * (kEdge + kPad));
}

wxFont CChartCtrl::GetTitleFont(wxDC& dc, int nPosition) const
{
    wxFont font = GetFont();
    const CChartAxis* pAxis = GetAxis(nPosition);
    if (!pAxis || pAxis->GetLabel()->GetText().empty())
        return font;
    const wxString title(pAxis->GetLabel()->GetText());
    const int room = GetTitleRoom(nPosition);
    // Text widths do not scale exactly with the size: shrink until it fits.
    for (int i = 0; i < 20; ++i)
    {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(title, &width, &height, nullptr, nullptr, &font);
        const double size = font.GetFractionalPointSize();
        if (width <= room || size <= kSmallestTitlePoints)
            break;
        font.SetFractionalPointSize(
            std::max(kSmallestTitlePoints, std::min(size * room / width, size - 0.25)));
    }
    return font;
}

// A title runs along its axis, centred on the plotting area but kept inside
// the chart; one longer than the chart gets a smaller font rather than cut.
wxRect CChartCtrl::GetTitleRect(wxDC& dc, int nPosition) const
{
    const CChartAxis* pAxis = GetAxis(nPosition);
    if (!pAxis || pAxis->GetLabel()->GetText().empty())
        return wxRect();
    const wxFont font = GetTitleFont(dc, nPosition);
    wxCoord length = 0, thickness = 0;
    dc.GetTextExtent(wxString(pAxis->GetLabel()->GetText()), &length, &thickness, nullptr, nullptr, &font);
    const wxRect plot = GetPlottingRect();
    const wxSize client = GetClientSize();
    const int first = kEdge + kPad;
    if (pAxis->IsHorizontal())
    {
        // Centred on the plot, moved left so its end stays inside the client; the max below then
        // pins a title longer than the room to the left edge.
        const int x = std::min(plot.GetLeft() + (plot.GetWidth() - length) / 2, client.GetWidth() - first - length);
        // Placed below the tick labels: tick, padding and one text line under the plot.
        return wxRect(std::max(first, x), plot.GetBottom() + kTickLength + kPad + GetCharHeight(), length, thickness);
    }
    const int y = std::min(plot.GetTop() + (plot.GetHeight() - length) / 2, client.GetHeight() - first - length);
    // The rotated title is thickness wide and length tall.
    return wxRect(first, std::max(first, y), thickness, length);
}

void CChartCtrl::DrawTitle(wxDC& dc, const CChartAxis& axis) const
{
    const wxRect rect = GetTitleRect(dc, axis.GetPosition());
    if (rect.IsEmpty())
        return;
    dc.SetFont(GetTitleFont(dc, axis.GetPosition()));
    dc.SetTextForeground(axis.GetTextColor());
    const wxString title(axis.GetLabel()->GetText());
    if (axis.IsHorizontal())
        dc.DrawText(title, rect.GetLeft(), rect.GetTop());
    else  // rotated text runs upwards from its starting point
        dc.DrawRotatedText(title, rect.GetLeft(), rect.GetTop() + rect.GetHeight(), 90);
    // The normal font is put back so later text widths are measured with it.
    dc.SetFont(GetFont());
}

void CChartCtrl::Render(wxDC& dc)
{
    const wxRect client(GetClientSize());
    dc.SetBackground(wxBrush(m_crBorder));
    // The border colour fills the whole client; the plotting area is then painted over it in the
    // back colour.
    dc.Clear();
    DrawEdge(dc, client);
    const wxRect plot = GetPlottingRect();
    if (plot.IsEmpty())
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_crBack));
    dc.DrawRectangle(plot);
    dc.SetFont(GetFont());

    if (const CChartAxis* pAxis = GetBottomAxis())
    {
        const ChartScale scale = pAxis->GetScale();
        for (double t : scale.Ticks())
        {
            const int x = ToDevicePixel(CChartAxis::ValueToPixel(scale, t, plot.GetLeft(), plot.GetRight()));
            if (pAxis->GetGrid()->IsVisible())
            {
                dc.SetPen(wxPen(pAxis->GetGrid()->GetColor()));
                dc.DrawLine(x, plot.GetTop(), x, plot.GetBottom());
            }
            dc.SetPen(wxPen(pAxis->GetAxisColor()));
            dc.DrawLine(x, plot.GetBottom(), x, plot.GetBottom() + kTickLength);
            const wxString text = FormatTick(t, scale.dStep);
            dc.SetTextForeground(pAxis->GetTextColor());
            dc.DrawText(text, x - dc.GetTextExtent(text).GetWidth() / 2, plot.GetBottom() + kTickLength + 1);
        }
        dc.SetPen(wxPen(pAxis->GetAxisColor()));
        // One pixel further, because DrawLine leaves out its end point.
        dc.DrawLine(plot.GetLeft(), plot.GetBottom(), plot.GetRight() + 1, plot.GetBottom());
        DrawTitle(dc, *pAxis);
    }
    if (const CChartAxis* pAxis = GetLeftAxis())
    {
        const ChartScale scale = pAxis->GetScale();
        for (double t : scale.Ticks())
        {
            const int y = ToDevicePixel(CChartAxis::ValueToPixel(scale, t, plot.GetBottom(), plot.GetTop()));
            if (pAxis->GetGrid()->IsVisible())
            {
                dc.SetPen(wxPen(pAxis->GetGrid()->GetColor()));
                dc.DrawLine(plot.GetLeft(), y, plot.GetRight(), y);
            }
            dc.SetPen(wxPen(pAxis->GetAxisColor()));
            dc.DrawLine(plot.GetLeft() - kTickLength, y, plot.GetLeft(), y);
            const wxString text = FormatTick(t, scale.dStep);
            dc.SetTextForeground(pAxis->GetTextColor());
            const wxSize extent = dc.GetTextExtent(text);
            // Right-aligned against the tick and centred on it vertically.
            dc.DrawText(text, plot.GetLeft() - kTickLength - 1 - extent.GetWidth(), y - extent.GetHeight() / 2);
        }
        dc.SetPen(wxPen(pAxis->GetAxisColor()));
        dc.DrawLine(plot.GetLeft(), plot.GetTop(), plot.GetLeft(), plot.GetBottom() + 1);
        DrawTitle(dc, *pAxis);
    }

    // Series use the same scales as the axes, 0 to 1 where an axis is missing.
    const ChartScale xs = GetAxisScale(CChartAxis::BottomAxis);
    const ChartScale ys = GetAxisScale(CChartAxis::LeftAxis);
    // One pixel of extra room so that lines lying on the plot's edges stay visible.
    wxDCClipper clip(dc, wxRect(plot).Inflate(1));
    for (std::size_t i = 0; i < m_vSeries.size(); ++i)
        DrawSerie(dc, i, plot, xs, ys);
}

namespace
{
// The device points of a line, with every run of points that falls in one
// pixel column cut down to its first, lowest, highest and last point: the
// segments between them cover the same pixels as those between all of them,
// so a series of a million points draws the picture it would draw in full.
class CColumnReducer
{
public:
    // A point in the open column updates its low and high, keeping the earlier one on ties, and
    // records their order of arrival; a point in a new column closes the old one.
    void Add(const wxPoint& p)
    {
        ++m_nAdded;
        if (m_bOpen && p.x == m_first.x)
        {
            if (p.y < m_low.y)
                m_low = p, m_nLow = m_nAdded;
            if (p.y > m_high.y)
                m_high = p, m_nHigh = m_nAdded;
            m_last = p;
            return;
        }
        Flush();
        m_bOpen = true;
        m_first = m_low = m_high = m_last = p;
        m_nLow = m_nHigh = m_nAdded;
    }

    // The points to draw; more than one whenever more than one was added.
    const std::vector<wxPoint>& Finish()
    {
        Flush();
        // A run whose points all fall on one pixel still gets two points, so it is drawn as a
        // line; only a run of a single added point becomes a dot.
        if (m_vPoints.size() == 1 && m_nAdded > 1)
            m_vPoints.push_back(m_vPoints.front());
        return m_vPoints;
    }

    void Clear()
    {
        m_vPoints.clear();
        m_bOpen = false;
        m_nAdded = 0;
    }

private:
    void Put(const wxPoint& p)
    {
        // A point equal to the one before is dropped, so a column whose extremes are its first or
        // last point adds fewer than four.
        if (m_vPoints.empty() || m_vPoints.back() != p)
            m_vPoints.push_back(p);
    }
    void Flush()
    {
        if (!m_bOpen)
            return;
        Put(m_first);
        // Low and high go in the order they arrived, so the path visits them as the data did.
        Put(m_nLow < m_nHigh ? m_low : m_high);
        Put(m_nLow < m_nHigh ? m_high : m_low);
        Put(m_last);
        m_bOpen = false;
    }

    std::vector<wxPoint> m_vPoints;
    bool m_bOpen = false;
    std::size_t m_nAdded = 0;
    wxPoint m_first, m_low, m_high, m_last;
    std::size_t m_nLow = 0, m_nHigh = 0;
};
} // namespace

namespace
{
// Where a point lands in device pixels: the arithmetic of
// CChartAxis::ValueToPixel, rounded as drawing rounds it.
class CPixelMap
{
public:
    // Works out once the ends, middles, ranges and spans that ValueToPixel would recompute for
    // every point.
    CPixelMap(const wxRect& plot, const ChartScale& xs, const ChartScale& ys)
        : m_xs(xs), m_ys(ys), m_dLeft(plot.GetLeft()), m_dBottom(plot.GetBottom()),
          m_dMidX((plot.GetLeft() + plot.GetRight()) / 2.0), m_dMidY((plot.GetBottom() + plot.GetTop()) / 2.0),
          m_dXRange(xs.dMax - xs.dMin), m_dYRange(ys.dMax - ys.dMin),
          m_dXSpan(plot.GetRight() - plot.GetLeft()), m_dYSpan(plot.GetTop() - plot.GetBottom())
    {
    }

    int Column(double x) const
    {
        return ToDevicePixel(!(m_dXRange > 0.0) ? m_dMidX : m_dLeft + (x - m_xs.dMin) / m_dXRange * m_dXSpan);
    }
    int Row(double y) const
    {
        return ToDevicePixel(!(m_dYRange > 0.0) ? m_dMidY : m_dBottom + (y - m_ys.dMin) / m_dYRange * m_dYSpan);
    }
    wxPoint operator()(const ChartPoint& p) const { return wxPoint(Column(p.x), Row(p.y)); }

private:
    ChartScale m_xs, m_ys;
    double m_dLeft, m_dBottom, m_dMidX, m_dMidY, m_dXRange, m_dYRange, m_dXSpan, m_dYSpan;
};

// The end of the pixel column that point i starts: the first point from i on
// (before end) that lands right of it. Columns are short beside a run, so
// the search strides out from i before it halves.
std::size_t ColumnEnd(const CChartXYSerie& serie, const CPixelMap& map, std::size_t i, std::size_t end)
{
    const int column = map.Column(serie.GetX(i));
    const auto beyond = [&](std::size_t k) { return map.Column(serie.GetX(k)) > column; };
    // Galloping search: from i, strides of 1, 2, 4 test i+1, i+3, i+7. With the column being
    // points i to i+4, i+7 is beyond, so lo = i+3 and hi = i+7; halving tests i+5 (beyond) and i+4
    // (inside) and returns i+5. It needs i < end and columns that never decrease over the range.
    std::size_t lo = i, step = 1; // lo is in the column
    // The bound keeps lo + step before end.
    while (step < end - lo && !beyond(lo + step))
        lo += step, step *= 2;
    std::size_t hi = std::min(end, lo + step); // hi is beyond it, or the end
    while (hi - lo > 1)
    {
        const std::size_t mid = lo + (hi - lo) / 2;
        (beyond(mid) ? hi : lo) = mid;
    }
    return hi;
}
} // namespace

// A point that is not drawable breaks the line: the runs of drawable points
// on either side are drawn apart.
void CChartCtrl::MakeLines(const CChartLineSerie& serie, Lines& lines)
{
    lines.vRuns.clear();
    CColumnReducer run;
    const auto endRun = [&]() {
        // The second Finish returns the same points, because the first has already closed the
        // column.
        if (!run.Finish().empty())
            lines.vRuns.push_back(run.Finish());
        run.Clear();
    };
    const CPixelMap map(lines.plot, lines.xs, lines.ys);
    const CChartExtremes& extremes = serie.GetExtremes();
    if (!extremes.IsXOrdered())
    {
        // Points may come back to a pixel column: every one is read.
        constexpr std::size_t kBlock = 1024;
        // Points are read in blocks of 1024 into buffers on the stack, so a long series needs no
        // heap copy.
        double xs[kBlock], ys[kBlock];
        for (std::size_t first = 0, n = serie.GetPointsCount(); first < n; first += kBlock)
        {
            const std::size_t count = std::min(kBlock, n - first);
            serie.GetPoints(first, count, xs, ys);
            for (std::size_t i = 0; i < count; ++i)
            {
                // A point IsDrawable rejects closes the current run, and drawing resumes as a new
                // run.
                if (IsDrawable({xs[i], ys[i]}))
                    run.Add(map({xs[i], ys[i]}));
                else
                    endRun();
            }
        }
        endRun();
        return;
    }
    // Each pixel column of a run gives the reducer what it would keep of all
    // the column's points: the first, the highest and lowest in their order,
    // the last.
    std::size_t first = 0;
    // Each break is taken as the end of one run and is itself skipped, since the next run starts
    // one past it.
    std::vector<std::size_t> ends = extremes.GetBreaks();
    ends.push_back(serie.GetPointsCount());
    for (const std::size_t end : ends)
    {
        for (std::size_t i = first; i < end;)
        {
            const std::size_t next = ColumnEnd(serie, map, i, end);
            std::size_t iMax = i, iMin = i;
            extremes.Find(i, next, iMax, iMin);
            // E.g. a column of points 10 to 19 with its maximum at 14 and minimum at 12 gives 10,
            // 12, 14 and 19 in index order; an index equal to the one before, as a minimum at 10,
            // is added once.
            std::size_t kept[] = {i, std::min(iMax, iMin), std::max(iMax, iMin), next - 1};
            for (std::size_t k = 0; k < 4; ++k)
                if (k == 0 || kept[k] != kept[k - 1])
                    run.Add(map(serie.GetPoint(kept[k])));
            i = next;
        }
        endRun();
        // The point at the break is left out of every run.
        first = end + 1;
    }
}

// A run of one point is drawn as a dot.
void CChartCtrl::DrawSerie(wxDC& dc, std::size_t nSerie, const wxRect& plot, const ChartScale& xs,
                           const ChartScale& ys) const
{
    const CChartLineSerie& serie = *m_vSeries[nSerie];
    // RefreshCtrl empties the cache, so any change of series makes the size differ and every entry
    // is rebuilt.
    if (m_vLines.size() != m_vSeries.size())
        m_vLines.assign(m_vSeries.size(), Lines());
    Lines& lines = m_vLines[nSerie];
    // Steps are not compared, because CPixelMap reads only the scale ends.
    if (!lines.bValid || lines.plot != plot || lines.xs.dMin != xs.dMin || lines.xs.dMax != xs.dMax ||
        lines.ys.dMin != ys.dMin || lines.ys.dMax != ys.dMax)
    {
        lines.plot = plot;
        lines.xs = xs;
        lines.ys = ys;
        MakeLines(serie, lines);
        lines.bValid = true;
    }
    dc.SetPen(wxPen(serie.GetColor(), serie.GetWidth()));
    dc.SetBrush(wxBrush(serie.GetColor()));
    for (const std::vector<wxPoint>& points : lines.vRuns)
    {
        // A single-point run is drawn as a circle of half the pen width, at least 1 pixel in
        // radius.
        if (points.size() > 1)
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        else
            dc.DrawCircle(points.front(), std::max(1, serie.GetWidth() / 2));
    }
}
