#pragma once
#include <vector>

// Spreads values evenly between two ends; used for bridge-set spans and for the
// axle spacings of the load-model library.
class CGenRanges
{
public:
    // n values from a to b, both ends included; n = 0 gives none, n = 1 gives a.
    static std::vector<double> GenRange(double a, double b, unsigned n);
};
