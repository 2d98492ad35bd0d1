#include "platform/ChartSerie.h"

#include <algorithm>

#include "platform/ChartCtrl.h"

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
template <class Get>
bool MinMax(const std::vector<ChartPoint>& points, Get get, double& dMin, double& dMax)
{
    if (points.empty())
        return false;
    const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
        [&](const ChartPoint& a, const ChartPoint& b) { return get(a) < get(b); });
    dMin = get(*lo);
    dMax = get(*hi);
    return true;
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
