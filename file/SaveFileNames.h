#pragma once
#include "file/UniqueFd.h"

#include <string>

#include <sys/stat.h>

// What a file that a save makes is for. A temporary holds the new file of a
// save until it is whole and in place; only the save that made it removes
// it, as a file of the same name may be the user's. A copy is named only once
// it holds the whole new document, before the document's file is written
// over in place; it may then be the only whole document there is.
enum class ESaveFileKind
{
    Temporary,
    Copy,
    Note, // in the recovery folder: where a copy is and which file it was made for
};

// The files a save makes beside the document (or in the user's recovery
// folder): short names, whatever the length of the document's, that tell
// which document they belong to and what they are for.
class CSaveFileNames
{
public:
    // key: what tells the document apart in the folder: the name saved
    // through, its whole path in the recovery folder, the file's identity
    // (FileKey) for notes; shownName: the document's name, whose start the
    // files' names show.
    CSaveFileNames(const std::string& key, const std::string& shownName);

    // A free name of this document's family (random part).
    std::string MakeName(ESaveFileKind kind) const;
    // Whether `entry` is of this family, whatever name of the file it shows.
    bool IsOurs(const std::string& entry, ESaveFileKind kind) const;
    // Whether `entry` of this family shows the start of shownName.
    bool ShowsName(const std::string& entry) const;
    // Whether `name` is that of a copy kept by a save of any document.
    static bool IsCopyName(const std::string& name);
    // Whether `name` is that of a note of any document.
    static bool IsNoteName(const std::string& name);
    // The start of the document's name that a name of a family shows.
    static std::string ShownStart(const std::string& name);
    // Opens `name` in the folder when no running save holds it, locked so
    // that none takes it meanwhile, and only if the name still is that file.
    static CUniqueFd OpenIdle(int folderFd, const std::string& name);

private:
    std::string m_strShown;  // the start of the document's name
    std::string m_strFamily; // ".qelsave-", the key's hash, "-"
};

// The new file of a save, locked while it lives so that no other save takes
// it, once named as a copy, for one that no save holds. Unnamed (O_TMPFILE)
// where the file system allows.
struct CNewFile
{
    CUniqueFd fd;
    std::string name; // empty while unnamed
};

// 0, or the errno of the failure. A temporary, unnamed where the file system
// has unnamed files.
int MakeNewFile(int folderFd, const CSaveFileNames& names, mode_t mode, CNewFile& file);
// Gives a new file a free name of the kind given, never taking another
// file's; throws CSaveError.
void NameNewFile(int folderFd, const CSaveFileNames& names, ESaveFileKind kind, CNewFile& file);
// Removes `name` only if it still names the file open as `fd`, which the
// caller holds locked.
bool RemoveIfStillNamed(int folderFd, const std::string& name, int fd);

// Whether saves may use unnamed files: tests turn them off to run the path of
// file systems without them.
void SetUnnamedFilesAllowed(bool allowed);
