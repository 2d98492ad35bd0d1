#pragma once
#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/Load.h"
#include "analysis/MbrResults.h"
#include "analysis/RoundOffZero.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Direct stiffness solution of one continuous beam under a list of span
// loads. Node k has degrees of freedom 2k (translation) and 2k + 1 (rotation);
// span i owns 2i to 2i + 3. Build one per solution and call Analyze once, or
// keep one for many positions (SetLoads) and many beams (SetBeam).
class CBeamAnalysis
{
public:
    // Dense square matrix, row-major; m[i][j] addresses row i, column j.
    // Beams of up to three spans fit in place, so copies need no heap.
    class Matrix
    {
    public:
        explicit Matrix(std::size_t n = 0) : m_n(n)
        {
            if (n * n > m_inPlace.size())
                m_vHeap.assign(n * n, 0.0);
            else
                m_inPlace.fill(0.0);
        }
        std::size_t size() const { return m_n; }
        double* operator[](std::size_t row) { return Data() + row * m_n; }
        const double* operator[](std::size_t row) const { return Data() + row * m_n; }

    private:
        double* Data() { return m_vHeap.empty() ? m_inPlace.data() : m_vHeap.data(); }
        const double* Data() const { return m_vHeap.empty() ? m_inPlace.data() : m_vHeap.data(); }

        std::size_t m_n;
        std::array<double, 64> m_inPlace;
        std::vector<double> m_vHeap;
    };

    // Span order of degrees of freedom: Va, Ma, Vb, Mb (forces) or the
    // matching end displacements.
    using SpanVector = std::array<double, 4>;
    using ElementMatrix = std::array<SpanVector, 4>;

    // The beam must outlive Analyze; the loads stay owned by the caller.
    // Throws std::runtime_error with "Incorrect span information",
    // "Incorrect restraint information", or a message naming a span whose
    // length or rigidity is not positive.
    CBeamAnalysis(const CBeam* beam, std::vector<CLoad*> loads);
    virtual ~CBeamAnalysis();

    // Starts again on another beam, with no loads, as a solver newly made for
    // it, but in the working arrays it already has. Throws as the constructor.
    void SetBeam(const CBeam* beam);

    // Throws std::runtime_error when the restraints leave the beam unstable.
    CBeamResults Analyze();
    // Steps 1 to 5 of Analyze: the end forces of every span, and the reactions.
    std::vector<SpanVector> SolveEndForces(std::vector<double>& reactions);
    // Moment and shear over the whole beam (n + 3 entries per span, span
    // after span), bit for bit those of Analyze, from SolveEndForces.
    void GetMomentShear(const std::vector<SpanVector>& endForces, std::vector<double>& M, std::vector<double>& V);
    // GetMomentShear with the round-off left in M and V, for a caller that
    // clears it as it reads them (ClearRoundOff with the bounds returned).
    RoundOffBounds GetMomentShearToClear(const std::vector<SpanVector>& endForces, std::vector<double>& M,
                                         std::vector<double>& V);
    // The positions GetResults of Analyze's results lists.
    std::vector<double> GetOutputPoints() const;
    // The same for a beam, without a solver: all of them, or the i-th alone.
    static std::vector<double> GetOutputPoints(const CBeam& beam);
    static double GetOutputPoint(const CBeam& beam, std::size_t i);

    // One solver for many load positions on the same beam: the loads are
    // replaced, the stiffness is factorised once, and the working arrays are
    // reused, with every value bit for bit that of a fresh Analyze.
    void SetLoads(const std::vector<CLoad*>& loads)
    {
        m_vLoads.assign(loads.begin(), loads.end());
        m_bLoadSumKnown = false;
    }
    // The displacements of every degree of freedom and the reactions.
    void SolveDisplacements(std::vector<double>& d, std::vector<double>& reactions);
    void GetEndForces(const std::vector<double>& d, std::vector<SpanVector>& forces);
    // Both at once, as they give them, with the loads' fixed-end forces found once.
    void SolvePosition(std::vector<double>& d, std::vector<double>& reactions, std::vector<SpanVector>& forces);
    // Free or sprung degrees of freedom: a fixed one always solves to +0.
    std::vector<std::size_t> GetUnrestrainedDofs() const;

    // Steps of Analyze, in the order it uses them.
    std::vector<double> GetLoadVector();
    SpanVector GetSpanFixedEndForces(std::size_t i);
    Matrix GetStiffnessMatrix() const;
    static ElementMatrix GetElementStiffness(double EI, double L);
    Matrix ApplyRestraints(Matrix K, std::vector<double>& F) const;
    static std::vector<double> Solve(Matrix A, std::vector<double> b);
    std::vector<double> GetReactions(const Matrix& K, const std::vector<double>& d,
                                     const std::vector<double>& F) const;
    std::vector<CMbrResults> GetMemberResults(const std::vector<double>& d);
    // Only the end moments (entries 1 and 3) of each span are read.
    std::vector<CMbrResults> GetMemberResults(const std::vector<SpanVector>& endForces);
    std::vector<SpanVector> GetEndForces(const std::vector<double>& d);
    CMbrResults GetSpanResults(std::size_t i, const SpanVector& f, const SpanVector& u, double EI, double L);

private:
    std::size_t NoDegreesOfFreedom() const { return 2 * m_vL.size() + 2; }
    std::vector<double> GetSpanPositions(double L) const;
    // Position k of the n + 3 sample positions of a span of length L, cut
    // into n intervals: 0, then 0 to L in n steps, then L again.
    static double SpanPosition(double L, std::size_t n, std::size_t k);
    static void FillSpanPositions(double L, std::size_t n, std::vector<double>& x);
    // Step 1 of Solve, which depends on the matrix only.
    static void Factorise(Matrix& A);
    static void Substitute(const Matrix& A, std::vector<double>& b);
    const Matrix& Factorised();
    // From the fixed-end forces of every span (m_vFixed).
    void SolveFromFixed(std::vector<double>& d, std::vector<double>& reactions);
    void EndForcesFromFixed(const std::vector<double>& d, std::vector<SpanVector>& forces) const;
    void FindFixedEndForces();
    // GetUnrestrainedDofs into dofs, reusing its storage.
    void FindUnrestrainedDofs(std::vector<std::size_t>& dofs) const;
    // GetSpanFixedEndForces, adding the magnitude of every load on the span to loadSum.
    SpanVector SumSpanFixedEndForces(std::size_t i, double& loadSum);
    // What round-off the current loads may leave (RoundOffZero.h).
    RoundOffBounds CurrentRoundOffBounds();
    // A free rotation at an end of the beam takes no moment: the end moment is
    // zero by statics, whatever the solve leaves.
    bool IsPinnedStart() const { return m_vR[1] == 0.0; }
    bool IsPinnedEnd() const { return m_vR[m_vR.size() - 1] == 0.0; }
    void ZeroPinnedEndMoments(std::vector<SpanVector>& forces) const;
    // The moment and shear of span i at its n + 3 positions, as every result
    // gives them: zero at a pinned end of the beam, cleared of round-off (in
    // the wide build of the loops when wide).
    void FinishSpan(std::size_t i, double* M, double* V, const RoundOffBounds& bounds, bool wide) const;
    // Moment and shear of every span under the current loads, zero at a pinned end of the beam.
    void FillMomentShear(const std::vector<SpanVector>& endForces, std::vector<double>& M, std::vector<double>& V);

    std::vector<std::vector<double>> m_vSpanX; // sample positions of each span
    Matrix m_K;                                // unrestrained stiffness
    Matrix m_LU;                               // restrained stiffness, factorised once
    bool m_bFactorised = false;
    std::vector<std::size_t> m_vFree; // degrees of freedom that are not fixed, ascending
    std::vector<SpanVector> m_vFixed; // fixed-end forces of each span under the loads
    std::vector<ElementMatrix> m_vElement; // stiffness of each span
    std::vector<double> m_vF; // working load vector
    double m_dLength = 0.0;   // of the beam
    double m_dShortest = 0.0; // its shortest span
    double m_dLoadSum = 0.0;  // magnitudes of the loads, with their fixed-end forces
    RoundOffBounds m_bounds;  // from m_dLoadSum, found with it
    bool m_bLoadSumKnown = false;

    std::uint32_t m_nIntervals = 0;
    const CBeam* m_pBeam;
    std::vector<double> m_vL;
    std::vector<double> m_vEI;
    std::vector<double> m_vR;
    std::vector<CLoad*> m_vLoads;
};
