// Result windows of the running program: new numbered chart and table windows
// for every call, their layouts, and the lines the analyses write.
#include "tests/app/AppShellFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/aui/tabmdi.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/grid.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "analysis/BeamResults.h"
#include "analysis/CritValReferenceSet.h"
#include "app/BeamResultsPlot.h"
#include "app/DialogRunner.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "res/resource.h"
#include "ui/GridView.h"
#include "ui/MovingLoadDlg.h"
#include "ui/PlotView.h"
#include "ui/ResultGrid.h"
#include "tests/app/RealInputSupport.h"

namespace
{
class ResultWindowsTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        m_pDoc = CQELDoc::GetDoc();
        ASSERT_NE(m_pDoc, nullptr);
    }

    void TearDown() override
    {
        SetModalHandler(nullptr);
        // Shutting down would ask whether to save a changed document.
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    // The result windows of the document, oldest first.
    std::vector<wxView*> ResultViews() const
    {
        std::vector<wxView*> views;
        for (wxView* view : m_pDoc->GetViewsVector())
            if (dynamic_cast<CPlotView*>(view) || dynamic_cast<CGridView*>(view))
                views.push_back(view);
        return views;
    }

    std::vector<wxString> Captions() const
    {
        std::vector<wxString> captions;
        for (wxView* view : ResultViews())
            captions.push_back(dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())->GetTitle());
        return captions;
    }

    wxArrayString DiagnosticLines() const
    {
        return Frame()->GetOutputWnd()->GetList()->GetStrings();
    }

    void AddBridge(BridgeConfig config)
    {
        m_pDoc->m_vBridge.push_back(std::make_shared<CBridge>(++m_pDoc->m_nBridges, CString("b"), config, 20.0));
    }

    CQELDoc* m_pDoc = nullptr;
};

} // namespace

TEST_F(ResultWindowsTest, EveryViewOpensFourNewNumberedWindows)
{
    ASSERT_TRUE(m_pDoc->RunMovingLoad(0, 0));
    m_pDoc->OnViewMovingLoadResults();
    m_pDoc->OnViewMovingLoadResults();
    Pump();
    std::vector<wxString> expected;
    for (int i = 1; i <= 8; ++i)
        expected.push_back(wxString::Format("%d - MLA Envelopes", i));
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(m_pDoc->m_nOpenWindows, 8u);
    const std::vector<wxView*> views = ResultViews();
    EXPECT_TRUE(dynamic_cast<CPlotView*>(views[0]) && dynamic_cast<CPlotView*>(views[1]));
    EXPECT_TRUE(dynamic_cast<CGridView*>(views[2]) && dynamic_cast<CGridView*>(views[3]));
    EXPECT_TRUE(m_vBoxes.empty());
}

// The count is not an identity: after a close the next window takes a
// number still shown by another.
TEST_F(ResultWindowsTest, ClosedWindowLowersTheCountForTheNextCaption)
{
    ASSERT_TRUE(m_pDoc->RunMovingLoad(0, 0));
    m_pDoc->OnViewMovingLoadResults();
    Pump();
    ASSERT_EQ(ResultViews().size(), 4u);
    ResultViews()[1]->GetFrame()->Close();
    Pump();
    EXPECT_EQ(m_pDoc->m_nOpenWindows, 3u);
    m_pDoc->OnAnalysisRun();
    Pump();
    EXPECT_EQ(Captions().back(), "4 - Beam Analysis Results");
}

// Document windows carry menu bars of the same menus: bringing another to the
// front keeps the bar shown (a swap lays out and repaints everything), and
// closing the window that bar belongs to, while another is in front, shows
// the bar of the one in front, with its menus working.
TEST_F(ResultWindowsTest, TheMenuBarShownStaysUntilItsWindowCloses)
{
    ASSERT_TRUE(m_pDoc->RunMovingLoad(0, 0));
    m_pDoc->OnViewMovingLoadResults();
    Pump();
    std::vector<wxAuiMDIChildFrame*> frames;
    for (wxView* view : m_pDoc->GetViewsVector())
        frames.push_back(dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()));
    ASSERT_GE(frames.size(), 3u);
    wxMenuBar* pShown = Frame()->GetMenuBar();
    ASSERT_NE(pShown, nullptr);
    const auto owner = std::find_if(frames.begin(), frames.end(),
                                    [&](wxAuiMDIChildFrame* f) { return f->GetMenuBar() == pShown; });
    ASSERT_NE(owner, frames.end()) << "a document window's bar shows";
    for (wxAuiMDIChildFrame* pFrame : frames)
    {
        pFrame->Activate();
        Pump();
        EXPECT_EQ(Frame()->GetMenuBar(), pShown);
    }
    wxAuiMDIChildFrame* pOther = *owner == frames.front() ? frames.back() : frames.front();
    pOther->Activate();
    Pump();
    (*owner)->Close();
    Pump();
    ASSERT_EQ(Frame()->GetActiveChild(), pOther);
    EXPECT_EQ(Frame()->GetMenuBar(), pOther->GetMenuBar());
    EXPECT_NE(Frame()->GetMenuBar()->FindMenu("View"), wxNOT_FOUND);
}

TEST_F(ResultWindowsTest, ReactionChartsFollowTheNumberOfSupports)
{
    struct Case
    {
        BridgeConfig config;
        unsigned rows, cols;
    };
    const Case cases[] = {{kOneSpan, 2, 1}, {kTwoSpan, 3, 1}, {kThreeSpan, 2, 2}};
    for (const Case& c : cases)
    {
        AddBridge(c.config);
        ASSERT_TRUE(m_pDoc->RunMovingLoad(m_pDoc->m_vBridge.size() - 1, 0));
        m_pDoc->OnViewMovingLoadResults();
        const std::vector<wxView*> views = ResultViews();
        auto* pEffects = dynamic_cast<CPlotView*>(views[views.size() - 4]);
        auto* pReactions = dynamic_cast<CPlotView*>(views[views.size() - 3]);
        ASSERT_TRUE(pEffects && pReactions);
        EXPECT_EQ(pEffects->GetRows(), 2u);
        EXPECT_EQ(pEffects->GetCols(), 1u);
        EXPECT_EQ(pReactions->GetRows(), c.rows) << c.config;
        EXPECT_EQ(pReactions->GetCols(), c.cols) << c.config;
    }
}

TEST_F(ResultWindowsTest, RunShowsTheTestBeamAndChangesNothing)
{
    m_pDoc->Modify(false);
    const std::size_t nLines = DiagnosticLines().size();
    m_pDoc->OnAnalysisRun();
    Pump();
    ASSERT_EQ(Captions(), std::vector<wxString>{"1 - Beam Analysis Results"});
    auto* pView = dynamic_cast<CPlotView*>(ResultViews()[0]);
    EXPECT_EQ(pView->GetChartCount(), 2u);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(DiagnosticLines().size(), nLines);
}

TEST_F(ResultWindowsTest, MovingLoadCommandWritesItsStartAndElapsedLines)
{
    SetModalHandler([](wxDialog&) { return wxID_OK; });
    const std::size_t nLines = DiagnosticLines().size();
    m_pDoc->OnAnalysisMovingLoad();
    Pump();
    const wxArrayString lines = DiagnosticLines();
    ASSERT_EQ(lines.size(), nLines + 2);
    EXPECT_TRUE(lines[nLines].EndsWith("| Moving Load Analysis called")) << lines[nLines];
    EXPECT_TRUE(lines[nLines + 1].Contains("| Elapsed time: ")) << lines[nLines + 1];
    EXPECT_EQ(Captions().size(), 4u);
    EXPECT_TRUE(m_pDoc->IsModified());
}

namespace
{
// What the process writes to its standard error while one of these lives:
// the toolkit's warnings and criticals go there.
class CStderrCapture
{
public:
    explicit CStderrCapture(const wxString& path) : m_path(path)
    {
        std::fflush(stderr);
        m_nSaved = dup(STDERR_FILENO);
        const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CStderrCapture() { Stop(); }
    CStderrCapture(const CStderrCapture&) = delete;
    CStderrCapture& operator=(const CStderrCapture&) = delete;

    wxString Stop()
    {
        if (m_nSaved >= 0)
        {
            std::fflush(stderr);
            dup2(m_nSaved, STDERR_FILENO);
            close(m_nSaved);
            m_nSaved = -1;
        }
        wxString text;
        wxFFile(m_path).ReadAll(&text);
        return text;
    }

private:
    wxString m_path;
    int m_nSaved = -1;
};
} // namespace

// Result windows are tabs, not top-level windows: opening them, as the
// command does while it shows that it runs, draws no complaint from the
// toolkit about windows taken for top-level ones.
TEST_F(ResultWindowsTest, OpeningResultWindowsRaisesNoToolkitWarnings)
{
    ASSERT_TRUE(m_pDoc->RunMovingLoad(0, 0));
    CStderrCapture capture(TempPath("stderr.txt"));
    m_pDoc->OnViewMovingLoadResults();
    Pump();
    const wxString text = capture.Stop();
    ASSERT_EQ(Captions().size(), 4u);
    EXPECT_FALSE(text.Contains("GtkWindow")) << text;
    EXPECT_FALSE(text.Contains("gtk_window_")) << text;
}

// A reference set made from an ensemble without load models holds nothing to show.
TEST_F(ResultWindowsTest, ReferenceSetWithoutValuesOpensNoWindow)
{
    auto pEmpty = std::make_shared<CLoadModelEnsemble>(99, CString("empty"));
    m_pDoc->m_vLoadModelEnsemble.push_back(pEmpty);
    ASSERT_TRUE(m_pDoc->RunMakeReference(CString("RefSet"), 0, m_pDoc->m_vLoadModelEnsemble.size() - 1));
    m_pDoc->OnViewReferenceSetValues();
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(m_pDoc->m_nOpenWindows, 0u);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "There are no values in the reference set to display.");
}

// The menus reach the document's handlers through the main frame.
TEST_F(ResultWindowsTest, DocumentCommandsAreEnabledAndRoutedToTheDocument)
{
    for (int id : {ID_CONFIG_ADDBRIDGE, ID_CONFIG_ADDREFCOLLECTION, ID_ANALYSIS_RUN, ID_ANALYSIS_REFCOLLECTION,
                   ID_VIEW_MOVINGLOADRESULTS, ID_VIEW_CRITICALRATIOS})
        EXPECT_TRUE(IsCommandEnabled(id)) << QEL_NUMBER(id);
    wxCommandEvent command(wxEVT_MENU, ID_VIEW_MOVINGLOADRESULTS);
    Frame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "There are no results from a moving load analysis to display.");
}

namespace
{
// The screen as the X server shows it.
wxImage ScreenShot(const wxString& name)
{
    const wxString shot = wxString(QEL_TEST_OUTPUT_DIR) + "/" + name + ".png";
    if (wxFileExists(shot))
        wxRemoveFile(shot);
    const wxString command = "import -window root \"" + shot + "\"";
    if (std::system(command.utf8_str()) != 0)
        return wxImage();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxImage(shot, wxBITMAP_TYPE_PNG);
}

// Share of the pixels of a screen row from x0 to x1 that are not white.
double ShareNotWhite(const wxImage& image, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    return double(n) / (x1 - x0 + 1);
}

// Pixels of the grid's cells scrolled out of view to the left.
int ScrolledLeft(const wxGrid& grid)
{
    int x = 0, y = 0;
    grid.CalcUnscrolledPosition(0, 0, &x, &y);
    return x;
}
} // namespace

// The critical-value effects table (13 data columns) is wider than its
// window. With the mouse, as a user would: the horizontal scroll bar is on
// screen and dragging it brings the last column into view whole; Home then
// brings back the first column whole beside the row numbers.
TEST_F(ResultWindowsTest, EveryColumnOfAWideTableIsWithinReachOfTheMouse)
{
    ASSERT_TRUE(m_pDoc->RunBridgeRange(0, 0));
    m_pDoc->OnViewBridgeRangeResults();
    CGridView* pTable = nullptr;
    for (wxView* pView : ResultViews())
        if (!pTable)
            pTable = dynamic_cast<CGridView*>(pView);
    ASSERT_NE(pTable, nullptr);
    dynamic_cast<wxAuiMDIChildFrame*>(pTable->GetFrame())->Activate();
    wxGrid* pGrid = pTable->GetGrid()->GetWnd();
    ASSERT_EQ(pGrid->GetNumberCols(), 13);
    const int nLast = pGrid->GetNumberCols() - 1;
    // On a wide screen the table may fit the whole frame: the frame is made
    // no wider than the table, beside which the "Elements" pane stands.
    const int nTableWidth = pGrid->GetRowLabelSize() + pGrid->CellToRect(0, nLast).GetRight();
    Frame()->Maximize(false);
    Frame()->SetSize(std::min(Frame()->GetSize().x, nTableWidth), Frame()->GetSize().y);
    ShowForInput(Frame());
    const auto lastColumnWhole = [&] {
        return pGrid->CellToRect(0, nLast).GetRight() - ScrolledLeft(*pGrid) < pGrid->GetGridWindow()->GetClientSize().x;
    };
    ASSERT_FALSE(lastColumnWhole()) << "the window is narrower than the table";

    // A scroll bar runs along the bottom of the grid, its thumb at the left
    // end; it is on screen while the pointer is elsewhere.
    const wxRect rect = pGrid->GetScreenRect();
    const wxRect cells = pGrid->GetGridWindow()->GetScreenRect();
    const int y = rect.GetBottom() - 5;
    wxUIActionSimulator sim;
    sim.MouseMove(Frame()->GetScreenRect().GetTopLeft() + wxPoint(100, 300));
    for (int i = 0; i < 10; ++i)
        Settle();
    const wxImage screen = ScreenShot("wide-table");
    ASSERT_TRUE(screen.IsOk());
    EXPECT_GT(ShareNotWhite(screen, y, cells.GetLeft() + 20, cells.GetRight() - 20), 0.9)
        << "a horizontal scroll bar along the bottom of the table";

    sim.MouseMove(rect.GetLeft() + 20, y);
    Settle();
    sim.MouseDown();
    Settle();
    // In as many steps on any screen, past the right end.
    const int nSteps = 12;
    for (int i = 1; i <= nSteps; ++i)
    {
        sim.MouseMove(rect.GetLeft() + 20 + (rect.GetWidth() + 80) * i / nSteps, y);
        Settle();
    }
    sim.MouseUp();
    EXPECT_TRUE(YieldUntil(lastColumnWhole)) << "scrolled " << ScrolledLeft(*pGrid);

    // A click on a cell, then Home.
    const wxRect cell = pGrid->CellToRect(2, nLast);
    sim.MouseMove(cells.GetLeft() + cell.GetLeft() - ScrolledLeft(*pGrid) + 5, cells.GetTop() + cell.GetTop() + 5);
    Settle();
    sim.MouseClick();
    Settle();
    EXPECT_EQ(pGrid->GetGridCursorCol(), nLast);
    sim.Char(WXK_HOME);
    EXPECT_TRUE(YieldUntil([&] { return pGrid->GetGridCursorCol() == 0; }));
    EXPECT_TRUE(YieldUntil([&] { return ScrolledLeft(*pGrid) == 0; }))
        << "the first column " << ScrolledLeft(*pGrid) << " pixels under the row numbers";
}

// The test beam's charts: moments with their sign turned, shear as computed,
// each with the beam line from 0 to 29 m drawn after the result.
TEST(BeamResultsPlot, DrawsMomentTurnedShearAsIsAndTheBeamLineLast)
{
    const PlotSteps steps = BeamResultsPlot(CQELDoc::AnalyseTestBeam());
    ASSERT_EQ(steps.size(), 6u);
    for (unsigned chart = 0; chart < 2; ++chart)
    {
        const PlotStep& titles = steps[3 * chart];
        const PlotStep& result = steps[3 * chart + 1];
        const PlotStep& beam = steps[3 * chart + 2];
        EXPECT_EQ(titles.kind, PlotStep::Titles);
        EXPECT_EQ(titles.strXTitle, "Location along beam (m)");
        EXPECT_EQ(result.nChart, chart);
        EXPECT_EQ(result.crColour, MakeRGB(255, 0, 0));
        EXPECT_EQ(result.nWidth, 2);
        EXPECT_EQ(result.bNegate, chart == 0);
        EXPECT_EQ(beam.crColour, MakeRGB(0, 0, 0));
        EXPECT_EQ(beam.nWidth, 4);
        EXPECT_EQ(ColumnValues(*beam.pX), (std::vector<double>{0.0, 29.0}));
        EXPECT_EQ(ColumnValues(*beam.pY), (std::vector<double>{0.0, 0.0}));
    }
    EXPECT_EQ(steps[0].strYTitle, "Bending moment (kNm)");
    EXPECT_EQ(steps[3].strYTitle, "Shear Force (kN)");
    // The hogging moment over the middle support is the greatest in size.
    const std::vector<double> moment = ColumnValues(*steps[1].pY);
    EXPECT_LT(*std::min_element(moment.begin(), moment.end()), 0.0);
}

// After an analysis the keyboard is in the window it opened, the one in
// front, wherever it was before: with a table of an earlier result clicked,
// Down after a Moving Load moves the new table's cursor and neither the old
// table's nor a line of the "Diagnostics" pane. Real clicks and keys.
TEST_F(ResultWindowsTest, TheKeyboardGoesToTheWindowAnAnalysisOpened)
{
    ASSERT_TRUE(m_pDoc->RunMovingLoad(0, 0));
    m_pDoc->OnViewMovingLoadResults();
    ShowForInput(Frame());
    auto* pOld = dynamic_cast<CGridView*>(ResultViews().back());
    ASSERT_NE(pOld, nullptr);
    wxGrid* pOldGrid = pOld->GetGrid()->GetWnd();
    ASSERT_GT(pOldGrid->GetNumberRows(), 3);
    const wxRect cell = pOldGrid->CellToRect(1, 0);
    wxUIActionSimulator sim;
    sim.MouseMove(pOldGrid->GetGridWindow()->ClientToScreen(cell.GetPosition() + wxPoint(5, 5)));
    Settle();
    sim.MouseClick();
    Settle();
    ASSERT_EQ(pOldGrid->GetGridCursorRow(), 1);

    // The set-up dialog as the user answers it: a click on its OK, after
    // which the keyboard comes back to the main window.
    bool bClickedOK = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* pTop : wxTopLevelWindows)
            if (auto* pDlg = dynamic_cast<CMovingLoadDlg*>(pTop); pDlg && pDlg->IsModal() && pDlg->IsShownOnScreen())
                if (wxWindow* pOK = pDlg->FindWindow(wxID_OK))
                {
                    timer.Stop();
                    bClickedOK = true;
                    sim.MouseMove(pOK->GetScreenRect().GetPosition() + pOK->GetSize() / 2);
                    sim.MouseClick();
                    return;
                }
    });
    timer.Start(200);
    wxGUIEventLoop loop;
    Frame()->CallAfter([&] {
        m_pDoc->OnAnalysisMovingLoad();
        loop.Exit();
    });
    loop.Run();
    timer.Stop();
    ASSERT_TRUE(bClickedOK);
    Settle();
    auto* pNew = dynamic_cast<CGridView*>(ResultViews().back());
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(pNew, pOld);
    wxGrid* pNewGrid = pNew->GetGrid()->GetWnd();
    ASSERT_GT(pNewGrid->GetNumberRows(), 3);
    const int nRow = std::max(pNewGrid->GetGridCursorRow(), 0);

    sim.Char(WXK_DOWN);
    Settle();
    EXPECT_EQ(pNewGrid->GetGridCursorRow(), nRow + 1);
    EXPECT_EQ(pOldGrid->GetGridCursorRow(), 1);
    EXPECT_EQ(Frame()->GetOutputWnd()->GetList()->GetSelection(), wxNOT_FOUND);
}
