/*
 * Tests CEnvelopeResults, which takes one beam result per load position and keeps, at each output
 * point, the greatest and least moment and shear with the load position that gave them, plus one
 * reaction series per support with an entry per position. The fixture builds a 10 m span and feeds
 * hand-made results at points 0, 5 and 10 m, so each expected value is known exactly. The cases
 * cover the zero floor and ceiling of moment and shear, ties keeping the earlier position, and the
 * small-reaction threshold of the series. They also cover archive round trips, critical values
 * read after FinishPositions, and series that grow when positions are added after a look.
 */
#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "tests/core/BeamTestSupport.h"

#include "tests/core/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One 10 m span pinned at both ends: two reactions, at 0 and 10.
std::shared_ptr<CBeam> SimpleSpan(const std::vector<double>& codes = {-1, 0, -1, 0})
{
    return std::make_shared<CBeam>(MakeBeam({10.0}, codes));
}

// Hand-made results at three output points (0, 5, 10 m) so that each case
// controls the values exactly.
PositionResults Position(const CBeam& beam, double x, const std::vector<double>& moments,
                         const std::vector<double>& shears, const std::vector<double>& reactions)
{
    // Moments and shears must hold one value per point, three here, and reactions one per support;
    // x is the load position tagged on every value the envelope keeps from this result.
    CMbrResults span(3);
    span.x = {0.0, 5.0, 10.0};
    span.M = moments;
    span.V = shears;
    // The results take the beam's address, so the beam must outlive them; the fixture's shared
    // beam does.
    return {std::make_shared<CBeamResults>(&beam, std::vector<CMbrResults>{span}, reactions), x};
}

class EnvelopeResultsTest : public ::testing::Test
{
protected:
    // Declared before env, which is built from it, since members initialise in declaration order.
    std::shared_ptr<CBeam> beam = SimpleSpan();
    CEnvelopeResults env{beam};

    void Add(double x, const std::vector<double>& m, const std::vector<double>& v = {0, 0, 0},
             const std::vector<double>& r = {0, 0})
    {
        env.AddResult(Position(*beam, x, m, v, r));
    }
};
} // namespace

TEST_F(EnvelopeResultsTest, EmptyBeforeFirstPosition)
{
    // Nothing is built before the first position: every envelope is null and both counts are zero.
    EXPECT_EQ(env.GetBMDEnvelope(), nullptr);
    EXPECT_EQ(env.GetSFDEnvelope(), nullptr);
    EXPECT_EQ(env.GetReactionEnvelope(0), nullptr);
    EXPECT_EQ(env.GetNoPoints(), 0);
    EXPECT_EQ(env.GetNoLoadPositions(), 0);
}

TEST_F(EnvelopeResultsTest, NegativeEverywhereGivesZeroFloorAtFirstPosition)
{
    Add(1.0, {-1, -2, -3});
    Add(2.0, {-5, -1, -4});
    const auto bmd = env.GetBMDEnvelope();
    ASSERT_NE(bmd, nullptr);
    ASSERT_EQ(env.GetNoPoints(), 3);
    // All moments are negative, so no maximum rises above 0, and each stays tagged with the first
    // position, 1.0.
    for (const PointLoadEffect& e : bmd->vMax)
    {
        EXPECT_EQ(e.val, 0.0);
        EXPECT_EQ(e.xLoadModel, 1.0);
        EXPECT_EQ(e.type, 0);
    }
    // At 0 m, min(-1, -5) = -5 comes from position 2.0; at 5 m, -2 from 1.0; at 10 m, -4 from 2.0.
    EXPECT_EQ(bmd->GetValues(false), (std::vector<double>{-5, -2, -4}));
    EXPECT_EQ(bmd->GetLoadModelPositions(false), (std::vector<double>{2.0, 1.0, 2.0}));
    EXPECT_EQ(bmd->GetBeamPositions(false), (std::vector<double>{0.0, 5.0, 10.0}));
}

TEST_F(EnvelopeResultsTest, TiesKeepEarlierPositionAndCeilingIsZero)
{
    Add(1.0, {5, 5, 0}, {-3, 2, 0});
    Add(2.0, {5, 7, 0}, {-3, 2, 0});
    const auto bmd = env.GetBMDEnvelope();
    EXPECT_EQ(bmd->GetValues(true), (std::vector<double>{5, 7, 0}));
    // At 0 m both positions give 5 and the earlier, 1.0, is kept; at 10 m both give 0 and again
    // 1.0 is kept.
    EXPECT_EQ(bmd->GetLoadModelPositions(true), (std::vector<double>{1.0, 2.0, 1.0}));
    EXPECT_EQ(bmd->GetValues(false), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(bmd->GetLoadModelPositions(false), (std::vector<double>{1.0, 1.0, 1.0}));
    const auto sfd = env.GetSFDEnvelope();
    EXPECT_EQ(sfd->GetType(), 1);
    // At 5 m and 10 m no shear falls below 0, so the minimum is 0 from position 1.0.
    EXPECT_EQ(sfd->GetValues(false), (std::vector<double>{-3, 0, 0}));
    EXPECT_EQ(sfd->GetLoadModelPositions(false), (std::vector<double>{1.0, 1.0, 1.0}));
}

TEST_F(EnvelopeResultsTest, ReactionSeriesThresholds)
{
    struct Case
    {
        double reaction;
        double inMax;
        double inMin;
    };
    // A reaction smaller than 0.001 in size goes into both maxima and minima; from 0.001 up, a
    // positive one goes into the maxima and a negative one into the minima, with 0 on the other
    // side, as -0.001 gives 0 and -0.001.
    const Case cases[] = {
        {-0.0005, -0.0005, -0.0005}, {0.0005, 0.0005, 0.0005}, {-0.001, 0.0, -0.001},
        {0.001, 0.001, 0.0},         {12.5, 12.5, 0.0},        {-7.0, 0.0, -7.0},
    };
    double x = 0.0;
    // Each case is its own position 0, 1, 2 and so on; support 0 takes the case's reaction and
    // support 1 takes 1.0.
    for (const Case& c : cases)
        Add(x++, {0, 0, 0}, {0, 0, 0}, {c.reaction, 1.0});

    const auto series = env.GetReactionEnvelope(0);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetType(), 4);
    ASSERT_EQ(series->vMax.size(), std::size(cases));
    for (std::size_t j = 0; j < std::size(cases); ++j)
    {
        SCOPED_TRACE(cases[j].reaction);
        EXPECT_EQ(series->vMax[j].val, cases[j].inMax);
        EXPECT_EQ(series->vMin[j].val, cases[j].inMin);
        // The series keeps one entry per position, in order, so entry j carries load position j.
        EXPECT_EQ(series->vMax[j].xLoadModel, static_cast<double>(j));
        EXPECT_EQ(series->vMin[j].xLoadModel, static_cast<double>(j));
        EXPECT_EQ(series->vMax[j].xBeam, 0.0);
    }
    // Support 1 is at 10 m, the far end of the span.
    EXPECT_EQ(env.GetReactionEnvelope(1)->vMax.front().xBeam, 10.0);
    EXPECT_EQ(env.GetReactionEnvelope(2), nullptr);
    // The load-position count follows the length of the reaction series.
    EXPECT_EQ(env.GetNoLoadPositions(), static_cast<int>(std::size(cases)));
}

TEST(EnvelopeResults, BeamWithoutFixedSupportsHasNoSeries)
{
    const auto beam = SimpleSpan({1000, 0, 1000, 0});
    CEnvelopeResults env(beam);
    // Empty reactions match a beam with no series; the point count still comes from the three
    // moments.
    env.AddResult(Position(*beam, 0.0, {1, 2, 3}, {0, 0, 0}, {}));
    env.AddResult(Position(*beam, 1.0, {1, 2, 3}, {0, 0, 0}, {}));
    EXPECT_EQ(env.GetNoLoadPositions(), 0);
    EXPECT_EQ(env.GetReactionEnvelope(0), nullptr);
    EXPECT_EQ(env.GetNoPoints(), 3);
}

TEST(Envelope, ExtractComponentSelectors)
{
    const std::vector<PointLoadEffect> effects{{0, 1.5, 2.0, -1.0}, {0, -2.5, 3.0, 4.0}};
    // Selector 0 gives each effect's third constructor value, 1 its fourth and 2 its second; any
    // other selector gives an empty vector.
    EXPECT_EQ(CEnvelope::ExtractComponent(effects, 0), (std::vector<double>{2.0, 3.0}));
    EXPECT_EQ(CEnvelope::ExtractComponent(effects, 1), (std::vector<double>{-1.0, 4.0}));
    EXPECT_EQ(CEnvelope::ExtractComponent(effects, 2), (std::vector<double>{1.5, -2.5}));
    EXPECT_TRUE(CEnvelope::ExtractComponent(effects, 3).empty());
    EXPECT_TRUE(CEnvelope::ExtractComponent(effects, -1).empty());
}

TEST_F(EnvelopeResultsTest, ArchiveRoundTripKeepsEnvelopesAndRecounts)
{
    Add(1.0, {3, -2, 0}, {1, 0, -1}, {4.0, -0.5});
    Add(2.0, {1, -6, 2}, {0, 5, 0}, {-3.0, 2.0});
    auto original = std::make_shared<CEnvelopeResults>(env);

    const std::string xml = WriteXml(original, "env");
    // The written XML must hold no class_name attribute.
    EXPECT_EQ(xml.find("class_name"), std::string::npos);

    const auto loaded = ReadXml<std::shared_ptr<CEnvelopeResults>>(xml, "env");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetBeam()->GetLength(), 10.0);
    EXPECT_EQ(loaded->GetNoLoadPositions(), 2); // from the series read
    EXPECT_EQ(loaded->GetNoPoints(), 3);
    EXPECT_EQ(loaded->GetBMDEnvelope()->GetValues(true), original->GetBMDEnvelope()->GetValues(true));
    EXPECT_EQ(loaded->GetBMDEnvelope()->GetLoadModelPositions(false),
              original->GetBMDEnvelope()->GetLoadModelPositions(false));
    EXPECT_EQ(loaded->GetSFDEnvelope()->GetValues(false), original->GetSFDEnvelope()->GetValues(false));
    // Support 1 gave -0.5 then 2.0: both are at least 0.001 in size, so -0.5 lies in the minima
    // with 0 in the maxima, and 2.0 the other way round.
    EXPECT_EQ(loaded->GetReactionEnvelope(1)->GetValues(true), (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(loaded->GetReactionEnvelope(1)->GetValues(false), (std::vector<double>{-0.5, 0.0}));
    EXPECT_EQ(loaded->GetReactionEnvelope(2), nullptr);
}

// Critical values are taken from what the result keeps once its positions
// are finished: among equal greatest (or least) values the first in array
// order, the leftmost point for moment and shear, the earliest position for
// a reaction.
TEST_F(EnvelopeResultsTest, CriticalValuesKeepTheFirstOfEqualExtremes)
{
    auto result = std::make_shared<CEnvelopeResults>(beam);
    result->AddResult(Position(*beam, 1.0, {0, 6, 6}, {-2, 1, -2}, {4.0, 1.0}));
    result->AddResult(Position(*beam, 2.0, {0, 5, 6}, {-1, 1, 0}, {4.0, 3.0}));
    result->AddResult(Position(*beam, 3.0, {0, 6, 6}, {-2, 1, -2}, {-2.0, 3.0}));
    // Positions are finished before CCriticalValueResults reads the result.
    result->FinishPositions();
    const CCriticalValueResults values(result);

    const struct
    {
        PointLoadEffect effect;
        double val;
        double xBeam;
        double xLoadModel;
    } cases[] = {
        {values.GetBM().Max, 6.0, 5.0, 1.0},  {values.GetSF().Max, 1.0, 5.0, 1.0},
        {values.GetSF().Min, -2.0, 0.0, 1.0}, {values.GetR(0).Max, 4.0, 0.0, 1.0},
        {values.GetR(0).Min, -2.0, 0.0, 3.0}, {values.GetR(1).Max, 3.0, 10.0, 2.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.effect.val, c.val);
        EXPECT_EQ(c.effect.xBeam, c.xBeam) << c.val;
        EXPECT_EQ(c.effect.xLoadModel, c.xLoadModel) << c.val;
    }
}

// A whole series asked for before the last position is made again afterwards.
TEST_F(EnvelopeResultsTest, ReactionSeriesFollowPositionsAddedAfterALook)
{
    Add(1.0, {0, 0, 0}, {0, 0, 0}, {2.0, 1.0});
    Add(2.0, {0, 0, 0}, {0, 0, 0}, {3.0, 1.0});
    // Asking here builds the series with two entries.
    ASSERT_EQ(env.GetReactionEnvelope(0)->vMax.size(), 2u);
    Add(3.0, {0, 0, 0}, {0, 0, 0}, {5.0, 1.0});
    const auto series = env.GetReactionEnvelope(0);
    // The third position appears, so the series built before it is not returned again.
    EXPECT_EQ(series->GetValues(true), (std::vector<double>{2.0, 3.0, 5.0}));
    EXPECT_EQ(series->GetLoadModelPositions(true), (std::vector<double>{1.0, 2.0, 3.0}));
}
