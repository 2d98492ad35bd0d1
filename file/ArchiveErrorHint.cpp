/*
 * Builds the text shown for a Boost archive error: the exception's message, then a hint found by
 * exact match in a fixed table of known messages, with a fallback hint for any other message.
 */
#include "file/ArchiveErrorHint.h"

#include <boost/archive/archive_exception.hpp>

#include <utility>

std::string GetArchiveErrorHint(const std::string& errorText)
{
    static const std::pair<const char*, const char*> kHints[] = {
        {"coding error", "Boost.Serialization library problem"},
        {"unrecognized XML syntax", "name-value-pair name contains illegal chars including whitespace?"},
        {"unregistered class", "missing BOOST_CLASS_EXPORT(SubClass) macro?"},
        {"unregistered void cast", "missing ar & BOOST_SERIALIZATION_BASE_OBJECT_NVP(BaseClass) statement?"},
        {"stream error", "asymmetric serialization, including attempt to load empty archive?"},
    };
    // The whole text must equal a key, so a message carrying extra words gets the fallback.
    for (const auto& [key, hint] : kHints)
        if (errorText == key)
            return std::string("(") + hint + ")";
    return "(no local interpretation)";
}

std::string ArchiveErrorReport(const boost::archive::archive_exception& e)
{
    using boost::archive::archive_exception;
    const bool bStream = e.code == archive_exception::input_stream_error ||
                         e.code == archive_exception::output_stream_error;
    // A new exception made from the code alone gives text depending only on that code.
    const std::string text = bStream ? archive_exception(e.code).what() : e.what();
    return "Boost reports: " + text + "\nPossibly: " + GetArchiveErrorHint(text);
}
