#include "file/SaveFile.h"

#include "file/FileAttributes.h"
#include "file/SaveCopies.h"
#include "file/SaveCopyNotes.h"
#include "file/SaveFileError.h"
#include "file/SaveFileIo.h"
#include "file/SaveFileNames.h"
#include "file/SaveTarget.h"
#include "file/UniqueFd.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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
// file is in place: the save is not known to be on disk. Whole, the new file
// is named as a copy before it is renamed over the target: a save cut short
// in between leaves it where the next open of the file names it.
void PutInPlace(const CTarget& target, const CSaveFileNames& names, CNewFile& file, const std::string& text)
{
    CRemoveUnlessKept temporary(target.folder.Get(), file.name);
    WriteWhole(ESaveWrite::Temporary, file.fd.Get(), text);
    SyncFile(file.fd.Get(), CSaveError::kNotWritten);
    NameNewFile(target.folder.Get(), names, ESaveFileKind::Copy, file);
    temporary.Set(file.name);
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
    CNewFile file;
    const int error = MakeNewFile(target.folder.Get(), names, 0600, file);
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

// A copy of the new document: a temporary until it is whole, beside the
// file or in the user's recovery folder.
struct CCopy
{
    CUniqueFd folder;
    std::string folderPath; // for messages
    CSaveFileNames names;
    CNewFile file;
};

CCopy MakeCopy(const CTarget& target)
{
    CCopy copy{CUniqueFd(::dup(target.folder.Get())), target.folderPath, {target.name, target.name}, {}};
    int error = MakeNewFile(copy.folder.Get(), copy.names, 0600, copy.file);
    if (error == 0)
        return copy;
    if (!FolderNotWritable(error))
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    // Copies from many folders meet here: the family is the whole path's.
    copy.names = CSaveFileNames(SavedPathOf(target), target.name);
    copy.folderPath = RecoveryFolder(true);
    copy.folder = OpenFolder(AT_FDCWD, copy.folderPath);
    if (!copy.folder.IsOpen())
        throw CSaveError(CSaveError::kNotWritten, errno, "open");
    error = MakeNewFile(copy.folder.Get(), copy.names, 0600, copy.file);
    if (error != 0)
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    return copy;
}

void WriteFile(ESaveWrite what, int fd, const std::string& text)
{
    WriteWhole(what, fd, text);
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        throw CSaveError(CSaveError::kNotWritten, errno, "ftruncate");
    SyncFile(fd, CSaveError::kNotWritten);
}

// The part of a text that a reader checks first: its first line, the XML
// declaration.
std::size_t HeadSize(const std::string& text)
{
    constexpr std::size_t kMaxHead = 4096;
    const std::size_t line = text.find('\n');
    return std::min(line == std::string::npos ? text.size() : line + 1, kMaxHead);
}

// Written over in place, the file never reads as a document that is neither
// the old nor the new one: its head is spoilt first (a file that starts with
// NUL bytes is no document), then the rest is written, the head last, each
// step on disk before the next begins.
void WriteHeadLast(ESaveWrite what, int fd, const std::string& text)
{
    const std::size_t head = HeadSize(text);
    const std::string spoilt(head, '\0');
    WriteAt(what, fd, spoilt.data(), head, 0);
    SyncFile(fd, CSaveError::kNotWritten);
    WriteAt(what, fd, text.data() + head, text.size() - head, static_cast<off_t>(head));
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
        throw CSaveError(CSaveError::kNotWritten, errno, "ftruncate");
    SyncFile(fd, CSaveError::kNotWritten);
    WriteAt(what, fd, text.data(), head, 0);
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
// Saves of one file in place take turns. The copy has a copy's name only once
// it is whole and on disk, and keeps it where the file is not whole again;
// so does its note, on disk before the file is touched, which leads the
// file's names in other folders to it.
void WriteInPlace(const CTarget& target, int fd, const struct stat& st, const std::string& text)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
    CCopy copy = MakeCopy(target);
    CRemoveUnlessKept copyFile(copy.folder.Get(), copy.file.name);
    WriteFile(ESaveWrite::Copy, copy.file.fd.Get(), text);
    NameNewFile(copy.folder.Get(), copy.names, ESaveFileKind::Copy, copy.file);
    copyFile.Set(copy.file.name);
    if (!SyncFolder(copy.folder.Get()))
        throw CSaveError(CSaveError::kNotWritten, errno, "fsync");
    const CUniqueFd recovery = OpenFolder(AT_FDCWD, RecoveryFolder(true));
    if (!recovery.IsOpen())
        throw CSaveError(CSaveError::kNotWritten, errno, "open");
    CNewFile note;
    WriteCopyNote(recovery.Get(),
                  {st.st_dev, st.st_ino, SavedPathOf(target),
                   AbsoluteFolder(copy.folder.Get(), copy.folderPath) + "/" + copy.file.name, BirthOf(fd)},
                  CSaveFileNames(FileKey(st), target.name), note);
    CRemoveUnlessKept noteFile(recovery.Get(), note.name);
    const std::string old = ReadWhole(fd);
    Reserve(fd, text.size());
    try
    {
        WriteHeadLast(ESaveWrite::InPlace, fd, text);
    }
    catch (const CSaveError& error)
    {
        try
        {
            WriteHeadLast(ESaveWrite::Restore, fd, old);
        }
        catch (const CSaveError&)
        {
            copyFile.Keep();
            noteFile.Keep();
            throw CSaveError(CSaveError::kDamaged, error.code().value(), "write",
                             copy.folderPath + "/" + copy.file.name);
        }
        throw;
    }
}

// `existed`: whether there was a file, once looked at.
void SaveTo(const CTarget& target, const std::string& text, bool& existed)
{
    if (target.name.empty() || target.name == "." || target.name == "..")
        throw CSaveError(CSaveError::kNotOpened, EISDIR, "open");
    // Only a document file is opened: opening a device may already act on it.
    struct stat st;
    existed = ::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (existed && !S_ISREG(st.st_mode))
        throw CSaveError(S_ISDIR(st.st_mode) ? CSaveError::kNotOpened : CSaveError::kNotRegular,
                         S_ISDIR(st.st_mode) ? EISDIR : EINVAL, "open");
    CUniqueFd old(::openat(target.folder.Get(), target.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!old.IsOpen())
    {
        if (errno != ENOENT)
            throw CSaveError(CSaveError::kNotOpened, errno, "open");
        existed = false;
        // A new file: mode and ACL as the folder and the umask give them.
        const CSaveFileNames names(target.name, target.name);
        CNewFile file;
        const int error = MakeNewFile(target.folder.Get(), names, 0666, file);
        if (error != 0)
            throw CSaveError(CSaveError::kNotOpened, error, "open");
        PutInPlace(target, names, file, text);
        RemoveCopiesHolding(target, nullptr, text);
        return;
    }
    existed = true;
    if (::fstat(old.Get(), &st) != 0)
        throw CSaveError(CSaveError::kNotOpened, errno, "fstat");
    if (!S_ISREG(st.st_mode))
        throw CSaveError(S_ISDIR(st.st_mode) ? CSaveError::kNotOpened : CSaveError::kNotRegular,
                         S_ISDIR(st.st_mode) ? EISDIR : EINVAL, "open");
    // Root may write every file; run as root, the program still keeps a file
    // that its owner made read-only.
    if (::geteuid() == 0 && (st.st_mode & S_IWUSR) == 0)
        throw CSaveError(CSaveError::kNotOpened, EACCES, "open");
    if (!(st.st_nlink == 1 && Replace(target, old.Get(), st, text)))
        WriteInPlace(target, old.Get(), st, text);
    RemoveCopiesHolding(target, &st, text);
}
} // namespace

void CSaveFile::Save(const std::string& text)
{
    CTarget target;
    Resolve(m_strPath, target);
    try
    {
        SaveTo(target, text, m_bExisted);
    }
    catch (CSaveError& error)
    {
        // What else holds a document, now that this save did not end well.
        for (const std::string& copy : KeptCopiesOf(target))
            if (copy != error.CopyPath())
                error.AddKeptCopy(copy);
        throw;
    }
}
