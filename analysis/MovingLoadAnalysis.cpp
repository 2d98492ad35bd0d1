#include "analysis/MovingLoadAnalysis.h"

#include "analysis/Beam.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/KeptBytes.h"
#include "analysis/KeptPositions.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/Trace.h"
#include "model/LoadModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace
{
// The locations of the model's point loads, in its order.
std::vector<double> AxleLocations(const CLoadModel& model)
{
    std::vector<double> axles;
    for (unsigned i = 0; i < model.GetNoPointLoads(); ++i)
    {
        double magnitude = 0.0;
        double location = 0.0;
        model.GetPointLoad(i, magnitude, location);
        axles.push_back(location);
    }
    return axles;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

constexpr double kTolerance = 0.001;
// Distance reported when no key point lies ahead of any axle.
constexpr double kNoKeyPoint = 1.0 / kTolerance;

// How far the model at x may move until an axle reaches a key point.
double DistanceToKeyPoint(const std::vector<double>& keyPoints, const std::vector<double>& axles, double x)
{
    if (axles.empty())
        return kNoKeyPoint;
    double nearest = std::numeric_limits<double>::infinity();
    for (double location : axles)
    {
        const double p = location + x;
        const auto next = std::lower_bound(keyPoints.begin(), keyPoints.end(), p);
        const double d = next != keyPoints.end() ? *next - p : kNoKeyPoint;
        if (d < nearest)
            nearest = d;
    }
    return nearest;
}

// The position after x: a step on, or less where an axle lands on a key point.
double Next(const std::vector<double>& keyPoints, const std::vector<double>& axles, double step, double x)
{
    const double a = DistanceToKeyPoint(keyPoints, axles, x);
    const bool onKeyPoint = -kTolerance < a && a < kTolerance;
    const double increment = (onKeyPoint || a > step) ? step : a;
    return x + increment;
}
} // namespace

FinalisedModel::FinalisedModel(const CLoadModel& finalised)
    : loads(finalised), length(finalised.GetLength()), axles(AxleLocations(finalised))
{
}

// Finalising changes where the loads stand and the length; the magnitudes
// and the overall factor are those of the model the first was taken from.
bool FinalisedModel::Matches(const CLoadModel& finalised) const
{
    if (!SameBits(finalised.GetLength(), length) || finalised.GetNoPointLoads() != loads.vPoint.size() ||
        finalised.GetNoPartialUDLs() != loads.vPartial.size() || finalised.GetNoUDLs() != loads.vUDL.size())
        return false;
    for (unsigned i = 0; i < loads.vPoint.size(); ++i)
    {
        double magnitude = 0.0;
        double location = 0.0;
        finalised.GetPointLoad(i, magnitude, location);
        if (!SameBits(magnitude, loads.vPoint[i].magnitude) || !SameBits(location, loads.vPoint[i].location))
            return false;
    }
    for (unsigned i = 0; i < loads.vPartial.size(); ++i)
    {
        double magnitude = 0.0;
        double location = 0.0;
        double cover = 0.0;
        finalised.GetPartialUDL(i, magnitude, location, cover);
        const ModelLoads::Partial& load = loads.vPartial[i];
        if (!SameBits(magnitude, load.magnitude) || !SameBits(location, load.location) ||
            !SameBits(cover, load.cover))
            return false;
    }
    for (unsigned i = 0; i < loads.vUDL.size(); ++i)
    {
        double magnitude = 0.0;
        finalised.GetUDL(i, magnitude);
        if (!SameBits(magnitude, loads.vUDL[i]))
            return false;
    }
    return true;
}

CMovingLoadAnalysis::CMovingLoadAnalysis(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel)
    : m_pBeam(std::move(beam)), m_pLoadModel(std::move(loadModel)),
      m_vKeyPoints(m_pBeam->GetSpanInteriorLimits()), m_BeamLength(m_pBeam->GetLength())
{
    // Spans shorter than 2 m give limits out of order; sorted, "the next key
    // point" is always the nearest one ahead.
    std::sort(m_vKeyPoints.begin(), m_vKeyPoints.end());
}

std::shared_ptr<CEnvelopeResults> CMovingLoadAnalysis::Run(bool bUseStepDistance, unsigned* pnNoSteps,
                                                           double* pdStepDistance)
{
    CMovingLoadBatch batch;
    batch.Add(m_pBeam, m_pLoadModel);
    const std::vector<std::uint64_t> counts = batch.CountKeptPositions(bUseStepDistance, pnNoSteps, pdStepDistance);
    Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
    return Analyze(counts.empty() ? 0 : static_cast<std::size_t>(counts.front()));
}

void CMovingLoadAnalysis::Prepare(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance,
                                  const std::shared_ptr<const FinalisedModel>& earlier)
{
    const Settled settled = Settle(*m_pBeam, *m_pLoadModel, bUseStepDistance, pnNoSteps, pdStepDistance, earlier);
    m_pModel = settled.model;
    m_LMLength = m_pModel->length;
    m_bUseStepDistance = bUseStepDistance;
    m_dStepDistance = settled.dStepDistance;
    m_nNoSteps = settled.nNoSteps;
}

CMovingLoadAnalysis::Settled CMovingLoadAnalysis::Settle(const CBeam& beam, CLoadModel& loadModel,
                                                         bool bUseStepDistance, unsigned* pnNoSteps,
                                                         double* pdStepDistance,
                                                         const std::shared_ptr<const FinalisedModel>& earlier)
{
    // Refuse bad settings before the shared load model is touched.
    CheckSettings(beam, bUseStepDistance, pnNoSteps, pdStepDistance);
    loadModel.Finalize();
    std::shared_ptr<const FinalisedModel> model =
        earlier && earlier->Matches(loadModel) ? earlier : std::make_shared<const FinalisedModel>(loadModel);
    Settled settled = SettleStep(beam, *model, bUseStepDistance, pnNoSteps, pdStepDistance);
    settled.model = std::move(model);
    return settled;
}

CMovingLoadAnalysis::Settled CMovingLoadAnalysis::SettleAgain(const CBeam& beam, const FinalisedModel& settled,
                                                              bool bUseStepDistance, unsigned* pnNoSteps,
                                                              double* pdStepDistance)
{
    CheckSettings(beam, bUseStepDistance, pnNoSteps, pdStepDistance);
    return SettleStep(beam, settled, bUseStepDistance, pnNoSteps, pdStepDistance);
}

void CMovingLoadAnalysis::CheckSettings(const CBeam& beam, bool bUseStepDistance, const unsigned* pnNoSteps,
                                        const double* pdStepDistance)
{
    if (pnNoSteps == nullptr || pdStepDistance == nullptr)
        throw std::invalid_argument("Moving load analysis needs both step settings");
    // A beam of no length has no position to step to: every envelope would be empty.
    const double beamLength = beam.GetLength();
    if (!(beamLength > 0.0 && std::isfinite(beamLength)))
        throw std::invalid_argument("Moving load analysis needs a beam of positive length");
    if (bUseStepDistance)
        CheckStepDistance(*pdStepDistance);
    else if (*pnNoSteps == 0)
        throw std::invalid_argument("The number of steps must be at least 1");
}

CMovingLoadAnalysis::Settled CMovingLoadAnalysis::SettleStep(const CBeam& beam, const FinalisedModel& model,
                                                             bool bUseStepDistance, unsigned* pnNoSteps,
                                                             double* pdStepDistance)
{
    const double beamLength = beam.GetLength();
    Settled settled;
    const double modelLength = model.length;

    if (bUseStepDistance)
    {
        settled.dStepDistance = *pdStepDistance;
        CheckStepResolution(beamLength, modelLength, settled.dStepDistance);
        const double n = std::ceil((beamLength + modelLength) / settled.dStepDistance + 0.5);
        if (!(n < std::numeric_limits<std::uint32_t>::max()))
            throw std::invalid_argument("The step distance is too small for this bridge");
        settled.nNoSteps = static_cast<std::uint32_t>(std::max(n, 0.0)) + 1;
        *pnNoSteps = settled.nNoSteps;
    }
    else
    {
        settled.nNoSteps = *pnNoSteps;
        settled.dStepDistance = beamLength / settled.nNoSteps;
        CheckStepDistance(settled.dStepDistance);
        CheckStepResolution(beamLength, modelLength, settled.dStepDistance);
        *pdStepDistance = settled.dStepDistance;
    }
    return settled;
}

void CMovingLoadAnalysis::CheckStepDistance(double step)
{
    // A step that is not positive never advances the load.
    if (!(step > 0.0) || !std::isfinite(step))
        throw std::invalid_argument("The step distance must be greater than 0");
}

void CMovingLoadAnalysis::CheckStepResolution(double beamLength, double modelLength, double step)
{
    // A step too small for the distances involved stops advancing in floating point.
    const double reach = std::abs(beamLength + modelLength) + 2.0 * step;
    if (!(reach + step > reach))
        throw std::invalid_argument("The step distance is too small for this bridge");
}

std::shared_ptr<CEnvelopeResults> CMovingLoadAnalysis::Analyze(std::size_t nPositions)
{
    if (!m_pModel)
        throw std::logic_error("Moving load analysis run before it was prepared");
    auto results = std::make_shared<CEnvelopeResults>(m_pBeam);
    results->KeepPositions(m_pModel->loads, nPositions);
    const bool trace = IsTraceOn();

    // One placer and one solver for every position, with their working arrays.
    CLoadPlacer placer(*m_pBeam, m_pModel->loads);
    CBeamAnalysis solver(m_pBeam.get(), {});
    std::vector<double> d;
    std::vector<double> reactions;
    std::vector<CBeamAnalysis::SpanVector> endForces;
    std::vector<double> M;
    std::vector<double> V;

    double x = -m_dStepDistance;
    while (x < EndPosition())
    {
        solver.SetLoads(placer.Place(x));
        solver.SolvePosition(d, reactions, endForces);
        // Round-off is cleared as the envelopes fold M and V.
        const RoundOffBounds bounds = solver.GetMomentShearToClear(endForces, M, V);
        results->AddSolution(x, d, reactions, M, V, bounds);

        x = NextPosition(x);
        if (trace)
            Trace("Next position: %f\n", x);
    }
    results->FinishPositions();
    return results;
}

void CMovingLoadAnalysis::AnalyzeCriticalValues(const std::shared_ptr<CBeam>& beam, const FinalisedModel& model,
                                                double step, CMovingLoadWork& work, CCriticalValueResults& values)
{
    // The stepping and the solution of Analyze, in storage kept from the
    // analyses before; the envelopes are folded and dropped.
    if (work.m_solver)
        work.m_solver->SetBeam(beam.get());
    else
        work.m_solver.emplace(beam.get(), std::vector<CLoad*>());
    if (work.m_placer)
        work.m_placer->Reset(*beam, model.loads);
    else
        work.m_placer.emplace(*beam, model.loads);
    beam->GetSpanInteriorLimits(work.m_vKeyPoints);
    std::sort(work.m_vKeyPoints.begin(), work.m_vKeyPoints.end());
    const bool trace = IsTraceOn();

    CBeamAnalysis& solver = *work.m_solver;
    const double end = beam->GetLength() + model.length + step;
    // The critical entries alone are folded, unless an effect is not a
    // number: then the positions are walked again into whole envelopes.
    for (const bool criticalOnly : {true, false})
    {
        work.m_fold.Start(beam->GetNoRestraints(), criticalOnly);
        work.m_vPositions.clear();
        for (double x = -step; x < end;)
        {
            solver.SetLoads(work.m_placer->Place(x));
            solver.SolvePosition(work.m_vD, work.m_vReactions, work.m_vEndForces);
            CKeptPositions::RequireSolved(work.m_vD, beam->ViewvR(), x);
            const RoundOffBounds bounds = solver.GetMomentShearToClear(work.m_vEndForces, work.m_vM, work.m_vV);
            work.m_fold.Add(work.m_vM, work.m_vV, work.m_vReactions, bounds);
            work.m_vPositions.push_back(x);

            x = Next(work.m_vKeyPoints, model.axles, step, x);
            if (trace)
                Trace("Next position: %f\n", x);
        }
        if (work.m_fold.IsExact())
            break;
    }

    // Made whole on the stack, reaction pairs in place, then moved into the
    // room the batch made for them: no heap block per analysis.
    const auto loadPosition = [&work](std::uint32_t k) { return work.m_vPositions[k]; };
    CCriticalValueResults made(beam);
    made.SetBM(work.m_fold.GetCriticalPair(0, 0, *beam, nullptr, loadPosition));
    made.SetSF(work.m_fold.GetCriticalPair(1, 0, *beam, nullptr, loadPosition));
    for (unsigned j = 0; j < beam->GetNoRestraints(); ++j)
        made.SetR(j, work.m_fold.GetCriticalPair(4, j, *beam, nullptr, loadPosition));
    values = std::move(made);
}

std::uint64_t CMovingLoadAnalysis::CountPositions(std::uint64_t limit) const
{
    if (!m_pModel)
        throw std::logic_error("Moving load analysis counted before it was prepared");
    return CountPositions(*m_pBeam, *m_pModel, m_dStepDistance, limit);
}

std::uint64_t CMovingLoadAnalysis::CountPositions(const CBeam& beam, const FinalisedModel& model,
                                                  double dStepDistance, std::uint64_t limit, bool* pbStalled)
{
    // Bounded without walking first, which keeps absurd settings from being walked at all.
    const std::uint64_t atLeast = LeastPositions(beam, model, dStepDistance);
    if (atLeast > limit)
        return atLeast;

    // The bound as Analyze takes it afresh at every position.
    const double beamLength = beam.GetLength();
    const auto end = [&] { return beamLength + model.length + dStepDistance; };
    std::vector<double> keyPoints;
    beam.GetSpanInteriorLimits(keyPoints);
    std::sort(keyPoints.begin(), keyPoints.end());
    std::uint64_t count = 0;
    for (double x = -dStepDistance; x < end() && count <= limit; ++count)
    {
        const double next = Next(keyPoints, model.axles, dStepDistance, x);
        // An increment lost to round-off: the same position for ever.
        if (!(next > x))
        {
            if (pbStalled)
                *pbStalled = true;
            return std::max(atLeast, SaturatingSum(limit, 1));
        }
        x = next;
    }
    return count;
}

namespace
{
// What bounds the walk of a model on a beam: every increment is the step, an
// axle's distance to the key point it lands on, or, where no key point lies
// ahead of an axle, the 1000 m that stand for none.
struct WalkShape
{
    WalkShape(const CBeam& beam, const FinalisedModel& model, double step)
        : step(step), end(beam.GetLength() + model.length + step)
    {
        // Two key points a span.
        const double lastKeyPoint = beam.GetGreatestSpanInteriorLimit();
        distance = end + step;
        reach = std::abs(beam.GetLength()) + std::abs(model.length) + 2.0 * step;
        // What one addition of positions this large may lose or gain.
        slack = 2.0 * reach * std::numeric_limits<double>::epsilon();
        pairs = static_cast<double>(model.axles.size()) * static_cast<double>(2 * beam.ViewvL().size());
        // Once the front axle has passed the last key point no increment is
        // longer than 1000 m, but those from an axle on a key point; without
        // axles none ever is.
        double tailStart = -step;
        if (!model.axles.empty())
            tailStart = std::max(tailStart, lastKeyPoint - *std::max_element(model.axles.begin(), model.axles.end()));
        tail = end - tailStart;
    }

    double step;
    double end;
    double distance; // from the first position to the loop's bound
    double reach;    // the largest magnitude a position takes
    double slack;
    double pairs; // axles times key points: each pair gives one landing, one step off a key point, at most
    double tail;
};
} // namespace

std::uint64_t CMovingLoadAnalysis::LeastPositions(const CBeam& beam, const FinalisedModel& model,
                                                  double dStepDistance)
{
    const WalkShape walk(beam, model, dStepDistance);
    // No increment is longer than the step (with what round-off adds)...
    const double fullSteps = std::floor(walk.distance / (walk.step + walk.slack)) - 1.0;
    // ... nor, over the tail, than 1000 m, but a step off each key point.
    double capped = 0.0;
    if (walk.step > kNoKeyPoint && walk.tail > 0.0)
        capped = std::floor((walk.tail - (walk.pairs + 1.0) * (walk.step + walk.slack)) / (kNoKeyPoint + walk.slack));
    return SaturatedCount(std::max(fullSteps, capped));
}

bool CMovingLoadAnalysis::PositionsTooLarge(const CBeam& beam, const FinalisedModel& model, double dStepDistance)
{
    const WalkShape walk(beam, model, dStepDistance);
    return !(2.0 * walk.slack < kTolerance);
}

std::uint64_t CMovingLoadAnalysis::BoundPositions(const CBeam& beam, const FinalisedModel& model,
                                                  double dStepDistance)
{
    // Every increment but the landings is a full step or 1000 m, whichever
    // is less at the least, and each axle lands once on each key point at
    // most; three more for rounding. That holds while round-off of the
    // positions stays far below the 0.001 m that tells an axle on a key point
    // from one before it; beyond, only walking tells.
    const WalkShape walk(beam, model, dStepDistance);
    const double least = std::min(walk.step, kNoKeyPoint) - walk.slack;
    if (!(2.0 * walk.slack < kTolerance) || !(least > 0.0))
        return SaturatedCount(kCountCeiling);
    return SaturatedCount(std::ceil(walk.distance / least) + walk.pairs + 3.0);
}

std::uint64_t CMovingLoadAnalysis::CountKeptBytes(std::uint64_t nPositions) const
{
    if (!m_pModel)
        throw std::logic_error("Moving load analysis counted before it was prepared");
    return CEnvelopeResults::CountKeptBytes(*m_pBeam, m_pModel->loads, nPositions);
}

double CMovingLoadAnalysis::DistanceToNextKeyPoint(double x) const
{
    // Once prepared, the analysis reads the axles of what it took of the
    // model: the shared model may be in use by other analyses running alongside.
    if (m_pModel)
        return DistanceToKeyPoint(m_vKeyPoints, m_pModel->axles, x);
    m_vAxles = AxleLocations(*m_pLoadModel);
    return DistanceToKeyPoint(m_vKeyPoints, m_vAxles, x);
}

double CMovingLoadAnalysis::NextPosition(double x) const
{
    if (m_pModel)
        return Next(m_vKeyPoints, m_pModel->axles, m_dStepDistance, x);
    m_vAxles = AxleLocations(*m_pLoadModel);
    return Next(m_vKeyPoints, m_vAxles, m_dStepDistance, x);
}
