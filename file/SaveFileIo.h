#pragma once
#include "file/SaveFileError.h"

#include <string>

#include <sys/types.h>

// Which file a block of a save goes to; tests use it to fail or stop a save
// at a chosen point.
enum class ESaveWrite
{
    Temporary, // the new file that replaces the old one
    Copy,      // the whole new document, kept while the old file is written over
    InPlace,   // the old file itself, written over
    Restore,   // the old file, put back after writing over it failed
    Note,      // where the copy is, in the recovery folder
};

// pwrite, or a test's stand-in for it.
using SaveWriteFunction = ssize_t (*)(ESaveWrite target, int fd, const void* data, size_t size, off_t offset);
void SetSaveWriteFunction(SaveWriteFunction write);

// Writes `size` bytes of data at `offset`, in blocks of at most 1 MiB;
// throws CSaveError (kNotWritten) with the system's error.
void WriteAt(ESaveWrite target, int fd, const char* data, std::size_t size, off_t offset);
// Writes all of text at offset 0, as WriteAt.
void WriteWhole(ESaveWrite target, int fd, const std::string& text);
// Reads the whole file from offset 0; throws CSaveError (kNotWritten).
std::string ReadWhole(int fd);
// Data (and the file's size) on disk; throws CSaveError of the kind given.
void SyncFile(int fd, CSaveError::EKind kind);
// A folder's entries on disk. A folder opened only as a path, or a file
// system that cannot sync folders, keeps them as well as it can.
bool SyncFolder(int folderFd);
