/*
 * Converts description text between wide strings in memory and UTF-8 for files and display.
 * Reading widens through WidenUtf8, which falls back to one character per byte when the input is
 * not valid UTF-8. Writing goes through StoredUtf8, which refuses text holding a character that
 * IsStorable rejects, while ToUtf8 for display puts U+FFFD in its place. Format renders printf
 * output under the classic "C" locale, then widens the result as UTF-8.
 */
#include "model/String.h"

#include <boost/locale/encoding_utf.hpp>

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
// Text from files that are not valid UTF-8 (older files written in a Windows
// code page) is taken byte by byte rather than losing characters.
std::wstring WidenUtf8(const std::string& utf8)
{
    try
    {
        // The stop method makes invalid input throw instead of silently dropping bytes, so the
        // fallback below sees the whole text.
        return boost::locale::conv::utf_to_utf<wchar_t>(utf8, boost::locale::conv::stop);
    }
    catch (const boost::locale::conv::conversion_error&)
    {
        std::wstring wide;
        wide.reserve(utf8.size());
        // Going through unsigned char maps each byte to the code point of the same value, e.g.
        // byte 0xE9 becomes U+00E9, never a sign-extended negative value.
        for (unsigned char c : utf8)
            wide.push_back(static_cast<wchar_t>(c));
        return wide;
    }
}

locale_t ClassicLocale()
{
    // Made once, on the first call, and shared by every later call.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}
} // namespace

CString::CString(const wchar_t* text) : m_str(text ? text : L"") {}

CString::CString(std::wstring text) : m_str(std::move(text)) {}

CString::CString(const char* utf8) : m_str(utf8 ? WidenUtf8(utf8) : std::wstring()) {}

CString CString::FromUtf8(const std::string& utf8)
{
    return CString(WidenUtf8(utf8));
}

std::string CString::ToUtf8() const
{
    std::wstring shown = m_str;
    // Replacing before converting turns each rejected character into exactly one U+FFFD in the
    // output.
    std::replace_if(shown.begin(), shown.end(), [](wchar_t c) { return !IsStorable(c); }, L'\uFFFD');
    return boost::locale::conv::utf_to_utf<char>(shown);
}

bool CString::IsStorable(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    // E.g. 0xD800, a lone surrogate half, and 0x110000 are rejected; 0xFFFD and 0x1F600 pass.
    return code != 0 && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

std::string CString::FindUnstorable() const
{
    const auto at = std::find_if(m_str.begin(), m_str.end(), [](wchar_t c) { return !IsStorable(c); });
    if (at == m_str.end())
        return std::string();
    char code[16];
    // %04X pads to at least four hex digits: 0x41 gives "U+0041", 0x110000 gives "U+110000".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(static_cast<std::uint32_t>(*at)));
    return code;
}

std::string CString::StoredUtf8() const
{
    const std::string unstorable = FindUnstorable();
    if (!unstorable.empty())
        throw std::invalid_argument("a description holds the character " + unstorable +
                                    ", which a file cannot hold");
    return boost::locale::conv::utf_to_utf<char>(m_str);
}

CString CString::Format(const char* format, ...)
{
    // Numbers in descriptions use a decimal point even when the GUI toolkit
    // has switched the process to the user's locale.
    const locale_t previous = uselocale(ClassicLocale());
    va_list args;
    va_start(args, format);
    va_list count;
    // The measuring pass consumes its va_list, so it works on a copy and the original is kept for
    // the real write.
    va_copy(count, args);
    const int size = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    // One byte more for the terminating NUL; an empty result or a negative one (a formatting
    // error) leaves a buffer holding just the NUL, giving an empty text.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) + 1 : 1, '\0');
    if (size > 0)
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // uselocale changes only the calling thread, and the previous setting is put back before the
    // text is widened and returned.
    uselocale(previous);
    return FromUtf8(buffer.data());
}

CString& CString::operator+=(const CString& other)
{
    m_str += other.m_str;
    return *this;
}

std::ostream& operator<<(std::ostream& os, const CString& text)
{
    return os << text.ToUtf8();
}
