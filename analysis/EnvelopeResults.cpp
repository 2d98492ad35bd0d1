#include "analysis/EnvelopeResults.h"

#include "analysis/BeamResults.h"

#include <cassert>
#include <stdexcept>

namespace
{
constexpr int kMomentType = 0;
constexpr int kShearType = 1;
constexpr int kReactionType = 4;

// Reaction values within this of zero count as both non-negative and non-positive.
constexpr double kReactionTolerance = 0.001;

const PointLoadEffect& Larger(const PointLoadEffect& a, const PointLoadEffect& b)
{
    return a < b ? b : a;
}

const PointLoadEffect& Smaller(const PointLoadEffect& a, const PointLoadEffect& b)
{
    return b < a ? b : a;
}

void RequireSameLength(std::size_t a, std::size_t b)
{
    assert(a == b);
    if (a != b)
        throw std::logic_error("Envelope arrays differ in length");
}

// Folds one position into an envelope: vMax keeps max(effect, 0) and vMin
// min(effect, 0), each as its whole entry; ties keep what the envelope holds.
// Same outcome as comparing against a zero-valued copy of every effect, but
// an entry is written only when it changes.
void Fold(CEnvelope& env, int type, const std::vector<double>& points, const std::vector<double>& values,
          double xLoad)
{
    RequireSameLength(points.size(), values.size());
    RequireSameLength(env.vMax.size(), values.size());
    RequireSameLength(env.vMin.size(), values.size());
    PointLoadEffect* upper = env.vMax.data();
    PointLoadEffect* lower = env.vMin.data();
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const double val = values[i];
        const bool negative = val < 0.0;
        const bool positive = 0.0 < val;
        const double high = negative ? 0.0 : val;
        const double low = positive ? 0.0 : val;
        if (upper[i].val < high)
            upper[i] = PointLoadEffect(type, high, points[i], xLoad);
        if (low < lower[i].val)
            lower[i] = PointLoadEffect(type, low, points[i], xLoad);
    }
}

// The envelope of the first position: every effect as it stands.
std::shared_ptr<CEnvelope> FirstEnvelope(int type, const std::vector<double>& points,
                                         const std::vector<double>& values, double xLoad)
{
    auto env = std::make_shared<CEnvelope>(type);
    CEnvelopeResults::MakeLoadEffects(points, values, xLoad, type, env->vMax);
    env->vMin = env->vMax;
    return env;
}
} // namespace

CEnvelopeResults::CEnvelopeResults(std::shared_ptr<CBeam> beam)
    : m_pBeam(std::move(beam)), m_nReactions(static_cast<std::int32_t>(m_pBeam->GetNoRestraints()))
{
    for (std::int32_t i = 0; i < m_nReactions; ++i)
        m_vRestraintPositions.push_back(m_pBeam->GetRestraintPosition(static_cast<std::size_t>(i)));
}

void CEnvelopeResults::AddResult(PositionResults r)
{
    if (m_pKept)
        throw std::logic_error("Positions are kept in compact form here");
    m_vResults.push_back(std::move(r));
    ExtractLoadEffects(m_vResults.back());
}

void CEnvelopeResults::KeepPositions(const CLoadModel& finalisedModel, std::size_t nPositions)
{
    if (m_nResults > 0 || m_pKept)
        throw std::logic_error("Compact positions must be set up before the first position");
    m_pKept = std::make_shared<CKeptPositions>(*m_pBeam, finalisedModel);
    m_pKept->Reserve(nPositions);
    m_nReserve = nPositions;
}

void CEnvelopeResults::AddSolution(double xLoadModel, const std::vector<CBeamAnalysis::SpanVector>& endForces,
                                   const std::vector<double>& reactions, const std::vector<double>& points,
                                   const std::vector<double>& M, const std::vector<double>& V)
{
    if (!m_pKept)
        throw std::logic_error("Compact positions are not set up");
    m_pKept->Add(xLoadModel, endForces, reactions);
    TakeIn(xLoadModel, points, M, V, reactions, m_vRestraintPositions);
}

PositionResults CEnvelopeResults::GetPositionResults(unsigned i) const
{
    if (m_pKept)
        return m_pKept->GetPositionResults(i);
    return m_vResults.at(i);
}

void CEnvelopeResults::ExtractLoadEffects(const PositionResults& r)
{
    const CBeamResults& results = *r.pResults;
    std::vector<double> points;
    std::vector<double> M;
    std::vector<double> V;
    results.GetResults(points, M, kMoment);
    results.GetResults(points, V, kShear);

    const std::vector<double> reactions = results.GetReactions();
    const std::shared_ptr<CBeam> beam = results.GetBeam();
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    std::vector<double> restraintPositions;
    for (std::int32_t i = 0; i < m_nReactions; ++i)
        restraintPositions.push_back(beam->GetRestraintPosition(static_cast<std::size_t>(i)));
    TakeIn(r.xLoadModel, points, M, V, reactions, restraintPositions);
}

void CEnvelopeResults::TakeIn(double xLoadModel, const std::vector<double>& points, const std::vector<double>& M,
                              const std::vector<double>& V, const std::vector<double>& reactions,
                              const std::vector<double>& restraintPositions)
{
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    ++m_nResults;
    if (m_nResults == 1)
    {
        m_pEnvBMD = FirstEnvelope(kMomentType, points, M, xLoadModel);
        m_pEnvSFD = FirstEnvelope(kShearType, points, V, xLoadModel);
        m_vEnvReaction.clear();
        for (std::int32_t i = 0; i < m_nReactions; ++i)
        {
            m_vEnvReaction.push_back(std::make_shared<CEnvelope>(kReactionType));
            m_vEnvReaction.back()->vMax.reserve(m_nReserve);
            m_vEnvReaction.back()->vMin.reserve(m_nReserve);
        }
    }

    Fold(*m_pEnvBMD, kMomentType, points, M, xLoadModel);
    Fold(*m_pEnvSFD, kShearType, points, V, xLoadModel);

    for (std::size_t i = 0; i < reactions.size(); ++i)
    {
        const PointLoadEffect e(kReactionType, reactions[i], restraintPositions[i], xLoadModel);
        const PointLoadEffect z(kReactionType, 0.0, e.xBeam, e.xLoadModel);
        CEnvelope& series = *m_vEnvReaction[i];
        series.vMax.push_back(e.val > -kReactionTolerance ? e : z);
        series.vMin.push_back(e.val < kReactionTolerance ? e : z);
    }
}

void CEnvelopeResults::MakeLoadEffects(const std::vector<double>& points, const std::vector<double>& values,
                                       double xLoad, int type, std::vector<PointLoadEffect>& out)
{
    RequireSameLength(points.size(), values.size());
    out.clear();
    for (std::size_t i = 0; i < points.size(); ++i)
        out.emplace_back(type, values[i], points[i], xLoad);
}

void CEnvelopeResults::MaxEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b)
{
    RequireSameLength(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = Larger(a[i], b[i]);
}

void CEnvelopeResults::MinEffects(std::vector<PointLoadEffect>& a, const std::vector<PointLoadEffect>& b)
{
    RequireSameLength(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = Smaller(a[i], b[i]);
}

std::shared_ptr<CEnvelope> CEnvelopeResults::GetReactionEnvelope(unsigned i) const
{
    return i < m_vEnvReaction.size() ? m_vEnvReaction[i] : nullptr;
}

int CEnvelopeResults::GetNoPoints() const
{
    if (!m_pEnvBMD)
        return 0;
    assert(m_pEnvSFD && m_pEnvBMD->vMax.size() == m_pEnvSFD->vMax.size());
    return static_cast<int>(m_pEnvBMD->vMax.size());
}

int CEnvelopeResults::GetNoLoadPositions() const
{
    return m_vEnvReaction.empty() ? 0 : static_cast<int>(m_vEnvReaction.front()->vMax.size());
}
