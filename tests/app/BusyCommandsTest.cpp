// Commands that can run long show that they run: the busy pointer and the
// status bar naming what runs, and a window to be drawn again is drawn
// meanwhile; afterwards both are back.
#include "tests/app/AppShellFixture.h"

#include <memory>
#include <vector>

#include <wx/evtloop.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/BusyStatus.h"
#include "app/DialogRunner.h"
#include "app/ElementView.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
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
};
} // namespace

TEST_F(BusyCommandTest, AnAnalysisShowsThatItRunsAndTheWindowsGoOnDrawing)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    const wxString before = Status();
    SetModalHandler([](wxDialog&) { return wxID_OK; });
    CNextPaint seen;

    // From a running event loop, as a menu command comes.
    wxGUIEventLoop loop;
    Frame()->CallAfter([&] {
        pDoc->OnAnalysisMovingLoad();
        loop.Exit();
    });
    loop.Run();

    ASSERT_TRUE(pDoc->m_pMovingLoadResults);
    ASSERT_TRUE(seen.bSeen) << "the pane was not drawn while the command ran";
    EXPECT_TRUE(seen.bBusy);
    EXPECT_EQ(seen.strStatus, "Moving Load Analysis running...");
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
