#pragma once
#include <string>

// The new file of a save: written beside the file it replaces and put in its
// place only when complete, so a failed save leaves the old file as it was.
// On Linux the new file has no name until then, so a save killed midway
// leaves nothing behind either.
class CSaveFile
{
public:
    // A save to `path` replaces the file a symbolic link there points to.
    explicit CSaveFile(const std::string& path);
    ~CSaveFile();
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;

    // False when the file to replace exists and the user may not write it.
    bool MayReplace() const;
    // Opens the new file beside the target; false when it cannot be made.
    bool Open();
    int Get() const { return m_fd; }
    // Gives the written file the old file's permissions (or a new file's) and
    // puts it in the target's place, on disk before the call returns. Throws
    // std::system_error; the old file then stays.
    void Replace();

private:
    std::string m_strTarget;
    std::string m_strFolder;
    std::string m_strTemp; // the new file's name, once it has one
    int m_fd = -1;
};
