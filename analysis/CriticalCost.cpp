/*
 * Estimates what a group of critical-value moving-load analyses will cost before they run. Each
 * analysis is counted into a Tally, and tallies fall into runs. Each run opened by StartRun
 * records the bytes it keeps and the bytes it makes afterwards. GetBytes walks the runs in order
 * to find the peak memory, and TooCostly tests that peak and the solve work against the limits.
 * GetFigures and Refuse report the same totals.
 */
#include "analysis/CriticalCost.h"

#include "analysis/Beam.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"

#include <algorithm>

void CCriticalCost::Tally::Add(const CBeam& beam, const AnalysisCount& count)
{
    // nPositions takes nBound, the upper count, so memory is sized for the most positions.
    Tally one;
    one.nLeast = count.nLeast;
    one.nBound = count.nBound;
    one.nLeastWork = count.nLeastWork;
    one.nWork = count.nWork;
    one.nAnalyses = 1;
    one.nMostLoads = one.nFewestLoads = count.nLoads;
    one.bTooLarge = count.bTooLarge;
    one.nValues = CCriticalValueResults::GetHeapBytes(beam.GetNoRestraints());
    one.nSpans = beam.GetNoSpans();
    one.nPositions = count.nBound;
    Add(one);
}

void CCriticalCost::Tally::Add(const Tally& later)
{
    // An empty tally is skipped so it cannot disturb the greatest and least values below.
    if (later.nAnalyses == 0)
        return;
    // Sums that stop at their ceiling, and greatest and least: the same
    // whichever way the analyses are grouped.
    nLeast = SaturatingSum(nLeast, later.nLeast);
    nBound = SaturatingSum(nBound, later.nBound);
    nLeastWork = SaturatingSum(nLeastWork, later.nLeastWork);
    nWork = SaturatingSum(nWork, later.nWork);
    // The first non-empty tally sets the greatest and least load counts outright instead of
    // comparing them with unset values.
    nMostLoads = nAnalyses == 0 ? later.nMostLoads : std::max(nMostLoads, later.nMostLoads);
    nFewestLoads = nAnalyses == 0 ? later.nFewestLoads : std::min(nFewestLoads, later.nFewestLoads);
    nAnalyses += later.nAnalyses;
    bTooLarge = bTooLarge || later.bTooLarge;
    nValues = SaturatingSum(nValues, later.nValues);
    // The greatest span and position counts size the working memory for the worst analysis.
    nSpans = std::max(nSpans, later.nSpans);
    nPositions = std::max(nPositions, later.nPositions);
}

void CCriticalCost::StartRun(std::uint64_t nKept, std::uint64_t nAfter)
{
    Run run;
    run.nKept = nKept;
    run.nAfter = nAfter;
    m_vRuns.push_back(run);
}

std::uint64_t CCriticalCost::Add(const CBeam& beam, const FinalisedModel& model, double step)
{
    const AnalysisCount count = m_counter.Count(beam, model, step);
    Tally one;
    one.Add(beam, count);
    Add(one);
    return count.nBound;
}

void CCriticalCost::Add(const Tally& tally)
{
    // Adding before any StartRun opens a run that keeps and makes nothing.
    if (m_vRuns.empty())
        StartRun(0, 0);
    m_vRuns.back().tally.Add(tally);
    m_total.Add(tally);
}

std::uint64_t CCriticalCost::GetBytes() const
{
    std::uint64_t before = 0;
    std::uint64_t peak = 0;
    // Each run's working bytes stand on top of everything held so far plus its own values; once
    // the run ends they are replaced by nAfter. Example: kept 100, values 50, working 300, after
    // 20 gives a peak of 450 and leaves 170 held. A following run with values 10 and working 100
    // peaks at 280, so the result stays 450.
    for (const Run& run : m_vRuns)
    {
        const Tally& t = run.tally;
        const std::uint64_t values = SaturatingSum(run.nKept, t.nValues);
        const std::uint64_t working =
            t.nAnalyses > 0 ? CMovingLoadBatch::CriticalRunBytes(t.nAnalyses, t.nSpans, t.nPositions) : 0;
        peak = std::max(peak, SaturatingSum(SaturatingSum(before, values), std::max(working, run.nAfter)));
        before = SaturatingSum(SaturatingSum(before, values), run.nAfter);
    }
    return peak;
}

bool CCriticalCost::TooCostly() const
{
    const std::uint64_t held = GetHeldKeptBytes();
    // Room left under kMaxKeptBytes after the bytes already held; 0 rather than a wrapped value
    // when held is over the limit.
    const std::uint64_t room = held < kMaxKeptBytes ? kMaxKeptBytes - held : 0;
    return m_total.bTooLarge || m_total.nWork > kMaxSolveWork || GetBytes() > room;
}

KeptFigures CCriticalCost::GetFigures(bool bManyBridges) const
{
    KeptFigures figures;
    figures.nAnalyses = m_total.nAnalyses;
    figures.nBytes = GetBytes();
    figures.nHeld = GetHeldKeptBytes();
    figures.nLoads = m_total.nMostLoads;
    figures.bMixedLoads = m_total.nFewestLoads != m_total.nMostLoads;
    figures.bManyBridges = bManyBridges;
    // The positions first: a step can mend their work.
    if (m_total.bTooLarge)
        figures.limit = KeptFigures::kTooLarge;
    else if (m_total.nWork > kMaxSolveWork)
    {
        figures.limit = KeptFigures::kSolved;
        // Too much work even at the least count, or only at the most.
        const bool bLeast = m_total.nLeastWork > kMaxSolveWork;
        figures.nPositions = bLeast ? m_total.nLeast : m_total.nBound;
        figures.bExact = m_total.nLeast == m_total.nBound;
        figures.bUpTo = !figures.bExact && !bLeast;
    }
    else
    {
        figures.limit = KeptFigures::kKeptValues;
        figures.nPositions = m_total.nBound;
    }
    return figures;
}

void CCriticalCost::Refuse(KeptAdvice advice, bool bManyBridges) const
{
    // Always throws, carrying the same figures GetFigures gives.
    throw CKeptBytesRefusal(GetFigures(bManyBridges), advice);
}
