#pragma once
#include <cmath>
#include <cstddef>

// The solver leaves residues of round-off where statics makes an effect zero:
// a simply supported span shows hogging moments such as -7e-15 kNm beside a
// sagging 78 kNm, loads of 0.1, 0.2 and -0.3 kN at one place leave shears of
// 5.6e-17 kN. A table shows them as 0.00 while its Copy, the file and the
// critical ratios read them as values. They are cleared where each position
// is solved, so every reader of its results (envelopes, critical values,
// single positions) sees the same zeros.
//
// What the arithmetic of one position can leave is bounded by the machine
// epsilon and the size of the terms summed into an effect: the loads on the
// beam at that position (the sum of their magnitudes), times the beam's
// length for a moment; a shear or reaction is a difference of such moments
// over a span, so its bound is that of the moments over the shortest span.
// Anything larger is a value, however small beside the effects of loads that
// stood on the beam at other positions.
struct RoundOffBounds
{
    double force = 0.0;  // shears and reactions, kN
    double moment = 0.0; // moments, kNm
};

// loadSum: the sum of the magnitudes of the loads on the beam, kN; length:
// the beam's and shortestSpan its shortest span's, m. Bounds that are not
// finite clear only zeros of either sign.
RoundOffBounds GetRoundOffBounds(double loadSum, double length, double shortestSpan);

// Every value within bound of zero, -0 included, becomes +0; others, and
// values that are not numbers, stay. wide: in the wide build of the
// per-position loops (VectorWidth.h), which gives the same bits.
inline double ClearRoundOff(double value, double bound)
{
    return std::fabs(value) <= bound ? 0.0 : value;
}
void ClearRoundOff(double* values, std::size_t n, double bound, bool wide = false);
