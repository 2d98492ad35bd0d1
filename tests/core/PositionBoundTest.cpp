#include "analysis/Beam.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/ParallelTasks.h"
#include "analysis/ReferenceCollection.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::shared_ptr<CLoadModel> Model(const std::vector<double>& axles, double udl = 0.0)
{
    auto model = std::make_shared<CLoadModel>(1, CString("model"));
    for (double location : axles)
        model->AddPointLoad(100.0, location);
    if (udl != 0.0)
        model->AddUDL(udl);
    return model;
}

std::vector<double> Spaced(int n, double spacing)
{
    std::vector<double> axles;
    for (int i = 0; i < n; ++i)
        axles.push_back(-spacing * i);
    return axles;
}

struct WalkCase
{
    const char* name;
    std::vector<double> spans;
    std::shared_ptr<CLoadModel> model;
    double step;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<WalkCase> WalkCases()
{
    CLMEFactory library;
    return {
        {"lane load alone on a long span, steps of 1000 m capped", {1e6}, Model({}, 9.0), 5e4},
        {"lane load alone on three long spans", {7.5e5, 1e6, 7.5e5}, Model({}, 9.0), 1.25e5},
        {"front axle past the last key point, rear still on the beam", {3e4}, Model({0.0, -5e5}), 3e3},
        {"axles 1 km apart on two long spans", {2e4, 2e4}, Model({0.0, -1000.0, -2000.0}), 4e3},
        {"LM1 at 0.5 m on three spans", {37.5, 50.0, 37.5}, library.GetEurocodeEnsemble()->GetLoadModel(0), 0.5},
        {"A26 at 20 steps on one span", {29.0}, library.GetA26Ensemble()->GetLoadModel(0), 29.0 / 20},
        {"spans shorter than the key points' offset", {0.0075, 0.01, 0.0075}, Model({0.0, -0.004}), 0.025 / 10},
        {"one step over a short span", {1.5}, Model({0.0, -3.0}), 1.5},
        // Each axle lands on each key point: a position of its own every time.
        {"twenty axles a hand apart, steps of 5 m", {20.0}, Model(Spaced(20, 0.05)), 5.0},
        {"axles 0.3 m apart on three spans, steps of 7 m", {12.0, 15.0, 12.0}, Model(Spaced(40, 0.3)), 7.0},
    };
}
} // namespace

class PositionBound : public ::testing::TestWithParam<WalkCase>
{
};

// What is counted before a command runs bounds what it walks: at least the
// quick count, at most the bound, whichever increments the walk takes.
TEST_P(PositionBound, TheBoundsHoldTheWalkBetweenThem)
{
    const WalkCase& c = GetParam();
    const auto beam = BridgeBeam(c.spans);
    CLoadModel model(*c.model);
    model.Finalize();
    const FinalisedModel finalised(model);
    const std::uint64_t walked = CMovingLoadAnalysis::CountPositions(*beam, finalised, c.step, kMaxSolvedPositions);
    ASSERT_LE(walked, kMaxSolvedPositions) << "a case walked in full";
    EXPECT_LE(CMovingLoadAnalysis::CountPositions(*beam, finalised, c.step, 0), walked);
    EXPECT_GE(CMovingLoadAnalysis::BoundPositions(*beam, finalised, c.step), walked);
}

INSTANTIATE_TEST_SUITE_P(Walks, PositionBound, ::testing::ValuesIn(WalkCases()));

// Where every increment is a full step, the least count is the walk's but
// for the first position and the last: a bound that loses more refuses less
// than it should.
TEST(PositionBound, TheLeastCountFallsShortOfAWalkOfFullStepsByTwoAtMost)
{
    const WalkCase cases[] = {
        {"steps that divide the span", {20.0}, Model({}, 9.0), 0.5},
        {"steps that do not", {20.0}, Model({}, 9.0), 0.37},
        {"three spans", {12.0, 15.0, 12.0}, Model({}, 9.0), 1.3},
        {"one step", {7.0}, Model({}, 9.0), 7.0},
    };
    for (const WalkCase& c : cases)
    {
        const auto beam = BridgeBeam(c.spans);
        CLoadModel model(*c.model);
        model.Finalize();
        const FinalisedModel finalised(model);
        const std::uint64_t walked = CMovingLoadAnalysis::CountPositions(*beam, finalised, c.step, 1000000);
        const std::uint64_t least = CMovingLoadAnalysis::LeastPositions(*beam, finalised, c.step);
        EXPECT_LE(least, walked) << c.name;
        EXPECT_LE(walked - least, 2u) << c.name << ": " << least << " of " << walked;
    }
}

namespace
{
// A set of bridges and one model, as every command that keeps critical values runs it.
struct Command
{
    std::shared_ptr<CBridgeSet> set;
    std::shared_ptr<CLoadModel> model;
    unsigned nSteps;
};

void ExpectEveryCommandRefused(const Command& c)
{
    const auto expectRefused = [](const char* name, const std::function<void()>& run) {
        try
        {
            run();
            ADD_FAILURE() << name << " ran";
        }
        catch (const CKeptBytesRefusal& e)
        {
            EXPECT_NE(std::string(e.what()).find("load positions"), std::string::npos) << name << ": " << e.what();
        }
    };
    auto ensemble = std::make_shared<CLoadModelEnsemble>(1, CString("ensemble"));
    ensemble->AddLoadModel(c.model);
    expectRefused("Moving Load", [&] {
        unsigned n = c.nSteps;
        double d = 0.0;
        CMovingLoadAnalysis(c.set->GetBeam(0), c.model).Run(false, &n, &d);
    });
    expectRefused("Bridge Range", [&] {
        unsigned n = c.nSteps;
        double d = 0.0;
        CMultiBridgeAnalysis(c.set, c.model).Run(false, &n, &d);
    });
    expectRefused("Make Reference", [&] {
        unsigned n = c.nSteps;
        double d = 0.0;
        CCritValReferenceSet(1, CString("reference"), c.set, ensemble).Analyze(false, &n, &d);
    });
    expectRefused("Ref Collection", [&] {
        CReferenceCollection collection(1, CString("collection"), false, 1.0, c.nSteps);
        collection.AddBridgeSet(c.set);
        collection.AddLoadModelEnsemble(ensemble);
        collection.Analyze();
    });
}

// The most positions the first bridge's analysis may take, as counted before it runs.
std::uint64_t FirstBound(const Command& c)
{
    const auto beam = c.set->GetBeam(0);
    CLoadModel model(*c.model);
    model.Finalize();
    return CMovingLoadAnalysis::BoundPositions(*beam, FinalisedModel(model), beam->GetLength() / c.nSteps);
}
} // namespace

// Commands that would walk for ever, or for hours, are refused before they
// run, in the words of the Moving Load's refusal. Each is first shown to be
// counted beyond the limit, so that a count that misses them stops the test
// before the command runs away.
TEST(PositionBound, CommandsBeyondTheLimitAreRefusedBeforeTheyRun)
{
    const Command commands[] = {
        // Steps of 5e9 m capped to 1000 m where no key point lies ahead.
        {std::make_shared<CBridgeSet>(1, CString("long"), 1e11, 2e11, 2u, kOneSpan), Model({}, 9.0), 20},
        // The front axle past the last key point, the rear 2e11 m behind.
        {std::make_shared<CBridgeSet>(1, CString("30 km"), 3e4, 3e4, 1u, kOneSpan), Model({0.0, -2e11}), 10},
        // Positions so large that 1000 m no longer moves them.
        {std::make_shared<CBridgeSet>(1, CString("1e40"), 1e40, 1e40, 1u, kThreeSpan), Model({0.0}), 3},
    };
    for (const Command& c : commands)
    {
        ASSERT_GT(FirstBound(c), kMaxSolvedPositions) << c.set->GetDescription().ToUtf8();
        ExpectEveryCommandRefused(c);
    }
}

// Each analysis keeps the load positions it walks until it has its critical
// values: a command counts them among the bytes it takes.
TEST(PositionBound, TheBytesOfACommandCountThePositionsItsAnalysesWalk)
{
    const auto bytesAt = [](unsigned nSteps) {
        CMovingLoadBatch batch(KeptForm::kCriticalValues);
        batch.Add(BridgeBeam({20.0}), Model({0.0}));
        unsigned n = nSteps;
        double d = 0.0;
        std::uint64_t nBytes = 0;
        const std::vector<std::uint64_t> positions = batch.CountKeptPositions(false, &n, &d, nBytes);
        return std::make_pair(positions.at(0), nBytes);
    };
    const auto few = bytesAt(10);
    const auto many = bytesAt(4000000);
    ASSERT_GT(many.first, few.first);
    EXPECT_GE(many.second - few.second, (many.first - few.first) * sizeof(double));
}

// Every thread keeps the working storage of its analyses, the positions of
// the longest among them included: a command over as many bridges as threads
// counts each thread's.
TEST(PositionBound, EveryThreadCountsItsWorkingBytes)
{
    const unsigned nThreads = CountThreads(64, 0);
    if (nThreads < 2)
        GTEST_SKIP() << "one thread";
    const auto bytesOf = [](unsigned nTasks, std::uint64_t& nPositions) {
        CMovingLoadBatch batch(KeptForm::kCriticalValues);
        const auto model = Model({0.0});
        for (unsigned i = 0; i < nTasks; ++i)
            batch.Add(BridgeBeam({20.0}), model);
        unsigned n = 1000000;
        double d = 0.0;
        std::uint64_t nBytes = 0;
        nPositions = batch.CountKeptPositions(false, &n, &d, nBytes).at(0);
        return nBytes;
    };
    std::uint64_t nPositions = 0;
    const std::uint64_t one = bytesOf(1, nPositions);
    const std::uint64_t all = bytesOf(nThreads, nPositions);
    ASSERT_GT(all, one);
    EXPECT_GE(all - one, (nThreads - 1) * nPositions * sizeof(double));
}

// A command is decided from the bounds of its positions, never by walking
// them (an hour, with many axles): one whose bounds take more bytes than
// there is room for is refused, its refusal naming them as bounds.
TEST(PositionBound, ACommandTooCostlyByItsBoundsIsRefusedWithoutAWalk)
{
    // The axle passes the last key point with a step to go: some 10,000
    // positions in 1000 m increments, bounded at 30,000.
    CMovingLoadBatch batch(KeptForm::kCriticalValues);
    batch.Add(BridgeBeam({1e7}), Model({0.0}));
    const auto count = [&batch](std::uint64_t& nBytes) {
        unsigned n = 1;
        double d = 0.0;
        return batch.CountKeptPositions(false, &n, &d, nBytes).at(0);
    };
    std::uint64_t nBounded = 0;
    const std::uint64_t bound = count(nBounded);
    CKeptBytesHold held;
    held.Set(kMaxKeptBytes - GetHeldKeptBytes() - (nBounded - 1));
    try
    {
        std::uint64_t nBytes = 0;
        count(nBytes);
        ADD_FAILURE() << "not refused";
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        EXPECT_EQ(refusal.GetLimit(), KeptFigures::kKeptValues) << refusal.what();
        EXPECT_EQ(refusal.GetBytes(), nBounded);
    }
    held.Set(0);
    std::uint64_t nBytes = 0;
    EXPECT_EQ(count(nBytes), bound);
}
