#pragma once
#include "analysis/KeptBytes.h"
#include "analysis/PositionCount.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CBeam;
struct FinalisedModel;

// What the analyses of a command that keeps critical values alone would
// cost, counted analysis by analysis in the order they run, with nothing
// kept per analysis, so that a collection of many bridge sets is counted
// without building all its analyses at once. The caller goes over the
// analyses once, each settled on its beam. The positions are bounded, not
// walked: a command whose bounds reach beyond a limit is refused.
class CCriticalCost
{
public:
    // What a stretch of analyses of one run costs: counted apart, on any
    // thread, and then taken in order with Add.
    struct Tally
    {
        std::uint64_t nLeast = 0;
        std::uint64_t nBound = 0;
        std::uint64_t nLeastWork = 0;
        std::uint64_t nWork = 0;
        std::size_t nAnalyses = 0;
        std::size_t nMostLoads = 0;
        std::size_t nFewestLoads = 0;
        bool bTooLarge = false;
        std::uint64_t nValues = 0;    // bytes of the analyses' values
        std::size_t nSpans = 0;       // of the beam of most spans
        std::uint64_t nPositions = 0; // of the longest analysis
        // The next analysis, or the analyses after these.
        void Add(const CBeam& beam, const AnalysisCount& count);
        void Add(const Tally& later);
    };

    // A run of its own (a reference set of a collection), with the bytes the
    // command keeps beside its analyses' values during it and after it.
    void StartRun(std::uint64_t nKept, std::uint64_t nAfter);
    // The next analysis: the positions it takes, at most.
    std::uint64_t Add(const CBeam& beam, const FinalisedModel& model, double step);
    // The next analyses of the run, counted apart.
    void Add(const Tally& tally);

    std::size_t GetNoAnalyses() const { return m_total.nAnalyses; }
    // At the command's peak: what the runs before keep, with the run's
    // values and working storage, or its values and what it makes after.
    std::uint64_t GetBytes() const;
    bool TooCostly() const;
    // What a command TooCostly finds too costly would cost, and why it is refused.
    KeptFigures GetFigures(bool bManyBridges) const;
    // The refusal of a command that TooCostly finds too costly.
    [[noreturn]] void Refuse(KeptAdvice advice, bool bManyBridges) const;

private:
    struct Run
    {
        std::uint64_t nKept = 0;
        std::uint64_t nAfter = 0;
        Tally tally;
    };
    std::vector<Run> m_vRuns;
    CPositionCounter m_counter{false};
    Tally m_total;
};
