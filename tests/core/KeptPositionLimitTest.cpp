// An analysis that would keep more load positions than the program allows is
// refused before anything is run or changed, however it is reached.

#include "analysis/CritValReferenceSet.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/ReferenceCollection.h"
#include "analysis/EnvelopeResults.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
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
                                           AbsurdStep{"step_of_a_hundredth_of_a_millimetre", true, 20, 0.00001}),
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
        EXPECT_NE(message.find("larger step"), std::string::npos) << message;
        EXPECT_GT(NamedCount(message), 2000000u) << message;
    }
    EXPECT_EQ(steps, c.nNoSteps);
    EXPECT_EQ(step, c.dStepDistance);
    EXPECT_FALSE(model->IsReady());
}

// The count is exact: it is the number of positions the analysis then keeps.
TEST(KeptPositionLimit, CountEqualsThePositionsKept)
{
    const CLMEFactory library;
    const struct
    {
        std::vector<double> spans;
        std::shared_ptr<CLoadModel> model;
        bool bUseStepDistance;
        unsigned nNoSteps;
        double dStepDistance;
    } cases[] = {
        {{37.5, 50.0, 37.5}, library.GetEurocodeEnsemble()->GetLoadModel(0), true, 0, 0.5},
        {{1.0, 1.0}, library.GetNAASRA1970Ensemble()->GetLoadModel(5), false, 20, 0.0},
        {{15.0, 20.0}, library.GetA36Ensemble()->GetLoadModel(0), true, 0, 0.37},
        {{9.0}, TwoAxles(), false, 7, 0.0},
    };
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
    double step = 0.001; // some 2.6 million positions over the 50 bridges
    EXPECT_THROW(CMultiBridgeAnalysis(bridges, model).Run(true, &steps, &step), std::length_error);
    EXPECT_EQ(steps, 20u);

    CCritValReferenceSet refSet(1, CString("RefSet"), bridges, ensemble);
    steps = 4;
    refSet.Analyze(false, &steps, &step);
    const auto before = refSet.GetCritVals();
    step = 0.02; // some 4 million positions over the ensemble's 28 models
    EXPECT_THROW(refSet.Analyze(true, &steps, &step), std::length_error);
    EXPECT_EQ(refSet.GetNoCVEs(), ensemble->GetNoLoadModels());
    EXPECT_EQ(refSet.GetCritVals(), before);

    CReferenceCollection collection(1, CString("Ref Collection"), true, 0.02, 20);
    collection.AddBridgeSet(bridges);
    collection.AddLoadModelEnsemble(ensemble);
    EXPECT_THROW(collection.Analyze(), std::length_error);
    EXPECT_EQ(collection.GetNoRefSets(), 0u);
    EXPECT_TRUE(collection.GetRefSets().empty());
}
