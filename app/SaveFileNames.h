#pragma once
#include "app/UniqueFd.h"

#include <string>

#include <sys/stat.h>

// The files a save makes beside the document (or in the user's recovery
// folder): short names, whatever the length of the document's, that tell
// which document they belong to, so that a later save of that document finds
// and removes what a killed save left.
class CSaveFileNames
{
public:
    // key: what tells the document apart in the folder (its name there);
    // shownName: the start of the document's name, shown in the files' names.
    CSaveFileNames(const std::string& key, const std::string& shownName);

    // A free name of this document's family (random part).
    std::string MakeName() const;
    bool IsOurs(const std::string& entry) const;
    // Removes this document's files that no running save holds, never the
    // document itself (`target`, when it exists).
    void RemoveStale(int folderFd, const struct stat* target) const;

private:
    std::string m_strPrefix;
};

// The new file of a save, locked while it lives so that no other save takes
// it for a leftover. Unnamed (O_TMPFILE) where the file system allows.
struct CNewFile
{
    CUniqueFd fd;
    std::string name; // empty while unnamed
};

// 0, or the errno of the failure. Named only when `named` or when the file
// system has no unnamed files.
int MakeNewFile(int folderFd, const CSaveFileNames& names, mode_t mode, bool named, CNewFile& file);
// Gives an unnamed file a name of the family; throws CSaveError.
void NameNewFile(int folderFd, const CSaveFileNames& names, CNewFile& file);

// Whether saves may use unnamed files: tests turn them off to run the path of
// file systems without them.
void SetUnnamedFilesAllowed(bool allowed);
