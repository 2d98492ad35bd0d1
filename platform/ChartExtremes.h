#pragma once
// What a chart needs to know of a series to draw it at any size without
// reading every point again: the range of its values, where it breaks (points
// that are not drawable), whether its x values keep their order, and the
// largest and smallest y of any run of its points. The extremes are kept per
// block of points and per block of blocks, made in one pass over the points;
// a run of any length is then answered from a few dozen values.
#include <cstddef>
#include <vector>

class CChartXYSerie;

class CChartExtremes
{
public:
    // Reads every point of the series once.
    explicit CChartExtremes(const CChartXYSerie& serie);

    // The smallest and largest x and y of the drawable points; false when
    // there are none.
    bool GetXRange(double& dMin, double& dMax) const;
    bool GetYRange(double& dMin, double& dMax) const;
    // Whether x never decreases from one drawable point to the next: then
    // the points of a pixel column follow one another.
    bool IsXOrdered() const { return m_bXOrdered; }
    // The points that are not drawable, in order.
    const std::vector<std::size_t>& GetBreaks() const { return m_vBreaks; }
    // The points with the largest and the smallest y among points first to
    // last - 1, all of them drawable; the first of equal values.
    void Find(std::size_t first, std::size_t last, std::size_t& iMax, std::size_t& iMin) const;

private:
    struct Extreme
    {
        double dMax = 0.0, dMin = 0.0;
        std::size_t iMax = kNone, iMin = kNone;  // kNone: the block has no drawable point
        void Take(const Extreme& other);
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void ScanPoints(std::size_t first, std::size_t last, Extreme& best) const;
    void ScanLevel(std::size_t nLevel, std::size_t first, std::size_t last, Extreme& best) const;

    const CChartXYSerie& m_serie;
    bool m_bAny = false;
    double m_dMinX = 0.0, m_dMaxX = 0.0, m_dMinY = 0.0, m_dMaxY = 0.0;
    bool m_bXOrdered = true;
    std::vector<std::size_t> m_vBreaks;
    // Level 0: one entry per block of kBlock points; each further level one
    // entry per kFanOut entries of the level below.
    std::vector<std::vector<Extreme>> m_vLevels;
};
