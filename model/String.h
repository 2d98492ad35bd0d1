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
    std::string ToUtf8() const;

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

    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        const std::string value = ToUtf8();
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
    std::wstring m_str;
};

// Written as UTF-8; also lets test frameworks print descriptions.
std::ostream& operator<<(std::ostream& os, const CString& text);

BOOST_CLASS_TRACKING(CString, boost::serialization::track_never)
