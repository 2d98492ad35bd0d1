#pragma once
#include <string_view>

// The three tags before a document, in the forms the archive reads them; each
// refuses (archive_check::CRefusal) in plain words what the archive would
// not read. Tags come without their "<" and ">".
namespace archive_check
{
// "?xml version="1.0" ...?": the version "1.0" in double quotes.
void CheckXmlDeclaration(std::string_view tag);
// "boost_serialization signature="serialization::archive" version="18"": the
// two attributes and no other, in either order, and an archive version, as
// written, no later than the library reads.
void CheckArchiveTag(std::string_view tag);
} // namespace archive_check
