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
