/*
 * Turns each kind of result into a PlotSteps list, giving each chart a Titles step and then its
 * series. Moving-load plots take columns that read the result in place, so the steps share the
 * result. Bridge-set plots copy each series out of the ensemble into vector columns and draw it
 * against the bridge lengths. A minimum series is added only when the beam has more than one span,
 * or when the bridge set's configuration is other than 1.
 */
#include "ui/ResultPlots.h"

#include "analysis/Beam.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"
#include "model/BridgeSet.h"
#include "ui/ResultColumns.h"

namespace
{
const wxString kBeamAxis = "Location along beam (m)";
const wxString kLengthAxis = "Bridge Length (m)";
const wxString kLoadModelAxis = "Position of Load Model (m)";
const wxString kReactionAxis = "Reaction (kN)";

// The beam drawn along the axis from 0 to its length.
void AddBeamLine(PlotSteps& steps, unsigned nChart, double dLength)
{
    // A horizontal line at y = 0 from 0 to the length, never negated.
    steps.push_back(MakeSeries(nChart, {0.0, dLength}, {0.0, 0.0}, kBeamLineColour, kBeamLineWidth, false));
}

// The maximum series, then the minimum series when the structure has more than one span.
void AddMaxMin(PlotSteps& steps, unsigned nChart, const std::shared_ptr<const CValueColumn>& x,
               std::shared_ptr<const CValueColumn> max, std::shared_ptr<const CValueColumn> min, bool bWithMin,
               bool bNegate)
{
    // Both series share the one x column.
    steps.push_back(MakeSeries(nChart, x, std::move(max), kMaxSeriesColour, kSeriesWidth, bNegate));
    if (bWithMin)
        steps.push_back(MakeSeries(nChart, x, std::move(min), kMinSeriesColour, kSeriesWidth, bNegate));
}

void AddMaxMin(PlotSteps& steps, unsigned nChart, const std::vector<double>& x, std::vector<double> max,
               std::vector<double> min, bool bWithMin, bool bNegate)
{
    AddMaxMin(steps, nChart, MakeColumn(x), MakeColumn(std::move(max)), MakeColumn(std::move(min)), bWithMin,
              bNegate);
}

// Maximum and minimum values of an envelope against one field of its upper side.
void AddEnvelope(PlotSteps& steps, unsigned nChart, const std::shared_ptr<const CEnvelope>& env,
                 EnvelopeField xField, bool bWithMin, bool bNegate)
{
    // A null envelope gives empty columns, and so series with no points.
    AddMaxMin(steps, nChart, EnvelopeColumn(env, true, xField), EnvelopeColumn(env, true, EnvelopeField::kValue),
              EnvelopeColumn(env, false, EnvelopeField::kValue), bWithMin, bNegate);
}

template <class Ensemble>
PlotSteps EnsembleEffects(const Ensemble& c, const wxString& strBM, const wxString& strSF)
{
    // With no bridge set the list is empty, without titles as well.
    PlotSteps steps;
    const auto set = c.GetBridgeSet();
    if (!set)
        return steps;
    const std::vector<double> x = set->GetBridgeLengths();
    const bool bWithMin = set->GetConfig() != 1;
    steps.push_back(MakeTitles(0, kLengthAxis, strBM));
    steps.push_back(MakeTitles(1, kLengthAxis, strSF));
    std::vector<double> max, min;
    // max and min are passed by value, so the steps get copies and the same vectors serve again
    // for the shear series.
    c.GetBMSeries(max, min);
    AddMaxMin(steps, 0, x, max, min, bWithMin, false);
    c.GetSFSeries(max, min);
    AddMaxMin(steps, 1, x, max, min, bWithMin, false);
    return steps;
}

template <class Ensemble>
PlotSteps EnsembleReactions(const Ensemble& c)
{
    PlotSteps steps;
    const auto set = c.GetBridgeSet();
    if (!set)
        return steps;
    const std::vector<double> x = set->GetBridgeLengths();
    const bool bWithMin = set->GetConfig() != 1;
    // There is one chart per restraint of the set's first beam, with chart j for reaction j.
    const unsigned n = set->GetBeam(0)->GetNoRestraints();
    for (unsigned j = 0; j < n; ++j)
    {
        steps.push_back(MakeTitles(j, kLengthAxis, kReactionAxis));
        std::vector<double> max, min;
        c.GetReactionSeries(static_cast<int>(j), max, min);
        AddMaxMin(steps, j, x, max, min, bWithMin, false);
    }
    return steps;
}
} // namespace

// A Titles step carries no series data, so pX and pY stay null.
PlotStep MakeTitles(unsigned nChart, const wxString& strX, const wxString& strY)
{
    PlotStep step;
    step.kind = PlotStep::Titles;
    step.nChart = nChart;
    step.strXTitle = strX;
    step.strYTitle = strY;
    return step;
}

PlotStep MakeSeries(unsigned nChart, std::vector<double> x, std::vector<double> y, COLORREF colour,
                    int nWidth, bool bNegate)
{
    // The vector overload only wraps its inputs as columns.
    return MakeSeries(nChart, MakeColumn(std::move(x)), MakeColumn(std::move(y)), colour, nWidth, bNegate);
}

PlotStep MakeSeries(unsigned nChart, std::shared_ptr<const CValueColumn> pX,
                    std::shared_ptr<const CValueColumn> pY, COLORREF colour, int nWidth, bool bNegate)
{
    PlotStep step;
    step.kind = PlotStep::Series;
    step.nChart = nChart;
    step.pX = std::move(pX);
    step.pY = std::move(pY);
    step.crColour = colour;
    step.nWidth = nWidth;
    step.bNegate = bNegate;
    return step;
}

PlotSteps EnvelopeEffectsPlot(const CEnvelopeResults& e)
{
    PlotSteps steps;
    const auto beam = e.GetBeam();
    // Chart order follows the calls: the titles and beam line of chart 0, then those of chart 1,
    // then the envelope series.
    const double L = beam->GetLength();
    const bool bWithMin = beam->GetNoSpans() != 1;
    steps.push_back(MakeTitles(0, kBeamAxis, "Bending Moment Envelope (kNm)"));
    AddBeamLine(steps, 0, L);
    steps.push_back(MakeTitles(1, kBeamAxis, "Shear Force Envelope (kN)"));
    AddBeamLine(steps, 1, L);
    // Both envelopes of a kind share the beam positions of the upper one.
    AddEnvelope(steps, 0, e.GetBMDEnvelope(), EnvelopeField::kBeamPosition, bWithMin, true);
    AddEnvelope(steps, 1, e.GetSFDEnvelope(), EnvelopeField::kBeamPosition, bWithMin, false);
    return steps;
}

PlotSteps EnvelopeReactionsPlot(std::shared_ptr<const CEnvelopeResults> e)
{
    PlotSteps steps;
    const auto beam = e->GetBeam();
    const double L = beam->GetLength();
    const bool bWithMin = beam->GetNoSpans() != 1;
    const unsigned n = beam->GetNoRestraints();
    // With no load positions nothing is drawn, titles included; the beam is read before this test.
    if (e->GetNoLoadPositions() <= 0)
        return steps;
    // One load-position column serves as x on every chart.
    const auto x = LoadPositionColumn(e);
    for (unsigned j = 0; j < n; ++j)
    {
        steps.push_back(MakeTitles(j, kLoadModelAxis, kReactionAxis));
        AddBeamLine(steps, j, L);
        AddMaxMin(steps, j, x, ReactionColumn(e, j, true), ReactionColumn(e, j, false), bWithMin, false);
    }
    return steps;
}

PlotSteps CriticalValueEffectsPlot(const CCriticalValueEnsemble& c)
{
    return EnsembleEffects(c, "Critical Values - Bending Moment Envelope (kNm)",
                           "Critical Values - Shear Force Envelope (kN)");
}

PlotSteps CriticalValueReactionsPlot(const CCriticalValueEnsemble& c)
{
    return EnsembleReactions(c);
}

// Critical and reference values differ only in their titles, and the reaction plots of all three
// ensembles are built the same way.
PlotSteps ReferenceValueEffectsPlot(const CCriticalValueEnsemble& c)
{
    return EnsembleEffects(c, "Critical Values - Bending Moment (kNm)", "Critical Values - Shear Force (kN)");
}

PlotSteps ReferenceValueReactionsPlot(const CCriticalValueEnsemble& c)
{
    return EnsembleReactions(c);
}

PlotSteps CriticalRatioEffectsPlot(const CCriticalRatioEnsemble& r)
{
    return EnsembleEffects(r, "Critical Ratios - Bending Moment", "Critical Ratios - Shear Force");
}

PlotSteps CriticalRatioReactionsPlot(const CCriticalRatioEnsemble& r)
{
    return EnsembleReactions(r);
}
