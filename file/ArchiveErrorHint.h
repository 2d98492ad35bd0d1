#pragma once
#include <string>

namespace boost::archive
{
class archive_exception;
}

// A likely cause of an archive error, by the error's exact text, in
// parentheses: "(no local interpretation)" for a text not known here.
std::string GetArchiveErrorHint(const std::string& errorText);

// What the archive reported, as the box shows it: "Boost reports: " and its
// text, a line feed, "Possibly: " and the hint. Of a stream error only the
// kind: the system error the archive appends to it is whatever an earlier
// call left behind, not the cause.
std::string ArchiveErrorReport(const boost::archive::archive_exception& e);
