// Opening the result windows of a long moving load as the user does: "Eurocode
// LM1" over the "29 m 2-span" bridge of a new document at a step of 0.0001 m,
// then View > Moving Load Results, each of the four windows brought to the
// front and drawn. Run under Xvfb.
//
// Every case runs in a fresh process started from here, so that its peak
// memory is its own and no case reuses memory freed by another; the figures
// come from that process's resource usage (all its threads). Counters:
//   positions     load positions of the analysis
//   analysis_s    wall time of the analysis
//   windows_s     wall time from the View command until all four windows are drawn
//   show_s        of that, the View command itself (the windows made and filled)
//   cpu_s         CPU time of the whole process, every thread
//   peak_MB       the process's peak resident memory
// "Analysis" runs the program and the analysis only; "Windows" adds the
// windows; "WindowsTwice" opens them a second time.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/log.h>

#include "analysis/EnvelopeResults.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "platform/ChartCtrl.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"

namespace
{
constexpr double kStep = 0.0001;
constexpr double kPatience = 900.0; // seconds before a window counts as never drawn

enum class Scenario
{
    kAnalysis,
    kWindows,
    kWindowsTwice,
};

struct ChildFigures
{
    double dAnalysis = 0.0;
    double dWindows = 0.0;
    double dShow = 0.0;
    int nPositions = 0;
    int nWindows = 0;
    bool bDrawn = false;
};

// Windows that have painted since they were last asked to; the handlers
// stay bound for the life of the process, so the set does too.
std::set<wxWindow*> g_painted;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The windows whose painting shows a result window has been drawn: its
// charts, or its table's cell area.
std::vector<wxWindow*> DrawnParts(wxView* pView)
{
    std::vector<wxWindow*> parts;
    if (auto* pPlot = dynamic_cast<CPlotView*>(pView))
    {
        for (unsigned k = 0; k < pPlot->GetChartCount(); ++k)
            if (CChartCtrl* pChart = pPlot->GetChart(k))
                parts.push_back(pChart);
    }
    else if (auto* pGrid = dynamic_cast<CGridView*>(pView))
    {
        if (pGrid->GetViewWindow())
            for (wxWindow* pChild : pGrid->GetViewWindow()->GetChildren())
                if (auto* pWnd = dynamic_cast<wxGrid*>(pChild))
                    parts.push_back(pWnd->GetGridWindow());
    }
    return parts;
}

// Brings the window to the front and waits until each of its parts has painted.
bool DrawWindow(wxView* pView)
{
    std::set<wxWindow*>& painted = g_painted;
    const std::vector<wxWindow*> parts = DrawnParts(pView);
    for (wxWindow* pPart : parts)
    {
        painted.erase(pPart);
        pPart->Bind(wxEVT_PAINT, [pPart](wxPaintEvent& event) {
            g_painted.insert(pPart);
            event.Skip();
        });
    }
    if (auto* pFrame = dynamic_cast<wxAuiMDIChildFrame*>(pView->GetFrame()))
        pFrame->Activate();
    for (wxWindow* pPart : parts)
        pPart->Refresh();
    const auto start = std::chrono::steady_clock::now();
    const auto allPainted = [&] {
        for (wxWindow* pPart : parts)
            if (!painted.count(pPart))
                return false;
        return true;
    };
    while (!allPainted() && Seconds(start) < kPatience)
    {
        wxYield();
        wxTheApp->ProcessIdle();
        if (!allPainted())
            wxMilliSleep(1);
    }
    return !parts.empty() && allPainted();
}

// Opens the four windows of the document's moving-load result and draws them.
bool OpenAndDraw(CQELDoc& doc, int& nWindows, double& dShow)
{
    std::set<wxView*> before;
    for (wxView* pView : doc.GetViewsVector())
        before.insert(pView);
    const auto start = std::chrono::steady_clock::now();
    doc.ShowMLAEnvelopes(doc.m_pMovingLoadResults);
    dShow += Seconds(start);
    bool bDrawn = true;
    nWindows = 0;
    for (wxView* pView : doc.GetViewsVector())
        if (!before.count(pView))
        {
            ++nWindows;
            bDrawn = DrawWindow(pView) && bDrawn;
        }
    return bDrawn && nWindows == 4;
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

// The program as the user starts it, one scenario, then the figures.
ChildFigures RunScenario(Scenario scenario)
{
    ChildFigures figures;
    Profile::Init(wxFileName::CreateTempFileName("qel-bench-profile"));
    SetQELMessageBoxHandler([](const wxString& text, long) {
        std::fprintf(stderr, "message box: %s\n", static_cast<const char*>(text.utf8_str()));
        return static_cast<int>(wxOK);
    });
    if (!theApp.InitInstance())
        return figures;
    Pump();
    CQELDoc* pDoc = CQELDoc::GetDoc();
    if (!pDoc)
        return figures;
    pDoc->m_bUseStepDistance = true;
    pDoc->m_dStepDistance = kStep;
    auto start = std::chrono::steady_clock::now();
    if (!pDoc->RunMovingLoad(0, 0) || !pDoc->m_pMovingLoadResults)
        return figures;
    figures.dAnalysis = Seconds(start);
    figures.nPositions = pDoc->m_pMovingLoadResults->GetNoLoadPositions();
    Pump();
    figures.bDrawn = true;
    if (scenario != Scenario::kAnalysis)
    {
        start = std::chrono::steady_clock::now();
        figures.bDrawn = OpenAndDraw(*pDoc, figures.nWindows, figures.dShow);
        if (scenario == Scenario::kWindowsTwice)
            figures.bDrawn = OpenAndDraw(*pDoc, figures.nWindows, figures.dShow) && figures.bDrawn;
        figures.dWindows = Seconds(start);
    }
    return figures;
}

int ChildMain(Scenario scenario, int fd)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new CQELApp);
    int argc = 1;
    char name[] = "qel_window_bench";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv))
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const ChildFigures figures = RunScenario(scenario);
    const bool bWritten = write(fd, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    // The figures are out: the process ends without tearing the windows down.
    std::fflush(nullptr);
    _exit(bWritten ? 0 : 3);
}

void RunInFreshProcess(benchmark::State& state, Scenario scenario)
{
    for (auto _ : state)
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            ChildMain(scenario, fds[1]);
        }
        close(fds[1]);
        ChildFigures figures;
        const bool bRead = read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        close(fds[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!bRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !figures.bDrawn)
        {
            state.SkipWithError("the scenario did not finish (is there a display?)");
            return;
        }
        const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        state.SetIterationTime(figures.dAnalysis + figures.dWindows);
        state.counters["positions"] = figures.nPositions;
        state.counters["analysis_s"] = figures.dAnalysis;
        state.counters["windows_s"] = figures.dWindows;
        state.counters["show_s"] = figures.dShow;
        state.counters["cpu_s"] = cpu(usage.ru_utime) + cpu(usage.ru_stime);
        state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    }
}
} // namespace

static void BM_LongMovingLoadAnalysis(benchmark::State& state)
{
    RunInFreshProcess(state, Scenario::kAnalysis);
}
BENCHMARK(BM_LongMovingLoadAnalysis)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LongMovingLoadWindows(benchmark::State& state)
{
    RunInFreshProcess(state, Scenario::kWindows);
}
BENCHMARK(BM_LongMovingLoadWindows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

static void BM_LongMovingLoadWindowsTwice(benchmark::State& state)
{
    RunInFreshProcess(state, Scenario::kWindowsTwice);
}
BENCHMARK(BM_LongMovingLoadWindowsTwice)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
