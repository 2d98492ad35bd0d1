// Save in a document opened from a copy that a save kept beside its file
// offers the document's own file, whatever the length of its name.
#include "app/QELApp.h"
#include "file/SaveCopies.h"
#include "file/SaveFileNames.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"
#include "tests/app/SaveAsProposal.h"
#include "tests/app/SaveFileTestSupport.h"
#include "tests/core/LongFileNames.h"

using SaveTest::ReadText;
using SaveTest::WriteText;
namespace fs = std::filesystem;

namespace
{
// One case per entry of kLongFileNames, each with a fresh folder named copies below the shell's
// temp path, removed again after the case.
class SaveFromACopy : public AppShellTest, public testing::WithParamInterface<NamedFile>
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        m_dir = std::string(TempPath("copies").fn_str());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        AppShellTest::TearDown();
    }

    fs::path m_dir;
};
} // namespace

TEST_P(SaveFromACopy, OffersTheDocumentsOwnFile)
{
    const std::string name = GetParam().name;
    const fs::path path = m_dir / fs::u8path(name);
    CQELDoc* doc = CQELDoc::GetDoc();
    ASSERT_NE(doc, nullptr);
    // The document is first saved under the long name, so a real file exists whose stat gives the
    // key for its copy's name.
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path.u8string())));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The copy is named by CSaveFileNames from that key and the file's name, then filled with the
    // file's text.
    const fs::path copy = m_dir / fs::u8path(CSaveFileNames(FileKey(st), name).MakeName(ESaveFileKind::Copy));
    WriteText(copy, ReadText(path));

    doc->Modify(false);
    auto* opened = static_cast<CQELDoc*>(theApp.OpenDocumentFile(wxString::FromUTF8(copy.u8string())));
    ASSERT_NE(opened, nullptr);
    opened->Modify(true);
    wxString proposed;
    // Save on the modified copy must open Save As; CSaveAsProposal records the proposed directory
    // and name, then cancels.
    wxTEST_DIALOG(SendCommand(ID_FILE_SAVE), CSaveAsProposal(&proposed));
    EXPECT_EQ(proposed.utf8_string(), path.u8string());
    EXPECT_EQ(opened->GetFilename().utf8_string(), copy.u8string()) << "a cancelled Save As keeps the name";
    opened->Modify(false);
}

// Each case is named by its entry's label.
INSTANTIATE_TEST_SUITE_P(Names, SaveFromACopy, testing::ValuesIn(kLongFileNames),
                         [](const auto& info) { return std::string(info.param.label); });
