#include "platform/ChartCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

TEST(ChartScale, RoundStepsAndEndsCoverTheData)
{
    struct Case
    {
        double lo, hi;
        double min, max, step;
    } cases[] = {
        {0.0, 10.0, 0.0, 10.0, 2.0},
        {-512.3, 40.0, -600.0, 100.0, 100.0},
        {0.1, 0.93, 0.0, 1.0, 0.2},
        {10.0, 20.0, 10.0, 20.0, 2.0},
        {20.0, 10.0, 10.0, 20.0, 2.0},  // reversed ends
        {5.0, 5.0, 4.4, 5.6, 0.2},      // a flat series gets a range around it
        {0.0, 0.0, -1.0, 1.0, 0.5},
    };
    for (const Case& c : cases)
    {
        const ChartScale s = MakeNiceScale(c.lo, c.hi);
        EXPECT_NEAR(s.dMin, c.min, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.dMax, c.max, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(s.dStep, c.step, 1e-9) << c.lo << ".." << c.hi;
        const std::vector<double> ticks = s.Ticks();
        ASSERT_FALSE(ticks.empty());
        EXPECT_NEAR(ticks.front(), s.dMin, 1e-9);
        EXPECT_NEAR(ticks.back(), s.dMax, 1e-9);
    }
}

TEST(ChartAxis, ValueToPixelMapsTheScaleOntoTheAxis)
{
    ChartScale s;
    s.dMin = -100.0;
    s.dMax = 100.0;
    EXPECT_DOUBLE_EQ(CChartAxis::ValueToPixel(s, -100.0, 10.0, 210.0), 10.0);
    EXPECT_DOUBLE_EQ(CChartAxis::ValueToPixel(s, 0.0, 10.0, 210.0), 110.0);
    EXPECT_DOUBLE_EQ(CChartAxis::ValueToPixel(s, 100.0, 300.0, 100.0), 100.0);  // upwards
}

namespace
{
class ChartWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "chart", wxDefaultPosition, wxSize(500, 400));
        m_pChart = new CChartCtrl;
        ASSERT_TRUE(m_pChart->Create(m_pFrame, wxRect(0, 0, 400, 300), 8));
        m_pFrame->Show();
        m_pLeft = m_pChart->CreateStandardAxis(CChartAxis::LeftAxis);
        m_pBottom = m_pChart->CreateStandardAxis(CChartAxis::BottomAxis);
        m_pLeft->SetAutomatic(true);
        m_pBottom->SetAutomatic(true);
    }
    void TearDown() override { m_pFrame->Destroy(); }

    CChartLineSerie* Line(std::initializer_list<ChartPoint> points, const wxColour& colour, int width)
    {
        CChartLineSerie* pSerie = m_pChart->CreateLineSerie(false, false);
        pSerie->SetColor(colour);
        pSerie->SetWidth(width);
        for (const ChartPoint& p : points)
            pSerie->AddPoint(p.x, p.y);
        return pSerie;
    }

    wxFrame* m_pFrame = nullptr;
    CChartCtrl* m_pChart = nullptr;
    CChartAxis* m_pLeft = nullptr;
    CChartAxis* m_pBottom = nullptr;
};
} // namespace

TEST_F(ChartWindowTest, AutomaticAxesFollowTheDataOfAllSeries)
{
    Line({{0.0, 0.0}, {12.0, 0.0}}, *wxBLACK, 4);
    Line({{0.0, -10.0}, {6.0, -512.0}, {12.0, -3.0}}, *wxBLUE, 2);
    Line({{0.0, 40.0}, {12.0, 15.0}}, *wxRED, 2);
    const ChartScale x = m_pBottom->GetScale();
    const ChartScale y = m_pLeft->GetScale();
    EXPECT_NEAR(x.dMin, 0.0, 1e-9);
    EXPECT_NEAR(x.dMax, 12.0, 1e-9);
    EXPECT_NEAR(y.dMin, -600.0, 1e-9);
    EXPECT_NEAR(y.dMax, 100.0, 1e-9);

    // An axis that is not automatic keeps its own range.
    m_pLeft->SetAutomatic(false);
    m_pLeft->SetMinMax(-5.0, 5.0);
    EXPECT_DOUBLE_EQ(m_pLeft->GetScale().dMin, -5.0);
    EXPECT_DOUBLE_EQ(m_pLeft->GetScale().dMax, 5.0);
}

TEST_F(ChartWindowTest, ChangesWhileRefreshIsOffGiveOneRedraw)
{
    const unsigned before = m_pChart->GetRedrawRequests();
    m_pChart->EnableRefresh(false);
    CChartLineSerie* pSerie = m_pChart->CreateLineSerie();
    m_pChart->EnableRefresh(false);  // nested
    for (int i = 0; i < 201; ++i)
        pSerie->AddPoint(i * 0.1, std::sin(i * 0.1));
    m_pChart->EnableRefresh(true);
    EXPECT_EQ(m_pChart->GetRedrawRequests(), before);
    m_pChart->EnableRefresh(true);
    EXPECT_EQ(m_pChart->GetRedrawRequests(), before + 1);
    EXPECT_EQ(pSerie->GetPointsCount(), 201u);

    // Enabling with nothing changed draws nothing more; a single change draws once.
    m_pChart->EnableRefresh(false);
    m_pChart->EnableRefresh(true);
    EXPECT_EQ(m_pChart->GetRedrawRequests(), before + 1);
    pSerie->AddPoint(30.0, 0.0);
    EXPECT_EQ(m_pChart->GetRedrawRequests(), before + 2);
}

TEST_F(ChartWindowTest, OnlyPrimaryAxesAndStandardPositionsExist)
{
    EXPECT_EQ(m_pChart->CreateLineSerie(true, false), nullptr);
    EXPECT_EQ(m_pChart->CreateStandardAxis(2), nullptr);
    EXPECT_EQ(m_pChart->GetAxis(1), m_pBottom);
    Line({{0, 0}, {1, 1}}, *wxBLUE, 2);
    EXPECT_EQ(m_pChart->GetSeriesCount(), 1u);
    m_pChart->RemoveAllSeries();
    EXPECT_EQ(m_pChart->GetSeriesCount(), 0u);
}

TEST_F(ChartWindowTest, SeriesAreDrawnInTheirColourInsideThePlottingArea)
{
    m_pChart->SetEdgeType(EDGE_ETCHED);
    m_pChart->SetBackColor(*wxWHITE);
    m_pLeft->GetGrid()->SetColor(wxColour(160, 160, 160));
    m_pBottom->GetLabel()->SetText(L"Location along beam (m)");
    m_pLeft->GetLabel()->SetText(L"Shear Force Envelope (kN)");
    Line({{0.0, -60.0}, {10.0, 60.0}}, wxColour(0, 0, 255), 3);

    const wxRect plot = m_pChart->GetPlottingRect();
    const wxRect client(m_pChart->GetClientSize());
    EXPECT_TRUE(client.Contains(plot));
    EXPECT_GT(plot.GetLeft(), 10);   // room for tick labels and the title
    EXPECT_LT(plot.GetBottom(), client.GetBottom() - 10);

    // The ends of the data are the corners of the plotting area.
    const wxPoint2DDouble lo = m_pChart->ToPixel(0.0, -60.0);
    EXPECT_NEAR(lo.m_x, plot.GetLeft(), 1e-9);
    EXPECT_NEAR(lo.m_y, plot.GetBottom(), 1e-9);

    wxBitmap bitmap(client.GetSize());
    {
        wxMemoryDC dc(bitmap);
        m_pChart->Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxPoint2DDouble mid = m_pChart->ToPixel(2.5, -30.0);
    const int x = wxRound(mid.m_x), y = wxRound(mid.m_y);
    EXPECT_EQ(image.GetRed(x, y), 0);
    EXPECT_EQ(image.GetGreen(x, y), 0);
    EXPECT_EQ(image.GetBlue(x, y), 255);
}

namespace
{
bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

bool AnyPixelOf(const wxImage& image, const wxColour& colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (IsColour(image, x, y, colour))
                return true;
    return false;
}
} // namespace

// Ratios over a zero reference are infinite or not a number. Drawing them
// must raise no toolkit assertion: the test's assertion handler fails the
// test on any.
TEST_F(ChartWindowTest, NonFinitePointsBreakTheLineAndLeaveTheScales)
{
    const double nan = std::nan(""), inf = HUGE_VAL;
    const wxColour blue(0, 0, 255), red(255, 0, 0);
    Line({{0.0, 1.0}, {1.0, nan}, {2.0, inf}, {3.0, 2.0}, {4.0, 3.0}, {5.0, -inf}, {nan, 4.0}}, blue, 2);
    Line({{0.0, nan}, {1.0, inf}, {2.0, -inf}}, red, 2);

    double lo = 0.0, hi = 0.0;
    EXPECT_FALSE(m_pChart->GetSerie(1)->GetSerieYMinMax(lo, hi)) << "no finite value";
    const ChartScale x = m_pBottom->GetScale();
    const ChartScale y = m_pLeft->GetScale();
    EXPECT_NEAR(x.dMin, 0.0, 1e-9);
    EXPECT_NEAR(x.dMax, 4.0, 1e-9);
    EXPECT_NEAR(y.dMin, 1.0, 1e-9);
    EXPECT_NEAR(y.dMax, 3.0, 1e-9);

    const wxRect client(m_pChart->GetClientSize());
    wxBitmap bitmap(client.GetSize());
    {
        wxMemoryDC dc(bitmap);
        m_pChart->Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Blue ink near a point of the line: anti-aliased pixels and crossings
    // with grid lines count too, so no probe lands between line and grid.
    const auto blueNear = [&](double x, double y) {
        const wxPoint2DDouble px = m_pChart->ToPixel(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int ix = wxRound(px.m_x) + dx, iy = wxRound(px.m_y) + dy;
                const int r = image.GetRed(ix, iy), g = image.GetGreen(ix, iy), b = image.GetBlue(ix, iy);
                if (b - std::max(r, g) > 60)
                    return true;
            }
        return false;
    };
    for (double x : {3.25, 3.5, 3.75})
        EXPECT_TRUE(blueNear(x, x - 1.0)) << "the line from (3, 2) to (4, 3) at " << x;
    // No line across the gap from (0, 1) to (3, 2).
    for (double x : {0.75, 1.25, 1.5, 1.75, 2.25})
        EXPECT_FALSE(blueNear(x, 1.0 + x / 3.0)) << "across the gap at " << x;
    EXPECT_FALSE(AnyPixelOf(image, red)) << "a series without a finite value draws nothing";
}

namespace
{
wxImage RenderChart(CChartCtrl& chart, bool bSmooth = false)
{
    wxBitmap bitmap(chart.GetClientSize());
    {
        wxMemoryDC dc(bitmap);
        if (bSmooth)
        {
            wxGCDC gdc(dc);
            chart.Render(gdc);
        }
        else
            chart.Render(dc);
    }
    return bitmap.ConvertToImage();
}

// The chart as it would be with every point of the series joined: the chart
// without the series, then every run of drawable points drawn as the chart
// draws a run (a run of one point as a dot); with bSmooth through the
// anti-aliasing context the window paints with.
wxImage RenderEveryPoint(CChartCtrl& chart, const std::vector<ChartPoint>& points, const wxColour& colour,
                         int width, bool bSmooth = false)
{
    const wxRect plot = chart.GetPlottingRect();
    const ChartScale xs = chart.GetAxisScale(CChartAxis::BottomAxis);
    const ChartScale ys = chart.GetAxisScale(CChartAxis::LeftAxis);
    std::vector<std::vector<wxPoint>> runs(1);
    for (const ChartPoint& p : points)
    {
        if (!IsDrawable(p))
        {
            runs.emplace_back();
            continue;
        }
        const wxPoint2DDouble px = CChartCtrl::MapPoint(plot, xs, ys, p.x, p.y);
        runs.back().emplace_back(ToDevicePixel(px.m_x), ToDevicePixel(px.m_y));
    }
    wxBitmap bitmap(chart.GetClientSize());
    {
        wxMemoryDC memory(bitmap);
        std::unique_ptr<wxGCDC> pSmooth(bSmooth ? new wxGCDC(memory) : nullptr);
        wxDC& dc = pSmooth ? static_cast<wxDC&>(*pSmooth) : memory;
        chart.Render(dc);
        wxDCClipper clip(dc, wxRect(plot).Inflate(1));
        dc.SetPen(wxPen(colour, width));
        dc.SetBrush(wxBrush(colour));
        for (const std::vector<wxPoint>& run : runs)
        {
            if (run.size() > 1)
                dc.DrawLines(static_cast<int>(run.size()), run.data());
            else if (run.size() == 1)
                dc.DrawCircle(run.front(), std::max(1, width / 2));
        }
    }
    return bitmap.ConvertToImage();
}

// Pixels of which a channel differs by more than nTolerance levels.
int DifferentPixels(const wxImage& a, const wxImage& b, int nTolerance = 0)
{
    const auto differ = [nTolerance](unsigned char u, unsigned char v) { return std::abs(u - v) > nTolerance; };
    int n = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            n += differ(a.GetRed(x, y), b.GetRed(x, y)) || differ(a.GetGreen(x, y), b.GetGreen(x, y)) ||
                 differ(a.GetBlue(x, y), b.GetBlue(x, y));
    return n;
}
} // namespace

// A series of far more points than the chart has pixel columns is drawn from
// each column's first, lowest, highest and last point: the picture is the one
// that joining every point gives.
TEST_F(ChartWindowTest, DenseSeriesLookAsIfEveryPointWereJoined)
{
    const struct
    {
        const char* name;
        std::size_t n;
        double (*y)(double);
    } cases[] = {
        {"smooth", 8000, [](double x) { return 100.0 * std::sin(x / 3.0); }},
        {"jagged", 3000, [](double x) { return std::sin(x * 97.0) * std::cos(x * 13.0) * 50.0 + x; }},
        {"steps", 3000, [](double x) { return std::floor(x / 7.0) * 10.0 - 40.0; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<ChartPoint> points(c.n);
        std::vector<double> xs(c.n), ys(c.n);
        for (std::size_t i = 0; i < c.n; ++i)
        {
            points[i] = {i * 30.0 / c.n, c.y(i * 30.0 / c.n)};
            xs[i] = points[i].x;
            ys[i] = points[i].y;
        }
        CChartLineSerie* pSerie = m_pChart->CreateLineSerie();
        pSerie->SetColor(*wxBLUE);
        pSerie->SetWidth(2);
        ASSERT_TRUE(pSerie->SetPoints(MakeColumn(xs), MakeColumn(ys)));
        // Fixed scales, so that the chart without the series has the same ones.
        const ChartScale x = m_pBottom->GetScale(), y = m_pLeft->GetScale();
        m_pBottom->SetAutomatic(false);
        m_pBottom->SetMinMax(x.dMin, x.dMax);
        m_pLeft->SetAutomatic(false);
        m_pLeft->SetMinMax(y.dMin, y.dMax);
        const wxImage drawn = RenderChart(*m_pChart);

        // The reference: the same chart and scales, the series drawn in full.
        m_pChart->RemoveAllSeries();
        const wxImage full = RenderEveryPoint(*m_pChart, points, *wxBLUE, 2);
        EXPECT_EQ(DifferentPixels(drawn, full), 0);
        EXPECT_GT(DifferentPixels(drawn, RenderChart(*m_pChart)), 1000) << "the series is drawn at all";
        m_pBottom->SetAutomatic(true);
        m_pLeft->SetAutomatic(true);
    }
}

namespace
{
// A column of numbers that counts the values read from it.
class CCountingColumn : public CValueColumn
{
public:
    explicit CCountingColumn(std::vector<double> values) : m_vValues(std::move(values)) {}
    std::size_t GetCount() const override { return m_vValues.size(); }
    double GetValue(std::size_t i) const override
    {
        ++m_nRead;
        return m_vValues[i];
    }
    void GetValues(std::size_t first, std::size_t count, double* out) const override
    {
        m_nRead += count;
        std::copy(m_vValues.begin() + first, m_vValues.begin() + first + count, out);
    }
    mutable std::size_t m_nRead = 0;

private:
    std::vector<double> m_vValues;
};

// Noise of a fixed seed, evenly spread over [-1, 1).
class CNoise
{
public:
    double operator()()
    {
        m_n = m_n * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_n >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

private:
    std::uint64_t m_n = 12345;
};

struct DenseCase
{
    const char* name;
    std::vector<ChartPoint> points;
};

// Long series a window is resized over: noise, where every column has its
// extremes anywhere; breaks of points that are not drawable; x values that
// repeat, and that go back (every point is then read). Some dozens of points
// fall in each pixel column of the widest chart.
std::vector<DenseCase> DenseCases()
{
    const double nan = std::nan("");
    CNoise noise;
    std::vector<DenseCase> cases(4);
    cases[0].name = "noise";
    cases[1].name = "breaks";
    cases[2].name = "repeated x";
    cases[3].name = "x goes back";
    for (std::size_t i = 0; i < 20000; ++i)
    {
        const double x = i * 1e-3;
        const double y = 40.0 * std::sin(x) + 10.0 * noise() * noise();
        cases[0].points.push_back({x, y});
        cases[1].points.push_back({i % 997 < 3 ? nan : x, i == 15001 ? HUGE_VAL : y});
        cases[2].points.push_back({std::floor(i / 50.0) * 0.05, y});
        cases[3].points.push_back({i % 100 < 50 ? x : x - 0.06, y});
    }
    // A lone drawable point between two breaks is drawn as a dot.
    cases[1].points[10000] = {nan, 0.0};
    cases[1].points[10002] = {10.0, nan};
    return cases;
}
} // namespace

// Resized, a chart of a long series draws each size's picture as joining
// every point would, with the ink of every point's extreme: the lines it
// kept for the size before are not drawn again.
TEST_F(ChartWindowTest, ResizedDenseSeriesLookAsIfEveryPointWereJoined)
{
    const wxSize sizes[] = {{333, 211}, {620, 377}, {150, 120}};
    for (const DenseCase& c : DenseCases())
    {
        SCOPED_TRACE(c.name);
        std::vector<double> xs, ys;
        for (const ChartPoint& p : c.points)
            xs.push_back(p.x), ys.push_back(p.y);
        const auto pX = MakeColumn(xs), pY = MakeColumn(ys);
        const auto addSerie = [&] {
            CChartLineSerie* pSerie = m_pChart->CreateLineSerie();
            pSerie->SetColor(*wxBLUE);
            pSerie->SetWidth(2);
            return pSerie->SetPoints(pX, pY, -1.0);
        };
        m_pBottom->SetAutomatic(true);
        m_pLeft->SetAutomatic(true);
        ASSERT_TRUE(addSerie());
        // Fixed scales, so that the chart without the series has the same ones.
        const ChartScale x = m_pBottom->GetScale(), y = m_pLeft->GetScale();
        m_pBottom->SetAutomatic(false);
        m_pBottom->SetMinMax(x.dMin, x.dMax);
        m_pLeft->SetAutomatic(false);
        m_pLeft->SetMinMax(y.dMin, y.dMax);
        RenderChart(*m_pChart); // lines kept for the size the chart was made with
        std::vector<ChartPoint> negated = c.points;
        for (ChartPoint& p : negated)
            p.y = -p.y;
        for (const wxSize& size : sizes)
        {
            SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
            m_pChart->SetSize(size);
            for (bool bSmooth : {false, true})
            {
                const wxImage drawn = RenderChart(*m_pChart, bSmooth);
                m_pChart->RemoveAllSeries();
                // Where a column holds only some dozens of points, the
                // toolkit's smoothing of the many joins of every point may
                // shade an edge pixel a level or two apart: a lost stretch of
                // line differs by far more.
                EXPECT_EQ(DifferentPixels(drawn, RenderEveryPoint(*m_pChart, negated, *wxBLUE, 2, bSmooth), 8), 0)
                    << (bSmooth ? "anti-aliased" : "plain");
                // The series back, its lines kept for this size.
                ASSERT_TRUE(addSerie());
                RenderChart(*m_pChart, !bSmooth);
            }
        }
        m_pChart->RemoveAllSeries();
    }
}

// Drawn once, a series of a million points is not read again in full: a new
// size reads some values per pixel column, a repaint at the same size none.
TEST_F(ChartWindowTest, ResizeReadsAFewValuesPerPixelColumn)
{
    constexpr std::size_t n = 1000000;
    CNoise noise;
    std::vector<double> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = i * 0.001, ys[i] = std::sin(i * 1e-5) + noise();
    const auto pX = std::make_shared<CCountingColumn>(xs), pY = std::make_shared<CCountingColumn>(ys);
    ASSERT_TRUE(m_pChart->CreateLineSerie()->SetPoints(pX, pY));
    const auto read = [&] { return pX->m_nRead + pY->m_nRead; };
    RenderChart(*m_pChart);
    EXPECT_GE(read(), 2 * n) << "the first drawing reads every point";

    for (const wxSize& size : {wxSize(700, 500), wxSize(300, 200), wxSize(1200, 400)})
    {
        m_pChart->SetSize(size);
        const std::size_t before = read();
        RenderChart(*m_pChart);
        const std::size_t columns = static_cast<std::size_t>(m_pChart->GetPlottingRect().GetWidth());
        EXPECT_LE(read() - before, 200 * columns) << size.x << " x " << size.y;
        const std::size_t drawn = read();
        RenderChart(*m_pChart);
        EXPECT_EQ(read(), drawn) << "a repaint reads nothing";
    }
}

TEST(ChartScale, HugeValuesGiveAFiniteScale)
{
    const ChartScale s = MakeNiceScale(-1.0, 1.7e308);
    EXPECT_TRUE(std::isfinite(s.dMin) && std::isfinite(s.dMax) && std::isfinite(s.dStep));
    EXPECT_GT(s.dMax, s.dMin);
    EXPECT_EQ(ToDevicePixel(1e20), 1000000);
    EXPECT_EQ(ToDevicePixel(-1e20), -1000000);
}

// A title longer than its chart gets a smaller font and stays whole inside
// the chart; one that fits keeps the chart's font.
TEST_F(ChartWindowTest, AxisTitlesFitInsideTheChart)
{
    const wchar_t* longTitle = L"Critical Values - Bending Moment Envelope (kNm)";
    m_pLeft->GetLabel()->SetText(longTitle);
    m_pBottom->GetLabel()->SetText(longTitle);
    Line({{10.0, -1500.0}, {50.0, 3000.0}}, *wxBLUE, 2);
    const struct
    {
        wxSize size;
        bool bSmallerLeft;
    } cases[] = {{{700, 600}, false}, {{700, 160}, true}, {{200, 160}, true}};
    for (const auto& c : cases)
    {
        m_pChart->SetSize(c.size);
        const wxRect client(m_pChart->GetClientSize());
        SCOPED_TRACE(testing::Message() << client.GetWidth() << " x " << client.GetHeight());
        wxBitmap bitmap(client.GetSize());
        wxMemoryDC dc(bitmap);
        for (int position : {CChartAxis::LeftAxis, CChartAxis::BottomAxis})
        {
            const wxFont font = m_pChart->GetTitleFont(dc, position);
            wxCoord length = 0, thickness = 0;
            dc.GetTextExtent(longTitle, &length, &thickness, nullptr, nullptr, &font);
            const wxRect rect = m_pChart->GetTitleRect(dc, position);
            EXPECT_TRUE(client.Contains(rect)) << position;
            EXPECT_EQ(position == CChartAxis::LeftAxis ? rect.GetHeight() : rect.GetWidth(), length) << position;
            EXPECT_LE(length, m_pChart->GetTitleRoom(position)) << position;
        }
        const bool bSmaller = m_pChart->GetTitleFont(dc, CChartAxis::LeftAxis).GetFractionalPointSize() <
                              m_pChart->GetFont().GetFractionalPointSize();
        EXPECT_EQ(bSmaller, c.bSmallerLeft);
        m_pChart->Render(dc);
    }
}

// Ticks of very large or very small steps are short, with an exponent.
TEST(ChartAxis, TickLabelsStayShortAtAnyScale)
{
    const struct
    {
        double value, step;
        const char* label;
    } cases[] = {
        {20.0, 5.0, "20"},          {0.25, 0.05, "0.25"},     {-0.5, 0.5, "-0.5"},
        {1e6, 2e5, "1000000"},      {0.00003, 0.00001, "0.00003"},
        {1e75, 5e74, "1e+75"},      {1.5e75, 5e74, "1.5e+75"}, {-2.5e77, 5e76, "-2.5e+77"},
        {0.0, 5e74, "0"},           {3e7, 1e7, "3e+07"},      {1.2e8, 2e7, "1.2e+08"},
        {2.5e-75, 5e-76, "2.5e-75"}, {-1e-75, 5e-76, "-1e-75"}, {1e-300, 1e-300, "1e-300"},
        {4e-6, 2e-6, "4e-06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTick(c.value, c.step), c.label) << c.value << " by " << c.step;
}
