#pragma once
#include <cstddef>
#include <cstdint>

class CBeam;
struct FinalisedModel;

// What solving a load position costs, in nanoseconds of one core, measured
// on three-span beams (bench/CommandLimitBench.cpp): the solve itself, each
// load of the model, wherever it stands (placed, and looked up for the next
// key point), and each load that stands on the beam (its effects summed at
// every output point of its span). A position kept whole costs more: it is
// stored, and walked once more before the run to size what keeps it.
constexpr std::uint64_t kPositionNs = 550;
constexpr std::uint64_t kLoadNs = 8;
constexpr std::uint64_t kLoadOnBeamNs = 50;
constexpr std::uint64_t kKeptPositionNs = 1500;

// The most work one command may do: about a minute of one core, the time of
// a hundred million positions of a model of one load.
constexpr std::uint64_t kMaxSolveWork = 100000000ull * (kPositionNs + kLoadNs + kLoadOnBeamNs);

// The positions one analysis takes and the work of solving them, found in
// closed form: no command walks its positions to be accepted or refused.
struct AnalysisCount
{
    std::uint64_t nLeast = 0; // at least this many positions...
    std::uint64_t nBound = 0; // ... and at most this many
    std::uint64_t nLeastWork = 0;
    std::uint64_t nWork = 0; // of nBound positions
    std::size_t nLoads = 0;
    // The positions are so large that round-off moves a load by more than
    // the 0.001 m within which an axle stands on a key point: the walk can
    // stall, or leave bounds behind.
    bool bTooLarge = false;
};

// Counts the analyses of one command. Where the positions are too large to
// be bounded, they are walked, within a budget of lookups that the command's
// analyses share (some tenths of a second): beyond it, or where the walk
// stalls, the analysis is too large for the program's steps.
class CPositionCounter
{
public:
    // bWhole: every position is kept, and walked once more to size what keeps them.
    explicit CPositionCounter(bool bWhole) : m_bWhole(bWhole) {}

    AnalysisCount Count(const CBeam& beam, const FinalisedModel& model, double step);
    // The count in closed form, which needs no walk and no budget, so that
    // analyses can be bounded on all cores at once; false, with the least
    // count alone, where the positions are too large to be bounded and
    // Count must walk them.
    static bool Bound(const CBeam& beam, const FinalisedModel& model, double step, bool bWhole,
                      AnalysisCount& count);

    // The work of nPositions positions of the model on the beam.
    static std::uint64_t Work(const CBeam& beam, const FinalisedModel& model, double step, std::uint64_t nPositions,
                              bool bWhole);
    static std::size_t CountLoads(const FinalisedModel& model);

    // Axle lookups the walks of one command may take in all.
    static constexpr std::uint64_t kWalkBudget = 30000000;

private:
    bool m_bWhole;
    std::uint64_t m_nWalkLeft = kWalkBudget;
};
