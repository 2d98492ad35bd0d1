#pragma once
#include "file/SaveFileNames.h"

#include <optional>
#include <string>

#include <sys/stat.h>

// Before a file is written over in place, a note in the user's recovery
// folder says where the copy of the new document is and which name of which
// file it was made through: a name of the file in another folder finds the
// copy by it, and a copy in the recovery folder names its file.
struct CCopyNote
{
    dev_t device = 0;
    ino_t inode = 0;
    std::string filePath; // the name saved through, absolute
    std::string copyPath; // absolute
    // The file's birth time, where the system tells it: a file moved to
    // another name is born when it was, a new file given its inode number
    // is not.
    std::string birth;
};

// Writes the note, whole and on disk, in the folder; throws CSaveError, with
// nothing left. `file` then names it, locked.
void WriteCopyNote(int folderFd, const CCopyNote& note, const CSaveFileNames& names, CNewFile& file);

// The note in an open file; none where it is not a whole note.
std::optional<CCopyNote> ReadCopyNote(int fd);

// The birth time of the file open as `fd`, or of `name` in a folder;
// empty where the file system does not keep it.
std::string BirthOf(int fd);
std::string BirthOf(int folderFd, const std::string& name);

// Removes the notes in the recovery folder that point to `copyPath`.
void RemoveNotesOf(const std::string& copyPath);

// The path of a folder open as `folderFd`, absolute and without links where
// the system tells it; `given` otherwise, made absolute.
std::string AbsoluteFolder(int folderFd, const std::string& given);
