// A copy that a save kept belongs to the file whose name it shows: it is
// found from that name whatever file the name holds now, and from the file's
// other names, in any folder, only while they are links of that same file.
#include "file/SaveCopies.h"
#include "file/SaveCopyNotes.h"
#include "file/SaveTarget.h"
#include "file/SaveFile.h"
#include "file/SaveFileError.h"
#include "tests/core/SaveFolderFixture.h"

#include <cerrno>
#include <cstdlib>
#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SaveFolderTest;

namespace
{
ino_t InodeOf(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

class CopyOfAName : public SaveFolderWithState
{
protected:
    // A save through `path` that leaves the file damaged and the new text in
    // the copy it names.
    std::string DamagingSave(const fs::path& path, const std::string& text)
    {
        SetSaveWriteFunction(DamagingWrite);
        std::string copy;
        try
        {
            CSaveFile(path.string()).Save(text);
            ADD_FAILURE() << "the save did not fail";
        }
        catch (const CSaveError& error)
        {
            EXPECT_EQ(error.Kind(), CSaveError::kDamaged);
            copy = error.CopyPath();
        }
        SetSaveWriteFunction(nullptr);
        EXPECT_EQ(ReadText(copy), text);
        return copy;
    }
};
} // namespace

// Backup, sync tools and editors write a new file and rename it over the old
// one: the name keeps its copy.
TEST_F(CopyOfAName, IsFoundFromTheNameWhenAnotherFileIsRenamedOverIt)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, m_dir / "other name.qel");
    const std::string copy = DamagingSave(path, "new text\n");

    WriteText(m_dir / "doc.qel.new", "a tool's text\n");
    fs::rename(m_dir / "doc.qel.new", path);
    EXPECT_EQ(FindKeptCopies(path.string()), std::vector<std::string>{copy});
    EXPECT_EQ(DocumentOfCopy(copy), path.string());
    // The other name still holds the file the copy was made for, its text
    // spoiled: it finds the copy where the file system tells that file apart
    // from a new one given its inode number.
    const CUniqueFd folder = OpenFolder(AT_FDCWD, m_dir.string());
    if (!BirthOf(folder.Get(), "other name.qel").empty())
    {
        EXPECT_EQ(FindKeptCopies((m_dir / "other name.qel").string()), std::vector<std::string>{copy});
    }
}

// The file is removed and its inode number given to a new file of another
// name: nothing of the old file's copy is offered, reported or removed there.
TEST_F(CopyOfAName, IsNotGivenToAFileOfAnotherNameThatReusesTheInode)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, m_dir / "other name.qel");
    const ino_t inode = InodeOf(path);
    const std::string copy = DamagingSave(path, "new text\n");
    fs::remove(path);
    fs::remove(m_dir / "other name.qel");

    const fs::path unrelated = m_dir / "unrelated.qel";
    // Files that take other numbers keep them, so that a later one may get it.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        WriteText(unrelated, "another document\n");
        if (InodeOf(unrelated) == inode)
            break;
        fs::rename(unrelated, m_dir / ("filler" + std::to_string(attempt)));
    }
    if (InodeOf(unrelated) != inode)
        GTEST_SKIP() << "this file system gives no new file the freed inode number";
    fs::create_hard_link(unrelated, m_dir / "unrelated link.qel");

    EXPECT_EQ(FindKeptCopies(unrelated.string()), std::vector<std::string>{});
    EXPECT_NE(DocumentOfCopy(copy), unrelated.string());
    // A save of the copy's very text, in place, keeps it all the same.
    CSaveFile(unrelated.string()).Save("new text\n");
    EXPECT_TRUE(fs::exists(copy)) << "another file's copy was removed";
    EXPECT_EQ(DocumentOfCopy(copy), path.string()) << "the name the copy shows, though no file has it now";
}

// Links of one file in two folders: the copy goes beside the name saved
// through, and the other name finds it all the same.
TEST_F(CopyOfAName, IsFoundFromALinkInAnotherFolder)
{
    fs::create_directories(m_dir / "a");
    fs::create_directories(m_dir / "b");
    const fs::path path = m_dir / "a" / "doc.qel";
    const fs::path other = m_dir / "b" / "other.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, other);
    const std::string copy = DamagingSave(path, "new text\n");
    EXPECT_EQ(fs::path(copy).parent_path(), m_dir / "a");

    const auto found = FindKeptCopies(other.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(fs::equivalent(found[0], copy)) << found[0];
    EXPECT_EQ(DocumentOfCopy(copy), path.string());

    // Once the file holds its text, a save by the other name removes the
    // copy, and what pointed to it from the recovery folder.
    CSaveFile(other.string()).Save("new text\n");
    EXPECT_FALSE(fs::exists(copy));
    for (const auto& entry : fs::recursive_directory_iterator(m_dir / "state"))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

// The file moved to another name in another folder, its other name gone:
// it is still the file the copy was made for, and finds it.
TEST_F(CopyOfAName, IsFoundFromTheFileMovedToAnotherName)
{
    fs::create_directories(m_dir / "a");
    fs::create_directories(m_dir / "b");
    const fs::path path = m_dir / "a" / "doc.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, m_dir / "a" / "link.qel");
    const std::string copy = DamagingSave(path, "new text\n");
    const fs::path moved = m_dir / "b" / "moved.qel";
    fs::rename(path, moved);
    fs::remove(m_dir / "a" / "link.qel");
    const CUniqueFd folder = OpenFolder(AT_FDCWD, moved.parent_path().string());
    if (BirthOf(folder.Get(), moved.filename().string()).empty())
        GTEST_SKIP() << "this file system keeps no birth times";

    const auto found = FindKeptCopies(moved.string());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(fs::equivalent(found[0], copy)) << found[0];
}

namespace
{
// Copies as earlier versions named them: by the name saved to, and by the
// file's identity beside it or in the recovery folder.
struct EarlierCopy
{
    const char* label;
    bool byIdentity;
    bool inRecovery;
};

const EarlierCopy kEarlierCopies[] = {
    {"ByNameBesideTheFile", false, false},
    {"ByIdentityBesideTheFile", true, false},
    {"ByIdentityInTheRecoveryFolder", true, true},
};

void PrintTo(const EarlierCopy& c, std::ostream* os)
{
    *os << c.label;
}

class CopyOfAnEarlierVersion : public CopyOfAName, public testing::WithParamInterface<EarlierCopy>
{
};
} // namespace

TEST_P(CopyOfAnEarlierVersion, IsFoundAndGoesOnceTheFileHoldsItsText)
{
    const EarlierCopy& c = GetParam();
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, m_dir / "other name.qel");
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const fs::path folder = c.inRecovery ? m_dir / "state" / "QEL" / "Recovery" : m_dir;
    fs::create_directories(folder);
    const std::string key = c.byIdentity ? FileKey(st) : "doc.qel";
    const fs::path copy = folder / CSaveFileNames(key, "doc.qel").MakeName(ESaveFileKind::Copy);
    WriteText(copy, "new text\n");

    EXPECT_EQ(FindKeptCopies(path.string()), std::vector<std::string>{copy.string()});
    CSaveFile(path.string()).Save("new text\n");
    EXPECT_FALSE(fs::exists(copy));
}

INSTANTIATE_TEST_SUITE_P(Names, CopyOfAnEarlierVersion, testing::ValuesIn(kEarlierCopies),
                         [](const auto& info) { return std::string(info.param.label); });

// A copy's name shows at most 40 bytes of the file's: a file whose name ends
// like a copy's but starts with more is the user's, whatever it holds.
TEST_F(CopyOfAName, IsNeverAFileWithALongerStart)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "old text\n");
    fs::create_hard_link(path, m_dir / "other name.qel");
    const std::string tail = CSaveFileNames("doc.qel", "doc.qel").MakeName(ESaveFileKind::Copy).substr(3);
    const fs::path users = m_dir / (std::string(41, 'x') + tail);
    WriteText(users, "new text\n");

    EXPECT_EQ(FindKeptCopies(path.string()), std::vector<std::string>{});
    CSaveFile(path.string()).Save("new text\n");
    EXPECT_TRUE(fs::exists(users)) << "the user's file was removed as a copy";
}

// A file in a folder its user may not write: the copy goes to the user's
// recovery folder, and still names the file it was made for.
TEST_F(CopyOfAName, InTheRecoveryFolderNamesItsFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to save as another user";
    constexpr uid_t kNobody = 65534;
    const fs::path folder = m_dir / "read-only";
    fs::create_directories(folder);
    fs::create_directories(m_dir / "state");
    const fs::path path = folder / "doc.qel";
    WriteText(path, "old text\n");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown((m_dir / "state").c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            ::_exit(3);
        DamagingSave(path, "new text\n");
        ::_exit(HasFailure() ? 1 : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot save as nobody here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(m_dir / "state" / "QEL" / "Recovery"))
        if (entry.path().extension() == ".qel")
            copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);

    EXPECT_EQ(FindKeptCopies(path.string()), std::vector<std::string>{copies[0].string()});
    EXPECT_EQ(DocumentOfCopy(copies[0].string()), path.string());
}
