/*
 * Keeps each solved load position of one beam as one row of doubles and rebuilds its full results
 * on demand. A row holds the load model's position, then the reactions, then the displacements of
 * the free degrees of freedom, those whose restraint code is not negative. Fixed ones must be +0
 * and are restored as +0. Rows are reserved, then added in order. CRebuilder places the loads
 * again at a kept position and turns the restored displacements into end forces, moments, shears
 * and member results. The byte counts follow the same layout, so a result can be counted before it
 * is solved.
 */
#include "analysis/KeptPositions.h"

#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/KeptBytes.h"

#include <cstring>
#include <stdexcept>

namespace
{
bool IsPlusZero(double value)
{
    static const double zero = 0.0;
    return std::memcmp(&value, &zero, sizeof value) == 0;
}

std::size_t FreeDofCount(const CBeam& beam)
{
    std::size_t n = 0;
    for (double code : beam.GetvR())
        n += code < 0.0 ? 0 : 1;
    return n;
}

} // namespace

CKeptPositions::CKeptPositions(const CBeam& beam, const ModelLoads& loads)
    : m_pBeam(std::make_shared<const CBeam>(beam)), m_loads(loads),
      m_nDofs(beam.GetvR().size()), m_nReactions(beam.GetNoRestraints()), m_nStride(Stride(beam))
{
    const std::vector<double> codes = beam.GetvR();
    m_vFreeDofs.reserve(FreeDofCount(beam));
    for (std::size_t j = 0; j < codes.size(); ++j)
        if (!(codes[j] < 0.0))
            m_vFreeDofs.push_back(j);
}

std::size_t CKeptPositions::Stride(const CBeam& beam)
{
    // Example: 2 restraints and 4 free degrees of freedom give 1 + 2 + 4 = 7 doubles, 56 bytes a
    // position.
    return 1 + beam.GetNoRestraints() + FreeDofCount(beam);
}

std::uint64_t CKeptPositions::BeamBytes(const CBeam& beam)
{
    const std::uint64_t spans = beam.GetNoSpans() * sizeof(double);
    return SharedBlockBytes<CBeam>() + 2 * HeapBlockBytes(spans) +
           HeapBlockBytes(beam.GetvR().size() * sizeof(double));
}

std::uint64_t CKeptPositions::GetBytesPerPosition(const CBeam& beam)
{
    return Stride(beam) * sizeof(double);
}

std::uint64_t CKeptPositions::CountKeptBytes(const CBeam& beam, const ModelLoads& loads, std::uint64_t nPositions)
{
    // The same terms as GetKeptBytes, by counts instead of capacities. The saturating product
    // keeps an absurd position count from wrapping round to a small size.
    return SharedBlockBytes<CKeptPositions>() + BeamBytes(beam) + loads.GetHeapBytes() +
           HeapBlockBytes(FreeDofCount(beam) * sizeof(std::size_t)) +
           HeapBlockBytes(SaturatingProduct(nPositions, GetBytesPerPosition(beam)));
}

std::uint64_t CKeptPositions::GetKeptBytes() const
{
    return SharedBlockBytes<CKeptPositions>() + BeamBytes(*m_pBeam) + m_loads.GetHeapBytes() +
           HeapBlockBytes(m_vFreeDofs.capacity() * sizeof(std::size_t)) +
           HeapBlockBytes(m_vData.capacity() * sizeof(double));
}

void CKeptPositions::RequireSolved(const std::vector<double>& d, const std::vector<double>& codes,
                                   double xLoadModel)
{
    // A fixed degree of freedom is kept as +0; anything else there means the
    // solution is not finite, and could not be rebuilt from what is kept.
    for (std::size_t j = 0; j < d.size() && j < codes.size(); ++j)
        if (codes[j] < 0.0 && !IsPlusZero(d[j]))
            throw std::runtime_error("The beam's solution is not finite at load position " +
                                     std::to_string(xLoadModel));
}

void CKeptPositions::Reserve(std::size_t nPositions)
{
    // With this room reserved, the rows that Add appends need not reallocate, and GetKeptBytes
    // measures the reserved block.
    m_vData.reserve(nPositions * m_nStride);
}

void CKeptPositions::Add(double xLoadModel, const std::vector<double>& d, const std::vector<double>& reactions)
{
    if (d.size() != m_nDofs || reactions.size() != m_nReactions)
        throw std::logic_error("A kept position does not fit its beam");
    // Checked before anything is appended, so a position that fails leaves no partial row.
    RequireSolved(d, m_pBeam->ViewvR(), xLoadModel);
    m_vData.push_back(xLoadModel);
    m_vData.insert(m_vData.end(), reactions.begin(), reactions.end());
    for (std::size_t j : m_vFreeDofs)
        m_vData.push_back(d[j]);
}

PositionResults CKeptPositions::GetPositionResults(std::size_t i) const
{
    // Each call builds a rebuilder, solver included, afresh.
    CRebuilder rebuilder(*this);
    return rebuilder.GetPositionResults(i);
}

CKeptPositions::CRebuilder::CRebuilder(const CKeptPositions& kept)
    : m_kept(kept), m_placer(*kept.m_pBeam, kept.m_loads), m_solver(kept.m_pBeam.get(), {}),
      m_vPoints(m_solver.GetOutputPoints())
{
}

void CKeptPositions::CRebuilder::Solve(std::size_t i)
{
    if (i >= m_kept.GetNoPositions())
        throw std::out_of_range("No such load position");
    const double* p = m_kept.m_vData.data() + i * m_kept.m_nStride;
    // Zeroing first leaves every fixed degree of freedom at +0, the value RequireSolved demanded
    // when the row was added.
    m_vD.assign(m_kept.m_nDofs, 0.0);
    const double* free = p + 1 + m_kept.m_nReactions;
    for (std::size_t k = 0; k < m_kept.m_vFreeDofs.size(); ++k)
        m_vD[m_kept.m_vFreeDofs[k]] = free[k];
    // The loads are placed again at the kept position, so the end forces follow from the restored
    // displacements and those loads alone.
    m_solver.SetLoads(m_placer.Place(p[0]));
    m_solver.GetEndForces(m_vD, m_vEndForces);
}

void CKeptPositions::CRebuilder::GetMomentShear(std::size_t i, std::vector<double>& M, std::vector<double>& V)
{
    Solve(i);
    m_solver.GetMomentShear(m_vEndForces, M, V);
}

PositionResults CKeptPositions::CRebuilder::GetPositionResults(std::size_t i)
{
    Solve(i);
    const double* p = m_kept.m_vData.data() + i * m_kept.m_nStride;
    std::vector<double> reactions(p + 1, p + 1 + m_kept.m_nReactions);
    return PositionResults{std::make_shared<CBeamResults>(m_kept.m_pBeam.get(),
                                                          m_solver.GetMemberResults(m_vEndForces),
                                                          std::move(reactions)),
                           p[0]};
}
