// A file of several names (hard links) is written in place, beside a copy of
// the new document; whichever name a later open or save uses finds that copy.
#include "file/SaveCopies.h"
#include "file/SaveFile.h"
#include "file/SaveFileError.h"
#include "tests/core/SaveFolderFixture.h"

#include <cerrno>
#include <cstdlib>

using namespace SaveFolderTest;

namespace
{
// Writing over the file fails, and so does putting it back.
ssize_t DamagingWrite(ESaveWrite target, int fd, const void* data, size_t size, off_t offset)
{
    if (target == ESaveWrite::InPlace || target == ESaveWrite::Restore)
    {
        errno = EIO;
        return -1;
    }
    return ::pwrite(fd, data, size, offset);
}

class CopiesByAnyName : public SaveFolder
{
protected:
    void SetUp() override
    {
        SaveFolder::SetUp();
        const char* state = std::getenv("XDG_STATE_HOME");
        m_strState = state ? state : "";
        ::setenv("XDG_STATE_HOME", (m_dir / "state").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_strState.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", m_strState.c_str(), 1);
        SaveFolder::TearDown();
    }

    std::string m_strState;
};
} // namespace

TEST_F(CopiesByAnyName, AreFoundByEveryNameOfTheFile)
{
    const fs::path first = m_dir / "a.qel";
    const fs::path second = m_dir / "b.qel";
    WriteText(first, "old text\n");
    fs::create_hard_link(first, second);

    SetSaveWriteFunction(DamagingWrite);
    std::string copy;
    try
    {
        CSaveFile(first.string()).Save("new text\n");
        FAIL() << "the save did not fail";
    }
    catch (const CSaveError& error)
    {
        ASSERT_EQ(error.Kind(), CSaveError::kDamaged);
        copy = error.CopyPath();
    }
    SetSaveWriteFunction(nullptr);
    ASSERT_EQ(ReadText(copy), "new text\n");

    EXPECT_EQ(FindKeptCopies(first.string()), std::vector<std::string>{copy});
    EXPECT_EQ(FindKeptCopies(second.string()), std::vector<std::string>{copy}) << "the other name";
    // A save by the other name that leaves the file holding the copy's text
    // removes the copy.
    CSaveFile(second.string()).Save("new text\n");
    EXPECT_EQ(ReadText(first), "new text\n");
    EXPECT_FALSE(fs::exists(copy));
}
