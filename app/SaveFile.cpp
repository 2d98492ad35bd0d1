#include "app/SaveFile.h"

#include "app/FileAttributes.h"
#include "app/SaveFileError.h"
#include "app/SaveFileIo.h"
#include "app/SaveFileNames.h"
#include "app/UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Where a save writes: a folder opened once, and a name in it, so that no
// path longer than the user's is ever built.
struct CTarget
{
    CUniqueFd folder;
    std::string folderPath; // for messages only
    std::string name;
};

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

// A folder the user may search but not list still holds files to write.
CUniqueFd OpenFolder(int atFd, const std::string& path)
{
    CUniqueFd fd(::openat(atFd, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() && errno == EACCES)
        fd.Reset(::openat(atFd, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return fd;
}

// As the kernel's protected_symlinks: in a sticky folder that everyone may
// write, a link is followed only if it is the follower's or the folder's.
bool MayFollow(int folderFd, const std::string& name)
{
    struct stat folder, link;
    if (::fstat(folderFd, &folder) != 0 || ::fstatat(folderFd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

// Follows symbolic links of the last part, also to a file that is missing.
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
        if (static_cast<std::size_t>(size) == link.size())
            throw CSaveError(CSaveError::kNotOpened, ENAMETOOLONG, "readlink");
        if (!MayFollow(target.folder.Get(), target.name))
            throw CSaveError(CSaveError::kNotOpened, EACCES, "open");
        const std::string to(link.data(), static_cast<std::size_t>(size));
        const std::string folder = ParentOf(to);
        CUniqueFd next = OpenFolder(target.folder.Get(), folder);
        if (!next.IsOpen())
            throw CSaveError(CSaveError::kNotOpened, errno, "open");
        target.folder = std::move(next);
        target.folderPath = to[0] == '/' ? folder : target.folderPath + "/" + folder;
        target.name = NameOf(to);
    }
    throw CSaveError(CSaveError::kNotOpened, ELOOP, "open");
}

// Removes a file of the save on every way out, unless it is kept.
class CRemoveUnlessKept
{
public:
    CRemoveUnlessKept(int folderFd, const std::string& name) : m_folderFd(folderFd), m_strName(name) {}
    ~CRemoveUnlessKept()
    {
        if (!m_strName.empty())
            ::unlinkat(m_folderFd, m_strName.c_str(), 0);
    }
    CRemoveUnlessKept(const CRemoveUnlessKept&) = delete;
    CRemoveUnlessKept& operator=(const CRemoveUnlessKept&) = delete;
    void Set(const std::string& name) { m_strName = name; }
    void Keep() { m_strName.clear(); }

private:
    int m_folderFd;
    std::string m_strName;
};

// Durable in order: the data before it has the target's name, the folder
// after the rename. A folder that fails to sync is reported although the new
// file is in place: the save is not known to be on disk.
void PutInPlace(const CTarget& target, const CSaveFileNames& names, CNewFile& file, const std::string& text)
{
    CRemoveUnlessKept temporary(target.folder.Get(), file.name);
    WriteWhole(ESaveWrite::Temporary, file.fd.Get(), text);
    SyncFile(file.fd.Get(), CSaveError::kNotWritten);
    if (file.name.empty())
    {
        NameNewFile(target.folder.Get(), names, file);
        temporary.Set(file.name);
    }
    if (::renameat(target.folder.Get(), file.name.c_str(), target.folder.Get(), target.name.c_str()) != 0)
        throw CSaveError(CSaveError::kNotWritten, errno, "rename");
    temporary.Keep();
    if (!SyncFolder(target.folder.Get()))
        throw CSaveError(CSaveError::kNotConfirmed, errno, "fsync");
}

bool FolderNotWritable(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// False, with nothing left behind, where the new file cannot be made beside
// the old one or cannot be made just like it.
bool Replace(const CTarget& target, int oldFd, const struct stat& st, const std::string& text)
{
    const CSaveFileNames names(target.name, target.name);
    names.RemoveStale(target.folder.Get(), &st);
    CNewFile file;
    const int error = MakeNewFile(target.folder.Get(), names, 0600, false, file);
    if (FolderNotWritable(error))
        return false;
    if (error != 0)
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    if (!CopyFileAttributes(oldFd, st, file.fd.Get()))
    {
        if (!file.name.empty())
            ::unlinkat(target.folder.Get(), file.name.c_str(), 0);
        return false;
    }
    PutInPlace(target, names, file, text);
    return true;
}

bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// The user's own folder for copies of documents whose folder they may not
// write; /var/tmp, kept across restarts, for a user without one.
std::string RecoveryFolder()
{
    std::string base;
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state && state[0] == '/')
        base = state;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    if (!base.empty() && MakeFolders(base + "/QEL/Recovery"))
        return base + "/QEL/Recovery";
    return "/var/tmp";
}

// The whole new document, on disk, named, before the old file is touched.
struct CCopy
{
    CUniqueFd folder;
    std::string path; // for messages
    CNewFile file;
};

void MakeCopy(const CTarget& target, const struct stat& st, CCopy& copy)
{
    const CSaveFileNames beside(target.name, target.name);
    beside.RemoveStale(target.folder.Get(), &st);
    int error = MakeNewFile(target.folder.Get(), beside, 0600, true, copy.file);
    if (error == 0)
    {
        copy.folder.Reset(::dup(target.folder.Get()));
        copy.path = target.folderPath + "/" + copy.file.name;
        return;
    }
    if (!FolderNotWritable(error))
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    const std::string folder = RecoveryFolder();
    copy.folder = OpenFolder(AT_FDCWD, folder);
    if (!copy.folder.IsOpen())
        throw CSaveError(CSaveError::kNotWritten, errno, "open");
    const CSaveFileNames elsewhere(std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino), target.name);
    elsewhere.RemoveStale(copy.folder.Get(), nullptr);
    error = MakeNewFile(copy.folder.Get(), elsewhere, 0600, true, copy.file);
    if (error != 0)
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    copy.path = folder + "/" + copy.file.name;
}

void WriteFile(ESaveWrite what, int fd, const std::string& text)
{
    WriteWhole(what, fd, text);
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        throw CSaveError(CSaveError::kNotWritten, errno, "ftruncate");
    SyncFile(fd, CSaveError::kNotWritten);
}

// A full disk shows before the old text is touched, where the file system
// can reserve the room.
void Reserve(int fd, std::size_t size)
{
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        throw CSaveError(CSaveError::kNotWritten, errno, "fallocate");
}

// Every name of the file sees the new text, and the file stays the same file.
// Saves of one file in place take turns.
void WriteInPlace(const CTarget& target, int fd, const struct stat& st, const std::string& text)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
    CCopy copy;
    MakeCopy(target, st, copy);
    CRemoveUnlessKept copyFile(copy.folder.Get(), copy.file.name);
    WriteFile(ESaveWrite::Copy, copy.file.fd.Get(), text);
    if (!SyncFolder(copy.folder.Get()))
        throw CSaveError(CSaveError::kNotWritten, errno, "fsync");
    const std::string old = ReadWhole(fd);
    Reserve(fd, text.size());
    try
    {
        WriteFile(ESaveWrite::InPlace, fd, text);
    }
    catch (const CSaveError& error)
    {
        try
        {
            WriteFile(ESaveWrite::Restore, fd, old);
        }
        catch (const CSaveError&)
        {
            copyFile.Keep();
            throw CSaveError(CSaveError::kDamaged, error.code().value(), "write", copy.path);
        }
        throw;
    }
}
} // namespace

void CSaveFile::Save(const std::string& text)
{
    CTarget target;
    Resolve(m_strPath, target);
    if (target.name.empty() || target.name == "." || target.name == "..")
        throw CSaveError(CSaveError::kNotOpened, EISDIR, "open");
    // Only a document file is opened: opening a device may already act on it.
    struct stat st;
    m_bExisted = ::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (m_bExisted && !S_ISREG(st.st_mode))
        throw CSaveError(S_ISDIR(st.st_mode) ? CSaveError::kNotOpened : CSaveError::kNotRegular,
                         S_ISDIR(st.st_mode) ? EISDIR : EINVAL, "open");
    CUniqueFd old(::openat(target.folder.Get(), target.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!old.IsOpen())
    {
        if (errno != ENOENT)
            throw CSaveError(CSaveError::kNotOpened, errno, "open");
        m_bExisted = false;
        // A new file: mode and ACL as the folder and the umask give them.
        const CSaveFileNames names(target.name, target.name);
        names.RemoveStale(target.folder.Get(), nullptr);
        CNewFile file;
        const int error = MakeNewFile(target.folder.Get(), names, 0666, false, file);
        if (error != 0)
            throw CSaveError(CSaveError::kNotOpened, error, "open");
        PutInPlace(target, names, file, text);
        return;
    }
    m_bExisted = true;
    if (::fstat(old.Get(), &st) != 0)
        throw CSaveError(CSaveError::kNotOpened, errno, "fstat");
    if (!S_ISREG(st.st_mode))
        throw CSaveError(S_ISDIR(st.st_mode) ? CSaveError::kNotOpened : CSaveError::kNotRegular,
                         S_ISDIR(st.st_mode) ? EISDIR : EINVAL, "open");
    // Root may write every file; run as root, the program still keeps a file
    // that its owner made read-only.
    if (::geteuid() == 0 && (st.st_mode & S_IWUSR) == 0)
        throw CSaveError(CSaveError::kNotOpened, EACCES, "open");
    if (st.st_nlink == 1 && Replace(target, old.Get(), st, text))
        return;
    WriteInPlace(target, old.Get(), st, text);
}
