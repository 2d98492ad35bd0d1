// "Ready" in the status bar says that input acts again: it shows once, when
// the whole command is done, whichever way the command ends (a box for its
// error, a file opened, a command chosen in a menu). Real keys through the X
// server, and the toolkit's own boxes where the user answers one.
#include "tests/app/AppShellFixture.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/DialogRunner.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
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

    static std::size_t ViewCount() { return CQELDoc::GetDoc()->GetViewsVector().size(); }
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

// A command chosen in a menu: the menu closes before the command runs, and
// "Ready" does not come back in between only to give way to the command's
// status. View > Critical Ratios with ratios held, chosen with the keyboard.
TEST_F(ReadyAfterCommandTest, ACommandChosenInAMenuShowsReadyOnceWhenItIsDone)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    auto pSet = std::make_shared<CBridgeSet>(pDoc->m_nBridgeSets + 1, CString("short"), 10.0, 12.0, 2u, kTwoSpan);
    pDoc->m_vBridgeSet.push_back(pSet);
    const std::size_t nShortSet = pDoc->m_vBridgeSet.size() - 1;
    ASSERT_TRUE(pDoc->RunMakeReference(CString("RefSet"), nShortSet, 0));
    ASSERT_TRUE(pDoc->RunBridgeRange(nShortSet, 0));
    ASSERT_TRUE(pDoc->MakeCriticalRatios(0));
    ASSERT_NE(Frame()->GetMenuBar()->FindMenuItem("View", "Critical Ratios"), wxNOT_FOUND);
    CStatusLog log(Frame());
    CShownDialogs dialogs;
    const std::size_t nViews = ViewCount();

    int nMenusOpened = 0;
    Frame()->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++nMenusOpened;
        event.Skip();
    });
    bool bDone = false;
    log.Watch([&] {
        // Alt+V opens the View menu on its first item; Critical Ratios is the fifth.
        SendInput([](wxUIActionSimulator& sim) { sim.Char('v', wxMOD_ALT); });
        ASSERT_TRUE(YieldUntil([&] { return nMenusOpened > 0; })) << "the View menu";
        Settle();
        SendInput([](wxUIActionSimulator& sim) {
            for (int i = 0; i < 4; ++i)
                sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
        bDone = YieldUntil(
            [&] { return ViewCount() == nViews + 4 && !log.vLines.empty() && log.vLines.back() == "status: Ready"; });
    });

    EXPECT_TRUE(bDone) << "four windows, then \"Ready\":" << Joined(log.vLines);
    const auto opening = std::find(log.vLines.begin(), log.vLines.end(), "status: Opening the result windows...");
    ASSERT_NE(opening, log.vLines.end()) << Joined(log.vLines);
    EXPECT_EQ(std::vector<std::string>(opening, log.vLines.end()),
              (std::vector<std::string>{"status: Opening the result windows...", "status: Ready"}))
        << Joined(log.vLines);
    EXPECT_EQ(std::count(log.vLines.begin(), log.vLines.end(), "status: Ready"), 1) << Joined(log.vLines);
    ASSERT_TRUE(log.bTyped);
    EXPECT_TRUE(YieldUntil([&] { return !dialogs.vShown.empty(); })) << "Ctrl+O typed on \"Ready\"";
    for (const std::string& strShown : dialogs.vShown)
        EXPECT_EQ(strShown.rfind("wxFileDialog ", 0), 0u) << strShown;
}
