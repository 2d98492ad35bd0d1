// Working in the result windows of a long moving load: "Eurocode LM1" over
// the "29 m 2-span" bridge of a new document at a step of 0.0001 m (600,002
// load positions), View > Moving Load Results, then
//   Copy    the column "Reaction 1 - Max" of the reactions table selected and
//           copied with the Edit menu's Copy, three times, under the locale
//           the case names (en_US writes "." as the decimal mark, de_DE ",");
//   Resize  the reactions chart window made smaller and larger in turn, ten
//           times, each time until its three charts have painted; then
//           repainted as it is, ten times; then its three charts drawn into
//           a bitmap at a new size, ten times (the drawing alone, without
//           the display).
// Each case runs in a fresh process; the time of a case is the mean of what
// it measures. Counters:
//   positions   load positions of the analysis (rows of the table)
//   copy_s      mean wall time of one Copy, first to last of the three
//   copy_min_s  the fastest Copy
//   lines       lines of the text Copy put on the clipboard
//   resize_s    mean wall time of one resize until the charts have painted
//   resize_max_s  the slowest resize
//   repaint_s   mean wall time of one repaint of the charts at the same size
//   render_s    mean wall time of drawing the three charts at a new size
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "analysis/EnvelopeResults.h"
#include "app/QELDoc.h"
#include "bench/gui/WindowBenchSupport.h"
#include "res/resource.h"

namespace
{
using namespace windowbench;

constexpr double kStep = 0.0001;
constexpr int kCopies = 3;
constexpr int kResizes = 10;

struct ViewFigures
{
    double dCopy = 0.0;
    double dCopyMin = 0.0;
    double dResize = 0.0;
    double dResizeMax = 0.0;
    double dRepaint = 0.0;
    double dRender = 0.0;
    int nPositions = 0;
    int nLines = 0;
    bool bDone = false;
};

enum class ViewCase
{
    kCopy,
    kResize,
};

// The reactions table or chart of the windows just opened.
wxView* ReactionsView(CQELDoc& doc, bool bTable)
{
    for (wxView* pView : doc.GetViewsVector())
    {
        if (auto* pGrid = dynamic_cast<CGridView*>(pView); pGrid && bTable)
        {
            const std::vector<wxWindow*> parts = DrawnParts(pGrid);
            auto* pWnd = parts.empty() ? nullptr : dynamic_cast<wxGrid*>(parts[0]->GetParent());
            if (pWnd && pWnd->GetNumberCols() > 0 && pWnd->GetColLabelValue(0) == "x Load Model")
                return pView;
        }
        if (auto* pPlot = dynamic_cast<CPlotView*>(pView); pPlot && !bTable && pPlot->GetChartCount() == 3)
            return pView;
    }
    return nullptr;
}

int ClipboardLines()
{
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data))
        return 0;
    return static_cast<int>(data.GetText().Freq('\n'));
}

bool MeasureCopy(wxView* pView, ViewFigures& figures)
{
    if (!DrawWindow(pView))
        return false;
    auto* pWnd = dynamic_cast<wxGrid*>(DrawnParts(pView)[0]->GetParent());
    pWnd->SelectCol(1);
    Pump();
    figures.dCopyMin = 1e300;
    for (int i = 0; i < kCopies; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        wxCommandEvent copy(wxEVT_MENU, ID_EDIT_COPY);
        pView->ProcessEvent(copy);
        const double d = Seconds(start);
        figures.dCopy += d / kCopies;
        figures.dCopyMin = std::min(figures.dCopyMin, d);
        Pump();
    }
    figures.nLines = ClipboardLines();
    return true;
}

bool MeasureResize(wxView* pView, ViewFigures& figures)
{
    if (!DrawWindow(pView))
        return false;
    const std::vector<wxWindow*> charts = DrawnParts(pView);
    auto* pPlot = dynamic_cast<CPlotView*>(pView);
    wxWindow* pWnd = pPlot->GetViewWindow();
    const wxSize large = pWnd->GetSize();
    const wxSize small = large - wxSize(large.GetWidth() / 5, large.GetHeight() / 5);
    for (int i = 0; i < kResizes; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!WaitForPaint(charts, [&] { pWnd->SetSize(i % 2 == 0 ? small : large); }))
            return false;
        const double d = Seconds(start);
        figures.dResize += d / kResizes;
        figures.dResizeMax = std::max(figures.dResizeMax, d);
    }
    for (int i = 0; i < kResizes; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!WaitForPaint(charts, [&] {
                for (wxWindow* pChart : charts)
                    pChart->Refresh(false);
            }))
            return false;
        figures.dRepaint += Seconds(start) / kResizes;
    }
    for (int i = 0; i < kResizes; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        for (wxWindow* pPart : charts)
        {
            auto* pChart = static_cast<CChartCtrl*>(pPart);
            pChart->SetSize(pChart->GetSize() + (i % 2 == 0 ? wxSize(-40, -30) : wxSize(40, 30)));
            wxBitmap bitmap(pChart->GetClientSize());
            wxMemoryDC dc(bitmap);
            wxGCDC gdc(dc);
            pChart->Render(gdc);
        }
        figures.dRender += Seconds(start) / kResizes;
    }
    return true;
}

ViewFigures RunViewCase(ViewCase which)
{
    ViewFigures figures;
    if (!StartProgram())
        return figures;
    CQELDoc* pDoc = CQELDoc::GetDoc();
    if (!pDoc)
        return figures;
    pDoc->m_bUseStepDistance = true;
    pDoc->m_dStepDistance = kStep;
    if (!pDoc->RunMovingLoad(0, 0) || !pDoc->m_pMovingLoadResults)
        return figures;
    figures.nPositions = pDoc->m_pMovingLoadResults->GetNoLoadPositions();
    Pump();
    pDoc->ShowMLAEnvelopes(pDoc->m_pMovingLoadResults);
    Pump();
    wxView* pView = ReactionsView(*pDoc, which == ViewCase::kCopy);
    if (!pView)
        return figures;
    figures.bDone = which == ViewCase::kCopy ? MeasureCopy(pView, figures) : MeasureResize(pView, figures);
    return figures;
}

void RunViewBench(benchmark::State& state, ViewCase which, const char* szLocale)
{
    for (auto _ : state)
    {
        // The child reads the user's locale from its environment.
        const char* szOld = std::getenv("LC_ALL");
        const std::string strOld = szOld ? szOld : "";
        setenv("LC_ALL", szLocale, 1);
        ViewFigures figures;
        rusage usage{};
        const bool bRun = RunInFreshProcess<ViewFigures>([which] { return RunViewCase(which); }, figures, usage);
        if (szOld)
            setenv("LC_ALL", strOld.c_str(), 1);
        else
            unsetenv("LC_ALL");
        if (!bRun || !figures.bDone)
        {
            state.SkipWithError("the case did not finish (is there a display?)");
            return;
        }
        state.counters["positions"] = figures.nPositions;
        if (which == ViewCase::kCopy)
        {
            state.SetIterationTime(figures.dCopy);
            state.counters["copy_s"] = figures.dCopy;
            state.counters["copy_min_s"] = figures.dCopyMin;
            state.counters["lines"] = figures.nLines;
        }
        else
        {
            state.SetIterationTime(figures.dResize);
            state.counters["resize_s"] = figures.dResize;
            state.counters["resize_max_s"] = figures.dResizeMax;
            state.counters["repaint_s"] = figures.dRepaint;
            state.counters["render_s"] = figures.dRender;
        }
    }
}
} // namespace

static void BM_CopyReactionColumn_en_US(benchmark::State& state)
{
    RunViewBench(state, ViewCase::kCopy, "en_US.UTF-8");
}
BENCHMARK(BM_CopyReactionColumn_en_US)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_CopyReactionColumn_de_DE(benchmark::State& state)
{
    RunViewBench(state, ViewCase::kCopy, "de_DE.UTF-8");
}
BENCHMARK(BM_CopyReactionColumn_de_DE)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ResizeReactionChart(benchmark::State& state)
{
    RunViewBench(state, ViewCase::kResize, "en_US.UTF-8");
}
BENCHMARK(BM_ResizeReactionChart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
