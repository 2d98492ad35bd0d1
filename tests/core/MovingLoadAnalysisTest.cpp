/*
 * Tests CMovingLoadAnalysis, which moves a load model along a beam and returns envelopes of its
 * effects. The flag passed to Run chooses between a given step distance and a given number of
 * steps, and Run writes the other value back through its pointer. The expected positions start one
 * step before the beam and land an axle on a key point whenever one lies within a step. They end
 * at the first position at or past the span plus the model's length. Bad input must throw
 * invalid_argument without changing either out-value or the model, and a single axle on a simple
 * span must give PL/4.
 */
#include "analysis/Beam.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace
{
// Builds an unfinalised model with one point load of the same magnitude at each location; axles
// behind the front one have negative locations.
std::shared_ptr<CLoadModel> Axles(const std::vector<double>& locations, double magnitude = 100.0)
{
    auto model = std::make_shared<CLoadModel>(1, CString("vehicle"));
    for (double location : locations)
        model->AddPointLoad(magnitude, location);
    return model;
}

// Every analysed position, read back from the first reaction series (one
// entry per position, in order).
std::vector<double> Positions(const CEnvelopeResults& env)
{
    return env.GetReactionEnvelope(0)->GetLoadModelPositions(true);
}

void ExpectPositions(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "position " << i;
}

// One stepping case: the span of a single-span beam, the axle locations, the step distance and
// every position Run must analyse, in order.
struct SteppingCase
{
    const char* name;
    double span;
    std::vector<double> axles;
    double step;
    std::vector<double> positions;
};

void PrintTo(const SteppingCase& c, std::ostream* os)
{
    *os << c.name;
}
} // namespace

class MovingLoadStepping : public ::testing::TestWithParam<SteppingCase>
{
};

TEST_P(MovingLoadStepping, LandsAxlesOnKeyPointsAndStopsAtTheBound)
{
    const SteppingCase& c = GetParam();
    CMovingLoadAnalysis analysis(BridgeBeam({c.span}), Axles(c.axles));
    unsigned steps = 0;
    double step = c.step;
    // Step-distance mode: step is the input, and steps starts at 0 and is written back.
    const auto env = analysis.Run(true, &steps, &step);
    ExpectPositions(Positions(*env), c.positions);
    // The envelope's position count must equal the listed count, so no position may be added or
    // dropped.
    EXPECT_EQ(env->GetNoLoadPositions(), static_cast<int>(c.positions.size()));
}

// Traced for TwoAxles (span 10, rear axle 1.2 behind, step 1): from 2.0 the rear axle is 0.2 short
// of 1.0, so the next position is 2.2. From 8.2 the front axle reaches 9.0 after 0.8. The last
// position is 11.2, the span plus the 1.2 model length. With one axle and a step of 1.5 on 20 m,
// the positions land on 1.0 and 19.0 and end at 20.5, the first position past 20. LoopBound ends
// exactly on 10.0 with nothing beyond.
INSTANTIATE_TEST_SUITE_P(
    MovingLoadAnalysis, MovingLoadStepping,
    ::testing::Values(
        SteppingCase{"OneAxleStep1_5",
                     20.0,
                     {0.0},
                     1.5,
                     {-1.5, 0.0, 1.0, 2.5, 4.0, 5.5, 7.0, 8.5, 10.0, 11.5, 13.0, 14.5, 16.0, 17.5, 19.0, 20.5}},
        SteppingCase{"TwoAxles",
                     10.0,
                     {0.0, -1.2},
                     1.0,
                     {-1.0, 0.0, 1.0, 2.0, 2.2, 3.2, 4.2, 5.2, 6.2, 7.2, 8.2, 9.0, 10.0, 10.2, 11.2}},
        SteppingCase{"LoopBound",
                     10.0,
                     {0.0},
                     1.0,
                     {-1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}}));

TEST(MovingLoadAnalysis, ModelWithoutAxlesAdvancesByTheFullStep)
{
    auto model = std::make_shared<CLoadModel>(1, CString("lane"));
    model->AddUDL(10.0); // 5 m long when finalised
    CMovingLoadAnalysis analysis(BridgeBeam({10.0}), model);
    unsigned steps = 0;
    double step = 2.0;
    const auto env = analysis.Run(true, &steps, &step);
    // With no axles there is no key point: positions advance by the full 2 from -2 to 16, the
    // first past 10 + 5, and DistanceToNextKeyPoint answers 1000.
    ExpectPositions(Positions(*env), {-2, 0, 2, 4, 6, 8, 10, 12, 14, 16});
    EXPECT_EQ(analysis.DistanceToNextKeyPoint(3.0), 1000.0);
}

TEST(MovingLoadAnalysis, NextPositionAfterLandingOnAKeyPointIsAFullStep)
{
    // Key points 1, 19; the rear axle's key point 1.0 lies 0.2 ahead, yet the
    // front axle stands on 19: the full step follows.
    CMovingLoadAnalysis analysis(BridgeBeam({20.0}), Axles({0.0, -18.2}));
    unsigned steps = 0;
    double step = 1.5;
    analysis.Run(true, &steps, &step);
    EXPECT_NEAR(analysis.DistanceToNextKeyPoint(19.0), 0.0, 1e-12);
    EXPECT_NEAR(analysis.NextPosition(19.0), 20.5, 1e-12);
    // From 18.9 the front axle's key point is 0.1 away, within the step, so the next position
    // lands on 19.
    EXPECT_NEAR(analysis.NextPosition(18.9), 19.0, 1e-12);
}

TEST(MovingLoadAnalysis, StepDistanceWritesBackTheNumberOfSteps)
{
    CMovingLoadAnalysis analysis(BridgeBeam({45.0}), Axles({0.0}));
    unsigned steps = 7;
    double step = 0.5;
    const auto env = analysis.Run(true, &steps, &step);
    // The 7 passed in is overwritten. 92 counts the positions -0.5, 0, ..., 45.0 at 0.5 spacing:
    // (45 + 0.5) / 0.5 + 1. The step stays 0.5.
    EXPECT_EQ(steps, 92u);
    EXPECT_EQ(step, 0.5);
    EXPECT_EQ(Positions(*env).front(), -0.5);
}

TEST(MovingLoadAnalysis, NumberOfStepsWritesBackTheStepWhateverTheModelLength)
{
    CMovingLoadAnalysis analysis(BridgeBeam({14.5, 14.5}), Axles({0.0, -4.25}));
    unsigned steps = 20;
    double step = 99.0;
    const auto env = analysis.Run(false, &steps, &step);
    // Steps mode: the step becomes the total span over the steps, (14.5 + 14.5) / 20 = 1.45, and
    // the 99 passed in is discarded. The 4.25 m model length plays no part.
    EXPECT_DOUBLE_EQ(step, 1.45);
    EXPECT_EQ(steps, 20u);
    EXPECT_DOUBLE_EQ(Positions(*env).front(), -1.45);
}

struct RefusedCase
{
    const char* name;
    std::vector<double> spans;
    bool byDistance;
    unsigned steps;
    double step;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MovingLoadRefusal : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(MovingLoadRefusal, RefusesBeforeTouchingAnything)
{
    const RefusedCase& c = GetParam();
    auto model = Axles({0.0, 3.0});
    // An empty span list keeps the default-constructed beam, which has no length.
    auto beam = std::make_shared<CBeam>();
    if (!c.spans.empty())
        beam = BridgeBeam(c.spans);
    CMovingLoadAnalysis analysis(beam, model);
    unsigned steps = c.steps;
    double step = c.step;
    EXPECT_THROW(analysis.Run(c.byDistance, &steps, &step), std::invalid_argument);
    // A refused run must leave both out-values as they were passed. The step check is skipped for
    // NaN, since NaN never compares equal to itself.
    EXPECT_EQ(steps, c.steps);
    if (!std::isnan(c.step))
    {
        EXPECT_EQ(step, c.step);
    }
}

// 1e-300 is too small to move a position: 20 + 1e-300 rounds back to 20 in double, so stepping
// would never advance.
INSTANTIATE_TEST_SUITE_P(
    MovingLoadAnalysis, MovingLoadRefusal,
    ::testing::Values(RefusedCase{"ZeroStep", {20.0}, true, 5, 0.0},
                      RefusedCase{"NegativeStep", {20.0}, true, 5, -1.0},
                      RefusedCase{"NaNStep", {20.0}, true, 5, std::numeric_limits<double>::quiet_NaN()},
                      RefusedCase{"InfiniteStep", {20.0}, true, 5, std::numeric_limits<double>::infinity()},
                      RefusedCase{"StepTooSmallToAdvance", {20.0}, true, 5, 1e-300},
                      RefusedCase{"ZeroSteps", {20.0}, false, 0, 1.0},
                      RefusedCase{"StepsOnABeamOfNoLength", {}, false, 10, 1.0}));

TEST(MovingLoadAnalysis, RefusedStepLeavesTheModelUnfinalised)
{
    auto model = Axles({0.0, 3.0});
    CMovingLoadAnalysis analysis(BridgeBeam({20.0}), model);
    unsigned steps = 0;
    double step = 0.5;
    EXPECT_THROW(analysis.Run(false, &steps, &step), std::invalid_argument);
    // Zero steps is refused, and the model must still be unfinalised afterwards.
    EXPECT_FALSE(model->IsReady());
}

TEST(MovingLoadAnalysis, SingleAxleMaximumMomentIsPLOverFour)
{
    const double P = 100.0;
    const double L = 10.0;
    CMovingLoadAnalysis analysis(BridgeBeam({L}), Axles({0.0}, P));
    unsigned steps = 0;
    double step = 1.0; // an axle lands on mid-span
    const auto env = analysis.Run(true, &steps, &step);

    const CriticalValuePair bm = CCriticalValueResults::MakeCriticalPair(env->GetBMDEnvelope());
    // PL/4 = 100 * 10 / 4 = 250 at mid-span, reached with the axle itself at 5 m, so xBeam and
    // xLoadModel agree.
    EXPECT_NEAR(bm.Max.val, P * L / 4.0, 1e-9);
    EXPECT_NEAR(bm.Max.xBeam, L / 2.0, 1e-12);
    EXPECT_NEAR(bm.Max.xLoadModel, L / 2.0, 1e-12);
    EXPECT_EQ(bm.Max.type, 0);
    EXPECT_NEAR(bm.Min.val, 0.0, 1e-9); // a simple span never hogs

    // Each end reaction reaches the whole axle load when the axle stands over it.
    const CriticalValuePair left = CCriticalValueResults::MakeCriticalPair(env->GetReactionEnvelope(0));
    // The left reaction peaks at P with the axle at model position 0, standing on the left support
    // at beam position 0.
    EXPECT_NEAR(left.Max.val, P, 1e-9);
    EXPECT_NEAR(left.Max.xLoadModel, 0.0, 1e-12);
    EXPECT_EQ(left.Max.xBeam, 0.0);
}
