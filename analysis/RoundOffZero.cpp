#include "analysis/RoundOffZero.h"

#include "analysis/Beam.h"
#include "analysis/LoadPlacer.h"

#include <cmath>
#include <limits>

namespace
{
// Units in the last place that one term may leave, beside the largest
// effect: the terms of the load formulas and of the solve reach a few times
// that effect, and each passes through a few operations. Residues measured
// over the library's models, and models of up to 300 axles, stay below a
// fifth of the bound.
constexpr double kUlpsPerTerm = 256.0;
// The span's two end forces, which the solve sums into every effect.
constexpr std::size_t kSolveTerms = 2;
} // namespace

std::size_t CountSummedTerms(const CBeam& beam, const ModelLoads* loads)
{
    const std::size_t nLoads = loads ? loads->vUDL.size() + loads->vPoint.size() + loads->vPartial.size() : 1;
    const std::size_t nSpans = beam.GetNoSpans() > 0 ? beam.GetNoSpans() : 1;
    return nSpans * (nLoads + kSolveTerms);
}

bool IsRoundOffOfZero(double value, double scale, std::size_t nTerms)
{
    const double bound = kUlpsPerTerm * std::numeric_limits<double>::epsilon() * static_cast<double>(nTerms);
    return std::isfinite(value) && std::isfinite(scale) && std::fabs(value) <= bound * scale;
}
