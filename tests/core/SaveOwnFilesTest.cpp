// A save removes only the files it made itself: a file named like one of its
// temporaries may be the user's, whatever it holds, and stays whether the
// save succeeds or fails.
#include "file/SaveFile.h"
#include "file/SaveFileError.h"
#include "tests/core/SaveFolderFixture.h"

#include <cerrno>

using namespace SaveFolderTest;

namespace
{
enum class EBefore
{
    Nothing,    // a new file
    OneLink,    // replaced by a new file
    HardLinked, // written in place
};

struct OwnFilesCase
{
    const char* name;
    EBefore before;
    bool unnamedFiles;
    // The write that fails with ENOSPC; the save succeeds where none does.
    bool fails;
    ESaveWrite failAt;
};

const OwnFilesCase kCases[] = {
    {"NewFile", EBefore::Nothing, true, false, {}},
    {"NewFileWithoutUnnamedFiles", EBefore::Nothing, false, false, {}},
    {"NewFileFailing", EBefore::Nothing, false, true, ESaveWrite::Temporary},
    {"ReplacedFile", EBefore::OneLink, true, false, {}},
    {"ReplacedFileWithoutUnnamedFiles", EBefore::OneLink, false, false, {}},
    {"ReplacedFileFailing", EBefore::OneLink, false, true, ESaveWrite::Temporary},
    {"InPlace", EBefore::HardLinked, true, false, {}},
    {"InPlaceWithoutUnnamedFiles", EBefore::HardLinked, false, false, {}},
    {"InPlaceFailingAtTheCopy", EBefore::HardLinked, false, true, ESaveWrite::Copy},
    {"InPlaceFailingInPlace", EBefore::HardLinked, false, true, ESaveWrite::InPlace},
};

void PrintTo(const OwnFilesCase& c, std::ostream* os)
{
    *os << c.name;
}

ESaveWrite g_failAt;

ssize_t FailingWrite(ESaveWrite target, int fd, const void* data, size_t size, off_t offset)
{
    if (target == g_failAt)
    {
        errno = ENOSPC;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

class SaveOwnFiles : public SaveFolder, public testing::WithParamInterface<OwnFilesCase>
{
};
} // namespace

TEST_P(SaveOwnFiles, StayWhateverTheSaveDoes)
{
    const OwnFilesCase& c = GetParam();
    const fs::path path = m_dir / "doc.qel";
    if (c.before != EBefore::Nothing)
        WriteText(path, "old text\n");
    if (c.before == EBefore::HardLinked)
        fs::create_hard_link(path, m_dir / "other name.qel");
    // Named exactly as temporaries and copies of the save would be.
    const CSaveFileNames names("doc.qel", "doc.qel");
    const std::string temporary = names.MakeName(ESaveFileKind::Temporary);
    const std::string empty = names.MakeName(ESaveFileKind::Temporary);
    WriteText(m_dir / temporary, "the user's own file\n");
    WriteText(m_dir / empty, "");
    std::set<std::string> expected = FilesIn(m_dir);
    if (!c.fails)
        expected.insert("doc.qel");

    SetUnnamedFilesAllowed(c.unnamedFiles);
    if (c.fails)
    {
        g_failAt = c.failAt;
        SetSaveWriteFunction(FailingWrite);
    }
    CSaveFile file(path.string());
    if (c.fails)
        EXPECT_THROW(file.Save("new text\n"), CSaveError);
    else
        EXPECT_NO_THROW(file.Save("new text\n"));

    EXPECT_EQ(ReadText(m_dir / temporary), "the user's own file\n");
    EXPECT_TRUE(fs::exists(m_dir / empty));
    EXPECT_EQ(FilesIn(m_dir), expected) << "the save's own files are gone, nothing else";
    if (!c.fails)
    {
        EXPECT_EQ(ReadText(path), "new text\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOwnFiles, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
