#include "platform/ChartSerie.h"

#include <algorithm>
#include <cmath>

#include "platform/ChartCtrl.h"

bool IsDrawable(const ChartPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void CChartSerie::SetColor(const wxColour& colour)
{
    m_colour = colour;
    Changed();
}

void CChartSerie::Changed()
{
    if (m_pChart)
        m_pChart->RefreshCtrl();
}

void CChartXYSerie::AddPoint(double x, double y)
{
    m_vPoints.push_back({x, y});
    Changed();
}

void CChartXYSerie::ClearSerie()
{
    m_vPoints.clear();
    Changed();
}

namespace
{
// Only the points that are drawn count: a not-a-number or infinite value
// would make the whole axis unusable.
template <class Get>
bool MinMax(const std::vector<ChartPoint>& points, Get get, double& dMin, double& dMax)
{
    bool bAny = false;
    for (const ChartPoint& p : points)
    {
        if (!IsDrawable(p))
            continue;
        dMin = bAny ? std::min(dMin, get(p)) : get(p);
        dMax = bAny ? std::max(dMax, get(p)) : get(p);
        bAny = true;
    }
    return bAny;
}
} // namespace

bool CChartXYSerie::GetSerieXMinMax(double& dMin, double& dMax) const
{
    return MinMax(m_vPoints, [](const ChartPoint& p) { return p.x; }, dMin, dMax);
}

bool CChartXYSerie::GetSerieYMinMax(double& dMin, double& dMax) const
{
    return MinMax(m_vPoints, [](const ChartPoint& p) { return p.y; }, dMin, dMax);
}

void CChartLineSerie::SetWidth(int nWidth)
{
    m_nWidth = nWidth;
    Changed();
}
