#pragma once
#include "analysis/CriticalPair.h"
#include "analysis/CriticalResults.h"
#include "analysis/CriticalValueResults.h"

// The critical values of a proposed load model on one bridge divided by those of
// a reference: maximum by maximum, minimum by minimum. Plain IEEE division, so a
// zero reference gives an infinity or not-a-number, kept as it is.
class CCriticalRatioResults : public CCriticalResults<CriticalPair<double>>
{
public:
    CCriticalRatioResults();
    CCriticalRatioResults(const CCriticalValueResults& proposed, const CCriticalValueResults& reference);
    CCriticalRatioResults(const CCriticalRatioResults& other);
    CCriticalRatioResults& operator=(const CCriticalRatioResults& other);
    virtual ~CCriticalRatioResults();

    static CriticalPair<double> Ratio(const CriticalPair<PointLoadEffect>& a,
                                      const CriticalPair<PointLoadEffect>& b);
};
