#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// What the parts of the archive text check share: their refusal and the
// small readings of the text they all make.
namespace archive_check
{
// A check that fails. The scan adds the place to its text: the line given
// here, or else the line it has placed the check at.
class CRefusal : public std::runtime_error
{
public:
    explicit CRefusal(const std::string& text, std::uint64_t line = 0) : std::runtime_error(text), m_nLine(line) {}
    // 0 when the refusal names no line of its own.
    std::uint64_t Line() const { return m_nLine; }

private:
    std::uint64_t m_nLine;
};

[[noreturn]] void Refuse(const std::string& text);
[[noreturn]] void RefuseAt(std::uint64_t line, const std::string& text);
// Refuses class and object numbers that do not fit together, saying how.
[[noreturn]] void RefuseIds(const std::string& what);

// The blanks of XML, which the archive passes over between tags.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at);
bool IsAllBlank(std::string_view text);
std::uint64_t CountLines(std::string_view text);
// The length of the name a tag begins with: up to a blank, or with `bSlash`
// a "/" too.
std::size_t NameEnd(std::string_view tag, bool bSlash);

// A text of the file as a message shows it, quoted.
std::string Shown(std::string_view text);

// Digits as a number, leading zeros and all; above every id and count of a
// file when there are more digits than any of them could need. False when
// `digits` is not all digits.
bool ReadDigits(std::string_view digits, std::uint64_t& value);

// The text begun with a capital and ended with a full stop.
std::string Sentence(std::string text);
} // namespace archive_check
