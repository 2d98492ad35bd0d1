// An analysis that would keep more load positions than the program allows is
// refused before anything is run or changed, however it is reached.

#include "analysis/CritValReferenceSet.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/ReferenceCollection.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/KeptBytes.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace
{
std::shared_ptr<CLoadModel> TwoAxles()
{
    auto model = std::make_shared<CLoadModel>(1, CString("two axles"));
    model->AddPointLoad(100.0, 0.0);
    model->AddPointLoad(100.0, -4.0);
    return model;
}

std::shared_ptr<CBridgeSet> DefaultBridgeSet()
{
    return std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 50u, kTwoSpan);
}

// The count a refusal names: the first number in its message.
std::uint64_t NamedCount(const std::string& message)
{
    const std::size_t digit = message.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::stoull(message.substr(digit));
}

struct AbsurdStep
{
    const char* name;
    bool bUseStepDistance;
    unsigned nNoSteps;
    double dStepDistance;
};

class AbsurdSteps : public ::testing::TestWithParam<AbsurdStep>
{
};
} // namespace

INSTANTIATE_TEST_SUITE_P(KeptPositionLimit, AbsurdSteps,
                         ::testing::Values(AbsurdStep{"four_billion_steps", false, 4000000000u, 0.5},
                                           AbsurdStep{"step_of_a_ten_thousandth_of_a_millimetre", true, 20, 1e-7}),
                         [](const ::testing::TestParamInfo<AbsurdStep>& info) { return std::string(info.param.name); });

// Once took all the memory there was and got the program killed.
TEST_P(AbsurdSteps, MovingLoadIsRefusedLeavingModelAndSettingsAlone)
{
    const AbsurdStep& c = GetParam();
    const auto model = TwoAxles();
    unsigned steps = c.nNoSteps;
    double step = c.dStepDistance;
    CMovingLoadAnalysis analysis(BridgeBeam({14.5, 14.5}), model);
    try
    {
        analysis.Run(c.bUseStepDistance, &steps, &step);
        FAIL() << "not refused";
    }
    catch (const std::length_error& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("load positions"), std::string::npos) << message;
        EXPECT_NE(message.find(" MB"), std::string::npos) << message;
        // What to change is told for the way the step was given.
        EXPECT_NE(message.find(c.bUseStepDistance ? "larger step" : "fewer steps"), std::string::npos) << message;
        EXPECT_EQ(message.find(c.bUseStepDistance ? "fewer steps" : "larger step"), std::string::npos) << message;
        EXPECT_GT(NamedCount(message), 10000000u) << message;
    }
    EXPECT_EQ(steps, c.nNoSteps);
    EXPECT_EQ(step, c.dStepDistance);
    EXPECT_FALSE(model->IsReady());
}

namespace
{
// Bridges and models whose kept positions are counted; dFirstStep is the
// step distance of the three-span case.
struct CountCase
{
    std::vector<double> spans;
    std::shared_ptr<CLoadModel> model;
    bool bUseStepDistance;
    unsigned nNoSteps;
    double dStepDistance;
};

std::vector<CountCase> CountCases(double dFirstStep)
{
    const CLMEFactory library;
    return {
        {{37.5, 50.0, 37.5}, library.GetEurocodeEnsemble()->GetLoadModel(0), true, 0, dFirstStep},
        {{1.0, 1.0}, library.GetNAASRA1970Ensemble()->GetLoadModel(5), false, 20, 0.0},
        {{15.0, 20.0}, library.GetA36Ensemble()->GetLoadModel(0), true, 0, 0.37},
        {{9.0}, TwoAxles(), false, 7, 0.0},
    };
}
} // namespace

// The count is exact: it is the number of positions the analysis then keeps.
TEST(KeptPositionLimit, CountEqualsThePositionsKept)
{
    const std::vector<CountCase> cases = CountCases(0.5);
    for (const auto& c : cases)
    {
        CMovingLoadBatch batch;
        batch.Add(BridgeBeam(c.spans), c.model);
        const auto counts = batch.CountKeptPositions(c.bUseStepDistance, &c.nNoSteps, &c.dStepDistance);
        ASSERT_EQ(counts.size(), 1u);
        unsigned steps = c.nNoSteps;
        double step = c.dStepDistance;
        const auto env = CMovingLoadAnalysis(BridgeBeam(c.spans), c.model).Run(c.bUseStepDistance, &steps, &step);
        EXPECT_EQ(counts[0], static_cast<std::uint64_t>(env->GetNoLoadPositions()));
    }
}

// Each analysis is small; together they are too many. Nothing runs, the
// earlier results stay and no id is used.
TEST(KeptPositionLimit, CommandsCountAllTheirAnalysesTogether)
{
    const CLMEFactory library;
    const auto bridges = DefaultBridgeSet();
    const auto ensemble = library.GetNAASRA1970Ensemble();
    const auto model = ensemble->GetLoadModel(1);

    unsigned steps = 20;
    double step = 0.00002; // some 130 million positions over the 50 bridges
    EXPECT_THROW(CMultiBridgeAnalysis(bridges, model).Run(true, &steps, &step), std::length_error);
    EXPECT_EQ(steps, 20u);

    CCritValReferenceSet refSet(1, CString("RefSet"), bridges, ensemble);
    steps = 4;
    refSet.Analyze(false, &steps, &step);
    const auto before = refSet.GetCritVals();
    step = 0.0005; // some 150 million positions over the ensemble's 28 models
    EXPECT_THROW(refSet.Analyze(true, &steps, &step), std::length_error);
    EXPECT_EQ(refSet.GetNoCVEs(), ensemble->GetNoLoadModels());
    EXPECT_EQ(refSet.GetCritVals(), before);

    CReferenceCollection collection(1, CString("Ref Collection"), true, 0.0005, 20);
    collection.AddBridgeSet(bridges);
    collection.AddLoadModelEnsemble(ensemble);
    EXPECT_THROW(collection.Analyze(), std::length_error);
    EXPECT_EQ(collection.GetNoRefSets(), 0u);
    EXPECT_TRUE(collection.GetRefSets().empty());
}

// Commands that keep critical values settle the shared models before they
// count; refused, they put them back as they were: not finalised, the axles
// where the user put them.
TEST(KeptPositionLimit, RefusedCommandsLeaveTheirModelsAsTheyWere)
{
    const auto bridges = DefaultBridgeSet();
    const auto unfinalised = [] {
        auto model = std::make_shared<CLoadModel>(1, CString("front ahead of 0"));
        model->AddPointLoad(100.0, 2.0);
        model->AddPointLoad(100.0, -2.0);
        return model;
    };
    const auto expectAsMade = [](const CLoadModel& model) {
        EXPECT_FALSE(model.IsReady());
        double magnitude = 0.0;
        double location = 0.0;
        model.GetPointLoad(0, magnitude, location);
        EXPECT_EQ(location, 2.0);
    };
    double step = 0.00002; // some 130 million positions over the 50 bridges

    const auto rangeModel = unfinalised();
    unsigned steps = 20;
    EXPECT_THROW(CMultiBridgeAnalysis(bridges, rangeModel).Run(true, &steps, &step), CKeptBytesRefusal);
    expectAsMade(*rangeModel);

    const auto refModel = unfinalised();
    auto ensemble = std::make_shared<CLoadModelEnsemble>(1, CString("ensemble"));
    ensemble->AddLoadModel(refModel);
    CCritValReferenceSet refSet(1, CString("RefSet"), bridges, ensemble);
    EXPECT_THROW(refSet.Analyze(true, &steps, &step), CKeptBytesRefusal);
    expectAsMade(*refModel);
}

// A collection's steps are set in its own editor: the refusal sends the user
// there, by distance and by number alike.
TEST(KeptPositionLimit, CollectionRefusalNamesItsEditor)
{
    const CLMEFactory library;
    for (const bool bUseStepDistance : {true, false})
    {
        CReferenceCollection collection(1, CString("Ref Collection"), bUseStepDistance, 0.0005, 100000000u);
        collection.AddBridgeSet(DefaultBridgeSet());
        collection.AddLoadModelEnsemble(library.GetNAASRA1970Ensemble());
        try
        {
            collection.Analyze();
            ADD_FAILURE() << "not refused";
        }
        catch (const std::length_error& e)
        {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"Make Reference Collection\""), std::string::npos) << message;
            EXPECT_EQ(message.find("Please choose a larger step."), std::string::npos) << message;
            EXPECT_EQ(message.find("Please choose fewer steps."), std::string::npos) << message;
        }
    }
}

// Results alive count against the limit: two commands that each fit may not
// both be kept when together they would not.
TEST(KeptPositionLimit, ResultsHeldCountAgainstTheLimit)
{
    const auto model = TwoAxles();
    CMovingLoadBatch batch;
    batch.Add(BridgeBeam({14.5, 14.5}), model);
    unsigned steps = 0;
    double step = 0.00005; // some 600,000 positions
    std::uint64_t bytes = 0;
    batch.CountKeptPositions(true, &steps, &step, bytes);
    const std::uint64_t fill = kMaxKeptBytes - GetHeldKeptBytes() - bytes / 2;
    CKeptBytesHold held;
    held.Set(fill);
    try
    {
        batch.CountKeptPositions(true, &steps, &step);
        ADD_FAILURE() << "not refused";
    }
    catch (const std::length_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("kept by results already in memory"), std::string::npos) << e.what();
    }
    held.Set(0);
    EXPECT_NO_THROW(batch.CountKeptPositions(true, &steps, &step));
}

// Counts and bytes of absurd settings saturate: a sum that wrapped round
// would let a refused command through.
TEST(KeptPositionLimit, SumsAndProductsSaturate)
{
    const struct
    {
        std::uint64_t a;
        std::uint64_t b;
        std::uint64_t sum;
        std::uint64_t product;
    } cases[] = {
        {3, 4, 7, 12},
        {0, UINT64_MAX, UINT64_MAX, 0},
        {UINT64_MAX, 1, UINT64_MAX, UINT64_MAX},
        {UINT64_MAX / 2 + 1, UINT64_MAX / 2 + 1, UINT64_MAX, UINT64_MAX},
        {std::uint64_t(1) << 32, std::uint64_t(1) << 32, (std::uint64_t(1) << 33), UINT64_MAX},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SaturatingSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingProduct(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

// At one step by number nothing is left to take off the steps: only fewer
// bridges help, and the refusal says so. (Critical values alone keep too
// much only beside results held already.)
TEST(KeptPositionLimit, OneStepRefusalAsksForFewerBridges)
{
    const CLMEFactory library;
    const auto bridges = std::make_shared<CBridgeSet>(1, CString("many"), 10.0, 100.0, 10000u, kThreeSpan);
    CCritValReferenceSet refSet(1, CString("RefSet"), bridges, library.GetNAASRA1970Ensemble());
    unsigned steps = 1;
    double step = 1.0;
    CKeptBytesHold held;
    held.Set(kMaxKeptBytes - GetHeldKeptBytes() - (std::uint64_t(10) << 20));
    try
    {
        refSet.Analyze(false, &steps, &step);
        FAIL() << "not refused";
    }
    catch (const std::length_error& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find("fewer bridges"), std::string::npos) << message;
        EXPECT_EQ(message.find("fewer steps"), std::string::npos) << message;
    }
    EXPECT_EQ(refSet.GetNoCVEs(), 0u);
}

namespace
{
// The figure of the command's refusal while results held leave it no room:
// what it would keep at its peak.
CKeptBytesRefusal RefusalWithNoRoom(const std::function<void()>& command)
{
    CKeptBytesHold held;
    held.Set(kMaxKeptBytes);
    try
    {
        command();
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        return refusal;
    }
    throw std::logic_error("not refused");
}
} // namespace

// The largest bridge sets the editor takes, of one, two or three spans, with
// every library ensemble at the default 20 steps: every command fits, counted
// before anything runs (what the count is worth, KeptBytesMemory measures).
TEST(KeptPositionLimit, LargestBridgeSetsWithEveryLibraryEnsembleFit)
{
    const CLMEFactory library;
    const std::shared_ptr<CLoadModelEnsemble> ensembles[] = {library.GetA26Ensemble(), library.GetA36Ensemble(),
                                                             library.GetNAASRA1970Ensemble(),
                                                             library.GetEurocodeEnsemble()};
    for (const BridgeConfig config : {kOneSpan, kTwoSpan, kThreeSpan})
    {
        SCOPED_TRACE(config);
        const auto bridges = std::make_shared<CBridgeSet>(1, CString("largest"), 10.0, 100.0, 10000u, config);
        CReferenceCollection collection(1, CString("Ref Collection"), false, 1.0, 20);
        collection.AddBridgeSet(bridges);
        for (const auto& ensemble : ensembles)
            collection.AddLoadModelEnsemble(ensemble);
        CCritValReferenceSet refSet(1, CString("RefSet"), bridges, library.GetNAASRA1970Ensemble());
        const std::function<void()> commands[] = {
            [&] { collection.Analyze(); },
            [&] {
                unsigned steps = 20;
                double step = 1.0;
                refSet.Analyze(false, &steps, &step);
            },
            [&] {
                unsigned steps = 20;
                double step = 1.0;
                CMultiBridgeAnalysis(bridges, library.GetNAASRA1970Ensemble()->GetLoadModel(0))
                    .Run(false, &steps, &step);
            },
        };
        for (const auto& command : commands)
        {
            const CKeptBytesRefusal figures = RefusalWithNoRoom(command);
            EXPECT_EQ(figures.GetLimit(), KeptFigures::kKeptValues) << figures.what();
            EXPECT_LT(figures.GetBytes(), kMaxKeptBytes / 4) << figures.what();
        }
        EXPECT_EQ(collection.GetNoRefSets(), 0u);
        EXPECT_EQ(refSet.GetNoCVEs(), 0u);
    }
}
