#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/types.h>

// A file that is no document at all, or cannot be read: reported in the
// program's own words rather than the archive's.
class CDocumentFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The largest file taken for a document: several times the largest document
// a user can make with the editors (about 80 MB), and small enough to hold
// in memory while it is read.
constexpr std::uint64_t kMaxDocumentFileBytes = std::uint64_t{512} << 20;

// The whole text of an open file, read once. Refuses (CDocumentFileError)
// anything but a regular file or /dev/null, a file larger than
// kMaxDocumentFileBytes, and any read error, in the system's words.
std::string ReadDocumentText(int fd);

// The part of a file's text the archive is to read: without a UTF-8
// byte-order mark. Refuses (CDocumentFileError) text that is not UTF-8 or
// holds NUL bytes, saying what it is.
std::string_view DocumentArchiveText(const std::string& text);

// Tests put a failing read here; nullptr restores the system's read.
using DocumentReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t size);
void SetDocumentReadFunction(DocumentReadFunction read);
