// "Ready" in the status bar says that input acts again: it shows once, when
// the whole command is done, whichever way the command ends (a box for its
// error, a file opened, a command chosen in a menu). Real keys through the X
// server, and the toolkit's own boxes where the user answers one.
#include "tests/app/AppShellFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#include "app/DialogRunner.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "model/Bridge.h"
#include "res/resource.h"
#include "tests/app/RealInputSupport.h"
#include "tests/app/StatusLogSupport.h"
#include "ui/SinglePositionDlg.h"

namespace
{
class ReadyAfterCommandTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        ShowForInput(Frame());
        ClickIntoDocument();
    }

    void TearDown() override
    {
        SetModalHandler(nullptr);
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    // The keyboard goes to the document's window.
    static void ClickIntoDocument()
    {
        wxUIActionSimulator sim;
        sim.MouseMove(ScreenPoint(CQELDoc::GetDoc()->GetFirstView()->GetFrame(), wxPoint(40, 40)));
        sim.MouseClick();
        Settle();
    }
};
} // namespace

// An analysis that fails shows its box while the status still says that it
// runs; "Ready" shows once the box is answered, and the Ctrl+O typed then
// opens a file instead of going to a box not yet drawn.
TEST_F(ReadyAfterCommandTest, AFailingCommandsBoxIsAnsweredBeforeReady)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    pDoc->m_vBridge.push_back(std::make_shared<CBridge>(1, CString("Null span"), kOneSpan, 0.0));
    const auto nNullSpan = static_cast<std::int32_t>(pDoc->m_vBridge.size() - 1);
    SetModalHandler([nNullSpan](wxDialog& dialog) {
        if (auto* pDlg = dynamic_cast<CSinglePositionDlg*>(&dialog))
            pDlg->m_nSelBridge = nNullSpan;
        return wxID_OK;
    });
    CStatusLog log(Frame(), LoggedBoxes::kShown);

    log.Run([] { SendCommand(ID_ANALYSIS_SINGLEPOSITION); });

    ASSERT_EQ(log.vLines.size(), 3u) << Joined(log.vLines);
    EXPECT_EQ(log.vLines[0], "status: Single Position Analysis running...");
    EXPECT_EQ(log.vLines[1].rfind("box: The bridge \"1 - Null span\" cannot be analysed: ", 0), 0u)
        << Joined(log.vLines);
    EXPECT_EQ(log.vLines[2], "status: Ready");
    ASSERT_TRUE(log.bTyped);
    EXPECT_TRUE(YieldUntil([&] { return !log.vDialogs.empty(); })) << "Ctrl+O typed on \"Ready\"";
    EXPECT_EQ(log.vDialogs, std::vector<std::string>{"wxFileDialog"});
    EXPECT_TRUE(ShownWindow("QEL").IsEmpty()) << "no box is left open";
}

// File Open is one busy state from the read to the new document's window:
// no "Ready" between them, where a key typed would be dropped.
TEST_F(ReadyAfterCommandTest, OpeningAFileShowsReadyOnceWhenTheDocumentIsThere)
{
    const wxString path = TempPath("opened.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(path));
    CStatusLog log(Frame());
    CShownDialogs dialogs;

    log.Run([&] { theApp.OpenDocumentFile(path); });

    EXPECT_EQ(log.vLines, (std::vector<std::string>{"status: Opening " + path.utf8_string() + "...", "status: Ready"}))
        << Joined(log.vLines);
    ASSERT_EQ(CQELDoc::GetDoc()->GetFilename(), path);
    ASSERT_TRUE(log.bTyped);
    EXPECT_TRUE(YieldUntil([&] { return !dialogs.vShown.empty(); })) << "Ctrl+O typed on \"Ready\"";
    for (const std::string& strShown : dialogs.vShown)
        EXPECT_EQ(strShown.rfind("wxFileDialog ", 0), 0u) << strShown;
}
