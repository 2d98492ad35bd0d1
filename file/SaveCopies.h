#pragma once
#include <string>
#include <vector>

#include <sys/stat.h>

struct CTarget;

// The copies that saves keep where a file is written over in place. Each
// holds a whole document, perhaps the only one, so it goes only after a save
// of its file has succeeded, and only when the file then holds the same text.
//
// A copy belongs to the name it was made through: beside it, its family is
// that of the name; in the recovery folder, that of the name's whole path.
// The file's other names find it, in any folder, by the note the save left
// in the recovery folder, and only while they are links of the file that
// name holds. Earlier versions named a copy's family by the file's identity
// (FileKey): such a copy is the file's where it shows the start of one of the
// file's names.

// The file's identity: device and inode.
std::string FileKey(const struct stat& st);

// The path of the name a save writes, absolute, for the family of its copy in
// the recovery folder and for its note.
std::string SavedPathOf(const CTarget& target);

// After a save of `text` to the target succeeded: removes its copies that
// hold just that text, that no running save holds and that the user did not
// open or save as documents. `old`: the status of the file the save found, or
// null.
void RemoveCopiesHolding(const CTarget& target, const struct stat* old, const std::string& text);

// The paths of the target's copies whose text is not the file's; all of
// them where the file is missing or cannot be read.
std::vector<std::string> KeptCopiesOf(const CTarget& target);
// The same for the file that a save to `path` writes.
std::vector<std::string> FindKeptCopies(const std::string& path);

// The path of the name a copy was made through, whether a file has it now or
// not; empty where it cannot be told.
std::string DocumentOfCopy(const std::string& copyPath);

// A file the user opened or saved as a document: never removed as a copy
// while the program runs.
void KeepUserFile(const std::string& path);
