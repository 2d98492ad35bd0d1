#include "analysis/CriticalCost.h"

#include "analysis/Beam.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"

#include <algorithm>

void CCriticalCost::StartRun(std::uint64_t nKept, std::uint64_t nAfter)
{
    Run run;
    run.nKept = nKept;
    run.nAfter = nAfter;
    run.nValues = nKept;
    m_vRuns.push_back(run);
}

std::uint64_t CCriticalCost::Add(const CBeam& beam, const FinalisedModel& model, double step)
{
    if (m_vRuns.empty())
        StartRun(0, 0);
    const AnalysisCount count = m_counter.Count(beam, model, step);
    m_nLeast = SaturatingSum(m_nLeast, count.nLeast);
    m_nBound = SaturatingSum(m_nBound, count.nBound);
    m_nLeastWork = SaturatingSum(m_nLeastWork, count.nLeastWork);
    m_nWork = SaturatingSum(m_nWork, count.nWork);
    m_bTooLarge = m_bTooLarge || count.bTooLarge;
    m_nMostLoads = m_nAnalyses == 0 ? count.nLoads : std::max(m_nMostLoads, count.nLoads);
    m_nFewestLoads = m_nAnalyses == 0 ? count.nLoads : std::min(m_nFewestLoads, count.nLoads);
    Run& run = m_vRuns.back();
    run.nValues = SaturatingSum(run.nValues, CCriticalValueResults::GetHeapBytes(beam.GetNoRestraints()));
    ++run.nTasks;
    run.nSpans = std::max<std::size_t>(run.nSpans, beam.GetNoSpans());
    run.nPositions = std::max(run.nPositions, count.nBound);
    ++m_nAnalyses;
    return count.nBound;
}

std::uint64_t CCriticalCost::GetBytes() const
{
    std::uint64_t before = 0;
    std::uint64_t peak = 0;
    for (const Run& run : m_vRuns)
    {
        const std::uint64_t working =
            run.nTasks > 0 ? CMovingLoadBatch::CriticalRunBytes(run.nTasks, run.nSpans, run.nPositions) : 0;
        peak = std::max(peak, SaturatingSum(SaturatingSum(before, run.nValues), std::max(working, run.nAfter)));
        before = SaturatingSum(SaturatingSum(before, run.nValues), run.nAfter);
    }
    return peak;
}

bool CCriticalCost::TooCostly() const
{
    const std::uint64_t held = GetHeldKeptBytes();
    const std::uint64_t room = held < kMaxKeptBytes ? kMaxKeptBytes - held : 0;
    return m_bTooLarge || m_nWork > kMaxSolveWork || GetBytes() > room;
}

KeptFigures CCriticalCost::GetFigures(bool bManyBridges) const
{
    KeptFigures figures;
    figures.nAnalyses = m_nAnalyses;
    figures.nBytes = GetBytes();
    figures.nHeld = GetHeldKeptBytes();
    figures.nLoads = m_nMostLoads;
    figures.bMixedLoads = m_nFewestLoads != m_nMostLoads;
    figures.bManyBridges = bManyBridges;
    // The positions first: a step can mend their work.
    if (m_bTooLarge)
        figures.limit = KeptFigures::kTooLarge;
    else if (m_nWork > kMaxSolveWork)
    {
        figures.limit = KeptFigures::kSolved;
        // Too much work even at the least count, or only at the most.
        const bool bLeast = m_nLeastWork > kMaxSolveWork;
        figures.nPositions = bLeast ? m_nLeast : m_nBound;
        figures.bExact = m_nLeast == m_nBound;
        figures.bUpTo = !figures.bExact && !bLeast;
    }
    else
    {
        figures.limit = KeptFigures::kKeptValues;
        figures.nPositions = m_nBound;
    }
    return figures;
}

void CCriticalCost::Refuse(KeptAdvice advice, bool bManyBridges) const
{
    throw CKeptBytesRefusal(GetFigures(bManyBridges), advice);
}
