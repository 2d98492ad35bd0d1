#pragma once

// XML archive round trips for the core tests. The streams use the classic
// locale, as the document file does, so numbers never pick up a user's
// decimal separator.

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <locale>
#include <sstream>
#include <string>

// The root element name of a document file.
constexpr const char* kDocumentRoot = "QELConfig";

template <class T>
std::string WriteXml(const T& value, const char* name = kDocumentRoot)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    {
        boost::archive::xml_oarchive ar(out);
        ar << boost::serialization::make_nvp(name, value);
    }
    return out.str();
}

template <class T>
void ReadXml(const std::string& text, T& value, const char* name = kDocumentRoot)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    boost::archive::xml_iarchive ar(in);
    ar >> boost::serialization::make_nvp(name, value);
}

template <class T>
T ReadXml(const std::string& text, const char* name = kDocumentRoot)
{
    T value;
    ReadXml(text, value, name);
    return value;
}
