#include "analysis/CriticalCost.h"

#include "analysis/Beam.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"

#include <algorithm>

void CCriticalCost::StartRun(std::uint64_t nKept, std::uint64_t nAfter)
{
    if (m_bWalked)
    {
        // The runs of the first pass, again in order.
        m_iRun = m_bRunStarted ? std::min(m_iRun + 1, m_vRuns.size() - 1) : 0;
        m_bRunStarted = true;
        return;
    }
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
    if (m_bWalked)
    {
        const std::uint64_t left = kMaxSolvedPositions - std::min(m_nWalked, kMaxSolvedPositions);
        const std::uint64_t count = CMovingLoadAnalysis::CountPositions(beam, model, step, left);
        m_bExact = m_bExact && count <= left;
        m_nWalked = SaturatingSum(m_nWalked, count);
        Run& run = m_vRuns[m_iRun];
        run.nPositions = std::max(run.nPositions, count);
        return count;
    }
    // Positions bounded without walking them, unless the bound is near the limit.
    const std::uint64_t bound = CMovingLoadAnalysis::BoundPositions(beam, model, step);
    m_nBound = SaturatingSum(m_nBound, bound);
    m_nLeast = SaturatingSum(m_nLeast, CMovingLoadAnalysis::LeastPositions(beam, model, step));
    Run& run = m_vRuns.back();
    run.nValues = SaturatingSum(run.nValues, CCriticalValueResults::GetHeapBytes(beam.GetNoRestraints()));
    ++run.nTasks;
    run.nSpans = std::max<std::size_t>(run.nSpans, beam.GetNoSpans());
    run.nPositions = std::max(run.nPositions, bound);
    ++m_nAnalyses;
    return bound;
}

bool CCriticalCost::NeedsWalk() const
{
    // Bounds of the positions decide unless they are too many, or the
    // working storage they would take too much: walked, they may not be.
    return !m_bWalked && m_nLeast <= kMaxSolvedPositions && (m_nBound > kMaxSolvedPositions || TooCostly());
}

void CCriticalCost::StartWalk()
{
    m_bWalked = true;
    m_iRun = 0;
    m_bRunStarted = false;
    m_nWalked = 0;
    m_bExact = true;
    for (Run& run : m_vRuns)
        run.nPositions = 0;
}

std::uint64_t CCriticalCost::GetNoPositions() const
{
    if (m_bWalked)
        return m_nWalked;
    return m_nLeast > kMaxSolvedPositions ? m_nLeast : m_nBound; // too many however they are counted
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
    return GetBytes() > room || GetNoPositions() > kMaxSolvedPositions;
}

void CCriticalCost::Refuse(KeptAdvice advice, bool bManyBridges) const
{
    KeptFigures figures;
    figures.nPositions = GetNoPositions();
    figures.nAnalyses = m_nAnalyses;
    figures.nBytes = GetBytes();
    figures.nHeld = GetHeldKeptBytes();
    figures.bExact = IsExact();
    figures.bManyBridges = bManyBridges;
    const std::uint64_t room = figures.nHeld < kMaxKeptBytes ? kMaxKeptBytes - figures.nHeld : 0;
    // Too many positions first: a step can mend that.
    if (figures.nPositions > kMaxSolvedPositions || !(figures.nBytes > room))
        figures.limit = KeptFigures::kSolved;
    else
    {
        figures.limit = KeptFigures::kKeptValues;
        figures.bExact = true; // whatever the positions
    }
    throw CKeptBytesRefusal(figures, advice);
}
