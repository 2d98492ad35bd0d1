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
class CopiesByAnyName : public SaveFolderWithState
{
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
