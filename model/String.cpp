#include "model/String.h"

#include <boost/locale/encoding_utf.hpp>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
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
        return boost::locale::conv::utf_to_utf<wchar_t>(utf8, boost::locale::conv::stop);
    }
    catch (const boost::locale::conv::conversion_error&)
    {
        std::wstring wide;
        wide.reserve(utf8.size());
        for (unsigned char c : utf8)
            wide.push_back(static_cast<wchar_t>(c));
        return wide;
    }
}

locale_t ClassicLocale()
{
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
    va_copy(count, args);
    const int size = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) + 1 : 1, '\0');
    if (size > 0)
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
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
