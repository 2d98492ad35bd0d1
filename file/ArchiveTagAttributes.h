#pragma once
#include <cstdint>
#include <string_view>

namespace archive_check
{
// The attributes of a start tag that the archive acts on. It takes any name
// that begins with "class_id" as the class id (also "class_id_reference") and
// any that begins with "object_id" as the object id; a value it cannot read
// it passes over silently, keeping the value of an earlier tag instead, so
// such a value is refused here.
struct CTagAttributes
{
    bool bClass = false;
    bool bEmptyPointer = false; // class id -1
    std::uint64_t classId = 0;
    bool bObject = false;
    std::uint64_t objectId = 0;
    // Written as a reference to an object read before ("object_id_reference"),
    // not as the number of a new one. The archive reads both alike.
    bool bObjectReference = false;
    bool bTracking = false;
    std::uint64_t tracking = 0;
    bool bVersion = false;

    bool Any() const { return bClass || bObject || bTracking || bVersion; }

    // Takes one attribute; refuses a value of a class or object number
    // that the archive would pass over.
    void Set(std::string_view name, std::string_view value);
};

// The attributes between a tag's name and its ">": name="value" pairs.
// False when they are not in that form (the archive then fails on the tag).
bool ReadAttributes(std::string_view text, CTagAttributes& attributes);
} // namespace archive_check
