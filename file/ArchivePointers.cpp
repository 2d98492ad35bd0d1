#include "file/ArchivePointers.h"

#include <array>
#include <utility>

namespace archive_check
{
namespace
{
// The document's members that hold pointers, as their serialize functions
// name them (the document's lists, the ensemble's models, a reference set's
// and a collection's parts, the critical values' bridge set).
constexpr std::array<std::pair<std::string_view, EPointerKind>, 12> kHolders{{
    {"m_vBridge", EPointerKind::kBridge},
    {"m_vBridgeSet", EPointerKind::kBridgeSet},
    {"m_vBS", EPointerKind::kBridgeSet},
    {"m_BridgeSet", EPointerKind::kBridgeSet},
    {"m_pBridgeSet", EPointerKind::kBridgeSet},
    {"m_vLoadModel", EPointerKind::kLoadModel},
    {"m_vLoadModelEnsemble", EPointerKind::kEnsemble},
    {"m_vLME", EPointerKind::kEnsemble},
    {"m_LoadModelEnsemble", EPointerKind::kEnsemble},
    {"m_vRefSet", EPointerKind::kRefSet},
    {"m_vRefCollection", EPointerKind::kRefCollection},
    {"m_pCritVals", EPointerKind::kCriticalValues},
}};

struct CKindName
{
    const char* one;
    const char* all;
};

constexpr std::array<CKindName, kPointerKinds> kNames{{
    {"no element", "plain values"},
    {"a bridge", "bridges"},
    {"a bridge set", "bridge sets"},
    {"a load model", "load models"},
    {"a load model ensemble", "load model ensembles"},
    {"a reference set", "reference sets"},
    {"a reference collection", "reference collections"},
    {"a reference set's critical values", "critical values"},
}};
} // namespace

EPointerKind PointerKindIn(std::string_view holder)
{
    for (const auto& [name, kind] : kHolders)
        if (name == holder)
            return kind;
    return EPointerKind::kNone;
}

const char* OneOf(EPointerKind kind)
{
    return kNames[static_cast<std::size_t>(kind)].one;
}

const char* AllOf(EPointerKind kind)
{
    return kNames[static_cast<std::size_t>(kind)].all;
}
} // namespace archive_check
