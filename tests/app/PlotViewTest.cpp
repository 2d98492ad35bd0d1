/*
 * Checks two layers of result plotting. Free functions turn a result set into a list of PlotStep
 * records, each either axis titles or a data series aimed at a chart index, and CPlotView draws
 * such steps into a grid of CChartCtrl charts it creates in its own window. The first tests read
 * the step lists through Shape, with sample results from the samples helpers. The fixture tests
 * then lay out charts in a frame of fixed size and check layout, refused sizes, colours, ignored
 * steps and the points actually drawn.
 */
#include "ui/PlotView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <wx/frame.h>

#include "platform/ChartCtrl.h"
#include "tests/app/ResultSamples.h"

namespace
{
// Takes the vector by value and returns it with every sign flipped, to match what the view draws
// for a step marked bNegate.
std::vector<double> Negated(std::vector<double> v)
{
    for (double& x : v)
        x = -x;
    return v;
}

// What a list of chart calls looks like, call by call: T for titles, B beam
// line, + maximum and - minimum series, each with its chart.
std::string Shape(const PlotSteps& steps)
{
    // Any step that is not Titles is told apart by its colour: the beam-line colour, the maximum
    // colour, or anything else as a minimum. For example, titles on chart 0 followed by a beam
    // line on chart 0 give "T0 B0".
    std::string s;
    for (const PlotStep& step : steps)
    {
        if (!s.empty())
            s += ' ';
        if (step.kind == PlotStep::Titles)
            s += 'T';
        else if (step.crColour == kBeamLineColour)
            s += 'B';
        else
            s += step.crColour == kMaxSeriesColour ? '+' : '-';
        s += std::to_string(step.nChart);
    }
    return s;
}
} // namespace

// Spans of 10 and 12 give a beam line from 0 to 22 at height 0. Steps 4 and 5 are the moment
// maximum and minimum. They hold the raw envelope values and only carry bNegate, and both use the
// maximum's positions as x. Steps 6 and 7 are the shears, which are not negated.
TEST(ResultPlots, EnvelopeEffectsDrawTheBeamThenNegatedMomentsAndShears)
{
    const auto e = samples::MovingLoad({10.0, 12.0});
    const PlotSteps steps = EnvelopeEffectsPlot(*e);
    ASSERT_EQ(Shape(steps), "T0 B0 T1 B1 +0 -0 +1 -1");
    EXPECT_EQ(steps[0].strXTitle, "Location along beam (m)");
    EXPECT_EQ(steps[0].strYTitle, "Bending Moment Envelope (kNm)");
    EXPECT_EQ(steps[2].strYTitle, "Shear Force Envelope (kN)");
    EXPECT_EQ(ColumnValues(*steps[1].pX), (std::vector<double>{0.0, 22.0}));
    EXPECT_EQ(ColumnValues(*steps[1].pY), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(steps[1].nWidth, 4);

    const auto bm = e->GetBMDEnvelope();
    const auto sf = e->GetSFDEnvelope();
    for (int k : {4, 5})
    {
        EXPECT_TRUE(steps[k].bNegate);
        EXPECT_EQ(steps[k].nWidth, 2);
        EXPECT_EQ(ColumnValues(*steps[k].pX), bm->GetBeamPositions(true));
    }
    EXPECT_EQ(ColumnValues(*steps[4].pY), bm->GetValues(true));
    EXPECT_EQ(ColumnValues(*steps[5].pY), bm->GetValues(false));
    EXPECT_FALSE(steps[6].bNegate);
    EXPECT_EQ(ColumnValues(*steps[7].pX), sf->GetBeamPositions(true));
    EXPECT_EQ(ColumnValues(*steps[7].pY), sf->GetValues(false));
}

// Two spans have three supports, so there are three charts, each with titles, beam line, maximum
// and minimum. Reactions are drawn against the load model's position, not against positions along
// the beam.
TEST(ResultPlots, EnvelopeReactionsGetOneChartPerSupport)
{
    const auto e = samples::MovingLoad({10.0, 12.0});
    const PlotSteps steps = EnvelopeReactionsPlot(e);
    ASSERT_EQ(Shape(steps), "T0 B0 +0 -0 T1 B1 +1 -1 T2 B2 +2 -2");
    EXPECT_EQ(steps[4].strXTitle, "Position of Load Model (m)");
    EXPECT_EQ(steps[4].strYTitle, "Reaction (kN)");
    const auto r1 = e->GetReactionEnvelope(1);
    EXPECT_EQ(ColumnValues(*steps[6].pX), r1->GetLoadModelPositions(true));
    EXPECT_EQ(ColumnValues(*steps[7].pX), r1->GetLoadModelPositions(true));
    EXPECT_EQ(ColumnValues(*steps[6].pY), r1->GetValues(true));
    EXPECT_EQ(ColumnValues(*steps[7].pY), r1->GetValues(false));
    EXPECT_FALSE(steps[6].bNegate);
}

// A single span has no minimum series. The critical-value plots also draw no beam line, since
// their x axis is bridge length.
TEST(ResultPlots, OneSpanStructuresShowTheMaximumOnly)
{
    const auto e = samples::MovingLoad({10.0});
    EXPECT_EQ(Shape(EnvelopeEffectsPlot(*e)), "T0 B0 T1 B1 +0 +1");
    EXPECT_EQ(Shape(EnvelopeReactionsPlot(e)), "T0 B0 +0 T1 B1 +1");
    const auto c = samples::BridgeRange(3, kOneSpan);
    EXPECT_EQ(Shape(CriticalValueEffectsPlot(*c)), "T0 T1 +0 +1");
    EXPECT_EQ(Shape(CriticalValueReactionsPlot(*c)), "T0 +0 T1 +1");
}

// Three spans give two effect charts and four reaction charts. Every effect series of the three
// plot kinds takes the bridge lengths as x and is never negated.
TEST(ResultPlots, BridgeSetResultsAreDrawnAgainstBridgeLengths)
{
    const auto c = samples::BridgeRange(3, kThreeSpan);
    const auto ratios = samples::Ratios(3, kThreeSpan);
    const auto reference = samples::ReferenceOf(c);
    struct Case
    {
        const char* name;
        PlotSteps effects;
        PlotSteps reactions;
        const char* bm;
        const char* sf;
    } cases[] = {
        {"critical values", CriticalValueEffectsPlot(*c), CriticalValueReactionsPlot(*c),
         "Critical Values - Bending Moment Envelope (kNm)", "Critical Values - Shear Force Envelope (kN)"},
        {"reference values", ReferenceValueEffectsPlot(*reference->GetCritVals()),
         ReferenceValueReactionsPlot(*reference->GetCritVals()), "Critical Values - Bending Moment (kNm)",
         "Critical Values - Shear Force (kN)"},
        {"critical ratios", CriticalRatioEffectsPlot(*ratios), CriticalRatioReactionsPlot(*ratios),
         "Critical Ratios - Bending Moment", "Critical Ratios - Shear Force"},
    };
    const std::vector<double> lengths = c->GetBridgeSet()->GetBridgeLengths();
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(Shape(k.effects), "T0 T1 +0 -0 +1 -1");
        EXPECT_EQ(k.effects[0].strXTitle, "Bridge Length (m)");
        EXPECT_EQ(k.effects[0].strYTitle, k.bm);
        EXPECT_EQ(k.effects[1].strYTitle, k.sf);
        ASSERT_EQ(Shape(k.reactions), "T0 +0 -0 T1 +1 -1 T2 +2 -2 T3 +3 -3");
        EXPECT_EQ(k.reactions[0].strYTitle, "Reaction (kN)");
        for (const PlotStep& step : k.effects)
            if (step.kind == PlotStep::Series)
            {
                EXPECT_EQ(ColumnValues(*step.pX), lengths);
                EXPECT_FALSE(step.bNegate);
            }
    }
    // In the reaction shape, index 7 is "+2" and index 8 is "-2". In the effect shape, index 5 is
    // "-1", which is the shear minimum.
    std::vector<double> max, min;
    ratios->GetReactionSeries(2, max, min);
    EXPECT_EQ(ColumnValues(*cases[2].reactions[7].pY), max);
    EXPECT_EQ(ColumnValues(*cases[2].reactions[8].pY), min);
    c->GetSFSeries(max, min);
    EXPECT_EQ(ColumnValues(*cases[0].effects[5].pY), min);
}

namespace
{
class PlotViewTest : public testing::Test
{
protected:
    // The frame and the view window are both set to 400 by 300, so the layout numbers checked
    // below are fixed.
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "plot");
        m_pFrame->SetClientSize(400, 300);
        ASSERT_TRUE(m_view.CreateViewWindow(m_pFrame));
        m_pFrame->Show();
        m_view.GetViewWindow()->SetSize(0, 0, 400, 300);
    }
    void TearDown() override
    {
        m_view.DeleteCharts();
        m_pFrame->Destroy();
    }

    CChartLineSerie* Serie(unsigned chart, std::size_t k) { return m_view.GetChart(chart)->GetSerie(k); }

    wxFrame* m_pFrame = nullptr;
    CPlotView m_view;
};
} // namespace

// The numbers show 10 pixels of margin and 5 between charts. The width is 400 - 20 = 380. Each
// height is (300 - 25) / 2 = 137 after truncation, and the second chart's top is 10 + 137 + 5 =
// 152.
TEST_F(PlotViewTest, ChartsAreLaidOutDownTheColumns)
{
    m_view.CreateCharts(2, 1);
    ASSERT_EQ(m_view.GetChartCount(), 2u);
    EXPECT_EQ(m_view.GetChart(0)->GetRect(), wxRect(10, 10, 380, 137));
    EXPECT_EQ(m_view.GetChart(1)->GetRect(), wxRect(10, 152, 380, 137));

    // Making charts again replaces the old ones.
    m_view.CreateCharts(2, 2);
    ASSERT_EQ(m_view.GetChartCount(), 4u);
    // The old charts are gone, since only four child windows remain and not six.
    EXPECT_EQ(m_view.GetViewWindow()->GetChildren().size(), 4u);
    const wxRect r[] = {m_view.GetChart(0)->GetRect(), m_view.GetChart(1)->GetRect(),
                        m_view.GetChart(2)->GetRect(), m_view.GetChart(3)->GetRect()};
    EXPECT_EQ(r[0].GetTopLeft(), wxPoint(10, 10));
    EXPECT_EQ(r[1].GetLeft(), 10);     // bottom left
    EXPECT_GT(r[1].GetTop(), r[0].GetTop());
    EXPECT_GT(r[2].GetLeft(), 10);     // top right
    EXPECT_EQ(r[2].GetTop(), 10);
    EXPECT_EQ(r[3].GetTopLeft(), wxPoint(r[2].GetLeft(), r[1].GetTop()));

    // Resizing lays them out again.
    m_view.GetViewWindow()->SetSize(0, 0, 200, 100);
    // At 200 by 100, a 2 by 2 grid gives charts of (200 - 25) / 2 = 87 by (100 - 25) / 2 = 37.
    EXPECT_EQ(m_view.GetChart(3)->GetSize(), wxSize((200 - 25) / 2, (100 - 25) / 2));
}

// A zero in either dimension throws std::invalid_argument before the existing charts are touched,
// so all three stay and chart 2 is still reachable.
TEST_F(PlotViewTest, ZeroRowsOrColumnsAreRefusedAndChangeNothing)
{
    m_view.CreateCharts(3, 1);
    for (auto [rows, cols] : {std::pair{0u, 1u}, std::pair{2u, 0u}})
    {
        try
        {
            m_view.CreateCharts(rows, cols);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "Cannot have zero rows or columns");
        }
        EXPECT_EQ(m_view.GetChartCount(), 3u);
        EXPECT_NE(m_view.GetChart(2), nullptr);
    }
}

TEST_F(PlotViewTest, ChartsTakeTheirColoursAndAutomaticAxesFromTheSettings)
{
    m_view.CreateCharts(1, 1);
    CChartCtrl* pChart = m_view.GetChart(0);
    EXPECT_EQ(pChart->GetEdgeType(), 6u);
    EXPECT_EQ(pChart->GetBackColor(), wxColour(g_pSettings->m_Colours.m_crBack));
    // Axes 0 and 1 both get automatic scaling, a grey grid, and black lines and text.
    for (int position : {0, 1})
    {
        CChartAxis* pAxis = pChart->GetAxis(position);
        ASSERT_NE(pAxis, nullptr);
        EXPECT_TRUE(pAxis->IsAutomatic());
        EXPECT_EQ(pAxis->GetGrid()->GetColor(), wxColour(160, 160, 160));
        EXPECT_EQ(pAxis->GetAxisColor(), *wxBLACK);
        EXPECT_EQ(pAxis->GetTextColor(), *wxBLACK);
    }
}

// With two charts, index 2 does not exist, so its titles and series are dropped. A series with 11
// x values and 10 y values is dropped as well.
TEST_F(PlotViewTest, SeriesAndTitlesForMissingChartsOrUnequalArraysAreIgnored)
{
    m_view.CreateCharts(2, 1);
    m_view.SetTitles(2, "x", "y");
    m_view.AddSeries(2, {0, 1}, {0, 1}, kMaxSeriesColour, 2, false);
    m_view.AddSeries(0, std::vector<double>(11, 1.0), std::vector<double>(10, 1.0), kMaxSeriesColour, 2, false);
    EXPECT_EQ(m_view.GetChart(0)->GetSeriesCount(), 0u);

    CChartCtrl* pChart = m_view.GetChart(1);
    unsigned before = pChart->GetRedrawRequests();
    m_view.AddSeries(1, {0.0, 1.0}, {0.0, 1.0}, kMaxSeriesColour, 2, false);
    const unsigned nShort = pChart->GetRedrawRequests() - before;
    before = pChart->GetRedrawRequests();
    std::vector<double> x(201), y(201);
    for (int i = 0; i < 201; ++i)
        x[i] = i, y[i] = 2.0 * i;
    // This is the second series on chart 1, so Serie(1, 1). It is negated, so point 100 with y =
    // 200 is drawn at -200.
    m_view.AddSeries(1, x, y, kMinSeriesColour, 2, true);
    // The points of a series cost one redraw, not one each.
    EXPECT_EQ(pChart->GetRedrawRequests() - before, nShort);
    CChartLineSerie* pSerie = Serie(1, 1);
    ASSERT_NE(pSerie, nullptr);
    EXPECT_EQ(pSerie->GetColor(), wxColour(255, 0, 0));
    EXPECT_EQ(pSerie->GetWidth(), 2);
    EXPECT_DOUBLE_EQ(pSerie->GetPoint(100).y, -200.0);
}

// The moment chart holds the beam line (black, width 4), the maximum (blue) and the minimum. Axis
// 1 carries the location title and axis 0 the moment title.
TEST_F(PlotViewTest, EnvelopeChartShowsSaggingMomentsBelowTheAxis)
{
    const auto e = samples::MovingLoad({10.0, 12.0});
    m_view.CreateCharts(2, 1);
    m_view.PlotEnvelopes(e, true);
    CChartCtrl* pMoment = m_view.GetChart(0);
    ASSERT_EQ(pMoment->GetSeriesCount(), 3u);
    EXPECT_EQ(pMoment->GetAxis(1)->GetLabel()->GetText(), L"Location along beam (m)");
    EXPECT_EQ(pMoment->GetAxis(0)->GetLabel()->GetText(), L"Bending Moment Envelope (kNm)");
    EXPECT_EQ(Serie(0, 0)->GetColor(), *wxBLACK);
    EXPECT_EQ(Serie(0, 0)->GetWidth(), 4);
    EXPECT_EQ(Serie(0, 1)->GetColor(), wxColour(0, 0, 255));

    const auto bm = e->GetBMDEnvelope();
    const std::vector<double> drawn = Negated(bm->GetValues(true));
    CChartLineSerie* pPoints = Serie(0, 1);
    ASSERT_EQ(pPoints->GetPointsCount(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(pPoints->GetPoint(i).y, drawn[i]);
    // The left axis reaches down to the largest sagging moment, drawn negative.
    const std::vector<double> upper = bm->GetValues(true);
    const double peak = *std::max_element(upper.begin(), upper.end());
    EXPECT_GT(peak, 0.0);
    EXPECT_LE(pMoment->GetAxis(0)->GetScale().dMin, -peak);

    // Shears keep their sign.
    const auto sf = e->GetSFDEnvelope()->GetValues(true);
    // The last drawn shear point equals the last raw maximum value, because shears are not
    // negated.
    EXPECT_EQ(Serie(1, 1)->GetPoint(Serie(1, 1)->GetPointsCount() - 1).y, sf.back());
}

// Two bridges over three spans give four reactions but only three charts. The fourth reaction is
// dropped, and chart 2 carries reaction 2's maximum and minimum.
TEST_F(PlotViewTest, ReactionChartsBeyondTheChartsMadeAreDropped)
{
    const auto c = samples::BridgeRange(2, kThreeSpan);
    m_view.CreateCharts(3, 1);  // four reactions, three charts
    m_view.PlotCriticalValues(c, false);
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_EQ(m_view.GetChart(k)->GetSeriesCount(), 2u) << k;
    std::vector<double> max, min;
    c->GetReactionSeries(2, max, min);
    EXPECT_EQ(Serie(2, 0)->GetPoint(1).y, max[1]);
    EXPECT_EQ(Serie(2, 1)->GetPoint(1).y, min[1]);
}

TEST_F(PlotViewTest, ReferenceSetWithoutValuesDrawsNothing)
{
    // A reference set built with no values draws nothing, for either flag.
    auto empty = std::make_shared<CCritValReferenceSet>(1, CString(L"R"), samples::Set(2, kTwoSpan), nullptr);
    m_view.CreateCharts(2, 1);
    m_view.PlotReferenceValues(empty, true);
    m_view.PlotReferenceValues(empty, false);
    EXPECT_EQ(m_view.GetChart(0)->GetSeriesCount(), 0u);
}
