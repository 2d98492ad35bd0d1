#pragma once
// Series of a chart: points drawn against the chart's bottom and left axes.
#include <cstddef>
#include <memory>
#include <vector>

#include <wx/colour.h>

#include "platform/ValueColumn.h"

class CChartCtrl;
class CChartExtremes;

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

// A series of (x, y) points in the order they were added, or read from two
// columns of numbers that the series shares with whoever made them.
class CChartXYSerie : public CChartSerie
{
public:
    explicit CChartXYSerie(CChartCtrl* pChart);
    ~CChartXYSerie() override;

    void AddPoint(double x, double y);
    // The points (x[i], dYFactor * y[i]) of two columns of equal length, in
    // place of any points the series had; false (and no change) when the
    // lengths differ.
    bool SetPoints(std::shared_ptr<const CValueColumn> pX, std::shared_ptr<const CValueColumn> pY,
                   double dYFactor = 1.0);
    void ClearSerie();
    std::size_t GetPointsCount() const;
    ChartPoint GetPoint(std::size_t i) const;
    double GetX(std::size_t i) const { return m_pX->GetValue(i); }
    // Points first to first + count - 1 into xs and ys.
    void GetPoints(std::size_t first, std::size_t count, double* xs, double* ys) const;
    // Their y values alone.
    void GetYValues(std::size_t first, std::size_t count, double* ys) const;
    // The smallest and largest x and y of the drawable points; false when
    // there are none. Found in one pass over the points and kept.
    bool GetSerieXMinMax(double& dMin, double& dMax) const;
    bool GetSerieYMinMax(double& dMin, double& dMax) const;
    // The extremes of runs of points, made in one pass when first asked for
    // after a change of the points.
    const CChartExtremes& GetExtremes() const;

private:
    struct Range
    {
        bool bKnown = false;
        bool bAny = false;
        double dMinX = 0.0, dMaxX = 0.0, dMinY = 0.0, dMaxY = 0.0;
        void Add(const ChartPoint& p);
    };
    const Range& GetRange() const;

    std::shared_ptr<const CValueColumn> m_pX;
    std::shared_ptr<const CValueColumn> m_pY;
    double m_dYFactor = 1.0;
    // The columns AddPoint grows; the same objects as m_pX and m_pY while in use.
    std::shared_ptr<CVectorColumn> m_pOwnX;
    std::shared_ptr<CVectorColumn> m_pOwnY;
    mutable Range m_range;
    mutable std::unique_ptr<CChartExtremes> m_pExtremes;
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
