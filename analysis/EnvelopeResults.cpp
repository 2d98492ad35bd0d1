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
void Fold(CEnvelope& env, const std::vector<PointLoadEffect>& effects)
{
    RequireSameLength(env.vMax.size(), effects.size());
    RequireSameLength(env.vMin.size(), effects.size());
    PointLoadEffect* upper = env.vMax.data();
    PointLoadEffect* lower = env.vMin.data();
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        const PointLoadEffect& e = effects[i];
        const bool negative = e.val < 0.0;
        const bool positive = 0.0 < e.val;
        const double high = negative ? 0.0 : e.val;
        const double low = positive ? 0.0 : e.val;
        if (upper[i].val < high)
        {
            upper[i] = e;
            upper[i].val = high;
        }
        if (low < lower[i].val)
        {
            lower[i] = e;
            lower[i].val = low;
        }
    }
}
} // namespace

CEnvelopeResults::CEnvelopeResults(std::shared_ptr<CBeam> beam)
    : m_pBeam(std::move(beam)), m_nReactions(static_cast<std::int32_t>(m_pBeam->GetNoRestraints()))
{
}

void CEnvelopeResults::AddResult(PositionResults r)
{
    ++m_nResults;
    m_vResults.push_back(std::move(r));
    ExtractLoadEffects(m_vResults.back());
    UpdateEnvelopes();
}

void CEnvelopeResults::ExtractLoadEffects(const PositionResults& r)
{
    const CBeamResults& results = *r.pResults;
    const int types[2] = {kMomentType, kShearType};
    for (std::size_t k = 0; k < 2; ++k)
    {
        results.GetResults(m_points, m_values, static_cast<BeamResultsType>(types[k]));
        MakeLoadEffects(m_points, m_values, r.xLoadModel, types[k], m_effects[k]);
    }

    const std::vector<double> reactions = results.GetReactions();
    const std::shared_ptr<CBeam> beam = results.GetBeam();
    RequireSameLength(reactions.size(), static_cast<std::size_t>(m_nReactions));
    m_reactions.clear();
    for (std::int32_t i = 0; i < m_nReactions; ++i)
        m_reactions.emplace_back(kReactionType, reactions[i], beam->GetRestraintPosition(i), r.xLoadModel);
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

void CEnvelopeResults::UpdateEnvelopes()
{
    if (m_nResults == 1)
    {
        m_pEnvBMD = std::make_shared<CEnvelope>(kMomentType);
        m_pEnvBMD->vMax = m_pEnvBMD->vMin = m_effects[0];
        m_pEnvSFD = std::make_shared<CEnvelope>(kShearType);
        m_pEnvSFD->vMax = m_pEnvSFD->vMin = m_effects[1];
        m_vEnvReaction.clear();
        for (std::int32_t i = 0; i < m_nReactions; ++i)
            m_vEnvReaction.push_back(std::make_shared<CEnvelope>(kReactionType));
    }

    Fold(*m_pEnvBMD, m_effects[0]);
    Fold(*m_pEnvSFD, m_effects[1]);

    for (std::size_t i = 0; i < m_reactions.size(); ++i)
    {
        const PointLoadEffect& e = m_reactions[i];
        const PointLoadEffect z(kReactionType, 0.0, e.xBeam, e.xLoadModel);
        CEnvelope& series = *m_vEnvReaction[i];
        series.vMax.push_back(e.val > -kReactionTolerance ? e : z);
        series.vMin.push_back(e.val < kReactionTolerance ? e : z);
    }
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
