#include "model/LoadModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

namespace
{
// What the extent of an empty list gives; a list with loads is measured from
// its loads alone, wherever they stand.
constexpr double kExtentSeed = 1000000.0;
// A train of lane loads alone is given this length, so it still has a front
// and a back to step across a bridge.
constexpr double kUniformOnlyLength = 5.0;

// Signed magnitude of largest absolute value; the first wins ties.
template <class Load>
double MaxMagnitude(const std::vector<Load>& loads)
{
    assert(!loads.empty());
    double max = 0.0;
    bool first = true;
    for (const Load& load : loads)
    {
        if (first || std::fabs(load.magnitude) > std::fabs(max))
            max = load.magnitude;
        first = false;
    }
    return max;
}
} // namespace

CLoadModel::CLoadModel() : CLoadModel(0, CString(L"Loadmodel")) {}

CLoadModel::CLoadModel(unsigned id, const CString& name)
    : CElement(kLoadModel, name, id), m_Gamma(1.0), m_bReady(false), m_Length(0.0), m_Front(0.0), m_Back(0.0),
      m_nLoads(0), m_nUDL(0), m_nPL(0), m_nPUDL(0)
{
}

CLoadModel::~CLoadModel() = default;

bool CLoadModel::AddFactor(double f)
{
    std::vector<double> vFactors = m_vFactors;
    vFactors.push_back(f);
    if (!std::isfinite(m_Gamma * f) || !std::isfinite(Product(vFactors)))
        return false;
    m_vFactors = std::move(vFactors);
    m_Gamma *= f;
    return true;
}

void CLoadModel::AddPointLoad(double magnitude, double location)
{
    m_vPL.push_back({magnitude, location});
    ++m_nPL;
    ++m_nLoads;
    m_bReady = false;
}

void CLoadModel::AddPartialUDL(double magnitude, double location, double cover)
{
    m_vPUDL.push_back({magnitude, location, cover});
    ++m_nPUDL;
    ++m_nLoads;
    m_bReady = false;
}

void CLoadModel::AddUDL(double magnitude)
{
    m_vUDL.push_back({magnitude});
    ++m_nUDL;
    ++m_nLoads;
    m_bReady = false;
}

void CLoadModel::RemovePointLoad(unsigned i)
{
    assert(i < m_nPL);
    m_vPL.erase(m_vPL.begin() + i);
    Recount();
    m_bReady = false;
}

void CLoadModel::RemovePartialUDL(unsigned i)
{
    assert(i < m_nPUDL);
    m_vPUDL.erase(m_vPUDL.begin() + i);
    Recount();
    m_bReady = false;
}

void CLoadModel::RemoveUDL(unsigned i)
{
    assert(i < m_nUDL);
    m_vUDL.erase(m_vUDL.begin() + i);
    Recount();
    m_bReady = false;
}

void CLoadModel::RemoveFactor(unsigned i)
{
    assert(i < m_vFactors.size());
    m_vFactors.erase(m_vFactors.begin() + i);
}

void CLoadModel::GetPointLoad(unsigned i, double& magnitude, double& location) const
{
    assert(i < m_nPL);
    magnitude = m_vPL[i].magnitude;
    location = m_vPL[i].location;
}

void CLoadModel::GetPartialUDL(unsigned i, double& magnitude, double& location, double& cover) const
{
    assert(i < m_nPUDL);
    magnitude = m_vPUDL[i].magnitude;
    location = m_vPUDL[i].location;
    cover = m_vPUDL[i].cover;
}

void CLoadModel::GetUDL(unsigned i, double& magnitude) const
{
    assert(i < m_nUDL);
    magnitude = m_vUDL[i].magnitude;
}

double CLoadModel::GetMaxPointLoad() const
{
    return MaxMagnitude(m_vPL);
}

double CLoadModel::GetMaxPartialUDL() const
{
    return MaxMagnitude(m_vPUDL);
}

double CLoadModel::GetMaxUDL() const
{
    return MaxMagnitude(m_vUDL);
}

void CLoadModel::GetPointLoadExtent(double& min, double& max) const
{
    min = kExtentSeed;
    max = -kExtentSeed;
    if (m_vPL.empty())
        return;
    min = max = m_vPL.front().location;
    for (const PointLoad& load : m_vPL)
    {
        min = std::min(min, load.location);
        max = std::max(max, load.location);
    }
}

void CLoadModel::GetPartialUDLExtent(double& min, double& max) const
{
    min = kExtentSeed;
    max = -kExtentSeed;
    if (m_vPUDL.empty())
        return;
    min = m_vPUDL.front().location;
    max = m_vPUDL.front().location + m_vPUDL.front().cover;
    for (const PartialUDLoad& load : m_vPUDL)
    {
        min = std::min(min, load.location);
        max = std::max(max, load.location + load.cover);
    }
}

bool CLoadModel::SetFactor(unsigned i, double value)
{
    assert(i < m_vFactors.size());
    std::vector<double> vFactors = m_vFactors;
    vFactors[i] = value;
    if (!std::isfinite(Product(vFactors)))
        return false;
    m_vFactors = std::move(vFactors);
    return true;
}

double CLoadModel::Product(const std::vector<double>& vFactors)
{
    double dProduct = 1.0;
    for (double f : vFactors)
        dProduct *= f;
    return dProduct;
}

double CLoadModel::CalcGamma()
{
    if (!m_vFactors.empty())
        m_Gamma = Product(m_vFactors);
    return m_Gamma;
}

void CLoadModel::SetGamma(double value)
{
    m_Gamma = value;
    m_bReady = false;
}

void CLoadModel::SetPointLoad(unsigned i, double magnitude, double location)
{
    assert(i < m_nPL);
    m_vPL[i] = {magnitude, location};
}

void CLoadModel::SetPartialUDL(unsigned i, double magnitude, double location, double cover)
{
    assert(i < m_nPUDL);
    m_vPUDL[i] = {magnitude, location, cover};
}

void CLoadModel::SetUDL(unsigned i, double magnitude)
{
    assert(i < m_nUDL);
    m_vUDL[i] = {magnitude};
}

void CLoadModel::ShiftLoads(double dx)
{
    for (PointLoad& load : m_vPL)
        load.location += dx;
    for (PartialUDLoad& load : m_vPUDL)
        load.location += dx;
}

void CLoadModel::Measure(double& front, double& back) const
{
    double pMin, pMax, qMin, qMax;
    GetPointLoadExtent(pMin, pMax);
    GetPartialUDLExtent(qMin, qMax);

    front = std::max(pMax, qMax);
    back = std::min(pMin, qMin);
    if (m_nPUDL == 0)
    {
        front = pMax;
        back = pMin;
    }
    if (m_nPL == 0)
    {
        front = qMax;
        back = qMin;
    }
    if (m_nPUDL == 0 && m_nPL == 0)
    {
        front = 0.0;
        back = m_nUDL > 0 ? -kUniformOnlyLength : 0.0;
    }
}

void CLoadModel::Finalize()
{
    double front, back;
    Measure(front, back);
    // Loads further apart than the largest number have no frame with the
    // front at 0: the rear would overflow. Such a train stays where it
    // stands; IsFinite is false for it, so the editors and the file refuse it.
    if (!std::isfinite(front - back))
    {
        m_Length = front - back;
        m_bReady = false;
        return;
    }
    m_Front = front;
    m_Back = back;
    ShiftLoads(-front);
    SettleFrontAtZero();
    // Measured on the shifted train, whose front is now exactly 0: the next
    // Finalize then finds the same length.
    double shiftedFront, shiftedBack;
    Measure(shiftedFront, shiftedBack);
    m_Length = shiftedFront - shiftedBack;
    m_bReady = true;
}

void CLoadModel::SettleFrontAtZero()
{
    // A point load at the front lands on exactly 0 (x - x), but the end of a
    // partial load is location + cover, rounded again after the shift: it
    // may miss 0 by a last bit, and every later Finalize, run after each
    // save, would move the whole train by that bit. Partial loads that end
    // past 0, or that make the front short of 0, are made to end on 0.
    if (m_vPUDL.empty())
        return;
    double front, back;
    Measure(front, back);
    if (front == 0.0)
        return;
    for (PartialUDLoad& load : m_vPUDL)
    {
        const double end = load.location + load.cover;
        if (end > 0.0 || end == front)
            load.location = -load.cover;
    }
}

bool CLoadModel::IsFinite() const
{
    const auto finite = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
    };
    for (const UniformLoad& load : m_vUDL)
        if (!finite({load.magnitude}))
            return false;
    for (const PointLoad& load : m_vPL)
        if (!finite({load.magnitude, load.location}))
            return false;
    for (const PartialUDLoad& load : m_vPUDL)
        if (!finite({load.magnitude, load.location, load.cover, load.location + load.cover}))
            return false;
    double front, back;
    Measure(front, back);
    return finite({m_Gamma, Product(m_vFactors), front - back});
}

void CLoadModel::Recount()
{
    m_nUDL = static_cast<std::uint32_t>(m_vUDL.size());
    m_nPL = static_cast<std::uint32_t>(m_vPL.size());
    m_nPUDL = static_cast<std::uint32_t>(m_vPUDL.size());
    m_nLoads = m_nUDL + m_nPL + m_nPUDL;
}
