#pragma once
#include "analysis/CriticalPair.h"
#include "analysis/PointLoadEffect.h"

#include <cstddef>

class CBeam;
struct ModelLoads;

// The solver leaves residues of round-off where an effect is zero: a simply
// supported span shows hogging moments such as -7e-15 kNm beside a sagging
// 78 kNm. Such a residue taken as a critical value would be divided as if it
// were a value and give ratios of noise. What the arithmetic can leave is
// bounded by the machine epsilon, the number of terms summed into an effect
// and their size (that of the largest effect); anything larger is a value.

// The terms summed into one effect of a load model on a beam: every load of
// the model on every span, with the span's end forces from the solve. loads
// may be null (not known): the fewest terms, so the least is cleared.
std::size_t CountSummedTerms(const CBeam& beam, const ModelLoads* loads);

// True when value is too small beside scale (the largest magnitude of the same
// effect) to be anything but round-off of zero in a sum of nTerms terms.
bool IsRoundOffOfZero(double value, double scale, std::size_t nTerms);

// Sets either side of pair that is round-off of zero beside the other to the
// entry a true zero would have given: zeroEntry (value 0, with the first
// point and the first load position). makeZeroEntry is called only then.
template <class MakeZeroEntry>
void ClearRoundOff(CriticalPair<PointLoadEffect>& pair, std::size_t nTerms, MakeZeroEntry makeZeroEntry)
{
    const double maxAbs = pair.Max.val < 0.0 ? -pair.Max.val : pair.Max.val;
    const double minAbs = pair.Min.val < 0.0 ? -pair.Min.val : pair.Min.val;
    const double scale = maxAbs < minAbs ? minAbs : maxAbs;
    const bool bMax = pair.Max.val != 0.0 && IsRoundOffOfZero(pair.Max.val, scale, nTerms);
    const bool bMin = pair.Min.val != 0.0 && IsRoundOffOfZero(pair.Min.val, scale, nTerms);
    if (!bMax && !bMin)
        return;
    const PointLoadEffect zero = makeZeroEntry(pair.Max.type);
    if (bMax)
        pair.Max = zero;
    if (bMin)
        pair.Min = zero;
}
