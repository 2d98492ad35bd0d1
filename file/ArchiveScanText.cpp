#include "file/ArchiveScanText.h"

#include "file/DocumentText.h"

#include <algorithm>
#include <limits>

namespace archive_check
{
void Refuse(const std::string& text)
{
    throw CRefusal(text);
}

void RefuseAt(std::uint64_t line, const std::string& text)
{
    throw CRefusal(text, line);
}

void RefuseIds(const std::string& what)
{
    Refuse("the class and object numbers of the file's tags do not fit together: " + what);
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

bool IsAllBlank(std::string_view text)
{
    return SkipBlanks(text, 0) == text.size();
}

std::uint64_t CountLines(std::string_view text)
{
    return static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string Shown(std::string_view text)
{
    return "\"" + ShownText(text) + "\"";
}

bool ReadDigits(std::string_view digits, std::uint64_t& value)
{
    constexpr std::size_t kMaxDigits = 18;
    value = 0;
    if (digits.empty())
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (!IsDigit(digits[i]))
            return false;
        if (i == kMaxDigits)
            value = std::numeric_limits<std::uint32_t>::max() + std::uint64_t{1};
        else if (i < kMaxDigits)
            value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
    return true;
}

std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}
} // namespace archive_check
