#pragma once
#include <cstdint>
#include <string_view>

namespace archive_check
{
// The kinds of element a document reads through pointers. The archive gives
// each class its number where it first meets it, and a pointer's own class
// there even when the pointer is empty.
enum class EPointerKind : std::uint8_t
{
    kNone, // a class read by value
    kBridge,
    kBridgeSet,
    kLoadModel,
    kEnsemble,
    kRefSet,
    kRefCollection,
    kCriticalValues,
};

constexpr std::size_t kPointerKinds = 8;

// The kind a pointer held by the element `holder` points to (the list's
// element for a list's items); kNone where a document holds no pointer.
EPointerKind PointerKindIn(std::string_view holder);

// "a bridge", "bridges" and so on, for refusals.
const char* OneOf(EPointerKind kind);
const char* AllOf(EPointerKind kind);
} // namespace archive_check
