// Commands that can run long show that they run: the busy pointer and the
// status bar naming what runs, and a window to be drawn again is drawn
// meanwhile; afterwards both are back.
#include "tests/app/AppShellFixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/BusyStatus.h"
#include "app/DialogRunner.h"
#include "app/ElementView.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "analysis/ReferenceCollection.h"
#include "model/BridgeSet.h"
#include "res/resource.h"
#include "platform/MessageBox.h"
#include "tests/app/RealInputSupport.h"
#include "tests/app/ShownWindowSupport.h"
#include "tests/app/StatusLogSupport.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"

namespace
{
wxString Status()
{
    return theApp.GetMainFrame()->GetStatusBar()->GetStatusText(0);
}

// Asks the "Elements" pane to be drawn again, and keeps what the status bar
// said and whether the pointer was busy when it first was.
class CNextPaint
{
public:
    CNextPaint() : m_pPane(theApp.GetMainFrame()->GetElementView())
    {
        m_pPane->Bind(wxEVT_PAINT, &CNextPaint::OnPaint, this);
        m_pPane->Refresh();
    }
    ~CNextPaint() { m_pPane->Unbind(wxEVT_PAINT, &CNextPaint::OnPaint, this); }
    CNextPaint(const CNextPaint&) = delete;
    CNextPaint& operator=(const CNextPaint&) = delete;

    bool bSeen = false;
    bool bBusy = false;
    wxString strStatus;

private:
    void OnPaint(wxPaintEvent& event)
    {
        event.Skip();
        if (bSeen)
            return;
        bSeen = true;
        bBusy = wxIsBusy();
        strStatus = Status();
    }

    wxWindow* m_pPane;
};

class BusyCommandTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        CBusyStatus::SetObserver([this](const wxString& strWhat) {
            m_vAnnounced.push_back(strWhat);
            m_vBusyThen.push_back(wxIsBusy());
        });
    }

    void TearDown() override
    {
        CBusyStatus::SetObserver(nullptr);
        SetModalHandler(nullptr);
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    std::vector<wxString> m_vAnnounced;
    std::vector<bool> m_vBusyThen;
    int m_nMenusOpened = 0;
};
} // namespace

TEST_F(BusyCommandTest, AnAnalysisShowsThatItRunsAndTheWindowsGoOnDrawing)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    const wxString before = Status();
    SetModalHandler([](wxDialog&) { return wxID_OK; });
    // Watched from when the command starts: the loop may draw the pane
    // before it takes the command.
    std::optional<CNextPaint> seen;

    // From a running event loop, as a menu command comes.
    wxGUIEventLoop loop;
    Frame()->CallAfter([&] {
        seen.emplace();
        pDoc->OnAnalysisMovingLoad();
        loop.Exit();
    });
    loop.Run();

    ASSERT_TRUE(pDoc->m_pMovingLoadResults);
    ASSERT_TRUE(seen && seen->bSeen) << "the pane was not drawn while the command ran";
    EXPECT_TRUE(seen->bBusy);
    EXPECT_EQ(seen->strStatus, "Moving Load Analysis running...");
    ASSERT_GE(m_vAnnounced.size(), 2u);
    EXPECT_EQ(m_vAnnounced[0], "Moving Load Analysis running...");
    EXPECT_EQ(m_vAnnounced[1], "Opening the result windows...");
    EXPECT_EQ(m_vBusyThen, std::vector<bool>(m_vAnnounced.size(), true));
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Status(), before);
}

TEST_F(BusyCommandTest, OpeningResultWindowsShowsThatItRunsAndDrawsEachWindow)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    ASSERT_TRUE(pDoc->RunMovingLoad(0, 0));
    m_vAnnounced.clear();
    m_vBusyThen.clear();
    const wxString before = Status();
    CNextPaint seen;

    pDoc->OnViewMovingLoadResults();

    EXPECT_EQ(m_vAnnounced, std::vector<wxString>{"Opening the result windows..."});
    EXPECT_EQ(m_vBusyThen, std::vector<bool>{true});
    ASSERT_TRUE(seen.bSeen) << "the pane was not drawn while the windows opened";
    EXPECT_TRUE(seen.bBusy);
    EXPECT_EQ(seen.strStatus, "Opening the result windows...");
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Status(), before);
}

TEST_F(BusyCommandTest, SavingAndOpeningADocumentShowThatTheyRun)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    const wxString before = Status();
    const wxString path = TempPath("busy.qel");
    ASSERT_TRUE(pDoc->OnSaveDocument(path));
    EXPECT_EQ(m_vAnnounced, std::vector<wxString>{"Saving " + path + "..."});
    EXPECT_EQ(Status(), before);

    m_vAnnounced.clear();
    m_vBusyThen.clear();
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
    ASSERT_FALSE(m_vAnnounced.empty());
    for (const wxString& strWhat : m_vAnnounced)
        EXPECT_EQ(strWhat, "Opening " + path + "...");
    EXPECT_EQ(m_vBusyThen, std::vector<bool>(m_vAnnounced.size(), true));
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Status(), before);
}

// Windows go on drawing while a command runs, and the window manager may ask
// to close one meanwhile: that waits until the command is done.
TEST_F(BusyCommandTest, NoWindowClosesWhileACommandRuns)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    wxWindow* pLog = pDoc->GetFirstView()->GetFrame();
    {
        const CBusyStatus busy("Working...");
        EXPECT_FALSE(pLog->Close());
        EXPECT_FALSE(Frame()->Close());
    }
    Pump();
    EXPECT_EQ(CQELDoc::GetDoc(), pDoc);
    EXPECT_EQ(pDoc->GetFirstView()->GetFrame(), pLog);
    EXPECT_TRUE(Frame()->IsShown());
}

// Keys and clicks that arrive while a command runs are dropped: they neither
// act meanwhile nor wait to act when it is done, where Ctrl+N and Return would
// answer a save prompt the user never saw and replace the document and its
// fresh results. Real input through the X server, as the user types it.
TEST_F(BusyCommandTest, InputThatArrivesWhileACommandRunsIsDropped)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    SetModalHandler([](wxDialog&) { return wxID_OK; });
    ShowForInput(Frame());
    wxUIActionSimulator sim;
    // The keyboard goes to the document's window; the pointer rests on the
    // toolbar's New.
    wxWindow* pLog = pDoc->GetFirstView()->GetFrame();
    sim.MouseMove(ScreenPoint(pLog, wxPoint(40, 40)));
    sim.MouseClick();
    Settle();
    wxAuiToolBar* pToolBar = Frame()->GetStandardToolBar();
    const wxPoint ptNew = ScreenPoint(pToolBar, pToolBar->GetToolRect(ID_FILE_NEW).GetPosition() + wxPoint(8, 8));
    const wxPoint ptFileMenu = ScreenPoint(Frame()->GetMenuBar(), wxPoint(15, 8));
    sim.MouseMove(ptNew);
    Settle();
    CShownDialogs dialogs;
    Frame()->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        ++m_nMenusOpened;
        event.Skip();
    });

    // Typed and clicked after the analysis has started. The simulator sends
    // from a thread of its own, which dispatches nothing; the X server has
    // delivered all of it before the analysis goes on.
    bool bSent = false;
    CBusyStatus::SetObserver([&](const wxString& strWhat) {
        if (bSent || strWhat != "Moving Load Analysis running...")
            return;
        bSent = true;
        std::thread typist([&] {
            sim.Char('n', wxMOD_CONTROL);
            sim.Char(WXK_LEFT);
            sim.Char(WXK_LEFT);
            sim.Char(WXK_RETURN);
            sim.Char('n', wxMOD_CONTROL);
            sim.Char(WXK_TAB);
            sim.Char(WXK_RETURN);
            sim.MouseClick();
            sim.MouseMove(ptFileMenu);
            sim.MouseClick();
        });
        typist.join();
    });
    wxGUIEventLoop loop;
    Frame()->CallAfter([&] {
        pDoc->OnAnalysisMovingLoad();
        loop.Exit();
    });
    loop.Run();
    Settle();

    ASSERT_TRUE(bSent);
    EXPECT_EQ(dialogs.vShown, std::vector<std::string>{});
    EXPECT_EQ(m_nMenusOpened, 0);
    ASSERT_EQ(CQELDoc::GetDoc(), pDoc);
    EXPECT_TRUE(pDoc->m_pMovingLoadResults);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_TRUE(m_vBoxes.empty());

    // Once the command is done, the same click and key act.
    sim.MouseClick();
    EXPECT_TRUE(YieldUntil([&] { return m_nMenusOpened > 0; })) << "the File menu";
    sim.Char(WXK_ESCAPE);
    Settle();
    sim.Char('n', wxMOD_CONTROL);
    EXPECT_TRUE(YieldUntil([&] { return !dialogs.vShown.empty(); })) << "the save prompt of File New";
    EXPECT_EQ(CQELDoc::GetDoc(), pDoc) << "the prompt was cancelled";
}

// A file dropped on the main window while a command runs is refused, as the
// toolkit hands the drop over: the document the command works on stays.
TEST_F(BusyCommandTest, AFileDroppedWhileACommandRunsIsNotOpened)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    const wxString path = TempPath("dropped.qel");
    ASSERT_TRUE(pDoc->OnSaveDocument(path));
    const wxString open = TempPath("open.qel");
    ASSERT_TRUE(pDoc->OnSaveDocument(open));
    auto* pTarget = dynamic_cast<wxFileDropTarget*>(Frame()->GetDropTarget());
    ASSERT_NE(pTarget, nullptr);
    wxArrayString files;
    files.Add(path);
    {
        const CBusyStatus busy("Working...");
        EXPECT_EQ(pTarget->OnDragOver(10, 10, wxDragCopy), wxDragNone);
        EXPECT_FALSE(pTarget->OnDrop(10, 10));
        pTarget->OnDropFiles(10, 10, files);
        EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), open);
    }
    Pump();
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), open);

    EXPECT_TRUE(pTarget->OnDropFiles(10, 10, files));
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), path) << "dropped afterwards, the file opens";
}

// Whatever asks for it while a command runs, no document is opened, made,
// closed or saved: the command holds the document.
TEST_F(BusyCommandTest, NoDocumentIsOpenedClosedOrSavedWhileACommandRuns)
{
    const wxString path = TempPath("held.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(path));
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr) << "the file is in the recent-file list";
    CQELDoc* pDoc = CQELDoc::GetDoc();
    pDoc->Modify(true);
    CShownDialogs dialogs;
    const int commands[] = {ID_FILE_NEW,     ID_FILE_OPEN,    ID_FILE_MRU_FILE1, ID_FILE_CLOSE,
                            ID_FILE_SAVE,    ID_FILE_SAVE_AS, ID_APP_EXIT};
    for (int id : commands)
    {
        {
            const CBusyStatus busy("Working...");
            SendCommand(id);
            EXPECT_EQ(theApp.OpenDocumentFile(path), nullptr);
        }
        Pump();
        ASSERT_EQ(CQELDoc::GetDoc(), pDoc) << QEL_NUMBER(id);
        EXPECT_TRUE(pDoc->IsModified()) << QEL_NUMBER(id) << ": neither saved nor opened afresh";
        EXPECT_EQ(dialogs.vShown, std::vector<std::string>{}) << QEL_NUMBER(id);
        EXPECT_TRUE(Frame()->IsShown()) << QEL_NUMBER(id);
    }
    EXPECT_TRUE(m_vBoxes.empty());
}

// A box that a command opens (a file that cannot be read, the outcome of a
// reference collection) takes only what is typed once it is there: a Return
// typed while the command ran would otherwise answer it unseen.
TEST_F(BusyCommandTest, ABoxThatACommandOpensTakesNoKeyTypedBeforeIt)
{
    ShowForInput(Frame());
    wxUIActionSimulator sim;
    sim.MouseMove(ScreenPoint(CQELDoc::GetDoc()->GetFirstView()->GetFrame(), wxPoint(40, 40)));
    sim.MouseClick();
    Settle();
    SetQELMessageBoxHandler(nullptr);

    // Once the box is there, and still there a moment later, OK is clicked.
    bool bClickedOK = false;
    int nTicks = 0;
    wxRect box;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (box.IsEmpty())
            box = ShownWindow("QEL");
        if ((box.IsEmpty() || ++nTicks < 5) && nTicks < 100)
            return;
        timer.Stop();
        bClickedOK = !ShownWindow("QEL").IsEmpty();
        wxUIActionSimulator ok;
        ok.MouseMove(box.x + box.width / 2, box.GetBottom() - 12);
        ok.MouseClick();
    });
    {
        const CBusyStatus busy("Working...");
        std::thread typist([&sim] { sim.Char(WXK_RETURN); });
        typist.join();
        timer.Start(100);
        QELMessageBox("Problem loading file.");
    }
    EXPECT_TRUE(bClickedOK) << "the box was closed by the Return typed before it";
}

// A command is one busy state from its start until its windows and boxes are
// up: the status bar says "Ready" again only once input acts, never between
// the analysis and the windows or box that follow it, where a key the user
// types on seeing "Ready" would be dropped. A step that ends leaves its text:
// an analysis that is done is not said to run again. Real keys through the X
// server.
TEST_F(BusyCommandTest, ReadyShowsOnlyWhenTheCommandIsDoneAndAKeyTypedThenActs)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    auto pSet = std::make_shared<CBridgeSet>(pDoc->m_nBridgeSets + 1, CString("short"), 10.0, 12.0, 2u, kTwoSpan);
    pDoc->m_vBridgeSet.push_back(pSet);
    ++pDoc->m_nBridgeSets;
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), true, 0.5, 20);
    pCollection->AddBridgeSet(pSet);
    pCollection->AddLoadModelEnsemble(pDoc->m_vLoadModelEnsemble[0]);
    pDoc->m_vRefCollection.push_back(pCollection);
    const auto nShortSet = static_cast<std::int32_t>(pDoc->m_vBridgeSet.size() - 1);
    SetModalHandler([nShortSet](wxDialog& dialog) {
        if (auto* pRange = dynamic_cast<CBridgeRangeDlg*>(&dialog))
            pRange->m_nSelBridgeSet = nShortSet;
        if (auto* pReference = dynamic_cast<CMakeReferenceSetDlg*>(&dialog))
            pReference->m_nSelBridgeSet = nShortSet;
        return wxID_OK;
    });
    CStatusLog log(Frame());
    ASSERT_EQ(log.Ready(), "Ready");
    ShowForInput(Frame());
    wxUIActionSimulator sim;
    sim.MouseMove(ScreenPoint(pDoc->GetFirstView()->GetFrame(), wxPoint(40, 40)));
    sim.MouseClick();
    Settle();

    const std::string strOpening = "status: Opening the result windows...";
    struct CommandCase
    {
        const char* szName;
        std::function<void()> command;
        // Shown before "Ready", in this order.
        std::vector<std::string> vBefore;
    };
    // In this order: Bridge Range first finds no reference set, then the
    // one Make Reference made, and makes the ratios that View shows.
    const std::vector<CommandCase> cases = {
        {"Single Position", [pDoc] { pDoc->OnAnalysisSinglePosition(); },
         {"status: Single Position Analysis running...", "status: Opening the result window..."}},
        {"Moving Load", [pDoc] { pDoc->OnAnalysisMovingLoad(); },
         {"status: Moving Load Analysis running...", strOpening}},
        {"Bridge Range", [pDoc] { pDoc->OnAnalysisBridgeRange(); },
         {"status: Bridge Range Analysis running...", strOpening,
          "box: There are no results from a proposed loadmodel\nto compare with the reference set values."}},
        {"Make Reference", [pDoc] { pDoc->OnAnalysisMakeReference(); },
         {"status: Make Reference Values Set running...", strOpening}},
        {"Ref Collection", [pDoc] { pDoc->OnAnalysisRefCollection(); },
         {"status: Make Reference Collection running..."}},
        {"Bridge Range making ratios", [pDoc] { pDoc->OnAnalysisBridgeRange(); },
         {"status: Bridge Range Analysis running...", strOpening, "status: Making the critical ratios...",
          strOpening}},
        {"View > Critical Ratios", [pDoc] { pDoc->OnViewCriticalRatios(); }, {strOpening}},
    };
    for (const CommandCase& c : cases)
    {
        CShownDialogs dialogs;
        log.Run(c.command);
        std::vector<std::string> vShown = c.vBefore;
        vShown.push_back("status: Ready");
        EXPECT_EQ(log.vLines, vShown) << c.szName << ":" << Joined(log.vLines);
        ASSERT_TRUE(log.bTyped) << c.szName;
        EXPECT_TRUE(YieldUntil([&] { return !dialogs.vShown.empty(); })) << c.szName << ": Ctrl+O typed on \"Ready\"";
        for (const std::string& strShown : dialogs.vShown)
            EXPECT_EQ(strShown.rfind("wxFileDialog ", 0), 0u) << c.szName << ": " << strShown;
        EXPECT_TRUE(Frame()->GetMenuBar()->IsEnabled()) << c.szName;
    }
    EXPECT_TRUE(pDoc->m_pCriticalRatios);
}
