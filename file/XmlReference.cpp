/*
 * Parses one XML reference character by character as a small state machine, and encodes code
 * points as UTF-8. Add keeps a shortened copy of the text for messages, then moves from kStart
 * either to a named reference or, after '#', to a decimal or hexadecimal number, returning kMore
 * until ';' completes it or a character rules it out.
 */
#include "file/XmlReference.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr char32_t kLastCharacter = 0x10FFFF;
// Longest text of a reference kept for a message.
constexpr std::size_t kShownLength = 16;

int DigitValue(char c, bool bHex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (bHex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (bHex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsCharacter(std::uint32_t n)
{
    // Zero, the surrogates U+D800 to U+DFFF, and anything past U+10FFFF name no character.
    return n != 0 && n <= kLastCharacter && (n < 0xD800 || n > 0xDFFF);
}
} // namespace

CXmlReference::EStep CXmlReference::Add(char c)
{
    // Up to 16 bytes, the '&' included, are kept, then "..." once; after that the text grows no
    // more.
    if (m_text.size() < kShownLength)
        m_text += c;
    else if (m_text.size() == kShownLength)
        m_text += "...";
    switch (m_state)
    {
    case EState::kStart:
        if (c == '#')
        {
            m_state = EState::kHash;
            return EStep::kMore;
        }
        m_state = EState::kName;
        [[fallthrough]];
    case EState::kName:
        if (c == ';')
        {
            static const std::pair<const char*, char> kNames[] = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
            for (const auto& [name, character] : kNames)
                if (m_name == name)
                {
                    m_character = static_cast<unsigned char>(character);
                    return EStep::kDone;
                }
            return EStep::kBad;
        }
        // The longest of the five names has four letters, so a fifth letter can match none and
        // fails at once; "&amp;" ends with m_name "amp" and gives '&'.
        if (!IsLetter(c) || m_name.size() == 4)
            return EStep::kBad;
        m_name += c;
        return EStep::kMore;
    case EState::kHash:
        if (c == 'x')
        {
            m_state = EState::kHex;
            return EStep::kMore;
        }
        // A first character other than 'x' is read again as a decimal digit: "&#233;" gives 233,
        // and "&#xE9;" gives 14*16+9 = 233.
        m_state = EState::kDecimal;
        [[fallthrough]];
    case EState::kDecimal:
    case EState::kHex:
    {
        const bool bHex = m_state == EState::kHex;
        // ';' completes the reference only after at least one digit, so "&#;" and "&#x;" reach
        // DigitValue and are bad.
        if (c == ';' && m_bDigits)
        {
            if (!IsCharacter(m_number))
            {
                m_bNoCharacter = true;
                return EStep::kBad;
            }
            m_character = m_number;
            return EStep::kDone;
        }
        const int digit = DigitValue(c, bHex);
        if (digit < 0)
            return EStep::kBad;
        m_bDigits = true;
        // Past the last character the number only needs to stay past it.
        m_number = std::min<std::uint32_t>(m_number * (bHex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                           kLastCharacter + 1);
        return EStep::kMore;
    }
    }
    return EStep::kBad;
}

void AppendUtf8(std::string& text, char32_t c)
{
    const auto byte = [&](std::uint32_t b) { text += static_cast<char>(b); };
    if (c < 0x80)
        byte(c);
    else if (c < 0x800)
    {
        // Two bytes cover U+0080 to U+07FF: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    else
    {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}
