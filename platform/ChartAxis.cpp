/*
 * Builds the numeric scales of chart axes and maps values onto pixels, and holds the axis, grid
 * and title settings, each of whose setters asks the owning chart to redraw. GetScale passes
 * either the chart's data range (automatic) or the fixed range to MakeNiceScale, which rounds it
 * out to ends on a 1-2-5 step. Ticks then lists the multiples of that step between the ends, and
 * ValueToPixel with ToDevicePixel places them on screen.
 */
#include "platform/ChartAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <wx/math.h>

#include "platform/ChartCtrl.h"

namespace
{
// Tick positions land on multiples of the step give or take rounding.
constexpr double kSlack = 1e-9;
// Larger values are scaled as this, so that the steps and ends of a scale
// stay finite numbers.
constexpr double kLargest = 1e300;

// A grid, label or axis may be made with a null chart; its setters then just store the value.
void Redraw(CChartCtrl* pChart)
{
    if (pChart)
        pChart->RefreshCtrl();
}
} // namespace

void CChartGrid::SetColor(const wxColour& colour)
{
    m_colour = colour;
    Redraw(m_pChart);
}

void CChartGrid::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    Redraw(m_pChart);
}

void CChartAxisLabel::SetText(const std::wstring& strText)
{
    m_strText = strText;
    Redraw(m_pChart);
}

std::vector<double> ChartScale::Ticks() const
{
    std::vector<double> ticks;
    if (!(dStep > 0.0) || !(dMax >= dMin))
        return ticks;
    // The slack keeps a tick that rounding pushed just above a step multiple: a dMin of 0.1 + 0.2
    // with step 0.1 divides to just over 3, and without it ceil would give 4 and drop the tick at
    // 0.3.
    const double first = std::ceil(dMin / dStep - kSlack);
    // The cap of 1000 ticks bounds the loop when the step is tiny against the range.
    for (double k = first; k * dStep <= dMax + dStep * kSlack && ticks.size() < 1000; k += 1.0)
        ticks.push_back(k * dStep == 0.0 ? 0.0 : k * dStep);
    return ticks;
}

ChartScale MakeNiceScale(double dLow, double dHigh, int nTicks)
{
    // NaN or infinite ends give the range 0 to 1.
    if (!std::isfinite(dLow) || !std::isfinite(dHigh))
        dLow = 0.0, dHigh = 1.0;
    // Clamping keeps dHigh - dLow finite, at most 2e300, so the logarithm and step below stay
    // finite.
    dLow = std::clamp(dLow, -kLargest, kLargest);
    dHigh = std::clamp(dHigh, -kLargest, kLargest);
    if (dHigh < dLow)
        std::swap(dLow, dHigh);
    if (dHigh == dLow)
    {
        // A flat series still needs a range around its value.
        const double pad = dLow == 0.0 ? 1.0 : std::fabs(dLow) * 0.1;
        dLow -= pad;
        dHigh += pad;
    }
    const double rough = (dHigh - dLow) / std::max(nTicks, 1);
    // E.g. 0 to 37 with 6 ticks: rough 6.17, magnitude 1, residual 6.17, factor 10, so the step is
    // 10 and the scale runs 0 to 40.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude;
    const double factor = residual <= 1.0 ? 1.0 : residual <= 2.0 ? 2.0 : residual <= 5.0 ? 5.0 : 10.0;
    ChartScale scale;
    scale.dStep = factor * magnitude;
    // The slack stops an end that already sits on a multiple being pushed out one more step.
    scale.dMin = std::floor(dLow / scale.dStep + kSlack) * scale.dStep;
    scale.dMax = std::ceil(dHigh / scale.dStep - kSlack) * scale.dStep;
    return scale;
}

CChartAxis::CChartAxis(CChartCtrl* pChart, int nPosition)
    : m_pChart(pChart), m_nPosition(nPosition), m_grid(pChart), m_label(pChart)
{
}

void CChartAxis::SetAutomatic(bool bAutomatic)
{
    m_bAutomatic = bAutomatic;
    Redraw(m_pChart);
}

void CChartAxis::SetMinMax(double dMin, double dMax)
{
    m_dMin = std::min(dMin, dMax);
    m_dMax = std::max(dMin, dMax);
    Redraw(m_pChart);
}

ChartScale CChartAxis::GetScale() const
{
    double dMin = m_dMin, dMax = m_dMax;
    // An automatic axis with no chart, or with no series that reports a range, shows 0 to 1.
    if (m_bAutomatic && !(m_pChart && m_pChart->GetDataRange(IsHorizontal(), dMin, dMax)))
        dMin = 0.0, dMax = 1.0;
    if (m_bAutomatic)
        return MakeNiceScale(dMin, dMax);
    // A fixed range keeps its own ends and takes only the step from the nice scale; if both ends
    // are equal, the padded nice scale is used whole.
    ChartScale scale = MakeNiceScale(dMin, dMax);
    if (dMax > dMin)
        scale.dMin = dMin, scale.dMax = dMax;
    return scale;
}

void CChartAxis::SetTextColor(const wxColour& colour)
{
    m_crText = colour;
    Redraw(m_pChart);
}

void CChartAxis::SetAxisColor(const wxColour& colour)
{
    m_crAxis = colour;
    Redraw(m_pChart);
}

int ToDevicePixel(double dPixel)
{
    // Far outside any window, yet well inside an int: lines towards such a
    // point are clipped at the plotting area anyway.
    constexpr double kFar = 1e6;
    // NaN or infinity gives 0.
    return std::isfinite(dPixel) ? wxRound(std::clamp(dPixel, -kFar, kFar)) : 0;
}

double CChartAxis::ValueToPixel(const ChartScale& scale, double dValue, double dStart, double dEnd)
{
    const double range = scale.dMax - scale.dMin;
    // A zero or NaN range puts every value at the middle instead of dividing by zero.
    if (!(range > 0.0))
        return (dStart + dEnd) / 2.0;
    return dStart + (dValue - scale.dMin) / range * (dEnd - dStart);
}
