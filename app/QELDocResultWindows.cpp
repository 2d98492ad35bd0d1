// The document's result windows: new chart and table windows through the
// application's templates, numbered in their captions, each filled before the
// next is made. Windows are never reused.
#include "app/QELDoc.h"

#include <stdexcept>

#include <wx/aui/tabmdi.h>
#include <wx/log.h>

#include "analysis/BeamResults.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "app/BeamResultsPlot.h"
#include "app/BusyStatus.h"
#include "app/BusyTexts.h"
#include "app/QELApp.h"
#include "app/ResultMisfit.h"
#include "platform/MessageBox.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"

namespace
{
constexpr unsigned kMaxReactionCharts = 4;

enum class ResultTemplate
{
    kPlot,
    kGrid
};

wxDocTemplate* FindTemplate(ResultTemplate which)
{
    auto* app = dynamic_cast<CQELApp*>(wxTheApp);
    if (!app)
        return nullptr;
    return which == ResultTemplate::kPlot ? app->GetPlotTemplate() : app->GetGridTemplate();
}

// A new child window of the document (the view initialises itself as it is
// created), shown, activated and captioned "<count> - <title>". A window that cannot be made
// is not counted.
wxView* OpenResultWindow(CQELDoc& doc, ResultTemplate which, const wxString& title)
{
    ++doc.m_nOpenWindows;
    wxDocTemplate* pTemplate = FindTemplate(which);
    wxView* pView = pTemplate ? pTemplate->CreateView(&doc, wxDOC_SILENT) : nullptr;
    if (!pView)
    {
        wxLogDebug("Failed to create a result window \"%s\"", title);
        doc.DecrementWindowCount();
        return nullptr;
    }
    const wxString caption = wxString::Format("%d - ", static_cast<int>(doc.m_nOpenWindows)) + title;
    if (auto* pFrame = dynamic_cast<wxAuiMDIChildFrame*>(pView->GetFrame()))
    {
        pFrame->SetTitle(caption);
        pFrame->Activate();
    }
    else if (wxWindow* pWindow = pView->GetFrame())
        pWindow->SetLabel(caption);
    // The tab came to the front before its view was attached to it, so the
    // document manager is told here: Copy, Print and the other commands of
    // the current view then act on the window the user sees.
    pView->Activate(true);
    return pView;
}

unsigned SupportsOf(const std::shared_ptr<CBeam>& pBeam)
{
    if (!pBeam)
        throw std::runtime_error("The result holds no beam.");
    return pBeam->GetNoRestraints();
}

// All bridges of a set share one configuration: the first stands for all.
unsigned SupportsOf(const std::shared_ptr<CBridgeSet>& pBridgeSet)
{
    if (!pBridgeSet)
        throw std::runtime_error("The result holds no bridge set.");
    return SupportsOf(pBridgeSet->GetBeam(0));
}

// Where the keyboard goes in a result window: the cells of a table, the
// charts' window of a chart window.
wxWindow* KeyboardWindow(CGridView* pView)
{
    return pView && pView->GetGrid() ? pView->GetGrid()->GetWnd() : nullptr;
}

wxWindow* KeyboardWindow(CPlotView* pView)
{
    return pView ? pView->GetViewWindow() : nullptr;
}

// The window a command opened last is the one in front: it takes the
// keyboard, which would otherwise stay with a window now hidden behind it
// and be handed by the toolkit to whatever pane it finds next.
void GiveKeyboardTo(wxWindow* pWnd)
{
    if (pWnd)
        pWnd->SetFocus();
}

// The effects chart, the reactions chart, the effects table and the
// reactions table of one result. The number of supports is read first, so a
// result that cannot be read opens no window at all.
template <class Result>
void ShowFourWindows(CQELDoc& doc, const std::shared_ptr<Result>& pResult, unsigned nSupports,
                     const wxString& plotTitle, const wxString& gridTitle,
                     void (CPlotView::*plot)(std::shared_ptr<Result>, bool),
                     void (CGridView::*show)(std::shared_ptr<Result>, bool))
{
    // Each window is drawn as soon as it is filled, while the next is made.
    const CBusyStatus busy(OpeningResultWindowsText());
    wxWindow* pFront = nullptr;
    if (CPlotView* pView = doc.CreatePlotWindow(plotTitle, 2, 1))
    {
        (pView->*plot)(pResult, true);
        pFront = KeyboardWindow(pView);
    }
    RepaintPending();
    if (CPlotView* pView = doc.CreateReactionPlotWindow(plotTitle, nSupports))
    {
        (pView->*plot)(pResult, false);
        pFront = KeyboardWindow(pView);
    }
    RepaintPending();
    if (CGridView* pView = doc.CreateGridWindow(gridTitle))
    {
        (pView->*show)(pResult, true);
        pFront = KeyboardWindow(pView);
    }
    RepaintPending();
    if (CGridView* pView = doc.CreateGridWindow(gridTitle))
    {
        (pView->*show)(pResult, false);
        pFront = KeyboardWindow(pView);
    }
    GiveKeyboardTo(pFront);
}
} // namespace

CPlotView* CQELDoc::CreatePlotWindow(const wxString& title, unsigned rows, unsigned cols)
{
    auto* pView = dynamic_cast<CPlotView*>(OpenResultWindow(*this, ResultTemplate::kPlot, title));
    if (pView)
        pView->CreateCharts(rows, cols);
    return pView;
}

CGridView* CQELDoc::CreateGridWindow(const wxString& title)
{
    return dynamic_cast<CGridView*>(OpenResultWindow(*this, ResultTemplate::kGrid, title));
}

// Charts are numbered down the columns: with four supports, 1 and 2 on the
// left, 3 and 4 on the right.
CPlotView* CQELDoc::CreateReactionPlotWindow(const wxString& title, unsigned n)
{
    if (n > kMaxReactionCharts)
        return nullptr;
    if (n == kMaxReactionCharts)
        return CreatePlotWindow(title, 2, 2);
    return CreatePlotWindow(title, n, 1);
}

void CQELDoc::ShowBeamResults(const CBeamResults& results, const wxString& title)
{
    const CBusyStatus busy(OpeningResultWindowText());
    const PlotSteps steps = BeamResultsPlot(results);
    if (CPlotView* pView = CreatePlotWindow(title, 2, 1))
    {
        pView->Plot(steps);
        GiveKeyboardTo(KeyboardWindow(pView));
    }
}

void CQELDoc::ShowSinglePositionResults(std::shared_ptr<CBeamResults> pResults)
{
    if (pResults)
        ShowBeamResults(*pResults, "Single Position Results");
}

void CQELDoc::ShowMLAEnvelopes(std::shared_ptr<CEnvelopeResults> pResults)
{
    if (!pResults)
        return;
    ShowFourWindows(*this, pResults, SupportsOf(pResults->GetBeam()), "MLA Envelopes", "MLA Envelopes",
                    &CPlotView::PlotEnvelopes, &CGridView::ShowEnvelopes);
}

void CQELDoc::ShowCriticalValues(std::shared_ptr<CCriticalValueEnsemble> pResults)
{
    if (!pResults || !BridgeRangeResultFits(*pResults))
        return;
    ShowFourWindows(*this, pResults, SupportsOf(pResults->GetBridgeSet()), "Critical Values - Plot",
                    "Critical Values - Grid", &CPlotView::PlotCriticalValues, &CGridView::ShowCriticalValues);
}

// A set made from an ensemble without load models holds no values: the
// views would have nothing to read.
void CQELDoc::ShowReferenceValues(std::shared_ptr<CCritValReferenceSet> pRefSet)
{
    if (!pRefSet)
        return;
    if (pRefSet->GetNoCVEs() == 0 || !pRefSet->GetCritVals())
    {
        QELMessageBox("There are no values in the reference set to display.");
        return;
    }
    if (!ReferenceSetFits(*pRefSet))
        return;
    ShowFourWindows(*this, pRefSet, SupportsOf(pRefSet->GetBridgeSet()), "Reference Values - Plot",
                    "Reference Values - Grid", &CPlotView::PlotReferenceValues, &CGridView::ShowReferenceValues);
}

void CQELDoc::ShowCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> pRatios)
{
    if (!pRatios)
        return;
    ShowFourWindows(*this, pRatios, SupportsOf(pRatios->GetBridgeSet()), "Critical Ratios - Plot",
                    "Critical Ratios - Grid", &CPlotView::PlotCriticalRatios, &CGridView::ShowCriticalRatios);
}
