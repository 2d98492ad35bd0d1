#include "file/SaveCopies.h"

#include "file/SaveCopyNotes.h"
#include "file/SaveFileError.h"
#include "file/SaveFileIo.h"
#include "file/SaveFileNames.h"
#include "file/SaveTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace
{
std::set<std::string>& UserFiles()
{
    static std::set<std::string> files;
    return files;
}

std::string Canonical(const std::string& path)
{
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<struct stat> RegularAt(int folderFd, const std::string& name)
{
    struct stat st;
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Whether an earlier version's copy, of the file's identity, shows the start
// of a name that the file has in the folder.
bool ShowsALinkOf(int folderFd, const std::vector<std::string>& entries, const std::string& copy,
                  const struct stat& st)
{
    for (const std::string& name : entries)
    {
        if (CSaveFileNames::IsCopyName(name) || !CSaveFileNames(FileKey(st), name).ShowsName(copy))
            continue;
        const std::optional<struct stat> link = RegularAt(folderFd, name);
        if (link && SameFile(*link, st))
            return true;
    }
    return false;
}

// A copy of the file: in a folder open here, its path for messages.
struct CFound
{
    int folder;
    std::string path;
    std::string name;
};

// The copies of a file, each found once: by the name saved to, beside it and
// in the recovery folder; by the notes of saves through the file's other
// names; as earlier versions named them.
class CCopiesOfFile
{
public:
    CCopiesOfFile(const CTarget& target, const struct stat* st) : m_target(target), m_st(st)
    {
        Beside();
        InRecovery();
    }

    // Calls `visit` for each copy that no running save holds, locked for the call.
    void Visit(const std::function<void(const CFound&, int fd)>& visit) const
    {
        std::vector<struct stat> seen;
        for (const CFound& found : m_found)
        {
            const CUniqueFd fd = CSaveFileNames::OpenIdle(found.folder, found.name);
            struct stat st;
            if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0)
                continue;
            bool again = false;
            for (const struct stat& other : seen)
                again = again || SameFile(other, st);
            if (again)
                continue;
            seen.push_back(st);
            visit(found, fd.Get());
        }
    }

private:
    void Add(int folder, const std::string& folderPath, const std::string& name)
    {
        m_found.push_back({folder, folderPath + "/" + name, name});
    }

    void Beside()
    {
        const int folder = m_target.folder.Get();
        const std::vector<std::string> entries = FolderEntries(folder);
        const CSaveFileNames byName(m_target.name, m_target.name);
        for (const std::string& entry : entries)
            if (byName.IsOurs(entry, ESaveFileKind::Copy))
                Add(folder, m_target.folderPath, entry);
        if (!m_st)
            return;
        const CSaveFileNames byIdentity(FileKey(*m_st), m_target.name);
        for (const std::string& entry : entries)
            if (byIdentity.IsOurs(entry, ESaveFileKind::Copy) && ShowsALinkOf(folder, entries, entry, *m_st))
                Add(folder, m_target.folderPath, entry);
    }

    void InRecovery()
    {
        const std::string path = RecoveryFolder(false);
        CUniqueFd fd = OpenFolder(AT_FDCWD, path);
        if (!fd.IsOpen())
            return;
        const int folder = fd.Get();
        m_folders.push_back(std::move(fd));
        const CSaveFileNames byPath(SavedPathOf(m_target), m_target.name);
        const std::vector<std::string> entries = FolderEntries(folder);
        for (const std::string& entry : entries)
            if (byPath.IsOurs(entry, ESaveFileKind::Copy))
                Add(folder, path, entry);
        if (!m_st)
            return;
        const CSaveFileNames byIdentity(FileKey(*m_st), m_target.name);
        for (const std::string& entry : entries)
        {
            if (byIdentity.IsOurs(entry, ESaveFileKind::Copy) && byIdentity.ShowsName(entry))
                Add(folder, path, entry);
            else if (byIdentity.IsOurs(entry, ESaveFileKind::Note))
                FromNote(folder, entry);
        }
    }

    // The note's copy, where the name it was made through still is a link of
    // this file, or this file was born when that one was (moved since). A
    // note whose copy is gone goes too.
    void FromNote(int folder, const std::string& entry)
    {
        const CUniqueFd fd = CSaveFileNames::OpenIdle(folder, entry);
        const std::optional<CCopyNote> note = fd.IsOpen() ? ReadCopyNote(fd.Get()) : std::nullopt;
        if (!note || note->device != m_st->st_dev || note->inode != m_st->st_ino)
            return;
        struct stat copy;
        if (::lstat(note->copyPath.c_str(), &copy) != 0 && errno == ENOENT)
        {
            RemoveIfStillNamed(folder, entry, fd.Get());
            return;
        }
        struct stat file;
        const bool linked =
            ::lstat(note->filePath.c_str(), &file) == 0 && S_ISREG(file.st_mode) && SameFile(file, *m_st);
        if (!linked && (note->birth.empty() || note->birth != BirthOf(m_target.folder.Get(), m_target.name)))
            return;
        CUniqueFd copyFolder = OpenFolder(AT_FDCWD, ParentOf(note->copyPath));
        if (!copyFolder.IsOpen() || !CSaveFileNames::IsCopyName(NameOf(note->copyPath)))
            return;
        m_found.push_back({copyFolder.Get(), note->copyPath, NameOf(note->copyPath)});
        m_folders.push_back(std::move(copyFolder));
    }

    const CTarget& m_target;
    const struct stat* m_st;
    std::vector<CUniqueFd> m_folders; // opened here
    std::vector<CFound> m_found;
};

std::optional<std::string> ReadText(int fd)
{
    try
    {
        return ReadWhole(fd);
    }
    catch (const CSaveError&)
    {
        return std::nullopt;
    }
}

bool Holds(int fd, const std::string& text)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || static_cast<std::size_t>(st.st_size) != text.size())
        return false;
    const std::optional<std::string> held = ReadText(fd);
    return held && *held == text;
}

// The file's text, read only when it is asked for; none where the file is
// missing or cannot be read.
class CFileText
{
public:
    CFileText(const CTarget& target) : m_target(target) {}
    const std::optional<std::string>& Get()
    {
        if (!m_bRead)
        {
            m_bRead = true;
            CUniqueFd fd(::openat(m_target.folder.Get(), m_target.name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            struct stat st;
            if (fd.IsOpen() && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode))
                m_text = ReadText(fd.Get());
        }
        return m_text;
    }

private:
    const CTarget& m_target;
    bool m_bRead = false;
    std::optional<std::string> m_text;
};

// The name a copy beside its file shows, where it shows the whole of it.
std::string ShownWholeName(const std::string& copy)
{
    const std::string shown = CSaveFileNames::ShownStart(copy);
    for (const std::string& name : {shown + ".qel", shown})
        if (!name.empty() && CSaveFileNames(name, name).IsOurs(copy, ESaveFileKind::Copy))
            return name;
    return {};
}

// The file a note in the recovery folder names for the copy.
std::string FileOfNoteFor(const std::string& copyPath)
{
    const CUniqueFd folder = OpenFolder(AT_FDCWD, RecoveryFolder(false));
    if (!folder.IsOpen())
        return {};
    for (const std::string& name : FolderEntries(folder.Get()))
    {
        if (!CSaveFileNames::IsNoteName(name))
            continue;
        const CUniqueFd fd(::openat(folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        const std::optional<CCopyNote> note = fd.IsOpen() ? ReadCopyNote(fd.Get()) : std::nullopt;
        if (note && note->copyPath == copyPath)
            return note->filePath;
    }
    return {};
}
} // namespace

std::string FileKey(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

std::string SavedPathOf(const CTarget& target)
{
    return AbsoluteFolder(target.folder.Get(), target.folderPath) + "/" + target.name;
}

void RemoveCopiesHolding(const CTarget& target, const struct stat* old, const std::string& text)
{
    CCopiesOfFile(target, old).Visit([&](const CFound& found, int fd) {
        if (!Holds(fd, text))
            return;
        const std::string folder = Canonical("/proc/self/fd/" + std::to_string(found.folder));
        // A file the user opened could not be told apart where it is empty.
        if (folder.empty() || UserFiles().count(folder + "/" + found.name) != 0)
            return;
        if (RemoveIfStillNamed(found.folder, found.name, fd))
            RemoveNotesOf(folder + "/" + found.name);
    });
}

std::vector<std::string> KeptCopiesOf(const CTarget& target)
{
    const std::optional<struct stat> st = RegularAt(target.folder.Get(), target.name);
    CFileText fileText(target);
    std::vector<std::string> copies;
    CCopiesOfFile(target, st ? &*st : nullptr).Visit([&](const CFound& found, int fd) {
        if (!fileText.Get() || !Holds(fd, *fileText.Get()))
            copies.push_back(found.path);
    });
    return copies;
}

std::vector<std::string> FindKeptCopies(const std::string& path)
{
    CTarget target;
    try
    {
        Resolve(path, target);
    }
    catch (const CSaveError&)
    {
        return {};
    }
    return KeptCopiesOf(target);
}

// A copy beside its file shows only the start of a long name: the file is
// found in the folder as the name whose family the copy is of. A note tells
// the name of a copy in the recovery folder, and of one whose file is gone.
std::string DocumentOfCopy(const std::string& copyPath)
{
    CTarget copy;
    try
    {
        Resolve(copyPath, copy);
    }
    catch (const CSaveError&)
    {
        return {};
    }
    if (!CSaveFileNames::IsCopyName(copy.name))
        return {};
    for (const std::string& name : FolderEntries(copy.folder.Get()))
    {
        if (CSaveFileNames::IsCopyName(name))
            continue;
        if (CSaveFileNames(name, name).IsOurs(copy.name, ESaveFileKind::Copy))
            return copy.folderPath + "/" + name;
        // As earlier versions named copies, by the identity of a file of that name.
        const std::optional<struct stat> st = RegularAt(copy.folder.Get(), name);
        const CSaveFileNames byIdentity(st ? FileKey(*st) : std::string(), name);
        if (st && byIdentity.IsOurs(copy.name, ESaveFileKind::Copy) && byIdentity.ShowsName(copy.name))
            return copy.folderPath + "/" + name;
    }
    const std::string noted = FileOfNoteFor(AbsoluteFolder(copy.folder.Get(), copy.folderPath) + "/" + copy.name);
    if (!noted.empty())
        return noted;
    const std::string shown = ShownWholeName(copy.name);
    return shown.empty() ? std::string() : copy.folderPath + "/" + shown;
}

void KeepUserFile(const std::string& path)
{
    const std::string canonical = Canonical(path);
    if (!canonical.empty())
        UserFiles().insert(canonical);
}
