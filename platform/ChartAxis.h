#pragma once
// Axes of a chart: a numeric scale along one edge of the plotting area, with
// its grid lines and its title.
#include <string>
#include <vector>

#include <wx/colour.h>

class CChartCtrl;

// The grid lines drawn across the plotting area at an axis's ticks.
class CChartGrid
{
public:
    explicit CChartGrid(CChartCtrl* pChart) : m_pChart(pChart) {}
    void SetColor(const wxColour& colour);
    const wxColour& GetColor() const { return m_colour; }
    void SetVisible(bool bVisible);
    bool IsVisible() const { return m_bVisible; }

private:
    CChartCtrl* m_pChart;
    wxColour m_colour{128, 128, 128};
    bool m_bVisible = true;
};

// The title of an axis.
class CChartAxisLabel
{
public:
    explicit CChartAxisLabel(CChartCtrl* pChart) : m_pChart(pChart) {}
    void SetText(const std::wstring& strText);
    const std::wstring& GetText() const { return m_strText; }

private:
    CChartCtrl* m_pChart;
    std::wstring m_strText;
};

// A scale from a low to a high value with ticks at a round step.
struct ChartScale
{
    double dMin = 0.0;
    double dMax = 1.0;
    double dStep = 0.1;
    std::vector<double> Ticks() const;
};

// The scale that shows the values from dLow to dHigh with ticks at a step of
// 1, 2 or 5 times a power of ten, about nTicks intervals, ends on ticks.
ChartScale MakeNiceScale(double dLow, double dHigh, int nTicks = 6);

// A pixel position rounded for drawing, kept inside the range of int.
// Callers pass finite positions only; anything else gives 0.
int ToDevicePixel(double dPixel);

class CChartAxis
{
public:
    enum Position
    {
        LeftAxis = 0,
        BottomAxis = 1,
    };

    CChartAxis(CChartCtrl* pChart, int nPosition);

    int GetPosition() const { return m_nPosition; }
    bool IsHorizontal() const { return m_nPosition == BottomAxis; }

    // Automatic: the range follows the data of the chart's series.
    void SetAutomatic(bool bAutomatic);
    bool IsAutomatic() const { return m_bAutomatic; }
    // A fixed range, used while the axis is not automatic.
    void SetMinMax(double dMin, double dMax);
    // The scale the axis shows now.
    ChartScale GetScale() const;

    void SetTextColor(const wxColour& colour);
    const wxColour& GetTextColor() const { return m_crText; }
    void SetAxisColor(const wxColour& colour);
    const wxColour& GetAxisColor() const { return m_crAxis; }

    CChartGrid* GetGrid() { return &m_grid; }
    const CChartGrid* GetGrid() const { return &m_grid; }
    CChartAxisLabel* GetLabel() { return &m_label; }
    const CChartAxisLabel* GetLabel() const { return &m_label; }

    // Position in pixels of a value on an axis drawn from nStart to nEnd.
    static double ValueToPixel(const ChartScale& scale, double dValue, double dStart, double dEnd);

private:
    CChartCtrl* m_pChart;
    int m_nPosition;
    bool m_bAutomatic = false;
    double m_dMin = 0.0;
    double m_dMax = 10.0;
    wxColour m_crText{0, 0, 0};
    wxColour m_crAxis{0, 0, 0};
    CChartGrid m_grid;
    CChartAxisLabel m_label;
};
