#pragma once
#include "file/UniqueFd.h"

#include <string>
#include <vector>

// Where a save writes: a folder opened once, and a name in it, so that no
// path longer than the user's is ever built.
struct CTarget
{
    CUniqueFd folder;
    std::string folderPath; // for messages only
    std::string name;
};

// A folder the user may search but not list still holds files to write.
CUniqueFd OpenFolder(int atFd, const std::string& path);

// The names in a folder but "." and ".."; none where it cannot be listed.
std::vector<std::string> FolderEntries(int folderFd);

// The file a save to `path` writes: symbolic links of the last part are
// followed, also to a file that is missing. Throws CSaveError (kNotOpened).
void Resolve(const std::string& path, CTarget& target);

// The user's own folder for copies of documents whose folder they may not
// write; /var/tmp, kept across restarts, for a user without one. Made when
// `make`, else named only where it is there.
std::string RecoveryFolder(bool make);
