/*
 * Solves a continuous beam by the direct stiffness method. SetBeam copies and checks the beam's
 * lengths, rigidities and restraint codes, samples each span's positions, and builds the element
 * stiffnesses and the assembled unrestrained matrix. Analyze turns the loads' fixed-end forces
 * into a load vector, restrains and solves the system, then recovers end forces, reactions and
 * each span's moment and shear. For many load positions on one beam, SetLoads followed by
 * SolvePosition reuses a factorisation made once per beam (Factorised) and fixed-end forces found
 * once per position, whose load sum sets the bounds for clearing round-off.
 */
#include "analysis/BeamAnalysis.h"

#include "analysis/LoadMaMb.h"
#include "analysis/Settings.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{
// Reactions are reported only where a code equals this exactly, while ApplyRestraints and the free
// list treat any negative code as fixed.
constexpr double kFixedCode = -1.0;
// Rigidities are entered 1,000,000 times larger than the solver's units.
constexpr double kRigidityUnits = 1000000.0;
// A pivot this small against its own diagonal stiffness means the restraints
// leave a mechanism; for a stable beam the ratio stays far above it.
constexpr double kPivotTolerance = 1e-12;

// NaN fails the first test and infinity the second, so both are rejected along with zero and
// negative values.
bool IsPositiveFinite(double value)
{
    return value > 0.0 && std::isfinite(value);
}
} // namespace

CBeamAnalysis::CBeamAnalysis(const CBeam* beam, std::vector<CLoad*> loads)
{
    // SetBeam clears m_vLoads, so the loads are assigned after it; in the other order they would
    // be dropped.
    SetBeam(beam);
    m_vLoads = std::move(loads);
    m_bLoadSumKnown = false;
}

void CBeamAnalysis::SetBeam(const CBeam* beam)
{
    m_pBeam = beam;
    m_vL.assign(beam->ViewvL().begin(), beam->ViewvL().end());
    m_vEI.assign(beam->ViewvEI().begin(), beam->ViewvEI().end());
    m_vR.assign(beam->ViewvR().begin(), beam->ViewvR().end());
    m_vLoads.clear();
    m_bLoadSumKnown = false;
    m_bFactorised = false;
    if (m_vL.size() != m_vEI.size())
        throw std::runtime_error("Incorrect span information");
    // One code per degree of freedom, two per node, and n spans have n + 1 nodes: three spans need
    // 8 codes.
    if (m_vR.size() != 2 * m_vL.size() + 2)
        throw std::runtime_error("Incorrect restraint information");
    // A zero span or rigidity would turn every result into infinities.
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        if (!IsPositiveFinite(m_vL[i]))
            throw std::runtime_error("Span " + std::to_string(i + 1) + " has a length of zero or less");
        if (!IsPositiveFinite(m_vEI[i]))
            throw std::runtime_error("Span " + std::to_string(i + 1) +
                                     " has a flexural rigidity of zero or less");
    }
    // Read once per beam, so a change to the setting reaches this solver only at its next SetBeam.
    m_nIntervals = g_pSettings->m_nIntervals;
    // Scaled after the checks; every stiffness built below uses the scaled value, and
    // GetSpanResults divides by it too.
    for (double& ei : m_vEI)
        ei /= kRigidityUnits;
    m_dLength = 0.0;
    // Starts at the first span so the minimum is taken over real lengths, and is 0 for a beam
    // without spans.
    m_dShortest = m_vL.empty() ? 0.0 : m_vL.front();
    for (double L : m_vL)
    {
        m_dLength += L;
        m_dShortest = L < m_dShortest ? L : m_dShortest;
    }
    m_vSpanX.resize(m_vL.size());
    for (std::size_t i = 0; i < m_vL.size(); ++i)
        FillSpanPositions(m_vL[i], m_nIntervals, m_vSpanX[i]);
    m_vElement.resize(m_vL.size());
    for (std::size_t i = 0; i < m_vL.size(); ++i)
        m_vElement[i] = GetElementStiffness(m_vEI[i], m_vL[i]);
    // Assembled once per beam; Factorised and the reactions of SolveFromFixed read it for every
    // position.
    m_K = GetStiffnessMatrix();
}

CBeamAnalysis::~CBeamAnalysis() = default;

CBeamResults CBeamAnalysis::Analyze()
{
    std::vector<double> reactions;
    const std::vector<SpanVector> endForces = SolveEndForces(reactions);
    return CBeamResults(m_pBeam, GetMemberResults(endForces), std::move(reactions));
}

std::vector<CBeamAnalysis::SpanVector> CBeamAnalysis::SolveEndForces(std::vector<double>& reactions)
{
    const std::vector<double> F = GetLoadVector();
    // A copy, because ApplyRestraints zeroes the fixed entries while the reactions need the
    // unrestrained loads.
    std::vector<double> restrainedF = F;
    // K stays unrestrained for GetReactions; only its copy is restrained and factorised.
    const Matrix K = GetStiffnessMatrix();
    Matrix restrainedK = ApplyRestraints(K, restrainedF);
    const std::vector<double> d = Solve(std::move(restrainedK), std::move(restrainedF));
    std::vector<SpanVector> forces = GetEndForces(d);
    reactions = GetReactions(K, d, F);
    // The first call for these loads runs FindFixedEndForces to find the load sum behind the
    // bounds.
    ClearRoundOff(reactions.data(), reactions.size(), CurrentRoundOffBounds().force);
    return forces;
}

CBeamAnalysis::SpanVector CBeamAnalysis::GetSpanFixedEndForces(std::size_t i)
{
    double unused = 0.0;
    return SumSpanFixedEndForces(i, unused);
}

CBeamAnalysis::SpanVector CBeamAnalysis::SumSpanFixedEndForces(std::size_t i, double& loadSum)
{
    SpanVector forces{0.0, 0.0, 0.0, 0.0};
    for (CLoad* load : m_vLoads)
    {
        // Only loads whose span index matches contribute; a load reporting -1 lands on no span.
        if (load->GetSpan() != static_cast<int>(i))
            continue;
        const EndForces f = load->GetFixedEndForces(m_vL[i]);
        forces[0] += f.Va;
        forces[1] += f.Ma;
        forces[2] += f.Vb;
        forces[3] += f.Mb;
        // The end shears of a load on its span carry the whole of it.
        loadSum += std::fabs(f.Va) + std::fabs(f.Vb);
    }
    return forces;
}

RoundOffBounds CBeamAnalysis::CurrentRoundOffBounds()
{
    if (!m_bLoadSumKnown)
        FindFixedEndForces();
    return m_bounds;
}

std::vector<double> CBeamAnalysis::GetLoadVector()
{
    // Span i's four entries start at 2i, so entries 2i + 2 and 2i + 3 of a shared node receive
    // from both span i and span i + 1; the nodal loads are the fixed-end forces negated.
    std::vector<double> F(NoDegreesOfFreedom(), 0.0);
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        const SpanVector f = GetSpanFixedEndForces(i);
        for (std::size_t r = 0; r < 4; ++r)
            F[2 * i + r] -= f[r];
    }
    return F;
}

CBeamAnalysis::ElementMatrix CBeamAnalysis::GetElementStiffness(double EI, double L)
{
    // With EI = 2 and L = 1: k12 = 24, k6 = 12, k4 = 8, k2 = 4.
    const double k12 = 12 * EI / (L * L * L);
    const double k6 = 6 * EI / (L * L);
    const double k4 = 4 * EI / L;
    const double k2 = 2 * EI / L;
    return ElementMatrix{{{k12, k6, -k12, k6}, {k6, k4, -k6, k2}, {-k12, -k6, k12, -k6}, {k6, k2, -k6, k4}}};
}

CBeamAnalysis::Matrix CBeamAnalysis::GetStiffnessMatrix() const
{
    // Every entry starts at zero; the element blocks overlap at interior nodes, where both spans'
    // stiffnesses add up.
    Matrix K(NoDegreesOfFreedom());
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        const ElementMatrix k = GetElementStiffness(m_vEI[i], m_vL[i]);
        for (std::size_t r = 0; r < 4; ++r)
            for (std::size_t c = 0; c < 4; ++c)
                K[2 * i + r][2 * i + c] += k[r][c];
    }
    return K;
}

// K is taken by value so the caller keeps its unrestrained matrix. A fixed degree of freedom gets
// a zero row and column, a unit diagonal and a zero load, so it solves to exactly zero; a spring
// adds its stiffness to the diagonal; a free code (0) leaves the row alone.
CBeamAnalysis::Matrix CBeamAnalysis::ApplyRestraints(Matrix K, std::vector<double>& F) const
{
    const std::size_t n = K.size();
    for (std::size_t j = 0; j < n; ++j)
    {
        const double code = m_vR[j];
        if (code < 0.0)
        {
            for (std::size_t k = 0; k < n; ++k)
            {
                K[j][k] = 0.0;
                K[k][j] = 0.0;
            }
            K[j][j] = 1.0;
            F[j] = 0.0;
        }
        if (code > 0.0)
            K[j][j] += code;
    }
    return K;
}

std::vector<double> CBeamAnalysis::Solve(Matrix A, std::vector<double> b)
{
    Factorise(A);
    Substitute(A, b);
    return b;
}

// In-place elimination without row exchanges: multipliers are stored below the diagonal (the unit
// lower factor), and the upper factor on and above it.
void CBeamAnalysis::Factorise(Matrix& A)
{
    const std::size_t n = A.size();
    // Stiffness of each degree of freedom before elimination, to judge its pivot.
    std::array<double, 16> inPlace{};
    // Up to 16 degrees of freedom (seven spans) the diagonals fit on the stack; larger beams use
    // the heap.
    std::vector<double> onHeap(n > inPlace.size() ? n : 0);
    double* diagonal = onHeap.empty() ? inPlace.data() : onHeap.data();
    for (std::size_t i = 0; i < n; ++i)
        diagonal[i] = A[i][i];

    for (std::size_t i = 0; i < n; ++i)
    {
        // Written as a negated comparison so a NaN pivot also throws. A diagonal of 1e6 reduced to
        // a pivot of 1e-7 throws, since 1e-7 is not above 1e-12 times 1e6.
        if (!(A[i][i] > kPivotTolerance * diagonal[i]) || !std::isfinite(A[i][i]))
            throw std::runtime_error("Unstable beam: nothing restrains degree of freedom " + std::to_string(i) +
                                     " (node " + std::to_string(i / 2) + ", " +
                                     (i % 2 == 0 ? "translation" : "rotation") + ")");
        for (std::size_t j = i + 1; j < n; ++j)
        {
            A[j][i] = A[j][i] / A[i][i];
            for (std::size_t k = i + 1; k < n; ++k)
                A[j][k] = A[j][k] - A[j][i] * A[i][k];
        }
    }
}

// Forward substitution through the unit lower factor, then back substitution through the upper
// one.
void CBeamAnalysis::Substitute(const Matrix& A, std::vector<double>& b)
{
    const std::size_t n = A.size();
    for (std::size_t l = 0; l < n; ++l)
        for (std::size_t m = 0; m < l; ++m)
            b[l] = b[l] - A[l][m] * b[m];
    // Counts p from n - 1 down to 0 without the unsigned index wrapping.
    for (std::size_t p = n; p-- > 0;)
    {
        for (std::size_t q = p + 1; q < n; ++q)
            b[p] = b[p] - A[p][q] * b[q];
        b[p] = b[p] / A[p][p];
    }
}

const CBeamAnalysis::Matrix& CBeamAnalysis::Factorised()
{
    // SetBeam clears the flag, so a new beam is factorised on first use; the load vector is thrown
    // away, since only the matrix is kept.
    if (!m_bFactorised)
    {
        std::vector<double> unused(NoDegreesOfFreedom(), 0.0);
        m_LU = ApplyRestraints(m_K, unused);
        Factorise(m_LU);
        FindUnrestrainedDofs(m_vFree);
        m_bFactorised = true;
    }
    return m_LU;
}

void CBeamAnalysis::FindFixedEndForces()
{
    // Rebuilt in full on every call, with the load sum started afresh, so it reflects the current
    // loads only.
    m_vFixed.resize(m_vL.size());
    double loadSum = 0.0;
    for (std::size_t i = 0; i < m_vL.size(); ++i)
        m_vFixed[i] = SumSpanFixedEndForces(i, loadSum);
    m_dLoadSum = loadSum;
    // Once a position: every value of the position is cleared against these.
    m_bounds = ::GetRoundOffBounds(loadSum, m_dLength, m_dShortest);
    m_bLoadSumKnown = true;
}

void CBeamAnalysis::SolveDisplacements(std::vector<double>& d, std::vector<double>& reactions)
{
    // SolveFromFixed reads m_vFixed, so it must be filled first.
    FindFixedEndForces();
    SolveFromFixed(d, reactions);
}

void CBeamAnalysis::SolvePosition(std::vector<double>& d, std::vector<double>& reactions,
                                  std::vector<SpanVector>& forces)
{
    // Found once for both steps, where SolveDisplacements then GetEndForces would find them twice.
    FindFixedEndForces();
    SolveFromFixed(d, reactions);
    EndForcesFromFixed(d, forces);
}

void CBeamAnalysis::SolveFromFixed(std::vector<double>& d, std::vector<double>& reactions)
{
    const Matrix& LU = Factorised();
    const std::size_t n = NoDegreesOfFreedom();
    // The load vector, as GetLoadVector builds it, without a new array.
    m_vF.resize(n);
    double* F = m_vF.data();
    for (std::size_t j = 0; j < n; ++j)
        F[j] = 0.0;
    for (std::size_t i = 0; i < m_vL.size(); ++i)
        for (std::size_t r = 0; r < 4; ++r)
            F[2 * i + r] -= m_vFixed[i][r];
    // Restraints change the load vector only at fixed degrees of freedom.
    d.resize(n);
    // d starts as the restrained load vector: fixed entries are zero, as ApplyRestraints leaves
    // them.
    for (std::size_t j = 0; j < n; ++j)
        d[j] = m_vR[j] < 0.0 ? 0.0 : F[j];
    // The factors of a fixed degree of freedom are +0 and its entry stays +0,
    // so substituting through it changes nothing while every entry is finite:
    // the free ones alone, unless the outcome is not finite.
    const std::size_t nFree = m_vFree.size();
    const std::size_t* free = m_vFree.data();
    const double* lu = LU[0];
    double* b = d.data();
    // The factor is row-major, so entry (free[l], free[m]) is at free[l] * n + free[m]; m_vFree is
    // ascending, which keeps the triangular order of the full substitution.
    for (std::size_t l = 0; l < nFree; ++l)
        for (std::size_t m = 0; m < l; ++m)
            b[free[l]] = b[free[l]] - lu[free[l] * n + free[m]] * b[free[m]];
    bool finite = true;
    for (std::size_t p = nFree; p-- > 0;)
    {
        for (std::size_t q = p + 1; q < nFree; ++q)
            b[free[p]] = b[free[p]] - lu[free[p] * n + free[q]] * b[free[q]];
        b[free[p]] = b[free[p]] / lu[free[p] * n + free[p]];
        finite = finite && std::isfinite(b[free[p]]);
    }
    // Repeats the full substitution over every degree of freedom, as Solve would, starting again
    // from the restrained load vector.
    if (!finite)
    {
        d.assign(m_vF.begin(), m_vF.end());
        for (std::size_t j = 0; j < n; ++j)
            if (m_vR[j] < 0.0)
                d[j] = 0.0;
        Substitute(LU, d);
    }

    reactions.clear();
    const double* K = m_K[0];
    for (std::size_t j = 0; j < n; ++j)
    {
        // Each reaction is the unrestrained stiffness row times d, less the applied load, in
        // ascending degree of freedom order, as GetReactions gives them.
        if (m_vR[j] != kFixedCode)
            continue;
        double r = 0.0;
        for (std::size_t k = 0; k < n; ++k)
            r += K[j * n + k] * d[k];
        reactions.push_back(r - m_vF[j]);
    }
    // The bounds were already found by FindFixedEndForces, so this call does not recompute them.
    ClearRoundOff(reactions.data(), reactions.size(), CurrentRoundOffBounds().force);
}

std::vector<std::size_t> CBeamAnalysis::GetUnrestrainedDofs() const
{
    std::vector<std::size_t> dofs;
    FindUnrestrainedDofs(dofs);
    return dofs;
}

void CBeamAnalysis::FindUnrestrainedDofs(std::vector<std::size_t>& dofs) const
{
    dofs.clear();
    for (std::size_t j = 0; j < m_vR.size(); ++j)
        if (!(m_vR[j] < 0.0))
            dofs.push_back(j);
}

std::vector<double> CBeamAnalysis::GetReactions(const Matrix& K, const std::vector<double>& d,
                                                const std::vector<double>& F) const
{
    const std::size_t n = K.size();
    std::vector<double> reactions;
    // Room for one reaction per fixed (-1) code of the beam.
    reactions.reserve(m_pBeam->GetNoRestraints());
    for (std::size_t j = 0; j < n; ++j)
    {
        if (m_vR[j] != kFixedCode)
            continue;
        double r = 0.0;
        for (std::size_t k = 0; k < n; ++k)
            r += K[j][k] * d[k];
        reactions.push_back(r - F[j]);
    }
    return reactions;
}

std::vector<CBeamAnalysis::SpanVector> CBeamAnalysis::GetEndForces(const std::vector<double>& d)
{
    std::vector<SpanVector> forces;
    GetEndForces(d, forces);
    return forces;
}

void CBeamAnalysis::GetEndForces(const std::vector<double>& d, std::vector<SpanVector>& forces)
{
    // The fixed-end forces come from the loads set now, so these forces match only displacements
    // solved under the same loads.
    FindFixedEndForces();
    EndForcesFromFixed(d, forces);
}

void CBeamAnalysis::EndForcesFromFixed(const std::vector<double>& d, std::vector<SpanVector>& forces) const
{
    forces.resize(m_vL.size());
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        // Span i's end displacements are degrees of freedom 2i to 2i + 3; each end force is k
        // times u plus the fixed-end force.
        const SpanVector u{d[2 * i], d[2 * i + 1], d[2 * i + 2], d[2 * i + 3]};
        const ElementMatrix& k = m_vElement[i];
        const SpanVector& fixed = m_vFixed[i];
        for (std::size_t r = 0; r < 4; ++r)
        {
            double sum = 0.0;
            for (std::size_t c = 0; c < 4; ++c)
                sum += k[r][c] * u[c];
            forces[i][r] = sum + fixed[r];
        }
    }
    ZeroPinnedEndMoments(forces);
}

void CBeamAnalysis::ZeroPinnedEndMoments(std::vector<SpanVector>& forces) const
{
    if (forces.empty())
        return;
    if (IsPinnedStart())
        forces.front()[1] = 0.0;
    if (IsPinnedEnd())
        forces.back()[3] = 0.0;
}

void CBeamAnalysis::FinishSpan(std::size_t i, double* M, double* V, const RoundOffBounds& bounds, bool wide) const
{
    // With m_nIntervals = 4 there are 7 positions; entries 1 and 5 sit at x = 0 and x = L.
    const std::size_t n = m_nIntervals + 3;
    // The span's first two positions are its left end, the last two its right end.
    if (i == 0 && IsPinnedStart())
        M[1] = 0.0;
    if (i + 1 == m_vL.size() && IsPinnedEnd())
        M[n - 2] = 0.0;
    ClearRoundOff(M, n, bounds.moment, wide);
    ClearRoundOff(V, n, bounds.force, wide);
}

std::vector<CMbrResults> CBeamAnalysis::GetMemberResults(const std::vector<double>& d)
{
    return GetMemberResults(GetEndForces(d));
}

std::vector<CMbrResults> CBeamAnalysis::GetMemberResults(const std::vector<SpanVector>& endForces)
{
    std::vector<CMbrResults> results;
    results.reserve(m_vL.size());
    double start = 0.0;
    const SpanVector noDisplacements{0.0, 0.0, 0.0, 0.0};
    // Found once for all spans of this result.
    const RoundOffBounds bounds = CurrentRoundOffBounds();
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        const double L = m_vL[i];
        // The displacements passed are ignored by GetSpanResults; only the end moments of
        // endForces are read.
        CMbrResults span = GetSpanResults(i, endForces[i], noDisplacements, m_vEI[i], L);
        FinishSpan(i, span.M.data(), span.V.data(), bounds, false);
        // Span offsets become positions along the whole beam.
        for (double& x : span.x)
            x += start;
        start += L;
        results.push_back(std::move(span));
    }
    return results;
}

std::vector<double> CBeamAnalysis::GetOutputPoints() const
{
    std::vector<double> points;
    points.reserve(m_vL.size() * (m_nIntervals + 3));
    double start = 0.0;
    for (double L : m_vL)
    {
        for (std::size_t k = 0; k < m_nIntervals + 3; ++k)
            points.push_back(SpanPosition(L, m_nIntervals, k) + start);
        start += L;
    }
    return points;
}

std::vector<double> CBeamAnalysis::GetOutputPoints(const CBeam& beam)
{
    // Uses the current setting, so it matches a solver only if the setting has not changed since
    // that solver's SetBeam.
    const std::size_t n = g_pSettings->m_nIntervals;
    std::vector<double> points;
    points.reserve(beam.GetNoSpans() * (n + 3));
    double start = 0.0;
    for (double L : beam.ViewvL())
    {
        for (std::size_t k = 0; k < n + 3; ++k)
            points.push_back(SpanPosition(L, n, k) + start);
        start += L;
    }
    return points;
}

double CBeamAnalysis::GetOutputPoint(const CBeam& beam, std::size_t i)
{
    const std::size_t n = g_pSettings->m_nIntervals;
    const std::vector<double>& spans = beam.ViewvL();
    // With n = 10 each span has 13 points: i = 27 is span 2, position 1, the start of that span.
    const std::size_t span = i / (n + 3);
    if (span >= spans.size())
        throw std::out_of_range("No such output point");
    // The start of the span summed as GetOutputPoints sums it.
    double start = 0.0;
    // Summed in the same order as GetOutputPoints so the rounding, and the result, are identical.
    for (std::size_t j = 0; j < span; ++j)
        start += spans[j];
    return SpanPosition(spans[span], n, i % (n + 3)) + start;
}

void CBeamAnalysis::GetMomentShear(const std::vector<SpanVector>& endForces, std::vector<double>& M,
                                   std::vector<double>& V)
{
    const RoundOffBounds bounds = GetMomentShearToClear(endForces, M, V);
    const bool wide = UseWideVectors();
    ClearRoundOff(M.data(), M.size(), bounds.moment, wide);
    ClearRoundOff(V.data(), V.size(), bounds.force, wide);
}

RoundOffBounds CBeamAnalysis::GetMomentShearToClear(const std::vector<SpanVector>& endForces, std::vector<double>& M,
                                                    std::vector<double>& V)
{
    FillMomentShear(endForces, M, V);
    return CurrentRoundOffBounds();
}

void CBeamAnalysis::FillMomentShear(const std::vector<SpanVector>& endForces, std::vector<double>& M,
                                    std::vector<double>& V)
{
    const std::size_t n = m_nIntervals + 3;
    M.resize(n * m_vL.size());
    V.resize(n * m_vL.size());
    for (std::size_t i = 0; i < m_vL.size(); ++i)
    {
        const double L = m_vL[i];
        const std::vector<double>& x = m_vSpanX[i];
        // Views into span i's block of M and V: the end moments fill it first, then each load on
        // the span adds to it.
        const MomentShear out{M.data() + i * n, V.data() + i * n};
        CLoadMaMb(endForces[i][1], endForces[i][3]).GetMomentShear(x, L, out);
        for (CLoad* load : m_vLoads)
        {
            if (load->GetSpan() == static_cast<int>(i))
                load->AddMomentShear(x, L, out);
        }
    }
    // The first two positions of a span are its left end, the last two its right end.
    if (!m_vL.empty() && IsPinnedStart())
        M[1] = 0.0;
    if (!m_vL.empty() && IsPinnedEnd())
        M[M.size() - 2] = 0.0;
}

std::vector<double> CBeamAnalysis::GetSpanPositions(double L) const
{
    std::vector<double> x;
    FillSpanPositions(L, m_nIntervals, x);
    return x;
}

double CBeamAnalysis::SpanPosition(double L, std::size_t n, std::size_t k)
{
    // The end positions are repeated so that shear and moment close to zero there.
    if (k == 0)
        return 0.0;
    if (k == n + 2)
        return L;
    // For L = 6 and n = 4 the positions are 0, 0, 1.5, 3, 4.5, 6, 6.
    const double step = L / n;
    return static_cast<double>(k - 1) * step;
}

void CBeamAnalysis::FillSpanPositions(double L, std::size_t n, std::vector<double>& x)
{
    // SpanPosition's values, with its step found once.
    x.resize(n + 3);
    // The same step and product as SpanPosition, so both give identical values.
    const double step = L / n;
    x[0] = 0.0;
    for (std::size_t k = 1; k < n + 2; ++k)
        x[k] = static_cast<double>(k - 1) * step;
    x[n + 2] = L;
}

CMbrResults CBeamAnalysis::GetSpanResults(std::size_t i, const SpanVector& f, const SpanVector& /*u*/, double EI,
                                          double L)
{
    // The cached positions serve the span's own length; any other is sampled afresh.
    const bool cached = i < m_vL.size() && m_vL[i] == L;
    const std::vector<double> other = cached ? std::vector<double>() : GetSpanPositions(L);
    const std::vector<double>& x = cached ? m_vSpanX[i] : other;
    CLoadMaMb endMoments(f[1], f[3]);
    CMbrResults results = endMoments.GetResults(x, L);
    for (CLoad* load : m_vLoads)
    {
        if (load->GetSpan() == static_cast<int>(i))
            load->AddResults(x, L, results);
    }
    // Divides by the scaled rigidity set in SetBeam when the span's own EI is passed.
    results.DivideByEI(EI);
    return results;
}
