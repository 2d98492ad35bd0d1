#pragma once
#include <string>
#include <vector>

#include <sys/stat.h>

struct CTarget;

// The copies that saves keep where a file is written over in place. Each
// holds a whole document, perhaps the only one, so it goes only after a save
// of its file has succeeded, and only when the file then holds the same text.

// The key of the family of a file's copies, beside it and in the recovery
// folder: the file's identity, the same by any of its names.
std::string FileKey(const struct stat& st);

// After a save of `text` to the target succeeded: removes its copies that
// hold just that text, that no running save holds and that the user did not
// open or save as documents. `old`: the status of the file the save found
// (its copies in the recovery folder are named by it), or null.
void RemoveCopiesHolding(const CTarget& target, const struct stat* old, const std::string& text);

// The paths of the target's copies whose text is not the file's; all of
// them where the file is missing or cannot be read.
std::vector<std::string> KeptCopiesOf(const CTarget& target);
// The same for the file that a save to `path` writes.
std::vector<std::string> FindKeptCopies(const std::string& path);

// The path of the file that a copy kept beside it was made for; empty where
// that file is not beside it (a copy in the recovery folder, a file gone).
std::string DocumentOfCopy(const std::string& copyPath);

// A file the user opened or saved as a document: never removed as a copy
// while the program runs.
void KeepUserFile(const std::string& path);
