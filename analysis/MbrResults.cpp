/*
 * Sizing and arithmetic for one span's five result arrays. Resize zeroes them together, and Add
 * sums four of them element by element after a size check. DivideByEI turns EI-scaled rotations
 * and deflections into real values.
 */
#include "analysis/MbrResults.h"

#include <stdexcept>

CMbrResults::CMbrResults() = default;

CMbrResults::CMbrResults(std::size_t n)
{
    Resize(n);
}

CMbrResults::CMbrResults(const CMbrResults& other) = default;
CMbrResults::CMbrResults(CMbrResults&& other) noexcept = default;
CMbrResults& CMbrResults::operator=(const CMbrResults& other) = default;
CMbrResults& CMbrResults::operator=(CMbrResults&& other) noexcept = default;

void CMbrResults::Resize(std::size_t n)
{
    // Positions are zeroed too, so callers must fill x after resizing.
    x.assign(n, 0.0);
    M.assign(n, 0.0);
    V.assign(n, 0.0);
    R.assign(n, 0.0);
    D.assign(n, 0.0);
}

bool CMbrResults::SizesEqual(std::size_t n) const
{
    return x.size() == n && M.size() == n && V.size() == n && R.size() == n && D.size() == n;
}

void CMbrResults::Add(const CMbrResults& other)
{
    // n comes from other's x. A mismatch in any of the ten arrays throws before any entry changes.
    const std::size_t n = other.x.size();
    // Both sides are checked so that a malformed other cannot be read past its end.
    if (!SizesEqual(n) || !other.SizesEqual(n))
        throw std::runtime_error("Results vectors different size");
    for (std::size_t i = 0; i < n; ++i)
    {
        M[i] += other.M[i];
        V[i] += other.V[i];
        R[i] += other.R[i];
        D[i] += other.D[i];
    }
}

void CMbrResults::DivideByEI(double ei)
{
    for (double& r : R)
        r /= ei;
    for (double& d : D)
        d /= ei;
}
