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
    // In runs short enough for a count a byte wide, which the compiler
    // vectorises: std::count goes a byte at a time.
    constexpr std::size_t kRun = std::numeric_limits<unsigned char>::max();
    std::uint64_t lines = 0;
    for (std::size_t at = 0; at < text.size(); at += kRun)
    {
        const std::size_t end = std::min(text.size(), at + kRun);
        const char* const data = text.data();
        unsigned char n = 0;
        for (std::size_t i = at; i < end; ++i)
            n += data[i] == '\n';
        lines += n;
    }
    return lines;
}

std::size_t NameEnd(std::string_view tag, bool bSlash)
{
    std::size_t end = 0;
    while (end < tag.size() && !IsBlank(tag[end]) && !(bSlash && tag[end] == '/'))
        ++end;
    return end;
}

std::string Shown(std::string_view text)
{
    return "\"" + ShownText(text) + "\"";
}

bool ReadDigits(std::string_view digits, std::uint64_t& value)
{
    // Leading zeros tell nothing of the size: the archive's readers take any
    // number of them.
    constexpr std::size_t kMaxDigits = 18;
    value = 0;
    if (digits.empty())
        return false;
    std::size_t significant = 0;
    for (const char c : digits)
    {
        if (!IsDigit(c))
            return false;
        if (significant == 0 && c == '0')
            continue;
        if (++significant <= kMaxDigits)
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (significant > kMaxDigits)
        value = std::numeric_limits<std::uint32_t>::max() + std::uint64_t{1};
    return true;
}

std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}
} // namespace archive_check
