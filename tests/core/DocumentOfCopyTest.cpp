// A copy kept beside a file names the start of the file's name only: the
// file it was made for is found whatever the length of its name, and not
// confused with a file whose name starts the same.
#include "file/SaveCopies.h"
#include "tests/core/LongFileNames.h"
#include "tests/core/SaveFolderFixture.h"

using namespace SaveFolderTest;

namespace
{
class CopyBesideItsFile : public SaveFolder, public testing::WithParamInterface<NamedFile>
{
};
} // namespace

TEST_P(CopyBesideItsFile, NamesTheFileItWasMadeFor)
{
    const std::string name = GetParam().name;
    // A file whose name differs only past what a copy's name shows, and one
    // with a further extension.
    const std::string sibling = name.substr(0, name.size() - 4) + "-two" + name.substr(name.size() - 4);
    for (const std::string& file : {name, sibling, name + ".bak"})
        WriteText(m_dir / file, "a document\n");
    const auto copyOf = [this](const std::string& file) {
        struct stat st;
        EXPECT_EQ(::stat((m_dir / file).c_str(), &st), 0);
        return CSaveFileNames(FileKey(st), file).MakeName(ESaveFileKind::Copy);
    };
    const std::string copy = copyOf(name);
    const std::string siblingCopy = copyOf(sibling);
    // As earlier versions named copies: by the name saved to.
    const std::string earlierCopy = CSaveFileNames(name, name).MakeName(ESaveFileKind::Copy);
    for (const std::string& file : {copy, siblingCopy, earlierCopy})
        WriteText(m_dir / file, "a whole new document\n");

    EXPECT_EQ(::DocumentOfCopy((m_dir / copy).string()), (m_dir / name).string());
    EXPECT_EQ(::DocumentOfCopy((m_dir / siblingCopy).string()), (m_dir / sibling).string());
    EXPECT_EQ(::DocumentOfCopy((m_dir / earlierCopy).string()), (m_dir / name).string());
    fs::remove(m_dir / name);
    EXPECT_EQ(::DocumentOfCopy((m_dir / copy).string()), "") << "the file is gone";
    EXPECT_EQ(::DocumentOfCopy((m_dir / name).string() + ".bak"), "") << "no copy";
}

INSTANTIATE_TEST_SUITE_P(Names, CopyBesideItsFile, testing::ValuesIn(kLongFileNames),
                         [](const auto& info) { return std::string(info.param.label); });

// A copy made by a save to one name of a file of several names shows that
// name, and is also found from the file by the others.
TEST_F(SaveFolder, TheCopyOfAFileOfSeveralNamesNamesTheOneSavedTo)
{
    for (const std::string name : {"a.qel", "b.qel"})
    {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteText(m_dir / "a.qel", "a document\n");
        fs::create_hard_link(m_dir / "a.qel", m_dir / "b.qel");
        struct stat st;
        ASSERT_EQ(::stat((m_dir / name).c_str(), &st), 0);
        const std::string copy = CSaveFileNames(FileKey(st), name).MakeName(ESaveFileKind::Copy);
        WriteText(m_dir / copy, "the whole new document\n");
        EXPECT_EQ(::DocumentOfCopy((m_dir / copy).string()), (m_dir / name).string());
    }
}
