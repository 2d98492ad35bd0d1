/*
 * Default span-load operations. AddResults checks sizes before it accumulates. Both fallbacks
 * build a full GetResults temporary, which subclasses avoid by overriding them.
 */
#include "analysis/Load.h"

#include <stdexcept>

CLoad::CLoad(LoadType type) : m_LoadType(type)
{
}

CLoad::~CLoad() = default;

void CLoad::AddResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    if (!total.SizesEqual(x.size()))
        throw std::runtime_error("Results vectors different size");
    AccumulateResults(x, L, total);
}

void CLoad::AccumulateResults(const std::vector<double>& x, double L, CMbrResults& total)
{
    total.Add(GetResults(x, L));
}

// out.M and out.V must each hold at least x.size() entries.
void CLoad::AddMomentShear(const std::vector<double>& x, double L, MomentShear out)
{
    const CMbrResults results = GetResults(x, L);
    for (std::size_t k = 0; k < x.size(); ++k)
    {
        out.M[k] += results.M[k];
        out.V[k] += results.V[k];
    }
}
