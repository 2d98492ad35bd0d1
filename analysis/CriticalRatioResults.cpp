/*
 * Divides one bridge's proposed critical values by the reference's, pair by pair: moment, shear,
 * then each reaction in support order.
 */
#include "analysis/CriticalRatioResults.h"

#include <stdexcept>

CCriticalRatioResults::CCriticalRatioResults() = default;

CCriticalRatioResults::CCriticalRatioResults(const CCriticalValueResults& proposed,
                                             const CCriticalValueResults& reference)
{
    const auto p = proposed.GetvR();
    const auto r = reference.GetvR();
    // Results of equal bridge sets have one pair per support each; reading past
    // the shorter list would be undefined, so a mismatch is refused.
    if (p.size() != r.size())
        throw std::logic_error("CCriticalRatioResults: reaction counts differ");
    m_BM = Ratio(proposed.GetBM(), reference.GetBM());
    m_SF = Ratio(proposed.GetSF(), reference.GetSF());
    // Taken from the reference, which equals the proposed count after the check above.
    m_nReactions = static_cast<decltype(m_nReactions)>(r.size());
    m_vR.reserve(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        m_vR.push_back(Ratio(p[i], r[i]));
}

CCriticalRatioResults::CCriticalRatioResults(const CCriticalRatioResults& other) = default;
CCriticalRatioResults& CCriticalRatioResults::operator=(const CCriticalRatioResults& other) = default;
CCriticalRatioResults::~CCriticalRatioResults() = default;

CriticalPair<double> CCriticalRatioResults::Ratio(const CriticalPair<PointLoadEffect>& a,
                                                  const CriticalPair<PointLoadEffect>& b)
{
    CriticalPair<double> r;
    // Only the values are divided; where each effect acted is dropped. Example: a proposed maximum
    // of 1200 over a reference maximum of 1000 gives 1.2.
    r.Max = a.Max.val / b.Max.val;
    r.Min = a.Min.val / b.Min.val;
    return r;
}
