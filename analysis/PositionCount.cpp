#include "analysis/PositionCount.h"

#include "analysis/Beam.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"

#include <algorithm>
#include <cmath>

std::size_t CPositionCounter::CountLoads(const FinalisedModel& model)
{
    return model.loads.vPoint.size() + model.loads.vPartial.size() + model.loads.vUDL.size();
}

std::uint64_t CPositionCounter::Work(const CBeam& beam, const FinalisedModel& model, double step,
                                     std::uint64_t nPositions, bool bWhole)
{
    const double positions = static_cast<double>(nPositions);
    const double loads = static_cast<double>(CountLoads(model));
    // Kept whole, the positions are walked once more, before the run, to size what keeps them.
    const double perPosition =
        double(kPositionNs) + (bWhole ? double(kKeptPositionNs) : 0.0) + double(kLoadNs) * loads * (bWhole ? 2.0 : 1.0);
    // A load stands on the beam while it passes over it, one step at a time
    // at the least, and at the positions where an axle lands on a key point;
    // a load over the whole beam at every position.
    double onBeam = positions * loads;
    const double length = beam.GetLength();
    const double least = std::min(step, 1000.0) * (1.0 - 1e-9);
    if (least > 0.0 && std::isfinite(length))
    {
        const double landings =
            static_cast<double>(model.axles.size()) * static_cast<double>(2 * beam.GetNoSpans()) + 3.0;
        const double pass = std::ceil(length / least) + 2.0 + landings;
        double passing = static_cast<double>(model.loads.vPoint.size()) * std::min(positions, pass) +
                         static_cast<double>(model.loads.vUDL.size()) * positions;
        for (const ModelLoads::Partial& partial : model.loads.vPartial)
            passing += std::min(positions, std::ceil(std::abs(partial.cover) / least) + pass);
        onBeam = std::min(onBeam, passing);
    }
    return SaturatedCount(positions * perPosition + onBeam * double(kLoadOnBeamNs));
}

bool CPositionCounter::Bound(const CBeam& beam, const FinalisedModel& model, double step, bool bWhole,
                             AnalysisCount& count)
{
    count = AnalysisCount();
    count.nLoads = CountLoads(model);
    count.nLeast = CMovingLoadAnalysis::LeastPositions(beam, model, step);
    count.nLeastWork = Work(beam, model, step, count.nLeast, bWhole);
    if (CMovingLoadAnalysis::PositionsTooLarge(beam, model, step))
        return false;
    count.nBound = CMovingLoadAnalysis::BoundPositions(beam, model, step);
    count.nWork = Work(beam, model, step, count.nBound, bWhole);
    return true;
}

AnalysisCount CPositionCounter::Count(const CBeam& beam, const FinalisedModel& model, double step)
{
    AnalysisCount count;
    if (Bound(beam, model, step, m_bWhole, count))
        return count;
    count.nBound = std::max(count.nLeast, SaturatedCount(kCountCeiling));
    count.nWork = SaturatedCount(kCountCeiling);
    if (count.nLeastWork > kMaxSolveWork)
        return count; // too much work however the walk would go
    // Walked, as far as the budget goes: a lookup per axle at every position.
    const std::uint64_t perPosition = model.axles.size() + 1;
    const std::uint64_t limit = m_nWalkLeft / perPosition;
    bool bStalled = false;
    const std::uint64_t walked = CMovingLoadAnalysis::CountPositions(beam, model, step, limit, &bStalled);
    if (bStalled || walked > limit)
    {
        count.bTooLarge = true;
        m_nWalkLeft = 0;
        return count;
    }
    m_nWalkLeft -= walked * perPosition;
    count.nLeast = count.nBound = walked;
    count.nLeastWork = count.nWork = Work(beam, model, step, walked, m_bWhole);
    return count;
}
