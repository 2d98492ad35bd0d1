#pragma once
#include <cstdint>
#include <string>

// A reference in the text of an element: one of the five named ones ("&amp;",
// "&lt;", "&gt;", "&apos;", "&quot;") or a character reference by decimal or
// hexadecimal number ("&#233;", "&#xE9;"), which names a Unicode character.
// Read one character at a time after its '&', so that a reference may span
// the blocks in which a file is read.
class CXmlReference
{
public:
    enum class EStep
    {
        kMore, // not complete yet
        kDone, // read: Character() is what it stands for
        kBad,  // not a reference, or of no character (NamesNoCharacter)
    };

    EStep Add(char c);

    char32_t Character() const { return m_character; }
    // A reference of a number that is no character: 0, a surrogate, or a
    // number past U+10FFFF.
    bool NamesNoCharacter() const { return m_bNoCharacter; }
    // What was read of it, from its '&', shortened for a message.
    const std::string& Text() const { return m_text; }

private:
    enum class EState
    {
        kStart,
        kName,
        kHash,
        kDecimal,
        kHex,
    };

    EState m_state = EState::kStart;
    std::string m_text = "&";
    std::string m_name;
    std::uint32_t m_number = 0;
    bool m_bDigits = false;
    char32_t m_character = 0;
    bool m_bNoCharacter = false;
};

// Appends a Unicode character as UTF-8.
void AppendUtf8(std::string& text, char32_t character);
