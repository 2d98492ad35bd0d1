/*
 * Gathers in one pass a series' ranges, its breaks, whether its x values keep their order, and a
 * pyramid of y extremes, then answers largest and smallest y over any run from that pyramid. The
 * constructor folds each drawable point into its block's entry at level 0, then each level into
 * one eight times shorter until the top has at most 16 entries. Find reads the loose points at a
 * run's ends from the series again, so the series must outlive this object.
 */
#include "platform/ChartExtremes.h"

#include <algorithm>

#include "platform/ChartSerie.h"

namespace
{
constexpr std::size_t kBlock = 64;  // points per entry of level 0
constexpr std::size_t kFanOut = 8;  // entries per entry of the level above
constexpr std::size_t kRead = 1024; // points read at a time

std::size_t RoundUp(std::size_t n, std::size_t step)
{
    return (n + step - 1) / step * step;
}
} // namespace

// Equal values keep the earlier point: blocks are not taken in their order.
void CChartExtremes::Extreme::Take(const Extreme& other)
{
    // An entry without drawable points carries no values and is ignored; a default Extreme is the
    // same, so a run with none leaves both indices at kNone.
    if (other.iMax == kNone)
        return;
    if (iMax == kNone || other.dMax > dMax || (other.dMax == dMax && other.iMax < iMax))
        dMax = other.dMax, iMax = other.iMax;
    if (iMin == kNone || other.dMin < dMin || (other.dMin == dMin && other.iMin < iMin))
        dMin = other.dMin, iMin = other.iMin;
}

CChartExtremes::CChartExtremes(const CChartXYSerie& serie) : m_serie(serie)
{
    const std::size_t n = serie.GetPointsCount();
    std::vector<Extreme> blocks((n + kBlock - 1) / kBlock);
    double xs[kRead], ys[kRead];
    double dLastX = 0.0;
    for (std::size_t first = 0; first < n; first += kRead)
    {
        const std::size_t count = std::min(kRead, n - first);
        serie.GetPoints(first, count, xs, ys);
        for (std::size_t k = 0; k < count; ++k)
        {
            const std::size_t i = first + k;
            // A break leaves the ranges, the x order and its block untouched, so a block of breaks
            // keeps kNone.
            if (!IsDrawable({xs[k], ys[k]}))
            {
                m_vBreaks.push_back(i);
                continue;
            }
            if (m_bAny && xs[k] < dLastX)
                m_bXOrdered = false;
            dLastX = xs[k];
            m_dMinX = m_bAny ? std::min(m_dMinX, xs[k]) : xs[k];
            m_dMaxX = m_bAny ? std::max(m_dMaxX, xs[k]) : xs[k];
            m_dMinY = m_bAny ? std::min(m_dMinY, ys[k]) : ys[k];
            m_dMaxY = m_bAny ? std::max(m_dMaxY, ys[k]) : ys[k];
            m_bAny = true;
            blocks[i / kBlock].Take({ys[k], ys[k], i, i});
        }
    }
    m_vLevels.push_back(std::move(blocks));
    // Example: 10000 points give 157 blocks, then levels of 20 and 3 entries; 16 blocks or fewer
    // stay a single level.
    while (m_vLevels.back().size() > 2 * kFanOut)
    {
        const std::vector<Extreme>& below = m_vLevels.back();
        std::vector<Extreme> level((below.size() + kFanOut - 1) / kFanOut);
        for (std::size_t e = 0; e < below.size(); ++e)
            level[e / kFanOut].Take(below[e]);
        m_vLevels.push_back(std::move(level));
    }
}

bool CChartExtremes::GetXRange(double& dMin, double& dMax) const
{
    if (m_bAny)
        dMin = m_dMinX, dMax = m_dMaxX;
    return m_bAny;
}

bool CChartExtremes::GetYRange(double& dMin, double& dMax) const
{
    if (m_bAny)
        dMin = m_dMinY, dMax = m_dMaxY;
    return m_bAny;
}

void CChartExtremes::ScanPoints(std::size_t first, std::size_t last, Extreme& best) const
{
    double ys[kBlock];
    while (first < last)
    {
        const std::size_t count = std::min(kBlock, last - first);
        m_serie.GetYValues(first, count, ys);
        for (std::size_t k = 0; k < count; ++k)
            best.Take({ys[k], ys[k], first + k, first + k});
        first += count;
    }
}

// Entries first to last - 1 of a level: whole entries of the level above
// where they fit, the rest here.
void CChartExtremes::ScanLevel(std::size_t nLevel, std::size_t first, std::size_t last, Extreme& best) const
{
    const std::vector<Extreme>& level = m_vLevels[nLevel];
    // Example at level 0: entries 3 to 20 take 3 to 7 and 16 to 20 here, and entry 1 of level 1
    // for 8 to 15.
    std::size_t upFirst = RoundUp(first, kFanOut), upLast = last / kFanOut * kFanOut;
    // At the top level, or when no whole group of eight fits, the second loop becomes empty and
    // the first takes every entry.
    if (nLevel + 1 >= m_vLevels.size() || upFirst >= upLast)
        upFirst = upLast = last;
    for (std::size_t e = first; e < upFirst; ++e)
        best.Take(level[e]);
    for (std::size_t e = upLast; e < last; ++e)
        best.Take(level[e]);
    if (upFirst < upLast)
        ScanLevel(nLevel + 1, upFirst / kFanOut, upLast / kFanOut, best);
}

void CChartExtremes::Find(std::size_t first, std::size_t last, std::size_t& iMax, std::size_t& iMin) const
{
    Extreme best;
    // Example: points 10 to 199 scan 10 to 63 and 192 to 199 one by one, and blocks 1 and 2
    // through the levels; loose points are taken as they are, so the run must hold no break.
    const std::size_t blockFirst = RoundUp(first, kBlock), blockLast = last / kBlock * kBlock;
    if (blockFirst >= blockLast)
        ScanPoints(first, last, best);
    else
    {
        ScanPoints(first, blockFirst, best);
        ScanPoints(blockLast, last, best);
        ScanLevel(0, blockFirst / kBlock, blockLast / kBlock, best);
    }
    iMax = best.iMax;
    iMin = best.iMin;
}
