/*
 * Reads the whole contents of an open file descriptor into a string, up to a size cap, and then
 * checks that the bytes are text the archive can parse. ReadDocumentText stats the descriptor and
 * accepts only a regular file or the null device. It then reads into a buffer that grows as
 * needed. DocumentArchiveText skips a leading UTF-8 byte-order mark and refuses wide-character or
 * NUL-bearing text. Every refusal throws CDocumentFileError with a message for the user. Reads go
 * through g_read, which SetDocumentReadFunction replaces for all later calls.
 */
#include "app/DocumentText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Null means ReadSome calls the system read directly.
DocumentReadFunction g_read = nullptr;

[[noreturn]] void RefuseReadError(int error)
{
    throw CDocumentFileError(std::string("The file could not be read: ") + std::strerror(error) + ".");
}

[[noreturn]] void RefuseTooLarge()
{
    // Shifting right by 20 turns bytes into megabytes: 512 << 20 comes back as "512 MB".
    throw CDocumentFileError("This file is too large to be a QEL document: it holds more than " +
                             std::to_string(kMaxDocumentFileBytes >> 20) + " MB.");
}

[[noreturn]] void RefuseNotADocument(const char* what)
{
    throw CDocumentFileError(std::string("This is not a QEL document: it is ") + what + ".");
}

// The empty file every system has: it opens as a document without elements.
bool IsDevNull(const struct stat& file)
{
    struct stat null
    {
    };
    // Only a character device with the same device number as /dev/null passes; any other device,
    // or a failed stat of /dev/null, is refused as a device.
    return S_ISCHR(file.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           null.st_rdev == file.st_rdev;
}

const char* NotRegularFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "a pipe, not a regular file";
    if (S_ISSOCK(mode))
        return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a regular file";
    return "not a regular file";
}

ssize_t ReadSome(int fd, char* buffer, std::size_t size)
{
    for (;;)
    {
        const ssize_t n = g_read ? g_read(fd, buffer, size) : ::read(fd, buffer, size);
        // Retries only reads interrupted by a signal; any other failure returns -1 with errno left
        // for RefuseReadError, and 0 marks end of file.
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clips at the end of text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

std::string ReadDocumentText(int fd)
{
    struct stat file
    {
    };
    if (::fstat(fd, &file) != 0)
        RefuseReadError(errno);
    if (!S_ISREG(file.st_mode))
    {
        if (IsDevNull(file))
            return {};
        RefuseNotADocument(NotRegularFile(file.st_mode));
    }
    // A negative size is refused with the same message as an oversized one.
    if (file.st_size < 0 || static_cast<std::uint64_t>(file.st_size) > kMaxDocumentFileBytes)
        RefuseTooLarge();

    // Read to the end, not only the size the file had: it may have grown, and
    // some files report no size at all. One byte past the limit tells that
    // the file is too large.
    constexpr std::size_t kFirstRoom = 64 * 1024;
    // One byte more than the cap: a file that fills this many bytes is proven too large.
    const std::size_t limit = static_cast<std::size_t>(kMaxDocumentFileBytes) + 1;
    // The size plus room to spare, so a file that has not grown is usually read without resizing:
    // a 10-byte file gets 65546 bytes, reads 10, then reads 0 and stops.
    std::string text(std::min(static_cast<std::size_t>(file.st_size) + kFirstRoom, limit), '\0');
    std::size_t used = 0;
    for (;;)
    {
        if (used == text.size())
        {
            if (used == limit)
                RefuseTooLarge();
            // Doubles the buffer, clamped at the limit: 65546 used becomes 131092.
            text.resize(std::min(used * 2, limit));
        }
        const ssize_t n = ReadSome(fd, text.data() + used, text.size() - used);
        if (n < 0)
            RefuseReadError(errno);
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used == limit)
        RefuseTooLarge();
    // Drops the unused zero bytes after the data.
    text.resize(used);
    return text;
}

std::string_view DocumentArchiveText(const std::string& text)
{
    // The view points into text, so the caller must keep that string alive while using the result.
    std::string_view view(text);
    if (StartsWith(view, "\xEF\xBB\xBF"))
        view.remove_prefix(3);
    else if (StartsWith(view, std::string_view("\xFF\xFE\0\0", 4)) || StartsWith(view, std::string_view("\0\0\xFE\xFF", 4)))
        RefuseNotADocument("UTF-32 text");
    else if (StartsWith(view, "\xFF\xFE") || StartsWith(view, "\xFE\xFF"))
        RefuseNotADocument("UTF-16 text");
    // Without a byte-order mark, the zeros next to the first character tell
    // the width of the characters.
    if (view.size() >= 4 && view[0] != '\0' && view.substr(1, 3) == std::string_view("\0\0\0", 3))
        RefuseNotADocument("UTF-32 text");
    // Three zeros and then one nonzero byte are refused as UTF-32 text.
    if (view.size() >= 4 && view.substr(0, 3) == std::string_view("\0\0\0", 3) && view[3] != '\0')
        RefuseNotADocument("UTF-32 text");
    // Exactly one zero among the first two bytes is refused as UTF-16 text.
    if (view.size() >= 2 && (view[0] == '\0') != (view[1] == '\0'))
        RefuseNotADocument("UTF-16 text");
    // After the width checks, a NUL byte anywhere else means the file is not text.
    if (view.find('\0') != std::string_view::npos)
        RefuseNotADocument("binary data, not text");
    return view;
}

void SetDocumentReadFunction(DocumentReadFunction read)
{
    g_read = read;
}
