#include "analysis/RoundOffZero.h"

#include <cmath>

namespace
{
// Residues seen are below 1e-13 of the largest effect; genuine critical
// values of a beam are fractions of it, never this small.
constexpr double kRoundOffRatio = 1e-9;
} // namespace

bool IsRoundOffOfZero(double value, double scale)
{
    return std::isfinite(value) && std::isfinite(scale) && std::fabs(value) <= kRoundOffRatio * scale;
}
