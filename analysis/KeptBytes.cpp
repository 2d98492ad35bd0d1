#include "analysis/KeptBytes.h"

#include <atomic>

namespace
{
std::atomic<std::uint64_t> g_nHeldBytes{0};
std::atomic<std::uint64_t> g_nReplacedBytes{0};

// Whole megabytes, rounded up, so a refusal never names a figure under the limit.
std::string Megabytes(std::uint64_t bytes)
{
    const std::uint64_t mb = std::uint64_t(1) << 20;
    return std::to_string(bytes / mb + (bytes % mb != 0 ? 1 : 0)) + " MB";
}

std::string Advice(KeptAdvice advice, bool bManyBridges)
{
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
    return {};
}
} // namespace

std::uint64_t GetHeldKeptBytes()
{
    const std::uint64_t held = g_nHeldBytes.load(), replaced = g_nReplacedBytes.load();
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
    g_nHeldBytes += bytes;
    g_nHeldBytes -= m_nBytes;
    m_nBytes = bytes;
}

CKeptBytesRefusal::CKeptBytesRefusal(std::uint64_t nPositions, std::uint64_t nBytes, std::uint64_t nHeld,
                                     bool bExact, bool bManyBridges, KeptAdvice advice)
    : std::length_error(Text(nPositions, nBytes, nHeld, bExact, bManyBridges, advice)), m_nPositions(nPositions),
      m_nBytes(nBytes), m_nHeld(nHeld), m_bExact(bExact), m_bManyBridges(bManyBridges)
{
}

CKeptBytesRefusal CKeptBytesRefusal::WithAdvice(KeptAdvice advice) const
{
    return CKeptBytesRefusal(m_nPositions, m_nBytes, m_nHeld, m_bExact, m_bManyBridges, advice);
}

std::string CKeptBytesRefusal::Text(std::uint64_t nPositions, std::uint64_t nBytes, std::uint64_t nHeld,
                                    bool bExact, bool bManyBridges, KeptAdvice advice)
{
    const std::string atLeast = bExact ? "" : "at least ";
    std::string text = "This analysis would keep " + atLeast + std::to_string(nPositions) + " load positions in " +
                       atLeast + Megabytes(nBytes);
    if (nHeld > 0)
        text += ", besides the " + Megabytes(nHeld) + " that results already held keep";
    text += ", more than the " + Megabytes(kMaxKeptBytes) + " that results may keep.\n" + Advice(advice, bManyBridges);
    if (nHeld > 0)
        text += "\nResults no longer needed (reference sets, open result windows) can also be removed.";
    return text;
}
