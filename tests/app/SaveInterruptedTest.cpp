// Saves that stop midway: killed at a chosen write (the promise: the whole
// old or the whole new document under a name the user can find; a copy that
// may hold the only whole document stays until the file holds its text, and
// the next save then removes it), or failing as on a full disk (the box
// says why, in the system's words, and what became of the file and copies).
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "file/SaveFileIo.h"
#include "file/SaveFileNames.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"
#include "tests/app/SaveAsProposal.h"
#include "tests/app/SaveFileTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>

using namespace SaveTest;

namespace
{
ESaveWrite g_stopAt;
int g_error = 0;         // 0: the process is killed; else the write fails with it
bool g_restoreFails = false;

// Writes half the block, then the process dies or the write fails.
ssize_t StoppingWrite(ESaveWrite target, int fd, const void* data, size_t size, off_t offset)
{
    const bool stop = target == g_stopAt || (g_restoreFails && target == ESaveWrite::Restore);
    if (!stop)
        return ::pwrite(fd, data, size, offset);
    ::pwrite(fd, data, size / 2, offset);
    if (g_error == 0)
        ::kill(::getpid(), SIGKILL);
    errno = g_error;
    return -1;
}

struct StoppedSave
{
    const char* name;
    User user;
    bool unnamedFiles;
    ESaveWrite stopAt;
    // Sets up the folder and returns the path to save to; the file there, if
    // any, holds kPrevious.
    fs::path (*prepare)(const fs::path& dir);
    // After the kill: the file still holds the old text (else a copy holds
    // the whole new document).
    bool oldStays;
};

// The copies below a folder, by path relative to it: the names the README
// tells the user to look for.
std::vector<std::string> CopiesBelow(const fs::path& dir)
{
    std::vector<std::string> copies;
    for (const std::string& name : FilesBelow(dir))
        if (name.find(".qelsave-") != std::string::npos && fs::path(name).extension() == ".qel")
            copies.push_back(name);
    return copies;
}

gid_t UsersGroup()
{
    const group* users = ::getgrnam("users");
    return users ? users->gr_gid : 100;
}

fs::path Existing(const fs::path& dir, uid_t uid, gid_t gid)
{
    WriteText(dir / "doc.qel", kPrevious);
    Own(dir / "doc.qel", uid, gid, 0664);
    return dir / "doc.qel";
}

fs::path HardLinked(const fs::path& dir)
{
    const fs::path path = Existing(dir, 0, 0);
    fs::create_hard_link(path, dir / "other name.qel");
    return path;
}

const StoppedSave kKilledSaves[] = {
    {"NamedTemporaryOfAFileSystemWithoutUnnamedFiles", {}, false, ESaveWrite::Temporary,
     [](const fs::path& dir) { return Existing(dir, 0, 0); }, true},
    {"NewFileOnAFileSystemWithoutUnnamedFiles", {}, false, ESaveWrite::Temporary,
     [](const fs::path& dir) { return dir / "doc.qel"; }, true},
    {"CopyBesideAHardLinkedFile", {}, true, ESaveWrite::Copy, HardLinked, true},
    {"CopyOnAFileSystemWithoutUnnamedFiles", {}, false, ESaveWrite::Copy, HardLinked, true},
    {"HardLinkedFileWrittenInPlace", {}, true, ESaveWrite::InPlace, HardLinked, false},
    {"InPlaceOnAFileSystemWithoutUnnamedFiles", {}, false, ESaveWrite::InPlace, HardLinked, false},
    {"FileOfAnotherOwnerWrittenInPlace", {true, {UsersGroup()}}, true, ESaveWrite::InPlace,
     [](const fs::path& dir) {
         Own(dir, 0, UsersGroup(), 0775);
         return Existing(dir, 0, UsersGroup());
     },
     false},
    {"FileInAReadOnlyFolderWrittenInPlace", {true, {}}, true, ESaveWrite::InPlace,
     [](const fs::path& dir) {
         Own(dir, 0, 0, 0755);
         return Existing(dir, kNobody, kNoGroup);
     },
     false},
};

void PrintTo(const StoppedSave& c, std::ostream* os)
{
    *os << c.name;
}

class KilledSave : public SaveFixture, public testing::WithParamInterface<StoppedSave>
{
protected:
    // Files below the scratch folder that hold exactly `text`.
    std::vector<std::string> FilesHolding(const std::string& text) const
    {
        std::vector<std::string> names;
        for (const std::string& name : FilesBelow(m_dir))
            if (fs::is_regular_file(m_dir / name) && ReadText(m_dir / name) == text)
                names.push_back(name);
        return names;
    }
};
} // namespace

TEST_P(KilledSave, LeavesAWholeDocumentAndTheNextSaveRemovesItsCopy)
{
    const StoppedSave& c = GetParam();
    if (!IsRoot())
        GTEST_SKIP() << "needs root, to set owners and to save as another user";
    const fs::path path = c.prepare(m_dir);
    const bool existed = fs::exists(path);
    auto before = FilesBelow(m_dir);

    const int killed = InChild(c.user, 022, [&] {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        g_stopAt = c.stopAt;
        g_error = 0;
        SetSaveWriteFunction(StoppingWrite);
        return SaveInChild(path);
    });
    if (CouldNotSwitchUser(killed))
        GTEST_SKIP() << "cannot save as nobody here (setresuid refused)";
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "the save was not killed midway";
    for (const std::string& copy : CopiesBelow(m_dir))
        EXPECT_TRUE(ReadText(m_dir / copy) == m_strNew) << "a file named as a copy is part of one: " << copy;
    // A temporary that the killed save named stays: no later save can tell
    // it from a file of the user's of the same name.
    for (const std::string& name : FilesBelow(m_dir))
        if (fs::path(name).extension() == ".tmp")
            before.insert(name);
    if (c.oldStays)
    {
        EXPECT_EQ(fs::exists(path), existed);
        if (existed)
        {
            EXPECT_EQ(ReadText(path), kPrevious);
        }
    }
    else
    {
        const auto copies = FilesHolding(m_strNew);
        ASSERT_EQ(copies.size(), 1u) << "a whole copy of the new document";
        EXPECT_NE(copies[0].find(".qelsave-"), std::string::npos) << copies[0];
        EXPECT_EQ(copies[0].substr(copies[0].size() - 4), ".qel") << "the program opens it";
    }

    // What is not this save's stays: files of other names, and a file of the
    // family that a running save holds.
    const fs::path folder = fs::path(path).parent_path();
    const CSaveFileNames names("doc.qel", "doc.qel");
    const fs::path held = folder / names.MakeName(ESaveFileKind::Temporary);
    WriteText(folder / "doc.qel.a1b2c3", "not ours");
    WriteText(folder / CSaveFileNames("other.qel", "other.qel").MakeName(ESaveFileKind::Copy), "another document's");
    WriteText(held, "a save in progress");
    CUniqueFd holder(::open(held.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(holder.Get(), LOCK_EX), 0);
    before.insert((folder / "doc.qel.a1b2c3").lexically_relative(m_dir).string());
    before.insert(held.lexically_relative(m_dir).string());
    if (!existed)
        before.insert(path.lexically_relative(m_dir).string());

    const int saved = InChild(c.user, 022, [&] {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        return SaveInChild(path);
    });
    ASSERT_TRUE(WIFEXITED(saved) && WEXITSTATUS(saved) == 0) << "the next save failed (its box is on stderr)";
    EXPECT_TRUE(ReadText(path) == m_strNew) << "the file holds the whole new document";
    EXPECT_EQ(FilesHolding("another document's").size(), 1u);
    auto after = FilesBelow(m_dir);
    for (auto it = after.begin(); it != after.end();)
        it = it->find("other.qelsave-") != std::string::npos ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << "the killed save's copy is gone, nothing else";
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledSave, testing::ValuesIn(kKilledSaves),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct FailedWrite
{
    const char* name;
    ESaveWrite failAt;
    int error;
    bool restoreFails;
    bool existing;
    bool hardLinked;
    // The box after the path's line; "%s" stands for the path saved to.
    const char* reported;
};

const FailedWrite kFailedWrites[] = {
    {"DiskFullWritingTheNewFile", ESaveWrite::Temporary, ENOSPC, false, true, false,
     "The document was not saved: No space left on device.\nThe file \"%s\" is unchanged."},
    {"DiskFullWritingANewFile", ESaveWrite::Temporary, ENOSPC, false, false, false,
     "The document was not saved: No space left on device.\nNo file \"%s\" was made."},
    {"QuotaExceededWritingTheCopy", ESaveWrite::Copy, EDQUOT, false, true, true,
     "The document was not saved: Disk quota exceeded.\nThe file \"%s\" is unchanged."},
    {"DiskFullWritingInPlace", ESaveWrite::InPlace, ENOSPC, false, true, true,
     "The document was not saved: No space left on device.\nThe file \"%s\" is unchanged."},
    {"WritingInPlaceAndPuttingBackFail", ESaveWrite::InPlace, EIO, true, true, true,
     "The document was not saved: Input/output error.\nThe file \"%s\" could not be put back as it was; "
     "the whole document is in \""},
};

void PrintTo(const FailedWrite& c, std::ostream* os)
{
    *os << c.name;
}

class FailedSave : public SaveFixture, public testing::WithParamInterface<FailedWrite>
{
protected:
    void TearDown() override
    {
        SetSaveWriteFunction(nullptr);
        SaveFixture::TearDown();
    }
};
} // namespace

TEST_P(FailedSave, SaysWhyAndWhatBecameOfTheFile)
{
    const FailedWrite& c = GetParam();
    const fs::path path = m_dir / "doc.qel";
    if (c.existing)
        WriteText(path, kPrevious);
    if (c.hardLinked)
        fs::create_hard_link(path, m_dir / "other name.qel");
    const auto before = FilesBelow(m_dir);
    g_stopAt = c.failAt;
    g_error = c.error;
    g_restoreFails = c.restoreFails;
    SetSaveWriteFunction(StoppingWrite);

    EXPECT_FALSE(Save(path));
    SetSaveWriteFunction(nullptr);

    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_EQ(m_boxes.size(), 1u);
    const wxString expected = wxString::Format(wxString::FromUTF8(c.reported), path.string());
    EXPECT_NE(m_boxes[0].Find(expected), wxNOT_FOUND) << m_boxes[0] << "\nwanted: " << expected;
    EXPECT_EQ(m_boxes[0].Find("Problem loading file"), wxNOT_FOUND) << m_boxes[0];
    if (c.restoreFails)
    {
        // The file is damaged, but the box names the whole document.
        const std::string box(m_boxes[0].utf8_str());
        const std::size_t end = box.rfind('"');
        const std::size_t start = box.rfind('"', end - 1);
        const std::string copy = box.substr(start + 1, end - start - 1);
        EXPECT_TRUE(ReadText(copy) == m_strNew) << "no whole document in " << copy;
        return;
    }
    EXPECT_EQ(FilesBelow(m_dir), before) << "nothing left behind";
    if (c.existing)
    {
        EXPECT_EQ(ReadText(path), kPrevious);
    }
    if (c.hardLinked)
    {
        EXPECT_EQ(ReadText(m_dir / "other name.qel"), kPrevious);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSave, testing::ValuesIn(kFailedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
class SaveOnAFullDisk : public SaveFixture
{
};
} // namespace

// A real full disk, where the test may mount a small file system.
TEST_F(SaveOnAFullDisk, SaysSoAndKeepsTheFile)
{
    const fs::path small = m_dir / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path path = small / "doc.qel";
    WriteText(path, kPrevious);
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
        {
        }
    }
    const bool saved = Save(path);
    const std::string after = ReadText(path);
    const auto files = FilesBelow(small);
    ::umount2(small.c_str(), MNT_DETACH);

    EXPECT_FALSE(saved);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find("The document was not saved: No space left on device."), wxNOT_FOUND) << m_boxes[0];
    EXPECT_NE(m_boxes[0].Find("is unchanged."), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(after, kPrevious);
    EXPECT_EQ(files, (std::set<std::string>{"doc.qel", "filler"}));
}

namespace
{
// An environment variable set for a scope.
class CScopedEnv
{
public:
    CScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnv()
    {
        if (m_old.empty())
            ::unsetenv(m_name);
        else
            ::setenv(m_name, m_old.c_str(), 1);
    }

private:
    const char* m_name;
    std::string m_old;
};

class KilledInPlaceSave : public KilledSave
{
};

std::vector<StoppedSave> InPlaceKills()
{
    std::vector<StoppedSave> cases;
    for (const StoppedSave& c : kKilledSaves)
        if (c.stopAt == ESaveWrite::InPlace)
            cases.push_back(c);
    return cases;
}
} // namespace

// A save killed while it wrote the file in place leaves the whole document
// only in its copy: opening the file names the copy, and saving another
// document to the file keeps it. Once the file holds the same text, the next
// save removes it.
TEST_P(KilledInPlaceSave, KeepsTheCopyUntilTheFileHoldsItsText)
{
    const StoppedSave& c = GetParam();
    if (!IsRoot())
        GTEST_SKIP() << "needs root, to set owners and to save as another user";
    const fs::path path = c.prepare(m_dir);
    const auto before = FilesBelow(m_dir);
    const int killed = InChild(c.user, 022, [&] {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        g_stopAt = c.stopAt;
        g_error = 0;
        SetSaveWriteFunction(StoppingWrite);
        return SaveInChild(path);
    });
    if (CouldNotSwitchUser(killed))
        GTEST_SKIP() << "cannot save as nobody here (setresuid refused)";
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "the save was not killed midway";
    const auto copies = CopiesBelow(m_dir);
    ASSERT_EQ(copies.size(), 1u);
    const fs::path copy = m_dir / copies[0];
    ASSERT_TRUE(ReadText(copy) == m_strNew);

    // The program looks for copies where the user's program put them.
    const CScopedEnv state("XDG_STATE_HOME", m_state.string());
    // By any of the file's names.
    for (const fs::path& name : {path, path.parent_path() / "other name.qel"})
    {
        if (!fs::exists(name))
            continue;
        m_boxes.clear();
        CQELDoc opened;
        EXPECT_FALSE(opened.OnOpenDocument(name.string())) << "the file is half written";
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_NE(m_boxes.back().Find("\"" + copy.string() + "\""), wxNOT_FOUND) << name << "\n" << m_boxes.back();
    }

    CQELDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    other.m_vBridge.push_back(std::make_shared<CBridge>(3, "another document", kOneSpan, 7.0));
    const auto saveOther = InChild(c.user, 022, [&] {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        return other.wxDocument::OnSaveDocument(path.string());
    });
    ASSERT_TRUE(WIFEXITED(saveOther) && WEXITSTATUS(saveOther) == 0) << "the save failed (its box is on stderr)";
    EXPECT_FALSE(ReadText(path) == m_strNew);
    ASSERT_TRUE(fs::exists(copy)) << "the only whole document was removed";
    EXPECT_TRUE(ReadText(copy) == m_strNew);

    const int saved = InChild(c.user, 022, [&] {
        SetUnnamedFilesAllowed(c.unnamedFiles);
        return SaveInChild(path);
    });
    ASSERT_TRUE(WIFEXITED(saved) && WEXITSTATUS(saved) == 0) << "the save failed (its box is on stderr)";
    EXPECT_TRUE(ReadText(path) == m_strNew);
    EXPECT_EQ(FilesBelow(m_dir), before) << "the copy went once the file held its text";
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledInPlaceSave, testing::ValuesIn(InPlaceKills()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
class FailedSaveAfterDamage : public FailedSave
{
};
} // namespace

// A save that could not put the file back names the copy that holds the
// document; a next save that fails as well keeps that copy and says so, and
// one that succeeds with other text keeps it too.
TEST_F(FailedSaveAfterDamage, KeepsTheCopyOfTheDamagingSave)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, kPrevious);
    fs::create_hard_link(path, m_dir / "other name.qel");
    SetSaveWriteFunction(StoppingWrite);
    g_stopAt = ESaveWrite::InPlace;
    g_error = EIO;
    g_restoreFails = true;
    ASSERT_FALSE(Save(path));
    const auto copies = CopiesBelow(m_dir);
    ASSERT_EQ(copies.size(), 1u);
    const fs::path copy = m_dir / copies[0];
    ASSERT_TRUE(ReadText(copy) == m_strNew);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find("the whole document is in \"" + copy.string() + "\""), wxNOT_FOUND) << m_boxes[0];

    m_doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "more work", kOneSpan, 6.0));
    g_restoreFails = false;
    EXPECT_FALSE(Save(path));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].Find("is unchanged"), wxNOT_FOUND) << m_boxes[1];
    EXPECT_NE(m_boxes[1].Find("The document was not saved: Input/output error."), wxNOT_FOUND) << m_boxes[1];
    EXPECT_NE(m_boxes[1].Find("kept a whole document in \"" + copy.string() + "\""), wxNOT_FOUND) << m_boxes[1];
    ASSERT_TRUE(fs::exists(copy)) << "the only whole document was removed";
    EXPECT_TRUE(ReadText(copy) == m_strNew);
    EXPECT_EQ(CopiesBelow(m_dir), copies) << "the failed save's own copy went";

    SetSaveWriteFunction(nullptr);
    EXPECT_TRUE(Save(path));
    EXPECT_FALSE(ReadText(path) == m_strNew);
    EXPECT_TRUE(fs::exists(copy) && ReadText(copy) == m_strNew) << "a copy of other text stays";
}

namespace
{
// The program as the user runs it, with a folder of its own for the files.
class SavedIntoACopy : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        m_dir = std::string(TempPath("files").fn_str());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        SetSaveWriteFunction(nullptr);
        fs::remove_all(m_dir);
        AppShellTest::TearDown();
    }

    fs::path m_dir;
};
} // namespace

// The user opens the copy that a killed save left, as the box after a failed
// open tells: Save then asks where to save, offering the document's own
// file; what the user saves into the copy by its name stays, whatever later
// saves of the document's file write.
TEST_F(SavedIntoACopy, SaveAsksWhereAndLaterSavesOfTheFileKeepIt)
{
    const fs::path path = m_dir / "doc.qel";
    CQELDoc* doc = CQELDoc::GetDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    fs::create_hard_link(path, m_dir / "other name.qel");
    doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "work of the killed save", kOneSpan, 5.0));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        g_stopAt = ESaveWrite::InPlace;
        g_error = 0;
        SetSaveWriteFunction(StoppingWrite);
        // Without the busy pointer, as the child shares the parent's display connection.
        doc->wxDocument::OnSaveDocument(path.string());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed midway";
    const auto copies = CopiesBelow(m_dir);
    ASSERT_EQ(copies.size(), 1u);
    const fs::path copy = m_dir / copies[0];
    const std::string killedText = ReadText(copy);

    doc->Modify(false);
    wxDocument* opened = theApp.OpenDocumentFile(copy.string());
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetFilename(), copy.string());
    auto* restored = static_cast<CQELDoc*>(opened);
    restored->m_vBridge.push_back(std::make_shared<CBridge>(3, "work done in the copy", kOneSpan, 6.0));
    restored->Modify(true);

    wxString proposed;
    wxTEST_DIALOG(SendCommand(ID_FILE_SAVE), CSaveAsProposal(&proposed));
    EXPECT_EQ(proposed, path.string()) << "Save offers the document's own file";
    EXPECT_TRUE(ReadText(copy) == killedText) << "Save wrote the copy without asking";
    EXPECT_TRUE(restored->IsModified());
    EXPECT_EQ(restored->GetFilename(), copy.string()) << "a cancelled Save As keeps the document's name";

    // Save As into the copy's own name (the toolkit's file dialog gives no
    // path without a user, so the test takes Save As's step after it).
    ASSERT_TRUE(restored->OnSaveDocument(copy.string()));
    const std::string savedText = ReadText(copy);
    ASSERT_FALSE(savedText == killedText);

    ASSERT_TRUE(CQELDoc().OnSaveDocument(path.string()));
    EXPECT_TRUE(fs::exists(copy) && ReadText(copy) == savedText) << "a save of other text removed the user's file";
    const wxArrayString lines = Frame()->GetOutputWnd()->GetList()->GetStrings();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const wxString& line) { return line.Contains("\"" + copy.string() + "\""); }))
        << "Diagnostics names the copy that stays";
    ASSERT_TRUE(restored->OnSaveDocument(path.string()));
    EXPECT_TRUE(fs::exists(copy) && ReadText(copy) == savedText) << "a save of the same text removed the user's file";
    restored->Modify(false);
}
