// A save that fails or is killed keeps the old file and the modified flag, and
// leaves nothing behind.
#include "tests/app/QELDocFileFixture.h"

using namespace DocFileTest;

namespace
{
struct FailedSave
{
    const char* name;
    // Sets up the failure and returns the path to save to.
    fs::path (*prepare)(const fs::path& dir, CQELDoc& doc);
    bool fileExistsBefore;
    const char* reported;
};

const char kPreviousContents[] = "previous contents";

// Writing stops after a few kilobytes, as on a full disk.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

const FailedSave kFailedSaves[] = {
    {"FolderMissing", [](const fs::path& dir, CQELDoc&) { return dir / "no-such-folder" / "doc.qel"; }, false,
     "could not be opened for writing"},
    {"TargetIsAFolder",
     [](const fs::path& dir, CQELDoc&) {
         fs::create_directory(dir / "doc.qel");
         return dir / "doc.qel";
     },
     true, "could not be opened for writing.\nThe document was not saved: Is a directory."},
    // A name that is no file to write, such as a document opened from
    // /dev/null: nothing is opened, and the box says why in plain words.
    {"TargetIsAPipe",
     [](const fs::path& dir, CQELDoc&) {
         ::mkfifo((dir / "doc.qel").c_str(), 0600);
         return dir / "doc.qel";
     },
     true, "could not be opened for writing.\nThe document was not saved: it is not a regular file.\nThe file \""},
    {"TargetIsADevice", [](const fs::path&, CQELDoc&) { return fs::path("/dev/null"); }, true,
     "could not be opened for writing.\nThe document was not saved: it is not a regular file.\nThe file \""},
    {"DiskFull", [](const fs::path& dir, CQELDoc&) { return dir / "doc.qel"; }, true,
     "The document was not saved: File too large.\nThe file \""},
    // Replacing needs only the folder's permission; the file's own says no.
    {"TargetReadOnly",
     [](const fs::path& dir, CQELDoc&) {
         WriteText(dir / "doc.qel", kPreviousContents);
         fs::permissions(dir / "doc.qel", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return dir / "doc.qel";
     },
     true, "could not be opened for writing"},
};

class QELDocFailedSave : public QELDocFile, public testing::WithParamInterface<FailedSave>
{
};
} // namespace

TEST_P(QELDocFailedSave, KeepsTheOldFileAndTheModifiedFlag)
{
    auto doc = NewDocument();
    const fs::path path = GetParam().prepare(m_dir, *doc);
    const bool regularFile = (GetParam().fileExistsBefore && !fs::exists(path)) || fs::is_regular_file(path);
    if (regularFile && !fs::exists(path))
        WriteText(path, kPreviousContents);
    doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "new", kOneSpan, 5.0));
    doc->Modify(true);
    const auto before = LeftoverFiles();

    bool saved = true;
    if (std::string(GetParam().name) == "DiskFull")
    {
        CFileSizeLimit limit(4096);
        saved = doc->OnSaveDocument(path.string());
    }
    else
        saved = doc->OnSaveDocument(path.string());

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find(GetParam().reported), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(doc->m_nBridges, 2u) << "counters keep their values";
    EXPECT_EQ(doc->m_nLoadModels, 9u);
    if (regularFile)
    {
        EXPECT_EQ(ReadText(path), kPreviousContents);
    }
    EXPECT_EQ(LeftoverFiles(), before) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Failures, QELDocFailedSave, testing::ValuesIn(kFailedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QELDocFile, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "previous contents");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(ReadText(path).rfind("<?xml", 0), 0u);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"doc.qel"});
}

namespace
{
bool HoldsUnnamedFiles(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// A save killed before its new file takes the old one's place leaves the
// folder as it was; a save that completes adds only its file.
TEST_F(QELDocFile, SaveKilledMidwayLeavesNothingBehind)
{
    if (!HoldsUnnamedFiles(m_dir))
        GTEST_SKIP() << "this file system has no unnamed files, so a killed save leaves its named temporary";
    auto doc = NewDocument();
    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    const std::string before = ReadText(path);
    const auto listing = Sorted(LeftoverFiles());
    doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "new", kOneSpan, 5.0));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Writing past 4 KiB raises SIGXFSZ, and its handler kills the
        // process outright, in the middle of the save.
        ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Without the busy pointer: the child shares the parent's display
        // connection, and a request of its own would break the parent's.
        doc->wxDocument::OnSaveDocument(path.string());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed midway";
    EXPECT_EQ(Sorted(LeftoverFiles()), listing);
    EXPECT_EQ(ReadText(path), before);

    ASSERT_TRUE(doc->OnSaveDocument((m_dir / "other.qel").string()));
    auto expected = listing;
    expected.push_back("other.qel");
    EXPECT_EQ(Sorted(LeftoverFiles()), Sorted(expected));
    EXPECT_TRUE(m_boxes.empty());
}
