#pragma once
#include "analysis/BeamAnalysis.h"
#include "analysis/PositionResults.h"

#include <cstddef>
#include <memory>
#include <vector>

class CBeam;
class CLoadModel;

// The load positions of one moving-load analysis in compact form. A position
// keeps what its solved beam cannot do without: where the load model stood,
// the end moments of every span and the support reactions. The span loads
// are placed again from the analysis's own copy of the finalised load model,
// and the span results evaluated again, by the very code that solved it, so
// the rebuilt results equal those of the solution bit for bit.
class CKeptPositions
{
public:
    // Copies both, so that later edits of the document's beam or load model
    // cannot change what is rebuilt. The model must be finalised.
    CKeptPositions(const CBeam& beam, const CLoadModel& finalisedModel);

    void Reserve(std::size_t nPositions);
    void Add(double xLoadModel, const std::vector<CBeamAnalysis::SpanVector>& endForces,
             const std::vector<double>& reactions);

    std::size_t GetNoPositions() const { return m_vData.size() / m_nStride; }
    // The i-th position with its solved beam rebuilt in full.
    PositionResults GetPositionResults(std::size_t i) const;

private:
    std::shared_ptr<const CBeam> m_pBeam;
    std::shared_ptr<const CLoadModel> m_pLoadModel;
    std::size_t m_nSpans;
    std::size_t m_nReactions;
    // Per position: xLoadModel, then Ma and Mb of each span, then the reactions.
    std::size_t m_nStride;
    std::vector<double> m_vData;
};
