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
    const std::string copy = CSaveFileNames(name, name).MakeName(ESaveFileKind::Copy);
    const std::string siblingCopy = CSaveFileNames(sibling, sibling).MakeName(ESaveFileKind::Copy);
    WriteText(m_dir / copy, "the whole new document\n");
    WriteText(m_dir / siblingCopy, "another whole new document\n");

    EXPECT_EQ(::DocumentOfCopy((m_dir / copy).string()), (m_dir / name).string());
    EXPECT_EQ(::DocumentOfCopy((m_dir / siblingCopy).string()), (m_dir / sibling).string());
    fs::remove(m_dir / name);
    EXPECT_EQ(::DocumentOfCopy((m_dir / copy).string()), "") << "the file is gone";
    EXPECT_EQ(::DocumentOfCopy((m_dir / name).string() + ".bak"), "") << "no copy";
}

INSTANTIATE_TEST_SUITE_P(Names, CopyBesideItsFile, testing::ValuesIn(kLongFileNames),
                         [](const auto& info) { return std::string(info.param.label); });
