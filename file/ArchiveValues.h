#pragma once
#include <cstdint>
#include <string_view>

namespace archive_check
{
// The value of a "count": plain digits, leading zeros and all. The archive's
// stream would take a sign too, "-" wrapping round, and blanks after it; no
// program writes them, and a count is refused in any form but this one.
std::uint64_t ReadCount(std::string_view text);

// The value of a plain element as the archive reads it: a number in the
// classic form, read by the stream as the archive reads it, which takes no
// blanks before it. A number the stream cannot read (a real beyond the range
// of double, such as 1e999) is refused here, naming the element: the archive
// would stop in the middle of an element and leave it half read. Every
// integer of the file has 32 bits, and the names of flags begin with "m_b".
void CheckNumber(std::string_view name, std::string_view value);

// The value of an unsigned 32-bit member as the archive's stream reads it:
// no blanks before it, a sign ("-" counts back from 2^32), any number of
// leading zeros, blanks after it. False where the archive would not read it.
bool ReadUnsigned(std::string_view value, std::uint64_t& number);
} // namespace archive_check
