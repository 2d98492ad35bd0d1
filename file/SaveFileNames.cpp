#include "file/SaveFileNames.h"

#include "file/SaveFileError.h"
#include "file/SaveTarget.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
std::atomic<bool> g_unnamedFiles{true};

constexpr std::size_t kShownBytes = 40;
constexpr std::size_t kRandomDigits = 6;
constexpr std::size_t kHashDigits = 16;
const char kFamily[] = ".qelsave-";
const char kExtension[] = ".qel";
// Not ".qel": the program offers no temporary or note to open.
const char kTemporaryExtension[] = ".tmp";
const char kNoteExtension[] = ".note";

const char* ExtensionOf(ESaveFileKind kind)
{
    switch (kind)
    {
    case ESaveFileKind::Copy:
        return kExtension;
    case ESaveFileKind::Note:
        return kNoteExtension;
    default:
        return kTemporaryExtension;
    }
}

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
    if (text.size() < from + count)
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) || std::isupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file system without locks: nothing that cleans up by lock takes it either.
void Lock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
}
} // namespace

void SetUnnamedFilesAllowed(bool allowed)
{
    g_unnamedFiles = allowed;
}

CSaveFileNames::CSaveFileNames(const std::string& key, const std::string& shownName)
    : m_strShown(ShownPart(shownName))
{
    char hash[kHashDigits + 1];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
    m_strFamily = std::string(kFamily) + hash + "-";
}

std::string CSaveFileNames::MakeName(ESaveFileKind kind) const
{
    // Drawn afresh each time: a generator's state would be shared with a forked child.
    std::random_device random;
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%06x", std::uniform_int_distribution<unsigned>(0, 0xFFFFFF)(random));
    return m_strShown + m_strFamily + digits + ExtensionOf(kind);
}

// The family is told by its hash; the start shown is left alone, as copies of
// earlier versions, named by the file's identity, show whichever name of the
// file they were saved through.
bool CSaveFileNames::IsOurs(const std::string& entry, ESaveFileKind kind) const
{
    const std::string extension = ExtensionOf(kind);
    const std::size_t tail = m_strFamily.size() + kRandomDigits + extension.size();
    if (entry.size() < tail || entry.size() - tail > kShownBytes)
        return false;
    const std::size_t family = entry.size() - tail;
    return entry.compare(family, m_strFamily.size(), m_strFamily) == 0 &&
           IsHexDigits(entry, family + m_strFamily.size(), kRandomDigits) &&
           entry.compare(entry.size() - extension.size(), extension.size(), extension) == 0;
}

bool CSaveFileNames::ShowsName(const std::string& entry) const
{
    return entry.compare(0, m_strShown.size() + m_strFamily.size(), m_strShown + m_strFamily) == 0;
}

namespace
{
// The length of a family's name past the shown start, or 0 where `name` is
// none of the kind.
std::size_t TailOf(const std::string& name, ESaveFileKind kind)
{
    const std::string extension = ExtensionOf(kind);
    const std::size_t tail = sizeof kFamily - 1 + kHashDigits + 1 + kRandomDigits + extension.size();
    if (name.size() < tail)
        return 0;
    const std::size_t family = name.size() - tail;
    const std::size_t hash = family + sizeof kFamily - 1;
    const std::size_t random = hash + kHashDigits + 1;
    const bool ours = name.compare(family, sizeof kFamily - 1, kFamily) == 0 && IsHexDigits(name, hash, kHashDigits) &&
                      name[random - 1] == '-' && IsHexDigits(name, random, kRandomDigits) &&
                      name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return ours ? tail : 0;
}
} // namespace

bool CSaveFileNames::IsCopyName(const std::string& name)
{
    return TailOf(name, ESaveFileKind::Copy) != 0;
}

bool CSaveFileNames::IsNoteName(const std::string& name)
{
    return TailOf(name, ESaveFileKind::Note) != 0;
}

std::string CSaveFileNames::ShownStart(const std::string& name)
{
    for (const ESaveFileKind kind : {ESaveFileKind::Copy, ESaveFileKind::Note, ESaveFileKind::Temporary})
        if (const std::size_t tail = TailOf(name, kind))
            return name.substr(0, name.size() - tail);
    return {};
}

CUniqueFd CSaveFileNames::OpenIdle(int folderFd, const std::string& name)
{
    CUniqueFd fd(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat own, named;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &own) != 0 || !S_ISREG(own.st_mode) ||
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 ||
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(own, named))
        return CUniqueFd();
    return fd;
}

int MakeNewFile(int folderFd, const CSaveFileNames& names, mode_t mode, CNewFile& file)
{
    if (g_unnamedFiles)
    {
        file.fd.Reset(::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file.fd.IsOpen())
        {
            Lock(file.fd.Get());
            return 0;
        }
        // Kernels before 3.11 and many file systems have no unnamed files.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string name = names.MakeName(ESaveFileKind::Temporary);
        file.fd.Reset(::openat(folderFd, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.fd.IsOpen())
        {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        Lock(file.fd.Get());
        file.name = name;
        return 0;
    }
    return EEXIST;
}

namespace
{
// 0 or the errno of linking the unnamed file to `name`. A link never
// replaces a file.
int LinkUnnamed(int folderFd, int fd, const std::string& name)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, procPath.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // Without /proc the descriptor itself is linked, which needs more privilege.
    if (errno == ENOENT && ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return errno;
}

// 0 or the errno of renaming `from` to `to` where no file has that name.
int RenameNamed(int folderFd, const std::string& from, const std::string& to)
{
    if (::renameat2(folderFd, from.c_str(), folderFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing: a second link, then
    // the first one goes.
    if (::linkat(folderFd, from.c_str(), folderFd, to.c_str(), 0) != 0)
        return errno;
    ::unlinkat(folderFd, from.c_str(), 0);
    return 0;
}
} // namespace

void NameNewFile(int folderFd, const CSaveFileNames& names, ESaveFileKind kind, CNewFile& file)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt)
    {
        const std::string name = names.MakeName(kind);
        error = file.name.empty() ? LinkUnnamed(folderFd, file.fd.Get(), name)
                                  : RenameNamed(folderFd, file.name, name);
        if (error == 0)
        {
            file.name = name;
            return;
        }
    }
    throw CSaveError(CSaveError::kNotWritten, error, file.name.empty() ? "linkat" : "renameat");
}

bool RemoveIfStillNamed(int folderFd, const std::string& name, int fd)
{
    struct stat own, named;
    return ::fstat(fd, &own) == 0 && ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(own, named) && ::unlinkat(folderFd, name.c_str(), 0) == 0;
}
