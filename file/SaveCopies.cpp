#include "file/SaveCopies.h"

#include "file/SaveFileError.h"
#include "file/SaveFileIo.h"
#include "file/SaveFileNames.h"
#include "file/SaveTarget.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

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

// A folder where copies of the target may be, and their family there.
struct CPlace
{
    int folder; // the target's, or `own`
    std::string folderPath;
    CSaveFileNames names;
    std::vector<std::string> entries; // the folder's
    CUniqueFd own;
};

// Beside the file and in the recovery folder, by the file's identity where
// the file is known; beside it by the name too, as earlier versions named
// copies by the name saved to.
std::vector<CPlace> PlacesOf(const CTarget& target, const struct stat* st)
{
    // The file's folder is listed once for both its families.
    const std::vector<std::string> entries = FolderEntries(target.folder.Get());
    std::vector<CPlace> places;
    places.push_back({target.folder.Get(), target.folderPath, CSaveFileNames(target.name, target.name), entries, {}});
    if (st)
    {
        places.push_back({target.folder.Get(), target.folderPath, CSaveFileNames(FileKey(*st), target.name), entries, {}});
        const std::string folder = RecoveryFolder(false);
        CUniqueFd fd = OpenFolder(AT_FDCWD, folder);
        if (fd.IsOpen())
        {
            const int folderFd = fd.Get();
            places.push_back({folderFd, folder, CSaveFileNames(FileKey(*st), target.name), FolderEntries(folderFd),
                              std::move(fd)});
        }
    }
    return places;
}

std::string CanonicalFolder(const CPlace& place)
{
    const std::string folder = Canonical("/proc/self/fd/" + std::to_string(place.folder));
    return folder.empty() ? Canonical(place.folderPath) : folder;
}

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

std::optional<struct stat> StatusOf(const CTarget& target)
{
    struct stat st;
    if (::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
}
} // namespace

std::string FileKey(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

void RemoveCopiesHolding(const CTarget& target, const struct stat* old, const std::string& text)
{
    for (const CPlace& place : PlacesOf(target, old))
    {
        // Resolved only for a copy to remove: most saves find none.
        std::optional<std::string> folder;
        place.names.VisitIdleCopies(place.folder, place.entries, [&](const std::string& name, int fd) {
            if (!Holds(fd, text))
                return;
            if (!folder)
                folder = CanonicalFolder(place);
            // A file the user opened could not be told apart where it is empty.
            if (!folder->empty() && UserFiles().count(*folder + "/" + name) == 0)
                RemoveIfStillNamed(place.folder, name, fd);
        });
    }
}

std::vector<std::string> KeptCopiesOf(const CTarget& target)
{
    const std::optional<struct stat> st = StatusOf(target);
    CFileText fileText(target);
    std::vector<std::string> copies;
    for (const CPlace& place : PlacesOf(target, st ? &*st : nullptr))
        place.names.VisitIdleCopies(place.folder, place.entries, [&](const std::string& name, int fd) {
            if (!fileText.Get() || !Holds(fd, *fileText.Get()))
                copies.push_back(place.folderPath + "/" + name);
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

// The copy's name shows only the start of a long name: the file is found in
// the folder as the one whose family the copy is of.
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
    // Of the file's names, the one the copy shows the start of.
    std::string found;
    for (const std::string& name : FolderEntries(copy.folder.Get()))
    {
        struct stat st;
        if (CSaveFileNames::IsCopyName(name) ||
            ::fstatat(copy.folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        for (const CSaveFileNames& names : {CSaveFileNames(FileKey(st), name), CSaveFileNames(name, name)})
            if (names.IsOurs(copy.name, ESaveFileKind::Copy))
            {
                if (names.ShowsName(copy.name))
                    return copy.folderPath + "/" + name;
                if (found.empty())
                    found = copy.folderPath + "/" + name;
            }
    }
    return found;
}

void KeepUserFile(const std::string& path)
{
    const std::string canonical = Canonical(path);
    if (!canonical.empty())
        UserFiles().insert(canonical);
}
