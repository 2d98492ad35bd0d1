#pragma once
#include "file/ArchiveTagAttributes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace archive_check
{
// The classes and tracked objects of the file in the order they come, as the
// archive numbers them while it reads. A class's first tag gives its number,
// tracking level and version. The archive also numbers the class of an empty
// pointer, which the file leaves out: the class's first tag may come later
// with that number, lower than others seen before.
class CArchiveIds
{
public:
    // The start tag of an element of that name: refuses numbers that do not
    // fit those before.
    void Check(std::string_view name, const CTagAttributes& a);

private:
    struct CClassInfo
    {
        bool bDefined;
        bool bTracked;
        bool bPointer;
    };

    std::int64_t ClassOf(const CTagAttributes& a, bool bPointer);
    void Define(const CTagAttributes& a, bool bPointer);

    std::vector<CClassInfo> m_vClasses;
    std::uint64_t m_nUnnumberedEmpty = 0;
    // The class of the tag that made each object; -1 where it named none.
    std::vector<std::int16_t> m_vObjectClass;
};
} // namespace archive_check
