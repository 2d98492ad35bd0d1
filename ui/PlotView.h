#pragma once
#include <memory>
#include <vector>

#include <wx/docview.h>
#include <wx/weakref.h>

#include "analysis/Settings.h"
#include "ui/ResultPlots.h"

class CChartCtrl;
class CCriticalRatioEnsemble;
class CCriticalValueEnsemble;
class CCritValReferenceSet;
class CEnvelopeResults;
class wxSizeEvent;

// The view of a chart window: rows x columns line charts, numbered down the
// first column, then down the next. The document makes the charts and hands
// the view one result to plot; after that the view only lays its charts out
// again when its size changes.
class CPlotView : public wxView
{
public:
    CPlotView();
    ~CPlotView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    // Closes the window only: the document stays open with its other windows.
    bool OnClose(bool deleteWindow) override;
    // The caption keeps its window number and title when the document is renamed.
    void OnChangeFilename() override {}
    // Draws nothing: the charts draw themselves.
    void OnDraw(wxDC* dc) override;

    // Makes the window the charts sit in (OnCreate puts it in the frame).
    bool CreateViewWindow(wxWindow* pParent);
    wxWindow* GetViewWindow() const;

    // Makes rows x cols empty charts and lays them out; zero rows or columns
    // throw std::invalid_argument and change nothing.
    void CreateCharts(unsigned rows, unsigned cols);
    void DeleteCharts();
    void LayoutCharts();
    void SetTitles(unsigned chart, const wxString& xTitle, const wxString& yTitle);
    // One line series of (x[i], y[i]), or (x[i], -y[i]) when bNegate; ignored
    // for a chart that does not exist or arrays of different lengths.
    void AddSeries(unsigned chart, std::vector<double> x, std::vector<double> y, COLORREF colour,
                   int width, bool bNegate);
    // The same with the points read from two columns, which the chart shares.
    void AddColumnSeries(unsigned chart, std::shared_ptr<const CValueColumn> pX,
                         std::shared_ptr<const CValueColumn> pY, COLORREF colour, int width, bool bNegate);

    // bEffects: bending moment and shear on charts 0 and 1; else one chart per support.
    void PlotCriticalRatios(std::shared_ptr<CCriticalRatioEnsemble> r, bool bEffects);
    void PlotCriticalValues(std::shared_ptr<CCriticalValueEnsemble> c, bool bEffects);
    void PlotReferenceValues(std::shared_ptr<CCritValReferenceSet> s, bool bEffects);
    void PlotEnvelopes(std::shared_ptr<CEnvelopeResults> e, bool bEffects);

    void PlotCriticalRatioEffects(std::shared_ptr<CCriticalRatioEnsemble> r);
    void PlotCriticalRatioReactions(std::shared_ptr<CCriticalRatioEnsemble> r);
    void PlotCriticalValueEffects(std::shared_ptr<CCriticalValueEnsemble> c);
    void PlotCriticalValueReactions(std::shared_ptr<CCriticalValueEnsemble> c);
    void PlotReferenceValueEffects(std::shared_ptr<CCritValReferenceSet> s);
    void PlotReferenceValueReactions(std::shared_ptr<CCritValReferenceSet> s);
    void PlotEnvelopeEffects(std::shared_ptr<CEnvelopeResults> e);
    void PlotEnvelopeReactions(std::shared_ptr<CEnvelopeResults> e);

    // Makes the chart calls in order.
    void Plot(const PlotSteps& steps);

    unsigned GetRows() const { return m_nRows; }
    unsigned GetCols() const { return m_nCols; }
    unsigned GetChartCount() const { return m_nCharts; }
    // Chart k as made by CreateCharts, or none.
    CChartCtrl* GetChart(unsigned k) const;

    void OnSize(wxSizeEvent& event);

private:
    wxWeakRef<wxWindow> m_pWnd;

    std::uint32_t m_nCharts = 0;
    std::uint32_t m_nRows = 0;
    std::uint32_t m_nCols = 0;
    std::vector<wxWeakRef<CChartCtrl>> m_vCharts;
    std::uint32_t m_nTopMargin = 10;
    std::uint32_t m_nBottomMargin = 10;
    std::uint32_t m_nLeftMargin = 10;
    std::uint32_t m_nRightMargin = 10;
    std::uint32_t m_nGap = 5;
    COLORREF m_crBack = MakeRGB(255, 255, 255);
    COLORREF m_crGrid = MakeRGB(160, 160, 160);
    COLORREF m_crAxis = MakeRGB(0, 0, 0);

    wxDECLARE_DYNAMIC_CLASS(CPlotView);
};
