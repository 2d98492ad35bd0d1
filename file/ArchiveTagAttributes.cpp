#include "file/ArchiveTagAttributes.h"

#include "file/ArchiveScanText.h"

#include <cstdint>
#include <limits>
#include <string>

namespace archive_check
{
void CTagAttributes::Set(std::string_view name, std::string_view value)
{
    std::uint64_t number = 0;
    if (name.substr(0, 8) == "class_id")
    {
        bClass = true;
        bEmptyPointer = value == "-1";
        // The archive keeps class ids in 16 bits: a larger one wraps round.
        if (!bEmptyPointer &&
            !(ReadDigits(value, classId) && classId <= std::uint64_t(std::numeric_limits<std::int16_t>::max())))
            RefuseIds(std::string("the class number ") + Shown(value) + " is not one the archive reads");
    }
    else if (name.substr(0, 9) == "object_id")
    {
        bObject = true;
        bObjectReference = name == "object_id_reference";
        if (value.empty() || value[0] != '_' || !ReadDigits(value.substr(1), objectId))
            RefuseIds(std::string("the object number ") + Shown(value) + " is not \"_\" and digits");
    }
    else if (name == "tracking_level")
    {
        bTracking = true;
        if (!ReadDigits(value, tracking) || tracking > 1)
            RefuseIds(std::string("the tracking level ") + Shown(value) + " is not 0 or 1");
    }
    else if (name == "version")
    {
        bVersion = true;
        if (!ReadDigits(value, number))
            RefuseIds(std::string("the version ") + Shown(value) + " is not a number");
    }
}

bool ReadAttributes(std::string_view text, CTagAttributes& attributes)
{
    std::size_t at = SkipBlanks(text, 0);
    while (at < text.size())
    {
        const std::size_t nameEnd = text.find_first_of("= \t\n\r", at);
        const std::size_t equals = SkipBlanks(text, nameEnd);
        if (nameEnd == at || equals >= text.size() || text[equals] != '=')
            return false;
        const std::size_t open = SkipBlanks(text, equals + 1);
        if (open >= text.size() || text[open] != '"')
            return false;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            return false;
        attributes.Set(text.substr(at, nameEnd - at), text.substr(open + 1, close - open - 1));
        at = SkipBlanks(text, close + 1);
    }
    return true;
}
} // namespace archive_check
