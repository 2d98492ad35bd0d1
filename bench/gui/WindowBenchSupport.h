#pragma once
// What the window benchmarks share: the program started as the user starts
// it, waiting until windows have painted, and a case run in a fresh process
// that sends its figures back through a pipe. Run under Xvfb.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/QELApp.h"
#include "platform/ChartCtrl.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"

namespace windowbench
{
constexpr double kPatience = 900.0; // seconds before a window counts as never drawn

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

inline void Pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

// Windows that have painted since they were last asked to; the handlers
// stay bound for the life of the process, so the set does too.
inline std::set<wxWindow*>& Painted()
{
    static std::set<wxWindow*> painted;
    return painted;
}

// The windows whose painting shows a result window has been drawn: its
// charts, or its table's cell area.
inline std::vector<wxWindow*> DrawnParts(wxView* pView)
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

// Runs change (which makes the parts repaint) and waits until each part has
// painted; false when one never did.
inline bool WaitForPaint(const std::vector<wxWindow*>& parts, const std::function<void()>& change)
{
    static std::set<wxWindow*> bound;
    std::set<wxWindow*>& painted = Painted();
    for (wxWindow* pPart : parts)
    {
        if (bound.insert(pPart).second)
            pPart->Bind(wxEVT_PAINT, [pPart](wxPaintEvent& event) {
                Painted().insert(pPart);
                event.Skip();
            });
        painted.erase(pPart);
    }
    change();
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

// Brings the window to the front and waits until each of its parts has painted.
inline bool DrawWindow(wxView* pView)
{
    const std::vector<wxWindow*> parts = DrawnParts(pView);
    return WaitForPaint(parts, [&] {
        if (auto* pFrame = dynamic_cast<wxAuiMDIChildFrame*>(pView->GetFrame()))
            pFrame->Activate();
        for (wxWindow* pPart : parts)
            pPart->Refresh();
    });
}

// The program as the user starts it, with message boxes answered OK (and
// written to stderr); false when it did not start.
inline bool StartProgram()
{
    Profile::Init(wxFileName::CreateTempFileName("qel-bench-profile"));
    SetQELMessageBoxHandler([](const wxString& text, long) {
        std::fprintf(stderr, "message box: %s\n", static_cast<const char*>(text.utf8_str()));
        return static_cast<int>(wxOK);
    });
    if (!theApp.InitInstance())
        return false;
    Pump();
    return true;
}

// Starts the toolkit in a forked child, runs the case there and writes its
// figures (a plain struct) to fd; the process then ends without tearing the
// windows down.
template <class Figures>
[[noreturn]] void ChildMain(int fd, const std::function<Figures()>& run)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new CQELApp);
    int argc = 1;
    char name[] = "qel_window_bench";
    char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv))
        _exit(2);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    const Figures figures = run();
    const bool bWritten = write(fd, &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    std::fflush(nullptr);
    _exit(bWritten ? 0 : 3);
}

// Runs the case in a fresh process, so that no case reuses memory or caches
// of another; usage gets the child's resource usage. False when the child
// did not send its figures.
template <class Figures>
bool RunInFreshProcess(const std::function<Figures()>& run, Figures& figures, rusage& usage)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0)
    {
        close(fds[0]);
        ChildMain<Figures>(fds[1], run);
    }
    close(fds[1]);
    const bool bRead = read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(fds[0]);
    int status = 0;
    usage = rusage{};
    wait4(pid, &status, 0, &usage);
    return bRead && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline double CpuSeconds(const rusage& usage)
{
    const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return cpu(usage.ru_utime) + cpu(usage.ru_stime);
}
} // namespace windowbench
