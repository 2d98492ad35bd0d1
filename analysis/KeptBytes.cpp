/*
 * Keeps one process-wide tally of the bytes that live results keep, and words the refusal of a
 * command that would go past the limit. Each CKeptBytesHold adds its bytes to one atomic total and
 * takes them out again when reset or destroyed. A CKeptBytesReplaced sets bytes aside in a second
 * total while it lives, and GetHeldKeptBytes reports the difference. CKeptBytesRefusal builds its
 * message once, from its figures and advice, when it is made.
 */
#include "analysis/KeptBytes.h"

#include <atomic>

namespace
{
// The sum of what every live CKeptBytesHold has set; it is read only less the replaced bytes.
std::atomic<std::uint64_t> g_nHeldBytes{0};
std::atomic<std::uint64_t> g_nReplacedBytes{0};

// Whole megabytes, rounded up, so a refusal never names a figure under the limit.
std::string Megabytes(std::uint64_t bytes)
{
    const std::uint64_t mb = std::uint64_t(1) << 20;
    // Example: 1 MiB and one byte gives 1 + 1, so "2 MB".
    return std::to_string(bytes / mb + (bytes % mb != 0 ? 1 : 0)) + " MB";
}

std::string Advice(KeptAdvice advice, bool bManyBridges)
{
    // The bridge clause is added only to step advice, since kFewerBridges already says it.
    const std::string bridges = bManyBridges ? ", or a bridge set of fewer bridges" : "";
    switch (advice)
    {
    case KeptAdvice::kStepDistance: return "Please choose a larger step" + bridges + ".";
    case KeptAdvice::kNoSteps: return "Please choose fewer steps" + bridges + ".";
    case KeptAdvice::kFewerBridges: return "Please choose a bridge set of fewer bridges.";
    case KeptAdvice::kCollection:
        return "Please give the collection a larger step or fewer steps in its editor (\"Make Reference "
               "Collection\"), or fewer bridge sets or ensembles.";
    }
    // Reached only by a value outside the listed enumerators, which gets no advice.
    return {};
}
} // namespace

std::uint64_t GetHeldKeptBytes()
{
    const std::uint64_t held = g_nHeldBytes.load(), replaced = g_nReplacedBytes.load();
    // The two totals are read one after the other, not together, and the clamp keeps a replaced
    // total larger than the held one from wrapping round to a huge count.
    return held > replaced ? held - replaced : 0;
}

CKeptBytesReplaced::CKeptBytesReplaced(std::uint64_t bytes) : m_nBytes(bytes)
{
    g_nReplacedBytes += bytes;
}

CKeptBytesReplaced::~CKeptBytesReplaced()
{
    g_nReplacedBytes -= m_nBytes;
}

void CKeptBytesHold::Set(std::uint64_t bytes)
{
    // Adding the new figure before taking the old one out keeps the unsigned total from dipping
    // below zero on the way. Example: a total of 100, 40 of it this hold's, then Set(10) goes to
    // 110 and then 70.
    g_nHeldBytes += bytes;
    g_nHeldBytes -= m_nBytes;
    m_nBytes = bytes;
}

CKeptBytesRefusal::CKeptBytesRefusal(const KeptFigures& figures, KeptAdvice advice)
    : std::length_error(Text(figures, advice)), m_figures(figures)
{
}

CKeptBytesRefusal CKeptBytesRefusal::WithAdvice(KeptAdvice advice) const
{
    return CKeptBytesRefusal(m_figures, advice);
}

std::string CKeptBytesRefusal::Text(const KeptFigures& f, KeptAdvice advice)
{
    if (f.limit == KeptFigures::kTooLarge)
        return "The load positions of this analysis are too large for the program's steps: at this size "
               "round-off moves a load by more than the 0.001 m within which an axle stands on a point 1 m "
               "inside a span end.\nPlease choose shorter spans, a shorter load model or a smaller step.";
    const std::string atLeast = f.bExact ? "" : f.bUpTo ? "up to " : "at least ";
    // The bytes of critical values do not follow the steps.
    const std::string advise =
        "\n" + (f.limit != KeptFigures::kKeptValues ? Advice(advice, f.bManyBridges)
                 : advice == KeptAdvice::kCollection
                     ? std::string("Please give the collection fewer bridge sets or ensembles in its editor "
                                   "(\"Make Reference Collection\").")
                     : Advice(KeptAdvice::kFewerBridges, true));
    // The work limit is told in positions and loads, not bytes, so it names neither held bytes nor
    // the byte limit.
    if (f.limit == KeptFigures::kSolved)
        return "This analysis would solve " + atLeast + std::to_string(f.nPositions) + " load positions of " +
               (f.bMixedLoads ? "up to " : "") + std::to_string(f.nLoads) + (f.nLoads == 1 ? " load" : " loads") +
               " each, more work than one command may do (about a minute of one processor's time)." + advise;
    std::string text = f.limit == KeptFigures::kKeptPositions
                           ? "This analysis would keep " + atLeast + std::to_string(f.nPositions) +
                                 " load positions in " + atLeast + Megabytes(f.nBytes)
                           : "This analysis would keep the critical values of " + std::to_string(f.nAnalyses) +
                                 " moving-load analyses in " + atLeast + Megabytes(f.nBytes);
    // Held bytes, and the advice to remove results, are named only when some bytes are held.
    if (f.nHeld > 0)
        text += ", on top of the " + Megabytes(f.nHeld) + " kept by results already in memory";
    text += ", more than the " + Megabytes(kMaxKeptBytes) + " that results may keep." + advise;
    if (f.nHeld > 0)
        text += "\nResults no longer needed (reference sets, open result windows) can also be removed.";
    return text;
}
