/*
 * Shows results as a grid of line charts in one canvas window. CreateCharts makes rows × cols
 * charts with styled axes, and LayoutCharts sizes them from the client area, the margins and the
 * gap, and runs again on each resize. The Plot… methods pick effects or reactions, build a list of
 * plot steps from the result, and Plot turns each step into titles or a line series. Charts are
 * held by weak references, so a chart whose window is already gone reads as null.
 */
#include "ui/PlotView.h"

#include <algorithm>
#include <stdexcept>

#include <wx/log.h>
#include <wx/window.h>

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/EnvelopeResults.h"
#include "platform/ChartCtrl.h"
#include "ui/ViewWindow.h"

namespace
{
// Every chart gets this same window id.
constexpr int kChartId = 8;

// Space left for n items after the margins and the gaps between them, shared out.
int Share(int nTotal, std::uint32_t nMargins, std::uint32_t nGap, std::uint32_t n)
{
    // Arithmetic is done in long long so a margin larger than the total goes negative instead of
    // wrapping; n must be at least 1. Example: total 300, margins 20, gap 5, n 3 gives (300 − 20 −
    // 10) / 3 = 90.
    const long long nLeft = static_cast<long long>(nTotal) - nMargins - static_cast<long long>(n - 1) * nGap;
    // A negative remainder clamps to a size of 0.
    return static_cast<int>(std::max(0LL, nLeft / n));
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CPlotView, wxView);

CPlotView::CPlotView()
{
    // Without global settings, the margins and colours keep their defaults from the header.
    if (const CSettings* pSettings = g_pSettings)
    {
        m_nTopMargin = pSettings->m_nTopMargin;
        m_nBottomMargin = pSettings->m_nBottomMargin;
        m_nLeftMargin = pSettings->m_nLeftMargin;
        m_nRightMargin = pSettings->m_nRightMargin;
        m_nGap = pSettings->m_nGap;
        m_crBack = pSettings->m_Colours.m_crBack;
        m_crGrid = pSettings->m_Colours.m_crGrid;
        m_crAxis = pSettings->m_Colours.m_crAxis;
    }
}

CPlotView::~CPlotView()
{
    // The charts are removed before the canvas is detached from this view.
    DeleteCharts();
    DetachViewCanvas<CPlotView>(GetViewWindow());
}

bool CPlotView::OnCreate(wxDocument* doc, long flags)
{
    return CreateCanvasView(*this, doc, flags);
}

bool CPlotView::OnClose(bool deleteWindow)
{
    return CloseCanvasView(*this, deleteWindow);
}

void CPlotView::OnDraw(wxDC*)
{
}

bool CPlotView::CreateViewWindow(wxWindow* pParent)
{
    return MakeViewCanvas(m_pWnd, pParent, this);
}

wxWindow* CPlotView::GetViewWindow() const
{
    return m_pWnd.get();
}

CChartCtrl* CPlotView::GetChart(unsigned k) const
{
    // Null both for an index past the end and for a chart whose window has been destroyed.
    return k < m_vCharts.size() ? m_vCharts[k].get() : nullptr;
}

void CPlotView::CreateCharts(unsigned rows, unsigned cols)
{
    // The throw comes before DeleteCharts, so the existing charts survive.
    if (rows == 0 || cols == 0)
        throw std::invalid_argument("Cannot have zero rows or columns");
    DeleteCharts();
    m_nRows = rows;
    m_nCols = cols;
    m_nCharts = rows * cols;
    for (unsigned k = 0; k < m_nCharts; ++k)
    {
        auto* pChart = new CChartCtrl;
        // Creation stops at the first chart that cannot be made, and the charts are not laid out.
        if (!GetViewWindow() || !pChart->Create(GetViewWindow(), wxRect(), kChartId))
        {
            delete pChart;
            wxLogTrace("qel", "Failed to create Chart \n");
            return;
        }
        // Redrawing is held off while the chart is styled, then turned back on.
        pChart->EnableRefresh(false);
        pChart->SetEdgeType(EDGE_ETCHED);
        pChart->SetBorderColor(wxColour(255, 255, 255));
        pChart->SetBackColor(wxColour(m_crBack));
        for (int position : {CChartAxis::LeftAxis, CChartAxis::BottomAxis})
        {
            CChartAxis* pAxis = pChart->CreateStandardAxis(position);
            pAxis->SetAutomatic(true);
            pAxis->SetTextColor(wxColour(m_crAxis));
            pAxis->SetAxisColor(wxColour(m_crAxis));
            pAxis->GetGrid()->SetColor(wxColour(m_crGrid));
        }
        pChart->EnableRefresh(true);
        m_vCharts.emplace_back(pChart);
    }
    LayoutCharts();
}

void CPlotView::DeleteCharts()
{
    for (auto& pChart : m_vCharts)
    {
        // A weak reference is null once the window has been destroyed, so there is nothing left to
        // remove.
        if (!pChart)
            continue; // its window went with the frame
        pChart->RemoveAllSeries();
        pChart->Destroy();
    }
    m_vCharts.clear();
}

void CPlotView::LayoutCharts()
{
    wxWindow* pWnd = GetViewWindow();
    // Zero charts also keeps Share from ever dividing by zero rows or columns.
    if (!pWnd || m_nCharts == 0)
        return;
    const wxSize client = pWnd->GetClientSize();
    const int h = Share(client.GetHeight(), m_nTopMargin + m_nBottomMargin, m_nGap, m_nRows);
    const int w = Share(client.GetWidth(), m_nLeftMargin + m_nRightMargin, m_nGap, m_nCols);
    // Charts run down each column before moving to the next (index i × rows + j). With 2 rows and
    // 3 columns, chart 3 sits in column 1, row 1, at left margin + (w + gap).
    for (unsigned i = 0; i < m_nCols; ++i)
        for (unsigned j = 0; j < m_nRows; ++j)
            if (CChartCtrl* pChart = GetChart(i * m_nRows + j))
                pChart->SetSize(static_cast<int>(m_nLeftMargin + (w + m_nGap) * i),
                                static_cast<int>(m_nTopMargin + (h + m_nGap) * j), w, h);
}

void CPlotView::SetTitles(unsigned chart, const wxString& xTitle, const wxString& yTitle)
{
    CChartCtrl* pChart = GetChart(chart);
    if (!pChart)
        return;
    pChart->GetAxis(CChartAxis::BottomAxis)->GetLabel()->SetText(xTitle.ToStdWstring());
    pChart->GetAxis(CChartAxis::LeftAxis)->GetLabel()->SetText(yTitle.ToStdWstring());
}

void CPlotView::AddSeries(unsigned chart, std::vector<double> x, std::vector<double> y, COLORREF colour,
                          int width, bool bNegate)
{
    // Arrays of unequal length are dropped without notice.
    if (x.size() == y.size())
        AddColumnSeries(chart, MakeColumn(std::move(x)), MakeColumn(std::move(y)), colour, width, bNegate);
}

void CPlotView::AddColumnSeries(unsigned chart, std::shared_ptr<const CValueColumn> pX,
                                std::shared_ptr<const CValueColumn> pY, COLORREF colour, int width, bool bNegate)
{
    CChartCtrl* pChart = GetChart(chart);
    if (!pChart || !pX || !pY || pX->GetCount() != pY->GetCount())
        return;
    pChart->EnableRefresh(false);
    CChartLineSerie* pSerie = pChart->CreateLineSerie(false, false);
    pSerie->SetColor(wxColour(colour));
    pSerie->SetWidth(width);
    // Negation is passed as a scale of −1 on the y values, so the shared columns themselves are
    // not altered.
    pSerie->SetPoints(std::move(pX), std::move(pY), bNegate ? -1.0 : 1.0);
    pChart->EnableRefresh(true);
}

void CPlotView::Plot(const PlotSteps& steps)
{
    for (const PlotStep& step : steps)
    {
        // Every step that is not a Titles step is treated as a series.
        if (step.kind == PlotStep::Titles)
            SetTitles(step.nChart, step.strXTitle, step.strYTitle);
        else
            AddColumnSeries(step.nChart, step.pX, step.pY, step.crColour, step.nWidth, step.bNegate);
    }
}

void CPlotView::PlotCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> r, bool bEffects)
{
    if (bEffects)
        PlotCriticalRatioEffects(std::move(r));
    else
        PlotCriticalRatioReactions(std::move(r));
}

void CPlotView::PlotCriticalValues(std::shared_ptr<CCriticalValueEnsemble> c, bool bEffects)
{
    if (bEffects)
        PlotCriticalValueEffects(std::move(c));
    else
        PlotCriticalValueReactions(std::move(c));
}

void CPlotView::PlotReferenceValues(std::shared_ptr<CCritValReferenceSet> s, bool bEffects)
{
    if (bEffects)
        PlotReferenceValueEffects(std::move(s));
    else
        PlotReferenceValueReactions(std::move(s));
}

void CPlotView::PlotEnvelopes(std::shared_ptr<CEnvelopeResults> e, bool bEffects)
{
    if (bEffects)
        PlotEnvelopeEffects(std::move(e));
    else
        PlotEnvelopeReactions(std::move(e));
}

void CPlotView::PlotCriticalRatioEffects(std::shared_ptr<CCriticalRatioEnsemble> r)
{
    if (r)
        Plot(CriticalRatioEffectsPlot(*r));
}

void CPlotView::PlotCriticalRatioReactions(std::shared_ptr<CCriticalRatioEnsemble> r)
{
    if (r)
        Plot(CriticalRatioReactionsPlot(*r));
}

void CPlotView::PlotCriticalValueEffects(std::shared_ptr<CCriticalValueEnsemble> c)
{
    if (c)
        Plot(CriticalValueEffectsPlot(*c));
}

void CPlotView::PlotCriticalValueReactions(std::shared_ptr<CCriticalValueEnsemble> c)
{
    if (c)
        Plot(CriticalValueReactionsPlot(*c));
}

// A reference set made from no load models has no values to plot.
void CPlotView::PlotReferenceValueEffects(std::shared_ptr<CCritValReferenceSet> s)
{
    if (s && s->GetCritVals())
        Plot(ReferenceValueEffectsPlot(*s->GetCritVals()));
}

void CPlotView::PlotReferenceValueReactions(std::shared_ptr<CCritValReferenceSet> s)
{
    if (s && s->GetCritVals())
        Plot(ReferenceValueReactionsPlot(*s->GetCritVals()));
}

void CPlotView::PlotEnvelopeEffects(std::shared_ptr<CEnvelopeResults> e)
{
    if (e)
        Plot(EnvelopeEffectsPlot(*e));
}

void CPlotView::PlotEnvelopeReactions(std::shared_ptr<CEnvelopeResults> e)
{
    // Unlike the other builders, this one is given the shared pointer itself.
    if (e)
        Plot(EnvelopeReactionsPlot(e));
}

void CPlotView::OnSize(wxSizeEvent&)
{
    // Refresh(false) repaints without erasing the background first.
    LayoutCharts();
    if (wxWindow* pWnd = GetViewWindow())
        pWnd->Refresh(false);
}
