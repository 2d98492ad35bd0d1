// Saving over the files a user meets: of other owners and groups, with
// extended attributes and ACLs, hard links, in folders the user may not
// write, with long names, through links; each case saved through the
// document's own save, as root or as an ordinary user (nobody).
#include "tests/app/SaveFileTestSupport.h"

#include <cstring>
#include <map>

#include <linux/posix_acl_xattr.h>

using namespace SaveTest;

namespace
{
// What a case must find after the save, beside the saved text.
struct Expected
{
    uid_t uid;
    gid_t gid;
    // Compared with st_mode masked by 07777, so it holds the permission, setuid, setgid and sticky
    // bits and never the file type.
    mode_t mode;
};

// One row of the parameterised test: prepare runs in the parent as root, the save runs in a forked
// child as user under umask, then check runs if it is set.
struct SaveCase
{
    // Also the gtest parameter name given by the generator in INSTANTIATE_TEST_SUITE_P, so each
    // row's name must be unique and made only of letters and digits.
    const char* name;
    // Left as {} the child stays root; {true, groups} drops it to nobody with those supplementary
    // groups.
    User user;
    // Set in the child just before the save, so it bears only on files the save creates.
    mode_t umask;
    // Sets up the folder; returns the path to save to, or empty with `skip`
    // saying why the case cannot run here.
    fs::path (*prepare)(const fs::path& dir, std::string& skip);
    // Further checks after the save; `path` is the path saved to.
    void (*check)(const fs::path& dir, const fs::path& path);
    // The save is refused, and the file a link names stays as it was.
    bool refused = false;
};

// Looks up the group named users on every call and falls back to gid 100 when there is none; cases
// that expect group users call it both in prepare and in check.
gid_t UsersGroup()
{
    const group* users = ::getgrnam("users");
    return users ? users->gr_gid : 100;
}

// StatOf uses lstat, so on a link this checks the link itself; std::oct only shapes the failure
// message.
void ExpectOwnerAndMode(const fs::path& path, const Expected& e)
{
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, e.uid) << path;
    EXPECT_EQ(st.st_gid, e.gid) << path;
    EXPECT_EQ(st.st_mode & 07777, e.mode) << std::oct << (st.st_mode & 07777) << " " << path;
}

// Lists the names on the path itself with llistxattr and reads each value with lgetxattr, so a
// final link is never followed; a failed listing gives size -1 and an empty map, and a value that
// cannot be read is kept as an empty string, so the caller's comparison fails.
std::map<std::string, std::string> Xattrs(const fs::path& path)
{
    std::map<std::string, std::string> values;
    char names[4096];
    const ssize_t size = ::llistxattr(path.c_str(), names, sizeof names);
    // Names are NUL-terminated back to back, so strlen plus one reaches the next:
    // "user.a\0user.b\0" has size 14 and names at 0 and 7.
    for (ssize_t at = 0; at < size; at += std::strlen(names + at) + 1)
    {
        char value[4096];
        const ssize_t length = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
        values[names + at] = std::string(value, length > 0 ? length : 0);
    }
    return values;
}

// A POSIX ACL as the kernel keeps it in system.posix_acl_*.
std::string Acl(std::initializer_list<posix_acl_xattr_entry> entries)
{
    // A zero-filled header with only the version set, then every entry appended byte for byte in
    // the order given.
    posix_acl_xattr_header header{};
    header.a_version = POSIX_ACL_XATTR_VERSION;
    std::string value(reinterpret_cast<const char*>(&header), sizeof header);
    for (const auto& entry : entries)
        value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    return value;
}

// All bits set; the entries built below carry it wherever no particular user or group is named,
// and only the user:nobody entry carries a real id.
constexpr std::uint32_t kNoId = static_cast<std::uint32_t>(-1);

// user::rw- user:nobody:rw- group::r-- mask::rw- other::---
std::string AclWithNobody()
{
    // Built afresh on each call; the checks compare what the file holds after the save with a
    // second call, so the ACL must come back byte for byte.
    return Acl({{1, 6, kNoId}, {2, 6, kNobody}, {4, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}});
}

// Sets the attribute on the path itself, without following a link; on failure it writes the reason
// into skip, so prepare can return an empty path and the test is skipped rather than failed.
bool SetXattr(const fs::path& path, const char* name, const std::string& value, std::string& skip)
{
    if (::lsetxattr(path.c_str(), name, value.data(), value.size(), 0) == 0)
        return true;
    skip = std::string("this file system keeps no ") + name + ": " + std::strerror(errno);
    return false;
}

// Writes kPrevious, then sets owner, group and mode; run as root in prepare, since Own asserts
// that lchown succeeds.
fs::path Existing(const fs::path& dir, const char* name, uid_t uid, gid_t gid, mode_t mode)
{
    const fs::path path = dir / name;
    WriteText(path, kPrevious);
    Own(path, uid, gid, mode);
    return path;
}

// Each row becomes one test case; rows with a null check rely on the test's own checks of the
// saved text and of the file list.
const SaveCase kSaveCases[] = {
    {"RootKeepsOthersOwnerGroupAndMode", {}, 022,
     [](const fs::path& dir, std::string&) { return Existing(dir, "doc.qel", kNobody, kNoGroup, 0600); },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {kNobody, kNoGroup, 0600}); }},
    {"RootKeepsOthersSetuidFileTheirs", {}, 022,
     [](const fs::path& dir, std::string&) { return Existing(dir, "doc.qel", kNobody, kNoGroup, 04755); },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {kNobody, kNoGroup, 04755}); }},
    // A member of a shared group saves a file of another owner.
    {"GroupMemberKeepsOwnerAndGroup", {true, {UsersGroup()}}, 022,
     [](const fs::path& dir, std::string&) {
         // The folder is root's with group users and group write, so nobody, given users as a
         // supplementary group, may create entries in it.
         Own(dir, 0, UsersGroup(), 0775);
         return Existing(dir, "doc.qel", 0, UsersGroup(), 0664);
     },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {0, UsersGroup(), 0664}); }},
    {"UserKeepsTheGroupOfTheirFile", {true, {UsersGroup()}}, 022,
     [](const fs::path& dir, std::string&) {
         // The folder is nobody's own, but the file's group is users rather than kNoGroup, the
         // primary group the child switches to; the check demands that the group stays users.
         Own(dir, kNobody, kNoGroup, 0755);
         return Existing(dir, "doc.qel", kNobody, UsersGroup(), 0640);
     },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {kNobody, UsersGroup(), 0640}); }},
    {"RootKeepsExtendedAttributesAndAcl", {}, 022,
     [](const fs::path& dir, std::string& skip) {
         const fs::path path = Existing(dir, "doc.qel", 0, 0, 0660);
         // One attribute per namespace, then the access ACL; the first one the file system refuses
         // skips the case with its reason.
         if (!SetXattr(path, "user.note", "kept", skip) || !SetXattr(path, "security.qel-test", "label", skip) ||
             !SetXattr(path, "system.posix_acl_access", AclWithNobody(), skip))
             return fs::path();
         return path;
     },
     [](const fs::path&, const fs::path& path) {
         // Each lookup falls back to an empty string, so a missing attribute fails the expectation
         // instead of throwing from at().
         const auto values = Xattrs(path);
         EXPECT_EQ(values.count("user.note") ? values.at("user.note") : "", "kept");
         EXPECT_EQ(values.count("security.qel-test") ? values.at("security.qel-test") : "", "label");
         EXPECT_EQ(values.count("system.posix_acl_access") ? values.at("system.posix_acl_access") : "",
                   AclWithNobody());
         ExpectOwnerAndMode(path, {0, 0, 0660});
     }},
    {"UserKeepsTheAclOfTheirFile", {true, {}}, 022,
     [](const fs::path& dir, std::string& skip) {
         // Folder and file both belong to nobody, the user who saves; only user.note and the
         // access ACL are set and checked here.
         Own(dir, kNobody, kNoGroup, 0755);
         const fs::path path = Existing(dir, "doc.qel", kNobody, kNoGroup, 0660);
         if (!SetXattr(path, "user.note", "kept", skip) ||
             !SetXattr(path, "system.posix_acl_access", AclWithNobody(), skip))
             return fs::path();
         return path;
     },
     [](const fs::path&, const fs::path& path) {
         const auto values = Xattrs(path);
         EXPECT_EQ(values.count("user.note") ? values.at("user.note") : "", "kept");
         EXPECT_EQ(values.count("system.posix_acl_access") ? values.at("system.posix_acl_access") : "",
                   AclWithNobody());
     }},
    {"EveryHardLinkSeesTheSave", {}, 022,
     [](const fs::path& dir, std::string&) {
         const fs::path path = Existing(dir, "a.qel", 0, 0, 0644);
         // b.qel is a second name of the same inode; a save that replaced a.qel by a new file
         // would leave b.qel with kPrevious, a different inode number and a link count of 1.
         fs::create_hard_link(path, dir / "b.qel");
         return path;
     },
     [](const fs::path& dir, const fs::path& path) {
         EXPECT_EQ(ReadText(dir / "b.qel"), ReadText(path));
         EXPECT_EQ(StatOf(path).st_ino, StatOf(dir / "b.qel").st_ino);
         EXPECT_EQ(StatOf(path).st_nlink, 2u);
     }},
    {"UserSavesTheirFileInAFolderTheyMayNotWrite", {true, {}}, 022,
     [](const fs::path& dir, std::string&) {
         // Root's folder with 0755 lets nobody create or rename nothing in it, while the file
         // itself is nobody's.
         Own(dir, 0, 0, 0755);
         return Existing(dir, "doc.qel", kNobody, kNoGroup, 0644);
     },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {kNobody, kNoGroup, 0644}); }},
    {"NewFileWithALastPartOf250Bytes", {}, 022,
     [](const fs::path& dir, std::string&) {
         std::string name;
         // 123 characters of two bytes each plus ".qel" give a last part of 123 × 2 + 4 = 250
         // bytes; the file does not exist, so the save makes it.
         for (int i = 0; i < 123; ++i)
             name += "\xC3\xBC"; // ü
         return dir / (name + ".qel");
     },
     nullptr},
    {"FileWithALastPartOf255Bytes", {}, 022,
     [](const fs::path& dir, std::string&) {
         // 251 + 4 = 255 bytes, for a file that already holds kPrevious.
         return Existing(dir, (std::string(251, 'n') + ".qel").c_str(), 0, 0, 0644);
     },
     nullptr},
    {"PathOneByteShortOfPathMax", {}, 022,
     [](const fs::path& dir, std::string&) {
         std::string path = dir.string();
         // Adds 250-byte folders while one more folder, its slash and a 200-byte file part still
         // fit below PATH_MAX - 1.
         while (path.size() + 1 + 250 + 1 + 200 < PATH_MAX - 1)
             path += "/" + std::string(250, 'd');
         fs::create_directories(path);
         // The run of 'f' is PATH_MAX - 1 less the folder path, its slash and ".qel", so the whole
         // path is PATH_MAX - 1 bytes.
         path += "/" + std::string(PATH_MAX - 1 - path.size() - 1 - 4, 'f') + ".qel";
         EXPECT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 1));
         return fs::path(path);
     },
     nullptr},
    {"DanglingLinkGetsItsTargetMade", {}, 022,
     [](const fs::path& dir, std::string&) {
         fs::create_directory(dir / "real");
         fs::create_directory(dir / "links");
         // A relative link from links into real; real exists but missing.qel does not, so the save
         // must make the file the link names and leave the link in place.
         fs::create_symlink("../real/missing.qel", dir / "links" / "link.qel");
         return dir / "links" / "link.qel";
     },
     [](const fs::path& dir, const fs::path& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_EQ(fs::read_symlink(path), "../real/missing.qel");
         // symlink_status is used so that a link at the target would not pass as a regular file.
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "real" / "missing.qel")));
     }},
    {"LinkToALinkToAFile", {}, 022,
     [](const fs::path& dir, std::string&) {
         Existing(dir, "real.qel", 0, 0, 0640);
         // inner.qel names real.qel by a relative path and outer.qel names inner.qel by an
         // absolute one, so the save goes through two links of both kinds.
         fs::create_symlink("real.qel", dir / "inner.qel");
         fs::create_symlink(dir / "inner.qel", dir / "outer.qel");
         return dir / "outer.qel";
     },
     [](const fs::path& dir, const fs::path& path) {
         EXPECT_TRUE(fs::is_symlink(path));
         EXPECT_TRUE(fs::is_symlink(dir / "inner.qel"));
         ExpectOwnerAndMode(dir / "real.qel", {0, 0, 0640});
     }},
    // A new file gets the mode the umask gives it, or the folder's default
    // ACL where it has one (which the umask does not narrow).
    {"NewFileFollowsTheUmask", {}, 027, [](const fs::path& dir, std::string&) { return dir / "new.qel"; },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {0, 0, 0640}); }},
    {"NewFileFollowsTheFoldersDefaultAcl", {}, 077,
     [](const fs::path& dir, std::string& skip) {
         fs::create_directory(dir / "shared");
         // A file system that refuses default ACLs skips the case; umask 077 alone would clear
         // every group and other bit, so the group and other bits of the expected 0664 must come
         // from this ACL.
         if (!SetXattr(dir / "shared", "system.posix_acl_default",
                       Acl({{1, 7, kNoId}, {4, 7, kNoId}, {0x20, 5, kNoId}}), skip))
             return fs::path();
         return dir / "shared" / "new.qel";
     },
     [](const fs::path&, const fs::path& path) { ExpectOwnerAndMode(path, {0, 0, 0664}); }},
    // Another user's link in a folder everyone may write could aim a save of
    // root's at any file: as the kernel does for such links, it is not followed.
    {"OthersLinkInASharedStickyFolder", {}, 022,
     [](const fs::path& dir, std::string&) {
         fs::create_directory(dir / "shared");
         // Root's folder, writable by all and sticky, the kind where the kernel refuses to follow
         // a link owned by neither the follower nor the folder's owner.
         Own(dir / "shared", 0, 0, 01777);
         Existing(dir, "victim.qel", 0, 0, 0644);
         fs::create_symlink(dir / "victim.qel", dir / "shared" / "doc.qel");
         // lchown re-owns the link to nobody and leaves victim.qel as it is; the check only reads
         // victim.qel, which must still hold kPrevious.
         EXPECT_EQ(::lchown((dir / "shared" / "doc.qel").c_str(), kNobody, kNoGroup), 0);
         return dir / "shared" / "doc.qel";
     },
     [](const fs::path& dir, const fs::path&) { EXPECT_EQ(ReadText(dir / "victim.qel"), kPrevious); }, true},
};

// The file a save through `path` writes, also where a link names a missing one.
fs::path FileSavedTo(fs::path path)
{
    while (fs::is_symlink(path))
    {
        const fs::path to = fs::read_symlink(path);
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return fs::weakly_canonical(path);
}

// gtest prints the parameter through this, so messages name the row instead of dumping its bytes.
void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins SaveFixture's scratch folder and prepared document with the row taken as the parameter.
class SaveOver : public SaveFixture, public testing::WithParamInterface<SaveCase>
{
};
} // namespace

TEST_P(SaveOver, SavesTheWholeDocumentAndKeepsTheFile)
{
    const SaveCase& c = GetParam();
    // Without root, prepare cannot chown files and InChild cannot switch to nobody.
    if (!IsRoot())
        GTEST_SKIP() << "needs root, to set owners and to save as another user";
    std::string skip;
    const fs::path path = c.prepare(m_dir, skip);
    if (path.empty())
        GTEST_SKIP() << skip;
    auto before = FilesBelow(m_dir);
    // The expected file list after the save: all present now plus the file the save writes,
    // relative to the canonical scratch folder, so a link's target such as real/missing.qel counts
    // as the one new file.
    before.insert(FileSavedTo(path).lexically_relative(fs::weakly_canonical(m_dir)).string());

    // The child exits 0 only when the save returned true and showed no box; a failed user switch
    // exits kCannotSwitchUser.
    const int status = InChild(c.user, c.umask, [&] { return SaveInChild(path); });

    if (CouldNotSwitchUser(status))
        GTEST_SKIP() << "cannot save as nobody here (setresuid refused)";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    // A refused save must exit 1 and its check decides what stayed; the text and file list checks
    // are skipped, since the save was meant to change nothing.
    if (c.refused)
    {
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the save was refused";
        c.check(m_dir, path);
        return;
    }
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed (its box is on stderr)";
    // Compared with == inside EXPECT_TRUE, so a failure does not print both whole documents.
    EXPECT_TRUE(ReadText(path) == m_strNew) << "the file holds the whole new document";
    // Any temporary or copy the save left behind makes the sets differ.
    EXPECT_EQ(FilesBelow(m_dir), before) << "only the document's own file is new";
    if (c.check)
        c.check(m_dir, path);
}

// Each case is named by its row, giving names such as
// Cases/SaveOver.SavesTheWholeDocumentAndKeepsTheFile/LinkToALinkToAFile.
INSTANTIATE_TEST_SUITE_P(Cases, SaveOver, testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });
