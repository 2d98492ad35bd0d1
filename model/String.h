#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstddef>
#include <ostream>
#include <string>

// A description text: wide characters in memory, UTF-8 in files. The archive
// form is one element "value"; the conversion to UTF-8 is done here, so reading
// and writing do not depend on the process's C locale.
class CString
{
public:
    CString() = default;
    CString(const wchar_t* text);
    CString(std::wstring text);
    // Narrow text is taken as UTF-8.
    CString(const char* utf8);

    static CString FromUtf8(const std::string& utf8);
    // UTF-8 for showing: a character that a file cannot hold comes out as
    // U+FFFD, the replacement character.
    std::string ToUtf8() const;

    // Whether a document file can hold the character: not NUL (the file would
    // no longer be text), not a UTF-16 surrogate and not past U+10FFFF (UTF-8
    // has no form for them).
    static bool IsStorable(wchar_t c);
    // The first character of the text that a file cannot hold, written as
    // "U+0000"; empty when a file holds the whole text.
    std::string FindUnstorable() const;

    // printf-style formatting with the classic "C" number format whatever the
    // user's locale; the format and any %s arguments are UTF-8.
    static CString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::wstring& GetString() const { return m_str; }
    const wchar_t* c_str() const { return m_str.c_str(); }
    std::size_t GetLength() const { return m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }

    CString& operator+=(const CString& other);
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_str != b.m_str; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    // A text that a file cannot hold is never written: it would not read
    // back (see StoredUtf8).
    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        const std::string value = StoredUtf8();
        ar& BOOST_SERIALIZATION_NVP(value);
    }

    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        std::string value;
        ar& BOOST_SERIALIZATION_NVP(value);
        *this = FromUtf8(value);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    // UTF-8 of the whole text; throws std::invalid_argument, naming the
    // character, when a file cannot hold it.
    std::string StoredUtf8() const;

    std::wstring m_str;
};

// Written as UTF-8; also lets test frameworks print descriptions.
std::ostream& operator<<(std::ostream& os, const CString& text);

BOOST_CLASS_TRACKING(CString, boost::serialization::track_never)
