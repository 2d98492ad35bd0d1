#pragma once
#include <string>
#include <system_error>
#include <vector>

// Why a save failed, in the system's words (code().message()), and what
// became of the file on disk.
class CSaveError : public std::system_error
{
public:
    enum EKind
    {
        kNotOpened,    // the file could not be opened or made; it is as it was
        kNotRegular,   // the name is no regular file (a device, a pipe): it was not opened
        kNotWritten,   // writing failed; the file is as it was
        kNotConfirmed, // the new file is in place, but not known to be on disk
        kDamaged,      // writing in place failed and the old text could not be put back
    };

    CSaveError(EKind kind, int code, const char* what, std::string copyPath = {})
        : std::system_error(code, std::generic_category(), what), m_kind(kind), m_strCopyPath(std::move(copyPath))
    {
    }
    EKind Kind() const { return m_kind; }
    // Where the whole new document is, for kDamaged.
    const std::string& CopyPath() const { return m_strCopyPath; }
    // Copies that earlier saves kept of the file, holding another text than
    // it now holds: they may hold the only whole document.
    const std::vector<std::string>& KeptCopies() const { return m_vKeptCopies; }
    void AddKeptCopy(const std::string& path) { m_vKeptCopies.push_back(path); }

private:
    EKind m_kind;
    std::string m_strCopyPath;
    std::vector<std::string> m_vKeptCopies;
};
