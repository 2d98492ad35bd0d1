#include "file/ArchiveValues.h"

#include "file/ArchiveScanText.h"
#include "file/DocumentText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace archive_check
{
std::uint64_t ReadCount(std::string_view text)
{
    std::uint64_t value = 0;
    if (!ReadDigits(text, value))
        Refuse("a count of items is not a plain number: " + Shown(text));
    return value;
}

void CheckNumber(std::string_view name, std::string_view value)
{
    std::string_view number = value;
    while (!number.empty() && IsBlank(number.back()))
        number.remove_suffix(1);
    const auto refuse = [&](const char* noun, const char* what) {
        Refuse("the " + std::string(noun) + " " + Shown(number) + " in <" + ShownText(name) + "> " + what);
    };
    std::size_t at = 0;
    const bool bNegative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '+' || number[at] == '-'))
        ++at;
    while (at + 1 < number.size() && number[at] == '0' && IsDigit(number[at + 1]))
        ++at; // leading zeros tell nothing of the size
    const std::size_t intDigits = at;
    while (at < number.size() && IsDigit(number[at]))
        ++at;
    const std::size_t nIntDigits = at - intDigits;
    bool bDigits = nIntDigits > 0;
    bool bInteger = true;
    if (at < number.size() && number[at] == '.')
    {
        bInteger = false;
        const std::size_t fraction = ++at;
        while (at < number.size() && IsDigit(number[at]))
            ++at;
        bDigits = bDigits || at > fraction;
    }
    std::int64_t exponent = 0;
    if (bDigits && at < number.size() && (number[at] == 'e' || number[at] == 'E'))
    {
        bInteger = false;
        bool bNegativeExponent = false;
        if (++at < number.size() && (number[at] == '+' || number[at] == '-'))
            bNegativeExponent = number[at++] == '-';
        const std::size_t digits = at;
        for (; at < number.size() && IsDigit(number[at]); ++at)
            exponent = std::min<std::int64_t>(exponent * 10 + (number[at] - '0'), 100000);
        bDigits = at > digits;
        if (bNegativeExponent)
            exponent = -exponent;
    }
    if (!bDigits || at != number.size())
        refuse("value", "is not a number");

    if (bInteger)
    {
        std::uint64_t magnitude = 0;
        const bool bFits = nIntDigits <= 10 && ReadDigits(number.substr(intDigits, nIntDigits), magnitude);
        const bool bFlag = name.substr(0, 3) == "m_b";
        if (!bFits || magnitude > (bNegative ? std::uint64_t{1} << 31 : std::numeric_limits<std::uint32_t>::max()) ||
            (bFlag && magnitude > 1))
            refuse("number", "is out of range");
        return;
    }
    // Below 10^308 whatever its digits: finite. Only numbers near or beyond
    // the range of double are read, as the archive's stream reads them.
    if (static_cast<std::int64_t>(nIntDigits) + exponent <= 307)
        return;
    std::istringstream stream{std::string(number)};
    stream.imbue(std::locale::classic());
    double real = 0.0;
    stream >> real;
    if (!stream || !std::isfinite(real))
        refuse("number", "is not a finite number");
}

bool ReadUnsigned(std::string_view value, std::uint64_t& number)
{
    // As the program writes it: a few digits.
    constexpr std::size_t kPlainDigits = 9;
    if (!value.empty() && value.size() <= kPlainDigits && std::all_of(value.begin(), value.end(), IsDigit))
        return ReadDigits(value, number);
    // Any other form read by the stream itself, so that the count is the
    // archive's whatever the form.
    std::istringstream stream{std::string(value)};
    stream.imbue(std::locale::classic());
    unsigned int read = 0;
    stream >> std::noskipws >> read;
    if (stream.fail())
        return false;
    const std::streamoff end =
        stream.eof() ? static_cast<std::streamoff>(value.size()) : std::streamoff(stream.tellg());
    // The archive's end tag may follow blanks, and nothing else.
    if (!IsAllBlank(value.substr(static_cast<std::size_t>(end))))
        return false;
    number = read;
    return true;
}
} // namespace archive_check
