#include "analysis/Beam.h"

#include <algorithm>
#include <cassert>

namespace
{
constexpr double kFixedCode = -1.0;
constexpr double kOnBeamTolerance = 0.001;
constexpr double kInteriorOffset = 1.0;
}

CBeam::CBeam() = default;

CBeam::CBeam(const CBeam& other) = default;

CBeam& CBeam::operator=(const CBeam& other) = default;

CBeam::~CBeam() = default;

void CBeam::SetvL(const std::vector<double>& lengths)
{
    m_vL = lengths;
    m_nSpans = static_cast<std::uint32_t>(m_vL.size());
    UpdateLength();
}

void CBeam::SetEI(double ei)
{
    m_vEI.assign(m_nSpans, ei);
}

void CBeam::SetvEI(const std::vector<double>& values)
{
    m_vEI = values;
}

void CBeam::SetvR(const std::vector<double>& codes)
{
    m_vR = codes;
    m_nRestraints = static_cast<std::uint32_t>(std::count(m_vR.begin(), m_vR.end(), kFixedCode));
}

void CBeam::AddSpan(double length, double ei)
{
    ++m_nSpans;
    m_vL.push_back(length);
    m_vEI.push_back(ei);
    UpdateLength();
}

void CBeam::UpdateLength()
{
    m_Length = 0.0;
    for (double length : m_vL)
        m_Length += length;
}

double CBeam::GetSpanLength(std::size_t i) const
{
    return m_vL.at(i);
}

bool CBeam::IsOnBeam(double x) const
{
    return x >= -kOnBeamTolerance && x <= m_Length;
}

int CBeam::GetSpanIndex(double& x) const
{
    if (m_vL.empty() || !IsOnBeam(x))
        return -1;
    std::size_t i = 0;
    double start = 0.0;
    // Accumulated in the same order as m_Length, so an on-beam x never walks
    // past the last span; the bound only guards against a beam whose length
    // was set without UpdateLength.
    while (i + 1 < m_vL.size() && x > start + m_vL[i])
    {
        start += m_vL[i];
        ++i;
    }
    // x <= start + L[i], yet x - start may round to just above L[i]: the
    // offset is kept within the span, or the span's load would be lost.
    x -= start;
    if (x > m_vL[i])
        x = m_vL[i];
    return static_cast<int>(i);
}

double CBeam::GetRestraintPosition(std::size_t i) const
{
    assert(i < m_nRestraints);
    std::size_t j = 0;
    std::size_t count = 0;
    for (; j < m_vR.size(); ++j)
    {
        if (m_vR[j] == kFixedCode && count++ == i)
            break;
    }
    const std::size_t node = j / 2;
    double position = 0.0;
    for (std::size_t k = 0; k < node && k < m_vL.size(); ++k)
        position += m_vL[k];
    return position;
}

std::vector<double> CBeam::GetSpanInteriorLimits() const
{
    std::vector<double> limits;
    GetSpanInteriorLimits(limits);
    return limits;
}

double CBeam::GetGreatestSpanInteriorLimit() const
{
    // As std::max_element over GetSpanInteriorLimits, in its order.
    double greatest = 0.0;
    bool first = true;
    const auto take = [&](double limit) {
        if (first || greatest < limit)
            greatest = limit;
        first = false;
    };
    double start = 0.0;
    for (double length : m_vL)
    {
        take(start + kInteriorOffset);
        start += length;
        take(start - kInteriorOffset);
    }
    return greatest;
}

void CBeam::GetSpanInteriorLimits(std::vector<double>& limits) const
{
    limits.clear();
    limits.reserve(2 * m_vL.size());
    double start = 0.0;
    for (double length : m_vL)
    {
        limits.push_back(start + kInteriorOffset);
        start += length;
        limits.push_back(start - kInteriorOffset);
    }
}
