#include "app/SaveFileNames.h"

#include "app/SaveFileError.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
std::atomic<bool> g_unnamedFiles{true};

constexpr std::size_t kShownBytes = 40;
constexpr std::size_t kRandomDigits = 6;
const char kFamily[] = ".qelsave-";
const char kExtension[] = ".qel";

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// At most kShownBytes of the name, cut between characters, without ".qel".
std::string ShownPart(std::string name)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, kExtension) == 0)
        name.resize(name.size() - 4);
    if (name.size() <= kShownBytes)
        return name;
    std::size_t end = kShownBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

bool IsHexDigits(const std::string& text, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) || std::isupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a new file; false when a cleaning save removed its name first.
bool LockStillNamed(int folderFd, const std::string& name, int fd)
{
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return true; // a file system without locks: nothing cleans by lock either
    struct stat own, named;
    return ::fstat(fd, &own) == 0 && ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(own, named);
}
} // namespace

void SetUnnamedFilesAllowed(bool allowed)
{
    g_unnamedFiles = allowed;
}

CSaveFileNames::CSaveFileNames(const std::string& key, const std::string& shownName)
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
    m_strPrefix = ShownPart(shownName) + kFamily + hash + "-";
}

std::string CSaveFileNames::MakeName() const
{
    // Drawn afresh each time: a generator's state would be shared with a forked child.
    std::random_device random;
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%06x", std::uniform_int_distribution<unsigned>(0, 0xFFFFFF)(random));
    return m_strPrefix + digits + kExtension;
}

bool CSaveFileNames::IsOurs(const std::string& entry) const
{
    const std::size_t length = m_strPrefix.size() + kRandomDigits + sizeof kExtension - 1;
    return entry.size() == length && entry.compare(0, m_strPrefix.size(), m_strPrefix) == 0 &&
           IsHexDigits(entry, m_strPrefix.size(), kRandomDigits) &&
           entry.compare(length - 4, 4, kExtension) == 0;
}

// A leftover is a regular file of the family that no save holds locked; it is
// removed only while locked here, and only if the name still is that file.
void CSaveFileNames::RemoveStale(int folderFd, const struct stat* target) const
{
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listFd), ::closedir);
    if (!dir)
    {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get()))
    {
        if (!IsOurs(entry->d_name))
            continue;
        CUniqueFd fd(::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat own, named;
        if (!fd.IsOpen() || ::fstat(fd.Get(), &own) != 0 || !S_ISREG(own.st_mode) ||
            (target && SameFile(own, *target)))
            continue;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(own, named))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
}

int MakeNewFile(int folderFd, const CSaveFileNames& names, mode_t mode, bool named, CNewFile& file)
{
    if (!named && g_unnamedFiles)
    {
        file.fd.Reset(::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file.fd.IsOpen())
        {
            ::flock(file.fd.Get(), LOCK_EX);
            return 0;
        }
        // Kernels before 3.11 and many file systems have no unnamed files.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string name = names.MakeName();
        file.fd.Reset(::openat(folderFd, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.fd.IsOpen())
        {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (LockStillNamed(folderFd, name, file.fd.Get()))
        {
            file.name = name;
            return 0;
        }
    }
    return EEXIST;
}

// A link never replaces a file, so the rename that follows does that.
void NameNewFile(int folderFd, const CSaveFileNames& names, CNewFile& file)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(file.fd.Get());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string name = names.MakeName();
        if (::linkat(AT_FDCWD, procPath.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        {
            file.name = name;
            return;
        }
        // Without /proc the descriptor itself is linked, which needs more privilege.
        if (errno == ENOENT && ::linkat(file.fd.Get(), "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0)
        {
            file.name = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    throw CSaveError(CSaveError::kNotWritten, errno, "linkat");
}
