/*
 * Writes and reads whole files by offset, retrying interrupted calls. Every write goes through a
 * function that SetSaveWriteFunction may replace, told which write it is; pwrite is used
 * otherwise. Syncing a folder reports success where the system cannot sync one.
 */
#include "file/SaveFileIo.h"

#include "file/SaveFileError.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Null means pwrite.
SaveWriteFunction g_write = nullptr;

ssize_t SystemWrite(ESaveWrite, int fd, const void* data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}
} // namespace

void SetSaveWriteFunction(SaveWriteFunction write)
{
    g_write = write;
}

void WriteWhole(ESaveWrite target, int fd, const std::string& text)
{
    WriteAt(target, fd, text.data(), text.size(), 0);
}

void WriteAt(ESaveWrite target, int fd, const char* data, std::size_t size, off_t offset)
{
    const SaveWriteFunction write = g_write ? g_write : SystemWrite;
    // Blocks of at most 1 MiB: a short write on a full disk then tells at once.
    constexpr std::size_t kBlock = 1 << 20;
    std::size_t done = 0;
    while (done < size)
    {
        const std::size_t block = std::min(kBlock, size - done);
        const ssize_t written =
            write(target, fd, data + done, block, offset + static_cast<off_t>(done));
        // An interrupted write is retried at the same offset.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as EIO. A short write only
        // advances `done`: 3 MiB go as blocks at 0, 1 and 2 MiB.
        if (written <= 0)
            throw CSaveError(CSaveError::kNotWritten, written < 0 ? errno : EIO, "write");
        done += static_cast<std::size_t>(written);
    }
}

std::string ReadWhole(int fd)
{
    std::string text;
    char block[65536];
    for (off_t offset = 0;;)
    {
        // pread at an explicit offset leaves the file position as it was.
        const ssize_t got = ::pread(fd, block, sizeof block, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw CSaveError(CSaveError::kNotWritten, errno, "read");
        if (got == 0)
            return text;
        text.append(block, static_cast<std::size_t>(got));
        offset += got;
    }
}

void SyncFile(int fd, CSaveError::EKind kind)
{
    if (::fsync(fd) != 0)
        throw CSaveError(kind, errno, "fsync");
}

bool SyncFolder(int folderFd)
{
    // EINVAL and EBADF count as synced.
    return ::fsync(folderFd) == 0 || errno == EINVAL || errno == EBADF;
}
