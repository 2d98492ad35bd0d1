#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// The most bytes the results of analyses may keep in memory at once: what a
// command would keep, counted before it runs, together with what results
// still alive keep (a document keeps every reference set with all its
// moving-load results). With the result windows and the program itself this
// keeps the whole process well within 1.5 GB.
constexpr std::uint64_t kMaxKeptBytes = std::uint64_t(1) << 30;

// The most load positions of a model of one load one command may solve:
// about a minute of work, which nothing can stop once it runs. More is a step
// mistyped. Models of more loads may solve fewer (kMaxSolveWork).
constexpr std::uint64_t kMaxSolvedPositions = 100000000;

// Counts of absurd settings are huge: sums and products of them must not
// wrap round to small ones.
inline std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b)
{
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

inline std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b)
{
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

// The largest count reported: beyond it a count says no more than "too many".
constexpr double kCountCeiling = 1e18;

// A count worked out in reals, as a whole number no larger than the ceiling.
inline std::uint64_t SaturatedCount(double n)
{
    if (!(n > 0.0))
        return 0;
    return n < kCountCeiling ? static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(kCountCeiling);
}

// What the heap takes for one block of the given size: glibc's chunk, with
// its header, rounded up to 16 bytes, at least 32; nothing for no block.
inline std::uint64_t HeapBlockBytes(std::uint64_t request)
{
    if (request == 0)
        return 0;
    const std::uint64_t chunk = SaturatingSum(request, 8 + 15) & ~std::uint64_t(15);
    return chunk < 32 ? 32 : chunk;
}

// A block made by std::make_shared: the object behind its reference counts.
template <class T>
std::uint64_t SharedBlockBytes()
{
    return HeapBlockBytes(sizeof(T) + 16);
}

// Bytes kept by the moving-load results alive in this process now.
std::uint64_t GetHeldKeptBytes();

// While it lives, the bytes of a result that the command about to run will
// free before it keeps its own are not counted as held: a command that
// replaces the only copy of a result is not refused for that result's bytes.
class CKeptBytesReplaced
{
public:
    explicit CKeptBytesReplaced(std::uint64_t bytes);
    ~CKeptBytesReplaced();
    CKeptBytesReplaced(const CKeptBytesReplaced&) = delete;
    CKeptBytesReplaced& operator=(const CKeptBytesReplaced&) = delete;

private:
    std::uint64_t m_nBytes;
};

// Counts its bytes as held while it lives. Copies hold nothing of their own.
class CKeptBytesHold
{
public:
    CKeptBytesHold() = default;
    CKeptBytesHold(const CKeptBytesHold&) {}
    CKeptBytesHold& operator=(const CKeptBytesHold&) { return *this; }
    ~CKeptBytesHold() { Set(0); }

    void Set(std::uint64_t bytes);

private:
    std::uint64_t m_nBytes = 0;
};

// What to change when a command would keep too much.
enum class KeptAdvice
{
    kStepDistance,   // one analysis stepped by distance
    kNoSteps,        // one analysis stepped by number of steps
    kCollection,     // a reference collection: its own step settings
    kFewerBridges,   // already one step: only fewer bridges help
};

// What a refused command would have cost.
struct KeptFigures
{
    enum Limit
    {
        kKeptPositions, // the bytes of whole results, every position kept
        kKeptValues,    // the bytes of critical values
        kSolved,        // the work of solving the positions
        kTooLarge,      // positions too large for the program's steps
    };
    Limit limit = kKeptPositions;
    std::uint64_t nPositions = 0; // kept, or solved
    std::uint64_t nAnalyses = 0;
    std::uint64_t nBytes = 0;     // at the command's peak, but for kSolved
    std::uint64_t nHeld = 0;      // kept by results alive already
    bool bExact = true;           // else the counts are lower bounds...
    bool bUpTo = false;           // ... or, with this, upper bounds
    std::uint64_t nLoads = 0;     // of the model with the most loads
    bool bMixedLoads = false;     // models of other numbers of loads too
    bool bManyBridges = false;
};

// The refusal of a command that would keep too much, or solve too many
// positions, before anything runs.
class CKeptBytesRefusal : public std::length_error
{
public:
    CKeptBytesRefusal(const KeptFigures& figures, KeptAdvice advice);

    KeptFigures::Limit GetLimit() const { return m_figures.limit; }
    std::uint64_t GetNoPositions() const { return m_figures.nPositions; }
    std::uint64_t GetBytes() const { return m_figures.nBytes; }
    // The same figures, told for another way of setting the step.
    CKeptBytesRefusal WithAdvice(KeptAdvice advice) const;

private:
    static std::string Text(const KeptFigures& figures, KeptAdvice advice);

    KeptFigures m_figures;
};
