/*
 * Tests CSinglePosAnalysis, which places a load model at one position x on a beam from BridgeBeam.
 * MakeLoads turns the model into span-local CLoadPL, CLoadPUDL or CLoadUDL pieces, read back
 * through GetLoads, and Run solves for results with reactions. Placement tests are table-driven:
 * each PlacementCase row names span lengths, x and the pieces expected, in order. The Run tests
 * check that the model ends finalised, that no loads remain afterwards even when the solver
 * throws, and that reactions match a two-span continuous beam.
 */
#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadPUDL.h"
#include "analysis/LoadUDL.h"
#include "analysis/SinglePosAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
struct Piece
{
    int span;
    double a; // start (point load: position) within the span
    double c; // loaded length; unused for point loads
};

// Keeps only the point loads, in the order GetLoads holds them, and records c as 0 so they compare
// against rows whose c is 0.
std::vector<Piece> PointPieces(const CSinglePosAnalysis& analysis)
{
    std::vector<Piece> pieces;
    for (const auto& load : analysis.GetLoads())
        if (const auto* pl = dynamic_cast<const CLoadPL*>(load.get()))
            pieces.push_back({pl->GetSpan(), pl->m_a, 0.0});
    return pieces;
}

std::vector<Piece> PartialPieces(const CSinglePosAnalysis& analysis)
{
    std::vector<Piece> pieces;
    for (const auto& load : analysis.GetLoads())
        if (const auto* pu = dynamic_cast<const CLoadPUDL*>(load.get()))
            pieces.push_back({pu->GetSpan(), pu->m_a, pu->m_c});
    return pieces;
}

void ExpectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected)
{
    // A size mismatch stops the check here, so the loop never reads past either vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].span, expected[i].span);
        EXPECT_NEAR(actual[i].a, expected[i].a, 1e-12);
        EXPECT_NEAR(actual[i].c, expected[i].c, 1e-12);
    }
}

struct PlacementCase
{
    std::vector<double> spans;
    double x;
    std::vector<Piece> expected;
};

// Gives each parameterised case a short name in gtest output instead of a dump of its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << "x=" << c.x << " on " << c.spans.size() << " spans";
}
} // namespace

class PointLoadPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(PointLoadPlacement, LandsOnTheSpanThatHoldsIt)
{
    const PlacementCase& c = GetParam();
    auto model = std::make_shared<CLoadModel>(1, CString("axle"));
    // One 100 load at position 0 in the model, so a piece's position is x measured from the start
    // of the span that holds it: with spans 20 and 20, x=25 gives span 1 at 25-20=5.
    model->AddPointLoad(100.0, 0.0);
    model->Finalize();
    CSinglePosAnalysis analysis(BridgeBeam(c.spans), model);
    analysis.MakeLoads(c.x);
    ExpectPieces(PointPieces(analysis), c.expected);
    for (const auto& load : analysis.GetLoads())
        EXPECT_EQ(static_cast<const CLoadPL&>(*load).m_P, 100.0);
}

// An x off the beam (-1, or 40.5 past the 40 end) yields no load, yet -0.0005 is kept on span 0 at
// its negative position; on spans 15, 20, 15, x=36 lands on span 2 at 36-15-20=1.
INSTANTIATE_TEST_SUITE_P(SinglePosAnalysis, PointLoadPlacement,
                         ::testing::Values(PlacementCase{{20, 20}, 10.0, {{0, 10.0, 0}}},
                                           PlacementCase{{20, 20}, 25.0, {{1, 5.0, 0}}},
                                           PlacementCase{{20, 20}, -1.0, {}},
                                           PlacementCase{{20, 20}, 40.5, {}},
                                           PlacementCase{{20, 20}, -0.0005, {{0, -0.0005, 0}}},
                                           PlacementCase{{15, 20, 15}, 17.0, {{1, 2.0, 0}}},
                                           PlacementCase{{15, 20, 15}, 36.0, {{2, 1.0, 0}}}));

class PartialLoadSplitting : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(PartialLoadSplitting, PiecesStayWithinTheirSpans)
{
    const PlacementCase& c = GetParam();
    auto model = std::make_shared<CLoadModel>(1, CString("lane"));
    // With this model the loaded stretch is the 30 behind x: at x=40 on spans 15, 20, 15 it covers
    // 10 to 40, split as 5 from 10 on span 0, all of span 1, and the first 5 of span 2.
    model->AddPartialUDL(10.0, -30.0, 30.0);
    model->Finalize();
    CSinglePosAnalysis analysis(BridgeBeam(c.spans), model);
    analysis.MakeLoads(c.x);
    ExpectPieces(PartialPieces(analysis), c.expected);
}

// At x=5 only 0 to 5 lies on the beam; at x=0.0005 the sliver on span 0 gives no piece; at x=60
// the stretch 30 to 60 starts 15 into span 1.
INSTANTIATE_TEST_SUITE_P(
    SinglePosAnalysis, PartialLoadSplitting,
    ::testing::Values(PlacementCase{{15, 20, 15}, 40.0, {{0, 10, 5}, {1, 0, 20}, {2, 0, 5}}},
                      PlacementCase{{15, 20, 15}, 5.0, {{0, 0, 5}}},
                      PlacementCase{{15, 20, 15}, 0.0005, {}},
                      // Starting exactly at the end of span 0: a zero-length piece there first.
                      PlacementCase{{15, 20, 15}, 45.0, {{0, 15, 0}, {1, 0, 20}, {2, 0, 10}}},
                      // Running past the end of the beam: the overhang is dropped.
                      PlacementCase{{15, 20, 15}, 60.0, {{1, 15, 5}, {2, 0, 15}}}));

TEST(SinglePosAnalysis, UniformLoadCoversEverySpanWithOverallFactor)
{
    auto model = std::make_shared<CLoadModel>(1, CString("lane"));
    model->AddUDL(5.0);
    model->AddFactor(1.2);
    CSinglePosAnalysis analysis(BridgeBeam({15, 20, 15}), model);
    // Positions before, inside and beyond the beam all give three full-span loads of 5 x 1.2 = 6,
    // one per span in span order; ClearLoads first keeps each pass counted alone.
    for (double x : {-100.0, 10.0, 500.0})
    {
        analysis.ClearLoads();
        analysis.MakeLoads(x);
        ASSERT_EQ(analysis.GetLoads().size(), 3u);
        for (int j = 0; j < 3; ++j)
        {
            const auto* udl = dynamic_cast<const CLoadUDL*>(analysis.GetLoads()[j].get());
            ASSERT_NE(udl, nullptr);
            EXPECT_EQ(udl->GetSpan(), j);
            EXPECT_DOUBLE_EQ(udl->m_w, 6.0);
        }
    }
}

TEST(SinglePosAnalysis, RunSolvesFinalisesAndLeavesNoLoads)
{
    auto model = std::make_shared<CLoadModel>(1, CString("axle"));
    model->AddPointLoad(100.0, 3.0); // shifted to 0 by the first run
    CSinglePosAnalysis analysis(BridgeBeam({20, 20}), model);

    // Here 100 sits at x=10, mid-span of span 0 on spans 20 and 20, so the reactions are 13/32,
    // 22/32 and -3/32 of it: 40.625, 68.75 and an uplift of -9.375.
    const auto first = analysis.Run(10.0);
    EXPECT_TRUE(model->IsReady());
    EXPECT_TRUE(analysis.GetLoads().empty());
    const auto r = first->GetReactions();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0], 40.625, 1e-9);
    EXPECT_NEAR(r[1], 68.75, 1e-9);
    EXPECT_NEAR(r[2], -9.375, 1e-9);

    // Running again at the same x gives equal reactions in a new result object.
    const auto second = analysis.Run(10.0);
    EXPECT_EQ(second->GetReactions(), r);
    EXPECT_NE(first, second);

    const auto off = analysis.Run(-1.0);
    for (double reaction : off->GetReactions())
        EXPECT_EQ(reaction, 0.0);
}

TEST(SinglePosAnalysis, FailedRunLeavesNoLoadsForTheNext)
{
    auto model = std::make_shared<CLoadModel>(1, CString("axle"));
    model->AddPointLoad(100.0, 0.0);
    auto beam = BridgeBeam({20, 20});
    // The analysis holds this same beam, so changing its support codes after construction still
    // reaches the next Run.
    CSinglePosAnalysis analysis(beam, model);
    beam->SetvR({-1, 0, -1, 0}); // too few codes: the solver refuses
    EXPECT_THROW(analysis.Run(10.0), std::exception);
    // The later run starts from an empty load list, so its reactions sum to exactly the one 100
    // placed.
    EXPECT_TRUE(analysis.GetLoads().empty());
    beam->SetvR({-1, 0, -1, 0, -1, 0});
    const auto r = analysis.Run(10.0)->GetReactions();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0] + r[1] + r[2], 100.0, 1e-9);
}

// An axle entered far from 0, at the middle of the first span of a 29 m
// two-span bridge: the inner support carries 11/16 of it, wherever it was
// entered and whether the model was finalised before or by the run.
TEST(SinglePosAnalysis, AxleEnteredFarAwayStandsWhereItIsPlaced)
{
    // Positions up to the largest double are tried, each with and without Finalize before
    // construction; x=14.5 is mid-span of the first 29 span.
    for (const double location : {-3e6, 3e6, -1e300, std::numeric_limits<double>::max()})
        for (const bool bFinalizeFirst : {true, false})
        {
            SCOPED_TRACE(testing::Message() << location << (bFinalizeFirst ? " finalised first" : ""));
            auto model = std::make_shared<CLoadModel>(1, CString("axle"));
            model->AddPointLoad(100.0, location);
            if (bFinalizeFirst)
                model->Finalize();
            CSinglePosAnalysis analysis(BridgeBeam({29, 29}), model);
            const std::vector<double> r = analysis.Run(14.5)->GetReactions();
            ASSERT_EQ(r.size(), 3u);
            EXPECT_NEAR(*std::max_element(r.begin(), r.end()), 68.75, 1e-9);
            EXPECT_NEAR(r[0], 40.625, 1e-9);
        }
}
