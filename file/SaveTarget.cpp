/*
 * Turns a save's path into an opened folder and a final name, and lists and locates the folders a
 * save works in. Resolve splits the path with ParentOf and NameOf, opens the parent through
 * OpenFolder, then follows symbolic links of the last part one hop at a time, each hop reopening
 * the link's folder relative to the one already held. RecoveryFolder picks the per-user folder for
 * copies, making it on request with MakeFolders.
 */
#include "file/SaveTarget.h"

#include "file/SaveFileError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The folder part of a path: "doc" gives ".", "/doc" gives "/", and "a/b/doc" gives "a/b".
std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As the kernel's protected_symlinks: in a sticky folder that everyone may
// write, a link is followed only if it is the follower's or the folder's.
bool MayFollow(int folderFd, const std::string& name)
{
    struct stat folder, link;
    if (::fstat(folderFd, &folder) != 0 || ::fstatat(folderFd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // A folder that is both sticky and writable by others, such as /tmp, lets any user plant a
    // link; there the link is followed only if it belongs to the folder's owner or to this
    // process's effective user.
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

bool MakeFolders(const std::string& path)
{
    // Starts past the first character so the root of an absolute path is never made; each prefix
    // is made with mode 0700 and one that exists is passed over, so "/h/u/s" makes "/h", then
    // "/h/u", then "/h/u/s".
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

CUniqueFd OpenFolder(int atFd, const std::string& path)
{
    CUniqueFd fd(::openat(atFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Search permission without read permission makes O_RDONLY fail with EACCES; an O_PATH
    // descriptor still serves as the folder for openat and the other at-calls.
    if (!fd.IsOpen() && errno == EACCES)
        fd.Reset(::openat(atFd, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return fd;
}

std::vector<std::string> FolderEntries(int folderFd)
{
    std::vector<std::string> names;
    // A fresh descriptor, because on success fdopendir takes ownership of the one it is given and
    // closedir closes it; where the folder cannot be opened for reading, the list stays empty.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listFd), ::closedir);
    if (!dir)
    {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get()))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    return names;
}

void Resolve(const std::string& path, CTarget& target)
{
    target.folderPath = ParentOf(path);
    target.name = NameOf(path);
    target.folder = OpenFolder(AT_FDCWD, target.folderPath);
    if (!target.folder.IsOpen())
        throw CSaveError(CSaveError::kNotOpened, errno, "open");
    std::vector<char> link(PATH_MAX + 1);
    for (int hop = 0; hop < 40; ++hop)
    {
        const ssize_t size = ::readlinkat(target.folder.Get(), target.name.c_str(), link.data(), link.size());
        if (size < 0)
            return; // not a link, or nothing there yet
        // A result that fills the whole buffer may have been cut short, so it is refused rather
        // than followed.
        if (static_cast<std::size_t>(size) == link.size())
            throw CSaveError(CSaveError::kNotOpened, ENAMETOOLONG, "readlink");
        if (!MayFollow(target.folder.Get(), target.name))
            throw CSaveError(CSaveError::kNotOpened, EACCES, "open");
        const std::string to(link.data(), static_cast<std::size_t>(size));
        const std::string folder = ParentOf(to);
        // A target without a slash gives ".", reopening the same folder; a relative target is
        // opened from the folder that held the link, as the kernel resolves it.
        CUniqueFd next = OpenFolder(target.folder.Get(), folder);
        if (!next.IsOpen())
            throw CSaveError(CSaveError::kNotOpened, errno, "open");
        target.folder = std::move(next);
        target.folderPath = to[0] == '/' ? folder : target.folderPath + "/" + folder;
        target.name = NameOf(to);
    }
    // Forty hops without reaching something that is not a link count as a loop.
    throw CSaveError(CSaveError::kNotOpened, ELOOP, "open");
}

std::string RecoveryFolder(bool make)
{
    std::string base;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute values count; a relative XDG_STATE_HOME or HOME is ignored, and with neither
    // the result is /var/tmp.
    if (state && state[0] == '/')
        base = state;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    const std::string folder = base + "/QEL/Recovery";
    if (!base.empty() && (make ? MakeFolders(folder) : IsFolder(folder)))
        return folder;
    return "/var/tmp";
}
