/*
 * Keeps a series' points either in shared columns with a y factor or in vector columns of its own,
 * and caches what drawing needs: the range and the CChartExtremes, both made in one pass and
 * dropped whenever the points change. Every change ends with Changed, which asks the owning chart,
 * if any, to redraw.
 */
#include "platform/ChartSerie.h"

#include <algorithm>
#include <cmath>

#include "platform/ChartCtrl.h"
#include "platform/ChartExtremes.h"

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

CChartXYSerie::CChartXYSerie(CChartCtrl* pChart) : CChartSerie(pChart)
{
}

CChartXYSerie::~CChartXYSerie() = default;

void CChartXYSerie::AddPoint(double x, double y)
{
    // Own columns are made when there are none or when SetPoints put shared ones in their place;
    // the copy holds y already multiplied, hence the factor of 1.
    if (!m_pOwnX || m_pX != m_pOwnX || m_pY != m_pOwnY)
    {
        // Points added after shared columns: the series takes copies it can grow.
        auto pX = std::make_shared<CVectorColumn>(), pY = std::make_shared<CVectorColumn>();
        for (std::size_t i = 0; i < GetPointsCount(); ++i)
        {
            const ChartPoint p = GetPoint(i);
            pX->Append(p.x);
            pY->Append(p.y);
        }
        m_pX = m_pOwnX = pX;
        m_pY = m_pOwnY = pY;
        m_dYFactor = 1.0;
    }
    m_pOwnX->Append(x);
    m_pOwnY->Append(y);
    // A known range grows by the new point instead of being found again; the extremes' blocks
    // cannot, so they are dropped and rebuilt on next use.
    if (m_range.bKnown)
        m_range.Add({x, y});
    m_pExtremes.reset();
    Changed();
}

bool CChartXYSerie::SetPoints(std::shared_ptr<const CValueColumn> pX, std::shared_ptr<const CValueColumn> pY,
                              double dYFactor)
{
    // Checked before any member changes, so a refused call leaves the series as it was; a null
    // column is refused too.
    if (!pX || !pY || pX->GetCount() != pY->GetCount())
        return false;
    m_pX = std::move(pX);
    m_pY = std::move(pY);
    m_dYFactor = dYFactor;
    m_pOwnX.reset();
    m_pOwnY.reset();
    m_range = Range();
    m_pExtremes.reset();
    Changed();
    return true;
}

void CChartXYSerie::ClearSerie()
{
    m_pX.reset();
    m_pY.reset();
    m_pOwnX.reset();
    m_pOwnY.reset();
    m_range = Range();
    m_pExtremes.reset();
    Changed();
}

std::size_t CChartXYSerie::GetPointsCount() const
{
    return m_pX ? m_pX->GetCount() : 0;
}

ChartPoint CChartXYSerie::GetPoint(std::size_t i) const
{
    // Needs points and i below GetPointsCount: m_pX is null after ClearSerie.
    return {m_pX->GetValue(i), m_dYFactor * m_pY->GetValue(i)};
}

void CChartXYSerie::GetPoints(std::size_t first, std::size_t count, double* xs, double* ys) const
{
    m_pX->GetValues(first, count, xs);
    GetYValues(first, count, ys);
}

void CChartXYSerie::GetYValues(std::size_t first, std::size_t count, double* ys) const
{
    m_pY->GetValues(first, count, ys);
    // Skipped for a factor of 1, the case of points added one by one.
    if (m_dYFactor != 1.0)
        for (std::size_t i = 0; i < count; ++i)
            ys[i] *= m_dYFactor;
}

// Only the points that are drawn count: a not-a-number or infinite value
// would make the whole axis unusable.
void CChartXYSerie::Range::Add(const ChartPoint& p)
{
    if (!IsDrawable(p))
        return;
    dMinX = bAny ? std::min(dMinX, p.x) : p.x;
    dMaxX = bAny ? std::max(dMaxX, p.x) : p.x;
    dMinY = bAny ? std::min(dMinY, p.y) : p.y;
    dMaxY = bAny ? std::max(dMaxY, p.y) : p.y;
    bAny = true;
}

const CChartXYSerie::Range& CChartXYSerie::GetRange() const
{
    // Unknown after construction, SetPoints and ClearSerie; the x and y ranges are set together,
    // so both calls agree.
    if (!m_range.bKnown)
    {
        // The pass that finds the range makes the extremes too.
        const CChartExtremes& extremes = GetExtremes();
        Range range;
        range.bAny = extremes.GetXRange(range.dMinX, range.dMaxX) && extremes.GetYRange(range.dMinY, range.dMaxY);
        range.bKnown = true;
        m_range = range;
    }
    return m_range;
}

const CChartExtremes& CChartXYSerie::GetExtremes() const
{
    if (!m_pExtremes)
        m_pExtremes = std::make_unique<CChartExtremes>(*this);
    return *m_pExtremes;
}

bool CChartXYSerie::GetSerieXMinMax(double& dMin, double& dMax) const
{
    const Range& range = GetRange();
    if (range.bAny)
        dMin = range.dMinX, dMax = range.dMaxX;
    return range.bAny;
}

bool CChartXYSerie::GetSerieYMinMax(double& dMin, double& dMax) const
{
    const Range& range = GetRange();
    if (range.bAny)
        dMin = range.dMinY, dMax = range.dMaxY;
    return range.bAny;
}

void CChartLineSerie::SetWidth(int nWidth)
{
    m_nWidth = nWidth;
    Changed();
}
