#include "analysis/KeptPositions.h"

#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/SinglePosAnalysis.h"
#include "model/LoadModel.h"

#include <stdexcept>

CKeptPositions::CKeptPositions(const CBeam& beam, const CLoadModel& finalisedModel)
    : m_pBeam(std::make_shared<const CBeam>(beam)), m_pLoadModel(std::make_shared<const CLoadModel>(finalisedModel)),
      m_nSpans(beam.GetNoSpans()), m_nReactions(beam.GetNoRestraints()), m_nStride(1 + 2 * m_nSpans + m_nReactions)
{
}

void CKeptPositions::Reserve(std::size_t nPositions)
{
    m_vData.reserve(nPositions * m_nStride);
}

void CKeptPositions::Add(double xLoadModel, const std::vector<CBeamAnalysis::SpanVector>& endForces,
                         const std::vector<double>& reactions)
{
    if (endForces.size() != m_nSpans || reactions.size() != m_nReactions)
        throw std::logic_error("A kept position does not fit its beam");
    m_vData.push_back(xLoadModel);
    for (const CBeamAnalysis::SpanVector& f : endForces)
    {
        m_vData.push_back(f[1]);
        m_vData.push_back(f[3]);
    }
    m_vData.insert(m_vData.end(), reactions.begin(), reactions.end());
}

PositionResults CKeptPositions::GetPositionResults(std::size_t i) const
{
    if (i >= GetNoPositions())
        throw std::out_of_range("No such load position");
    const double* p = m_vData.data() + i * m_nStride;
    const double x = p[0];
    std::vector<CBeamAnalysis::SpanVector> endForces(m_nSpans);
    for (std::size_t s = 0; s < m_nSpans; ++s)
        endForces[s] = {0.0, p[1 + 2 * s], 0.0, p[2 + 2 * s]};
    std::vector<double> reactions(p + 1 + 2 * m_nSpans, p + m_nStride);

    // Working copies: placing the loads asks the model for its overall factor,
    // which it may store.
    auto beam = std::make_shared<CBeam>(*m_pBeam);
    CSinglePosAnalysis placing(beam, std::make_shared<CLoadModel>(*m_pLoadModel));
    placing.MakeLoads(x);
    std::vector<CLoad*> loads;
    for (const auto& load : placing.GetLoads())
        loads.push_back(load.get());
    CBeamAnalysis analysis(beam.get(), std::move(loads));
    return PositionResults{
        std::make_shared<CBeamResults>(beam.get(), analysis.GetMemberResults(endForces), std::move(reactions)), x};
}
