/*
 * Records where an in-place save put its copy of the new document, and reads that record back, as
 * a note file in the recovery folder. WriteCopyNote writes the note's NUL-ended fields, syncs
 * them, names the file as a note and syncs the folder, removing it on any failure. ReadCopyNote
 * accepts only a whole, well-formed note. RemoveNotesOf scans the recovery folder for notes
 * pointing at a copy. BirthOf and AbsoluteFolder supply the birth time and the copy's absolute
 * folder that a note stores.
 */
#include "file/SaveCopyNotes.h"

#include "file/SaveFileError.h"
#include "file/SaveFileIo.h"
#include "file/SaveTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Fields end in NUL bytes: a path may hold any other byte.
const char kMagic[] = "QEL copy note 1";

std::string Canonical(const std::string& path)
{
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}
} // namespace

void WriteCopyNote(int folderFd, const CCopyNote& note, const CSaveFileNames& names, CNewFile& file)
{
    // Magic, device, inode, filePath, copyPath, birth, each ending in NUL: an empty birth still
    // makes a field, so every note written has six.
    std::string text = std::string(kMagic) + '\0';
    for (const std::string& field :
         {std::to_string(note.device), std::to_string(note.inode), note.filePath, note.copyPath, note.birth})
        text += field + '\0';
    const int error = MakeNewFile(folderFd, names, 0600, file);
    if (error != 0)
        throw CSaveError(CSaveError::kNotWritten, error, "open");
    try
    {
        WriteWhole(ESaveWrite::Note, file.fd.Get(), text);
        SyncFile(file.fd.Get(), CSaveError::kNotWritten);
        NameNewFile(folderFd, names, ESaveFileKind::Note, file);
        if (!SyncFolder(folderFd))
            throw CSaveError(CSaveError::kNotWritten, errno, "fsync");
    }
    catch (const CSaveError&)
    {
        // Only a file that already has a name is unlinked; the rethrow keeps the original error
        // for the caller.
        if (!file.name.empty())
            ::unlinkat(folderFd, file.name.c_str(), 0);
        throw;
    }
}

std::optional<CCopyNote> ReadCopyNote(int fd)
{
    std::string text;
    try
    {
        text = ReadWhole(fd);
    }
    catch (const CSaveError&)
    {
        return std::nullopt;
    }
    std::vector<std::string> fields;
    // A field without its closing NUL rejects the whole note, so a note cut short reads as none:
    // "a\0b" yields "a", then find from 2 gives npos.
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = text.find('\0', start);
        if (end == std::string::npos)
            return std::nullopt;
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Magic plus five fields; both paths must be absolute, while birth may be empty.
    if (fields.size() != 6 || fields[0] != kMagic || fields[3].empty() || fields[3][0] != '/' ||
        fields[4].empty() || fields[4][0] != '/')
        return std::nullopt;
    CCopyNote note;
    try
    {
        // stoull throws on text that is no number or that overflows; either way the note counts as
        // unreadable.
        note.device = static_cast<dev_t>(std::stoull(fields[1]));
        note.inode = static_cast<ino_t>(std::stoull(fields[2]));
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    note.filePath = fields[3];
    note.copyPath = fields[4];
    note.birth = fields[5];
    return note;
}

std::string BirthOf(int folderFd, const std::string& name)
{
    struct statx stx{};
    if (::statx(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) != 0 ||
        !(stx.stx_mask & STATX_BTIME))
        return {};
    // Seconds, a dot, then nanoseconds without zero padding: tv_sec 12 and tv_nsec 5 give "12.5".
    return std::to_string(stx.stx_btime.tv_sec) + "." + std::to_string(stx.stx_btime.tv_nsec);
}

std::string BirthOf(int fd)
{
    struct statx stx{};
    // An empty path with AT_EMPTY_PATH makes statx describe the open file itself.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME))
        return {};
    return std::to_string(stx.stx_btime.tv_sec) + "." + std::to_string(stx.stx_btime.tv_nsec);
}

void RemoveNotesOf(const std::string& copyPath)
{
    const CUniqueFd folder = OpenFolder(AT_FDCWD, RecoveryFolder(false));
    // No recovery folder that opens means no notes to remove.
    if (!folder.IsOpen())
        return;
    for (const std::string& name : FolderEntries(folder.Get()))
    {
        if (!CSaveFileNames::IsNoteName(name))
            continue;
        const CUniqueFd fd = CSaveFileNames::OpenIdle(folder.Get(), name);
        if (!fd.IsOpen())
            continue;
        const std::optional<CCopyNote> note = ReadCopyNote(fd.Get());
        // Any note that does not read, or that names another copy, stays.
        if (note && note->copyPath == copyPath)
            RemoveIfStillNamed(folder.Get(), name, fd.Get());
    }
}

std::string AbsoluteFolder(int folderFd, const std::string& given)
{
    // Resolving the /proc/self/fd link gives the folder's current path, links resolved, even after
    // a move; it is empty where that link cannot be resolved.
    const std::string folder = Canonical("/proc/self/fd/" + std::to_string(folderFd));
    if (!folder.empty())
        return folder;
    if (!given.empty() && given[0] == '/')
        return given;
    std::vector<char> cwd(PATH_MAX + 1);
    // Where getcwd fails, a relative `given` comes back unchanged.
    return ::getcwd(cwd.data(), cwd.size()) ? std::string(cwd.data()) + "/" + given : given;
}
