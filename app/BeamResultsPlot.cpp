/*
 * Builds the steps of two charts from one beam's results, chart 0 for moment and chart 1 for
 * shear. Each chart gets its axis titles, a red results series, and a straight line drawn along
 * the axis over the beam's length.
 */
#include "app/BeamResultsPlot.h"

#include "analysis/BeamResults.h"

namespace
{
const wxString kLocation = "Location along beam (m)";
constexpr COLORREF kResultColour = MakeRGB(255, 0, 0);
} // namespace

PlotSteps BeamResultsPlot(const CBeamResults& results)
{
    const std::shared_ptr<CBeam> pBeam = results.GetBeam();
    // Without a beam, both ends sit at 0 and the beam line becomes a single point.
    const std::vector<double> beamX = {0.0, pBeam ? pBeam->GetLength() : 0.0};
    const std::vector<double> beamY = {0.0, 0.0};
    std::vector<double> xMoment, yMoment, xShear, yShear;
    results.GetResults(xMoment, yMoment, kMoment);
    // Each call fills a pair of x and y vectors for one quantity, so the two charts may have
    // different numbers of points.
    results.GetResults(xShear, yShear, kShear);
    // Sagging moments are drawn below the axis.
    return {
        MakeTitles(0, kLocation, "Bending moment (kNm)"),
        MakeSeries(0, xMoment, yMoment, kResultColour, kSeriesWidth, true),
        MakeSeries(0, beamX, beamY, kBeamLineColour, kBeamLineWidth, false),
        MakeTitles(1, kLocation, "Shear Force (kN)"),
        MakeSeries(1, xShear, yShear, kResultColour, kSeriesWidth, false),
        MakeSeries(1, beamX, beamY, kBeamLineColour, kBeamLineWidth, false),
    };
}
