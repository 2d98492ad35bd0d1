#pragma once
#include "file/ArchivePointers.h"
#include "file/ArchiveTagAttributes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace archive_check
{
// The classes and tracked objects of the file in the order they come, as the
// archive numbers them while it reads. A class's first tag gives its number,
// tracking level and version. At a pointer the archive numbers the class the
// pointer is declared with, even when the pointer is empty and the file
// names no class: so each pointer's class is known by where it stands, and
// the numbers follow one another without a gap.
class CArchiveIds
{
public:
    // The start tag of an element of that name: refuses numbers that do not
    // fit those before. `holder` holds the element where it is a pointer:
    // the member, or the list of which it is an item.
    void Check(std::string_view name, const CTagAttributes& a, std::string_view holder);

private:
    struct CClassInfo
    {
        bool bDefined;
        bool bTracked;
        EPointerKind kind;
    };

    void Object(const CTagAttributes& a, bool bPointer, std::int64_t classId);
    void NumberPointerClass(EPointerKind kind);
    std::int64_t ClassOf(const CTagAttributes& a, EPointerKind kind, std::string_view holder);
    void Define(const CTagAttributes& a, EPointerKind kind, std::string_view holder);

    std::vector<CClassInfo> m_vClasses;
    // The number of each kind's class, once the archive has met it.
    std::array<std::int64_t, kPointerKinds> m_kindClass{-1, -1, -1, -1, -1, -1, -1, -1};
    // The class of the tag that made each object; -1 where it named none.
    std::vector<std::int16_t> m_vObjectClass;
};
} // namespace archive_check
