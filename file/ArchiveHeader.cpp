#include "file/ArchiveHeader.h"

#include "file/ArchiveScanText.h"
#include "file/DocumentText.h"

#include <boost/archive/basic_archive.hpp>

#include <string>

namespace archive_check
{
namespace
{
constexpr std::string_view kSignature = "serialization::archive";
constexpr std::string_view kFirstItemVersion = "4";

// The next name="value" pair from `at`; false at the end of the tag.
bool NextAttribute(std::string_view text, std::size_t& at, std::string_view& name, std::string_view& value)
{
    const std::size_t before = at;
    at = SkipBlanks(text, at);
    if (at >= text.size())
        return false;
    if (at == before) // the archive takes blanks before each attribute
        Refuse("the attributes of the archive tag <boost_serialization> are not written as name=\"value\" "
               "with blanks between");
    const std::size_t nameEnd = std::min(text.find_first_of("= \t\n\r", at), text.size());
    const std::size_t equals = SkipBlanks(text, nameEnd);
    const std::size_t open = equals < text.size() && text[equals] == '=' ? SkipBlanks(text, equals + 1) : text.size();
    const std::size_t close = open < text.size() && text[open] == '"' ? text.find('"', open + 1) : std::string::npos;
    if (nameEnd == at || close == std::string::npos)
        Refuse("the attributes of the archive tag <boost_serialization> are not written as name=\"value\"");
    name = text.substr(at, nameEnd - at);
    value = text.substr(open + 1, close - open - 1);
    at = close + 1;
    return true;
}

void CheckVersion(std::string_view value)
{
    std::size_t digits = 0;
    while (digits < value.size() && IsDigit(value[digits]))
        ++digits;
    if (digits == 0 || digits != value.size())
        Refuse("the archive version " + Shown(value) + " is not a number");
    // Compared as written, whatever its length.
    std::size_t first = 0;
    while (first + 1 < value.size() && value[first] == '0')
        ++first;
    const std::string_view number = value.substr(first);
    const std::string supported = std::to_string(static_cast<unsigned>(boost::archive::BOOST_ARCHIVE_VERSION()));
    if (number.size() > supported.size() || (number.size() == supported.size() && number > supported))
        Refuse("this file was written by a later version of the archive library than the program reads: its "
               "archive version is " +
               ShownText(number) + ", the program reads versions up to " + supported);
    // Before version 4 the archive wrote no item versions in its lists, and
    // reads none in a file of such a version: every list would be misread.
    if (number.size() == 1 && number < kFirstItemVersion)
        Refuse("this file was written by an earlier version of the archive library than the program reads: its "
               "archive version is " +
               ShownText(number) + ", the program reads versions from " + std::string(kFirstItemVersion) +
               " up to " + supported);
}
} // namespace

void CheckXmlDeclaration(std::string_view tag)
{
    // The archive takes "<?xml", blanks, version="1.0", then anything but
    // "?" up to the closing "?>".
    std::size_t at = 4; // past "?xml"
    const std::size_t version = SkipBlanks(tag, at);
    bool bForm = version > at && tag.substr(version, 7) == "version";
    if (bForm)
    {
        at = SkipBlanks(tag, version + 7);
        bForm = at < tag.size() && tag[at] == '=';
        at = SkipBlanks(tag, at + 1);
        bForm = bForm && tag.substr(at, 5) == "\"1.0\"";
    }
    if (!bForm)
        Refuse("the XML declaration " + Shown("<" + std::string(tag) + ">") +
               " does not begin <?xml version=\"1.0\", the only form the archive reads");
    if (tag.back() != '?' || tag.find('?', at) != tag.size() - 1)
        Refuse("the XML declaration " + Shown("<" + std::string(tag) + ">") + " does not end with \"?>\"");
}

void CheckArchiveTag(std::string_view tag)
{
    bool bSignature = false;
    bool bVersion = false;
    std::size_t at = std::string_view("boost_serialization").size();
    std::string_view name, value;
    while (NextAttribute(tag, at, name, value))
    {
        if (name == "signature" && !bSignature)
        {
            bSignature = true;
            if (value != kSignature)
                Refuse("the archive tag's signature is " + Shown(value) + ", not \"serialization::archive\": this is "
                       "no archive of the program's");
        }
        else if (name == "version" && !bVersion)
        {
            bVersion = true;
            CheckVersion(value);
        }
        else
            Refuse("the archive tag <boost_serialization> has an attribute " + Shown(name) +
                   " that the archive does not read: it reads only signature and version");
    }
    if (!bSignature)
        Refuse("the archive tag <boost_serialization> has no signature=\"serialization::archive\"");
    if (!bVersion)
        Refuse("the archive tag <boost_serialization> has no archive version");
}
} // namespace archive_check
