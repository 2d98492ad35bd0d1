#include "analysis/MovingLoadAnalysis.h"

#include "analysis/Beam.h"
#include "analysis/BeamAnalysis.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/LoadPlacer.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/Trace.h"
#include "model/LoadModel.h"

#include <algorithm>
#include <cmath>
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

constexpr double kTolerance = 0.001;
// Distance reported when no key point lies ahead of any axle.
constexpr double kNoKeyPoint = 1.0 / kTolerance;
} // namespace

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

void CMovingLoadAnalysis::Prepare(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance)
{
    if (pnNoSteps == nullptr || pdStepDistance == nullptr)
        throw std::invalid_argument("Moving load analysis needs both step settings");
    // A beam of no length has no position to step to: every envelope would be empty.
    if (!(m_BeamLength > 0.0 && std::isfinite(m_BeamLength)))
        throw std::invalid_argument("Moving load analysis needs a beam of positive length");

    // Refuse bad settings before the shared load model is touched.
    if (bUseStepDistance)
        CheckStepDistance(*pdStepDistance);
    else if (*pnNoSteps == 0)
        throw std::invalid_argument("The number of steps must be at least 1");

    m_pLoadModel->Finalize();
    m_pOwnModel = std::make_shared<CLoadModel>(*m_pLoadModel);
    m_LMLength = m_pOwnModel->GetLength();
    m_vAxles = AxleLocations(*m_pOwnModel);

    m_bUseStepDistance = bUseStepDistance;
    if (bUseStepDistance)
    {
        m_dStepDistance = *pdStepDistance;
        CheckStepResolution();
        const double n = std::ceil((m_BeamLength + m_LMLength) / m_dStepDistance + 0.5);
        if (!(n < std::numeric_limits<std::uint32_t>::max()))
            throw std::invalid_argument("The step distance is too small for this bridge");
        m_nNoSteps = static_cast<std::uint32_t>(std::max(n, 0.0)) + 1;
        *pnNoSteps = m_nNoSteps;
    }
    else
    {
        m_nNoSteps = *pnNoSteps;
        m_dStepDistance = m_BeamLength / m_nNoSteps;
        CheckStepDistance(m_dStepDistance);
        CheckStepResolution();
        *pdStepDistance = m_dStepDistance;
    }
}

void CMovingLoadAnalysis::CheckStepDistance(double step)
{
    // A step that is not positive never advances the load.
    if (!(step > 0.0) || !std::isfinite(step))
        throw std::invalid_argument("The step distance must be greater than 0");
}

void CMovingLoadAnalysis::CheckStepResolution() const
{
    // A step too small for the distances involved stops advancing in floating point.
    const double reach = std::abs(m_BeamLength + m_LMLength) + 2.0 * m_dStepDistance;
    if (!(reach + m_dStepDistance > reach))
        throw std::invalid_argument("The step distance is too small for this bridge");
}

std::shared_ptr<CEnvelopeResults> CMovingLoadAnalysis::Analyze(std::size_t nPositions)
{
    if (!m_pOwnModel)
        throw std::logic_error("Moving load analysis run before it was prepared");
    auto results = std::make_shared<CEnvelopeResults>(m_pBeam);
    results->KeepPositions(*m_pOwnModel, nPositions);
    const bool trace = IsTraceOn();

    // One placer and one solver for every position, with their working arrays.
    const ModelLoads loads(*m_pOwnModel);
    CLoadPlacer placer(*m_pBeam, loads);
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
        solver.SolveDisplacements(d, reactions);
        solver.GetEndForces(d, endForces);
        solver.GetMomentShear(endForces, M, V);
        results->AddSolution(x, d, reactions, M, V);

        x = NextPosition(x);
        if (trace)
            Trace("Next position: %f\n", x);
    }
    results->FinishPositions();
    return results;
}

std::uint64_t CMovingLoadAnalysis::CountPositions(std::uint64_t limit) const
{
    if (!m_pOwnModel)
        throw std::logic_error("Moving load analysis counted before it was prepared");
    // No step is longer than the step distance: a bound found without walking,
    // which keeps absurd settings from being walked at all.
    const double atLeast = std::floor((EndPosition() + m_dStepDistance) / m_dStepDistance) - 1.0;
    if (atLeast > static_cast<double>(limit))
        return atLeast < 1e18 ? static_cast<std::uint64_t>(atLeast) : static_cast<std::uint64_t>(1e18);

    std::uint64_t count = 0;
    for (double x = -m_dStepDistance; x < EndPosition() && count <= limit; x = NextPosition(x))
        ++count;
    return count;
}

std::uint64_t CMovingLoadAnalysis::CountKeptBytes(std::uint64_t nPositions) const
{
    if (!m_pOwnModel)
        throw std::logic_error("Moving load analysis counted before it was prepared");
    return CEnvelopeResults::CountKeptBytes(*m_pBeam, *m_pOwnModel, nPositions);
}

double CMovingLoadAnalysis::DistanceToNextKeyPoint(double x) const
{
    // Once prepared, the analysis reads the axles of its own copy: the shared
    // model may be in use by other analyses running alongside.
    if (!m_pOwnModel)
        m_vAxles = AxleLocations(*m_pLoadModel);
    if (m_vAxles.empty())
        return kNoKeyPoint;
    double nearest = std::numeric_limits<double>::infinity();
    for (double location : m_vAxles)
    {
        const double p = location + x;
        const auto next = std::lower_bound(m_vKeyPoints.begin(), m_vKeyPoints.end(), p);
        const double d = next != m_vKeyPoints.end() ? *next - p : kNoKeyPoint;
        if (d < nearest)
            nearest = d;
    }
    return nearest;
}

double CMovingLoadAnalysis::NextPosition(double x) const
{
    const double a = DistanceToNextKeyPoint(x);
    const bool onKeyPoint = -kTolerance < a && a < kTolerance;
    const double increment = (onKeyPoint || a > m_dStepDistance) ? m_dStepDistance : a;
    return x + increment;
}
