#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace archive_check
{
// Far beyond any tag the program writes (a few dozen characters), and beyond
// the runs of blanks that other programs may add.
constexpr std::size_t kLongestTag = std::size_t{1} << 20;

// What the tags of a text and the text between them are handed to.
class CTokenHandler
{
public:
    // Text between tags, not empty, beginning on `line`.
    virtual void Text(std::string_view text, std::uint64_t line) = 0;
    // A "<" begins a tag.
    virtual void TagBegins() = 0;
    // A whole tag without its "<" and ">", beginning on `line`; `tag` is
    // valid only during the call.
    virtual void Tag(std::string_view tag, std::uint64_t line) = 0;

protected:
    ~CTokenHandler() = default;
};

// Cuts a text, given in parts cut anywhere, into tags and the text between
// them, counting lines. Keeps one tag at a time, and refuses one longer than
// kLongestTag.
class CArchiveTokens
{
public:
    explicit CArchiveTokens(CTokenHandler& handler) : m_handler(handler) {}

    void Add(std::string_view text);

    bool InTag() const { return m_bInTag; }
    // The line reached, from 1.
    std::uint64_t Line() const { return m_nLine; }
    // The line of the tag begun last.
    std::uint64_t TagLine() const { return m_nTagLine; }

private:
    CTokenHandler& m_handler;
    std::uint64_t m_nLine = 1;
    bool m_bInTag = false;
    std::string m_tag;
    std::uint64_t m_nTagLine = 1;
};
} // namespace archive_check
