/*
 * Keeps the results of one beam analysis and hands out one quantity over the whole beam. The
 * constructor takes its own copy of the beam. Quantity picks the vector of one span for a type,
 * and GetResults joins those vectors span after span, with the matching x values.
 */
#include "analysis/BeamResults.h"

#include <stdexcept>

namespace
{
// Maps a type to the matching vector of one span; kReaction and any unknown value reach the
// default and throw.
const std::vector<double>& Quantity(const CMbrResults& results, BeamResultsType type)
{
    switch (type)
    {
    case kMoment:
        return results.M;
    case kShear:
        return results.V;
    case kRotation:
        return results.R;
    case kDeflection:
        return results.D;
    default:
        throw std::runtime_error("Error in choice of BeamResultsType");
    }
}
} // namespace

CBeamResults::CBeamResults() = default;

// A null beam leaves m_pBeam null rather than failing.
CBeamResults::CBeamResults(const CBeam* beam, std::vector<CMbrResults> mbrResults,
                           std::vector<double> reactions)
    : m_pBeam(beam ? std::make_shared<CBeam>(*beam) : nullptr), m_vMbrRes(std::move(mbrResults)),
      m_vReactions(std::move(reactions))
{
}

CBeamResults::CBeamResults(const CBeamResults& other) = default;
CBeamResults::CBeamResults(CBeamResults&& other) noexcept = default;
CBeamResults& CBeamResults::operator=(const CBeamResults& other) = default;
CBeamResults& CBeamResults::operator=(CBeamResults&& other) noexcept = default;
CBeamResults::~CBeamResults() = default;

void CBeamResults::GetResults(std::vector<double>& x, std::vector<double>& y, BeamResultsType type) const
{
    // Checked before clearing, so x and y are left as they were for kReaction. An unknown type
    // throws only inside the loop, after they were cleared, and never when there are no spans.
    if (type == kReaction)
        throw std::runtime_error("Error in choice of BeamResultsType");
    x.clear();
    y.clear();
    // Spans are appended in stored order, so y[k] pairs with x[k] only while each span's x and
    // chosen vector are the same length.
    for (const CMbrResults& span : m_vMbrRes)
    {
        const std::vector<double>& values = Quantity(span, type);
        x.insert(x.end(), span.x.begin(), span.x.end());
        y.insert(y.end(), values.begin(), values.end());
    }
}
