// A copy that a save kept beside its file, as the user meets it: opening the
// file names it in a box once, later opens in Diagnostics; opened, the copy's
// document is saved by Save as the box says, into the document's own file.
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "file/SaveFileNames.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"
#include "tests/app/SaveAsProposal.h"
#include "tests/app/SaveFileTestSupport.h"

#include <algorithm>

using SaveTest::ReadText;
using SaveTest::WriteText;
namespace fs = std::filesystem;

namespace
{
class KeptCopyOpened : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        m_dir = std::string(TempPath("kept").fn_str());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = m_dir / "doc.qel";
        m_copy = m_dir / CSaveFileNames("doc.qel", "doc.qel").MakeName(ESaveFileKind::Copy);
        // The copy holds the document with one bridge more than the file.
        CQELDoc* doc = CQELDoc::GetDoc();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnSaveDocument(m_path.string()));
        doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "the copy's bridge", kOneSpan, 5.0));
        ASSERT_TRUE(doc->OnSaveDocument(m_copy.string()));
        doc->Modify(false);
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        AppShellTest::TearDown();
    }

    bool DiagnosticsName(const fs::path& copy) const
    {
        const wxArrayString lines = Frame()->GetOutputWnd()->GetList()->GetStrings();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const wxString& line) { return line.Contains("\"" + copy.string() + "\""); });
    }

    fs::path m_dir;
    fs::path m_path;
    fs::path m_copy;
};
} // namespace

TEST_F(KeptCopyOpened, IsNamedInABoxOnceThenInDiagnostics)
{
    m_vBoxes.clear();
    ASSERT_NE(theApp.OpenDocumentFile(m_path.string()), nullptr);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_NE(m_vBoxes[0].Find("A save of \"" + m_path.string() + "\" left a different version of the document in \"" +
                               m_copy.string() + "\"."),
              wxNOT_FOUND)
        << m_vBoxes[0];
    EXPECT_FALSE(DiagnosticsName(m_copy));

    for (int open = 0; open < 2; ++open)
    {
        ASSERT_NE(theApp.OpenDocumentFile(m_path.string()), nullptr);
        EXPECT_EQ(m_vBoxes.size(), 1u) << "the box again";
    }
    EXPECT_TRUE(DiagnosticsName(m_copy));
}

// The box's advice: "Open it to take that document up again; Save then asks
// where to save it."
TEST_F(KeptCopyOpened, SaveOfTheCopysDocumentAsksWhereOfferingTheFile)
{
    auto* opened = static_cast<CQELDoc*>(theApp.OpenDocumentFile(m_copy.string()));
    ASSERT_NE(opened, nullptr);
    ASSERT_FALSE(opened->IsModified());
    wxString proposed;
    wxTEST_DIALOG(SendCommand(ID_FILE_SAVE), CSaveAsProposal(&proposed));
    EXPECT_EQ(proposed, m_path.string());
    EXPECT_EQ(opened->GetFilename(), m_copy.string()) << "a cancelled Save As keeps the name";

    // Saved in the file (the step after the dialog), the document is as any
    // other: Save writes it there without asking.
    ASSERT_TRUE(opened->OnSaveDocument(m_path.string()));
    EXPECT_TRUE(ReadText(m_path) == ReadText(m_copy));
    opened->Modify(true);
    SendCommand(ID_FILE_SAVE);
    EXPECT_FALSE(opened->IsModified());
}
