#pragma once
#include "analysis/BeamAnalysis.h"
#include "analysis/LoadPlacer.h"
#include "analysis/PositionResults.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CBeam;

// The load positions of one moving-load analysis in compact form. A position
// keeps only what its solved beam cannot do without: where the load model
// stood, the support reactions and the displacements of the degrees of
// freedom that are not fixed (a fixed one always solves to +0). The span
// loads are placed again from the analysis's own copy of the model's loads,
// and end forces and span results evaluated again, by the very code that
// solved it, so the rebuilt results equal those of the solution bit for bit.
class CKeptPositions
{
public:
    // Copies both, so that later edits of the document's beam or load model
    // cannot change what is rebuilt. The loads are those of a finalised model.
    CKeptPositions(const CBeam& beam, const ModelLoads& loads);

    // What keeping costs, as Reserve and Add keep it: the bytes of every
    // position, and those of the object with its copies before any position.
    // Every heap block counts with what the heap itself takes for it.
    static std::uint64_t GetBytesPerPosition(const CBeam& beam);
    static std::uint64_t CountKeptBytes(const CBeam& beam, const ModelLoads& loads, std::uint64_t nPositions);
    // Measured on what is held now.
    std::uint64_t GetKeptBytes() const;
    // A beam as the program keeps one: the object and its three arrays.
    static std::uint64_t BeamBytes(const CBeam& beam);

    // Throws for a solution that could not be rebuilt from what is kept: d,
    // the displacements, must be +0 wherever the restraint codes fix them.
    static void RequireSolved(const std::vector<double>& d, const std::vector<double>& codes, double xLoadModel);

    void Reserve(std::size_t nPositions);
    // d: the displacements of every degree of freedom, as the solver gives them.
    void Add(double xLoadModel, const std::vector<double>& d, const std::vector<double>& reactions);

    std::size_t GetNoPositions() const { return m_vData.size() / m_nStride; }
    double GetLoadPosition(std::size_t i) const { return m_vData[i * m_nStride]; }
    double GetReaction(std::size_t i, std::size_t j) const { return m_vData[i * m_nStride + 1 + j]; }
    // Entry column (0: the load position, 1 + j: reaction j) of positions
    // first to first + count - 1 into out.
    void GetColumn(std::size_t column, std::size_t first, std::size_t count, double* out) const
    {
        const double* p = m_vData.data() + first * m_nStride + column;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = p[i * m_nStride];
    }
    const CBeam& GetBeam() const { return *m_pBeam; }

    // The i-th position with its solved beam rebuilt in full.
    PositionResults GetPositionResults(std::size_t i) const;

    // Rebuilds positions one after another with reused working arrays.
    class CRebuilder
    {
    public:
        explicit CRebuilder(const CKeptPositions& kept);
        // Moment and shear over the beam, as the solve gave them to the envelopes.
        void GetMomentShear(std::size_t i, std::vector<double>& M, std::vector<double>& V);
        const std::vector<double>& GetOutputPoints() const { return m_vPoints; }
        PositionResults GetPositionResults(std::size_t i);

    private:
        void Solve(std::size_t i);

        const CKeptPositions& m_kept;
        CLoadPlacer m_placer;
        CBeamAnalysis m_solver;
        std::vector<double> m_vPoints;
        std::vector<double> m_vD;
        std::vector<CBeamAnalysis::SpanVector> m_vEndForces;
    };

private:
    static std::size_t Stride(const CBeam& beam);

    std::shared_ptr<const CBeam> m_pBeam;
    ModelLoads m_loads;
    std::vector<std::size_t> m_vFreeDofs;
    std::size_t m_nDofs;
    std::size_t m_nReactions;
    // Per position: xLoadModel, the reactions, then the free displacements.
    std::size_t m_nStride;
    std::vector<double> m_vData;
};
