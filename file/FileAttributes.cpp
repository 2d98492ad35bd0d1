#include "file/FileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// The names of a file's extended attributes; none where it has none or the
// file system keeps none. False on any other failure.
bool ListNames(int fd, std::vector<std::string>& names)
{
    names.clear();
    std::vector<char> buffer;
    for (;;)
    {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, buffer.data(), buffer.size());
        if (got >= 0)
        {
            buffer.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // grown in between: ask again
            return false;
    }
    for (std::size_t start = 0; start < buffer.size();)
    {
        const std::string name(buffer.data() + start);
        start += name.size() + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return true;
}

// 0 with the value, ENODATA when the attribute went away, else the errno.
int ReadValue(int fd, const std::string& name, std::vector<char>& value)
{
    for (;;)
    {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0)
        {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

// A new file may come with attributes of its own (a folder's default ACL, a
// security label): those the old file lacks go, the old file's all come.
bool CopyExtendedAttributes(int from, int to)
{
    std::vector<std::string> fromNames, toNames;
    if (!ListNames(from, fromNames) || !ListNames(to, toNames))
        return false;
    for (const std::string& name : toNames)
        if (std::find(fromNames.begin(), fromNames.end(), name) == fromNames.end() &&
            ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return false;
    std::vector<char> value;
    for (const std::string& name : fromNames)
    {
        const int error = ReadValue(from, name, value);
        if (error == ENODATA)
            continue;
        if (error != 0 || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}
} // namespace

// The mode comes last: a change of owner clears set-id bits, and an ACL sets
// the group bits; the mode is then checked, as the kernel drops a set-group-id
// bit without a word where the group is not the caller's.
bool CopyFileAttributes(int from, const struct stat& st, int to)
{
    struct stat own;
    if (::fstat(to, &own) != 0)
        return false;
    if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(to, st.st_uid, st.st_gid) != 0)
        return false;
    if (!CopyExtendedAttributes(from, to))
        return false;
    if (::fchmod(to, st.st_mode & 07777) != 0 || ::fstat(to, &own) != 0)
        return false;
    return (own.st_mode & 07777) == (st.st_mode & 07777) && own.st_uid == st.st_uid && own.st_gid == st.st_gid;
}
