#pragma once
// What the chart windows draw for each kind of result, as a list of chart
// calls (titles and series) in the order the view makes them, so it can be
// read without a window.
#include <memory>
#include <vector>

#include <wx/string.h>

#include "analysis/Settings.h"
#include "platform/ValueColumn.h"

class CEnvelopeResults;
class CCriticalValueEnsemble;
class CCriticalRatioEnsemble;

constexpr COLORREF kMaxSeriesColour = MakeRGB(0, 0, 255);
constexpr COLORREF kMinSeriesColour = MakeRGB(255, 0, 0);
constexpr COLORREF kBeamLineColour = MakeRGB(0, 0, 0);
constexpr int kSeriesWidth = 2;
constexpr int kBeamLineWidth = 4;

struct PlotStep
{
    enum Kind
    {
        Titles,
        Series,
    };
    Kind kind = Titles;
    unsigned nChart = 0;
    // Titles: the bottom-axis and left-axis titles.
    wxString strXTitle;
    wxString strYTitle;
    // Series: the points, drawn as (x, -y) when negated. Long results are
    // read where they are kept, not copied.
    std::shared_ptr<const CValueColumn> pX;
    std::shared_ptr<const CValueColumn> pY;
    COLORREF crColour = 0;
    int nWidth = 0;
    bool bNegate = false;
};
using PlotSteps = std::vector<PlotStep>;

PlotStep MakeTitles(unsigned nChart, const wxString& strX, const wxString& strY);
PlotStep MakeSeries(unsigned nChart, std::vector<double> x, std::vector<double> y, COLORREF colour,
                    int nWidth, bool bNegate);
PlotStep MakeSeries(unsigned nChart, std::shared_ptr<const CValueColumn> pX,
                    std::shared_ptr<const CValueColumn> pY, COLORREF colour, int nWidth, bool bNegate);

// Moving-load envelopes: bending moment (negated) and shear on charts 0 and 1,
// or one chart of reactions per support; the beam line comes first.
PlotSteps EnvelopeEffectsPlot(const CEnvelopeResults& e);
PlotSteps EnvelopeReactionsPlot(std::shared_ptr<const CEnvelopeResults> e);

// Results over a bridge set, against the bridge lengths. Reference values are
// the critical values of the reference set, under titles of their own.
PlotSteps CriticalValueEffectsPlot(const CCriticalValueEnsemble& c);
PlotSteps CriticalValueReactionsPlot(const CCriticalValueEnsemble& c);
PlotSteps ReferenceValueEffectsPlot(const CCriticalValueEnsemble& c);
PlotSteps ReferenceValueReactionsPlot(const CCriticalValueEnsemble& c);
PlotSteps CriticalRatioEffectsPlot(const CCriticalRatioEnsemble& r);
PlotSteps CriticalRatioReactionsPlot(const CCriticalRatioEnsemble& r);
