#pragma once
// Series of a chart: points drawn against the chart's bottom and left axes.
#include <cstddef>
#include <vector>

#include <wx/colour.h>

class CChartCtrl;

struct ChartPoint
{
    double x = 0.0;
    double y = 0.0;
};

// A point is drawn only when both its values are finite numbers.
bool IsDrawable(const ChartPoint& point);

class CChartSerie
{
public:
    explicit CChartSerie(CChartCtrl* pChart) : m_pChart(pChart) {}
    virtual ~CChartSerie() = default;

    void SetColor(const wxColour& colour);
    const wxColour& GetColor() const { return m_colour; }

protected:
    // Any change to what the series shows redraws its chart.
    void Changed();

private:
    CChartCtrl* m_pChart;
    wxColour m_colour{0, 0, 0};
};

// A series of (x, y) points in the order they were added.
class CChartXYSerie : public CChartSerie
{
public:
    using CChartSerie::CChartSerie;

    void AddPoint(double x, double y);
    void ClearSerie();
    std::size_t GetPointsCount() const { return m_vPoints.size(); }
    const std::vector<ChartPoint>& GetPoints() const { return m_vPoints; }
    // The smallest and largest x and y of the drawable points; false when
    // there are none.
    bool GetSerieXMinMax(double& dMin, double& dMax) const;
    bool GetSerieYMinMax(double& dMin, double& dMax) const;

private:
    std::vector<ChartPoint> m_vPoints;
};

// Points joined by straight lines of a given width.
class CChartLineSerie : public CChartXYSerie
{
public:
    using CChartXYSerie::CChartXYSerie;

    void SetWidth(int nWidth);
    int GetWidth() const { return m_nWidth; }

private:
    int m_nWidth = 1;
};
