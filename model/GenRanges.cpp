#include "model/GenRanges.h"

std::vector<double> CGenRanges::GenRange(double a, double b, unsigned n)
{
    std::vector<double> values;
    if (n == 0)
        return values;
    // One value has no interval to divide by: it is the start.
    if (n == 1)
        return {a};

    values.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        values.push_back(static_cast<double>(i));

    const double intervals = static_cast<double>(n - 1);
    const double step = (b - a) / intervals;
    // Tiny or falling steps lose precision when multiplied out; divide first.
    if (step < 0.001)
    {
        for (double& v : values)
            v = v / intervals * (b - a);
    }
    else
    {
        for (double& v : values)
            v *= step;
    }
    for (double& v : values)
        v += a;
    return values;
}
