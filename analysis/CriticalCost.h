#pragma once
#include "analysis/KeptBytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBeam;
struct FinalisedModel;

// What the analyses of a command that keeps critical values alone would
// cost, counted analysis by analysis in the order they run, with nothing
// kept per analysis, so that a collection of many bridge sets is counted
// without building all its analyses at once. The caller goes over the
// analyses once, each settled on its beam, and, where the bounds leave the
// count undecided (NeedsWalk), once more after StartWalk, the same analyses
// in the same order and runs.
class CCriticalCost
{
public:
    // A run of its own (a reference set of a collection), with the bytes the
    // command keeps beside its analyses' values during it and after it.
    void StartRun(std::uint64_t nKept, std::uint64_t nAfter);
    // The next analysis: the positions it takes, at most (bounded) or as
    // walked, as far as the limit leaves.
    std::uint64_t Add(const CBeam& beam, const FinalisedModel& model, double step);

    // Whether the bounds leave the count undecided: too many positions, or
    // too many bytes, by the bounds but not by the least counts.
    bool NeedsWalk() const;
    void StartWalk();

    std::size_t GetNoAnalyses() const { return m_nAnalyses; }
    std::uint64_t GetNoPositions() const;
    bool IsExact() const { return m_bWalked && m_bExact; }
    // At the command's peak: what the runs before keep, with the run's
    // values and working storage, or its values and what it makes after.
    std::uint64_t GetBytes() const;
    bool TooCostly() const;
    // The refusal of a command that TooCostly finds too costly.
    [[noreturn]] void Refuse(KeptAdvice advice, bool bManyBridges) const;

private:
    struct Run
    {
        std::uint64_t nKept = 0;
        std::uint64_t nAfter = 0;
        std::uint64_t nValues = 0;
        std::size_t nTasks = 0;
        std::size_t nSpans = 0;
        std::uint64_t nPositions = 0; // of its longest analysis
    };

    std::vector<Run> m_vRuns;
    std::size_t m_iRun = 0; // while walking
    bool m_bRunStarted = false;
    std::size_t m_nAnalyses = 0;
    std::uint64_t m_nLeast = 0;
    std::uint64_t m_nBound = 0;
    std::uint64_t m_nWalked = 0;
    bool m_bWalked = false;
    bool m_bExact = true;
};
