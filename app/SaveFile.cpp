#include "app/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
[[noreturn]] void ThrowSystemError(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string ResolveTarget(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// A save replaces the file as a whole: the new file gets the old one's
// permissions, or the usual ones for a new file.
void SetNewFileMode(int fd, const std::string& target)
{
    struct stat st;
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        ThrowSystemError("fchmod");
}

// A name beside the target and a random suffix, as mkstemp makes them.
std::string NameBeside(const std::string& target, std::random_device& random)
{
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%06x", std::uniform_int_distribution<unsigned>(0, 0xFFFFFF)(random));
    return target + suffix;
}

// Gives the unnamed file a free name beside the target; a link never
// replaces a file, so the rename that follows does that.
std::string LinkBeside(int fd, const std::string& target)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string name = NameBeside(target, random);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        // Without /proc the descriptor itself is linked, which needs more privilege.
        if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return name;
        if (errno != EEXIST)
            ThrowSystemError("linkat");
    }
    ThrowSystemError("linkat");
}

// A rename is on disk only once its folder is. A file system that cannot
// sync a folder (EINVAL) keeps its renames as well as it can.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        ThrowSystemError("open folder");
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    if (!synced)
        ThrowSystemError("fsync folder");
}
} // namespace

CSaveFile::CSaveFile(const std::string& path) : m_strTarget(ResolveTarget(path)), m_strFolder(FolderOf(m_strTarget))
{
}

CSaveFile::~CSaveFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_strTemp.empty())
        ::unlink(m_strTemp.c_str());
}

// Replacing a file needs only the folder's permission, so without this check
// a save would replace a file that the user made read-only.
bool CSaveFile::MayReplace() const
{
    struct stat st;
    if (::stat(m_strTarget.c_str(), &st) != 0)
        return true; // a new file
    // Root may write every file, so access() says yes even of a read-only
    // one; run as root, the program still keeps a file that its owner made
    // read-only, so there the owner's write bit decides.
    if (::geteuid() == 0)
        return (st.st_mode & S_IWUSR) != 0;
    return ::faccessat(AT_FDCWD, m_strTarget.c_str(), W_OK, AT_EACCESS) == 0;
}

// An unnamed file (O_TMPFILE) vanishes with the process that made it. File
// systems without unnamed files, and kernels before 3.11, refuse O_TMPFILE;
// there a named temporary stands in, which a killed save leaves behind.
bool CSaveFile::Open()
{
    m_fd = ::open(m_strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    {
        std::string name = m_strTarget + ".XXXXXX";
        m_fd = ::mkstemp(name.data());
        if (m_fd >= 0)
            m_strTemp = name;
    }
    return m_fd >= 0;
}

// Durable in order: the data before it has a name, the folder after the
// rename. A folder that fails to sync is reported although the new file is in
// place: the save is not known to be on disk, and the document stays modified.
void CSaveFile::Replace()
{
    SetNewFileMode(m_fd, m_strTarget);
    if (::fsync(m_fd) != 0)
        ThrowSystemError("fsync");
    if (m_strTemp.empty())
        m_strTemp = LinkBeside(m_fd, m_strTarget);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        ThrowSystemError("close");
    if (::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
        ThrowSystemError("rename");
    m_strTemp.clear();
    SyncFolder(m_strFolder);
}
