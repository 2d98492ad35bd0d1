// A command is accepted or refused from bounds of its positions and of the
// work of solving them, and the work counts the model's loads: a step that a
// model of one load may take in a minute takes a model of a thousand loads
// most of an hour.

#include "analysis/CriticalCost.h"
#include "analysis/KeptBytes.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/PositionCount.h"
#include "analysis/StepSettingsCheck.h"
#include "model/Bridge.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
std::shared_ptr<CLoadModel> Axles(int n, double spacing)
{
    auto model = std::make_shared<CLoadModel>(1, CString("axles"));
    for (int i = 0; i < n; ++i)
        model->AddPointLoad(100.0, -spacing * i);
    return model;
}

std::shared_ptr<CBeam> ThreeSpans(double mainSpan)
{
    return CBridge(1, CString("bridge"), kThreeSpan, mainSpan).GetBeam();
}

struct WorkCase
{
    const char* name;
    int nAxles;
    double step;
    bool bAccepted;
};

// Accepted, or the limit the refusal names, with its text.
struct Outcome
{
    bool bAccepted = true;
    KeptFigures::Limit limit = KeptFigures::kSolved;
    std::string text;
};

template <class Command>
Outcome OutcomeOf(const Command& command)
{
    Outcome outcome;
    try
    {
        command();
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        outcome.bAccepted = false;
        outcome.limit = refusal.GetLimit();
        outcome.text = refusal.what();
    }
    return outcome;
}

// 1000 axles at 1.3 m on a three-span bridge of 30 m main span.
const WorkCase kWorkCases[] = {
    {"one axle, some million positions", 1, 6.9e-5, true},
    {"a thousand axles, the same step: twenty million positions", 1000, 6.9e-5, false},
    {"a thousand axles, a hundred thousand positions", 1000, 0.01, true},
    {"a thousand axles, a million positions", 1000, 0.0014, true},
};
} // namespace

// Bridge Range, Make Reference and Ref Collection settle and count their
// analyses as one batch keeping critical values does.
TEST(CommandWork, ABatchIsRefusedForTheWorkOfItsModelsLoads)
{
    for (const WorkCase& c : kWorkCases)
    {
        CMovingLoadBatch batch(KeptForm::kCriticalValues);
        batch.Add(ThreeSpans(30.0), Axles(c.nAxles, 1.3));
        unsigned n = 0;
        double step = c.step;
        const Outcome outcome = OutcomeOf([&] { batch.Accept(true, &n, &step); });
        EXPECT_EQ(outcome.bAccepted, c.bAccepted) << c.name << ": " << outcome.text;
        if (outcome.bAccepted)
            continue;
        EXPECT_EQ(outcome.limit, KeptFigures::kSolved) << c.name;
        EXPECT_NE(outcome.text.find(std::to_string(c.nAxles) + " loads each, more work"), std::string::npos)
            << outcome.text;
        EXPECT_NE(outcome.text.find("Please choose a larger step."), std::string::npos) << outcome.text;
    }
}

// The step dialogs check what the command would refuse, Moving Load's too.
TEST(CommandWork, TheStepCheckRefusesWhatTheCommandWould)
{
    for (const KeptForm form : {KeptForm::kCriticalValues, KeptForm::kWholeResults})
        for (const WorkCase& c : kWorkCases)
        {
            // Whole results keep their positions: fewer, that the bytes do not decide.
            const double step = form == KeptForm::kWholeResults ? c.step * 3.0 : c.step;
            CStepSettingsCheck check(form);
            check.Add(ThreeSpans(30.0), Axles(c.nAxles, 1.3));
            const Outcome outcome = OutcomeOf([&] { check.Check(true, 0, step); });
            EXPECT_EQ(outcome.bAccepted, c.bAccepted) << c.name << ": " << outcome.text;
            if (!outcome.bAccepted)
            {
                EXPECT_EQ(outcome.limit, KeptFigures::kSolved) << c.name << ": " << outcome.text;
            }
        }
}

// The work of what is accepted is what the bounds of its positions allow,
// for every number of loads: a model of many loads may solve fewer.
TEST(CommandWork, TheWorkOfAPositionGrowsWithTheLoads)
{
    const auto beam = ThreeSpans(30.0);
    std::uint64_t previous = 0;
    for (const int nAxles : {0, 1, 10, 1000, 10000})
    {
        CLoadModel model(*Axles(nAxles, 1.3));
        model.Finalize();
        const FinalisedModel finalised(model);
        const std::uint64_t work = CPositionCounter::Work(*beam, finalised, 0.1, 100000, false);
        EXPECT_GT(work, previous) << nAxles << " axles";
        EXPECT_GE(work, 100000 * (kPositionNs + nAxles * kLoadNs)) << nAxles << " axles";
        // Kept whole, the positions are walked once more, a lookup per axle.
        if (nAxles > 0)
        {
            EXPECT_GT(CPositionCounter::Work(*beam, finalised, 0.1, 100000, true), work) << nAxles << " axles";
        }
        previous = work;
    }
}

// Positions so large that round-off moves a load by more than the 0.001 m
// within which an axle stands on a key point: the walk may stall, which was
// told as too many positions for any number of steps. Each command runs, or
// is refused for what it is.
TEST(CommandWork, PositionsTooLargeForTheStepsAreRefusedForThat)
{
    const auto model = Axles(2, 3.0);
    for (const double mainSpan : {1e20, 1e75})
        for (const unsigned nSteps : {1u, 2u, 5u, 30u, 1000u})
        {
            const std::string name = std::to_string(nSteps) + " steps on " + std::to_string(mainSpan) + " m";
            const Outcome whole = OutcomeOf([&] {
                unsigned n = nSteps;
                double d = 0.0;
                CMovingLoadAnalysis(ThreeSpans(mainSpan), model).Run(false, &n, &d);
            });
            const Outcome critical = OutcomeOf([&] {
                CMovingLoadBatch batch(KeptForm::kCriticalValues);
                batch.Add(ThreeSpans(mainSpan), model);
                unsigned n = nSteps;
                double d = 0.0;
                batch.Accept(false, &n, &d);
            });
            EXPECT_EQ(whole.bAccepted, critical.bAccepted) << name;
            for (const Outcome& outcome : {whole, critical})
            {
                if (!outcome.bAccepted)
                {
                    EXPECT_EQ(outcome.limit, KeptFigures::kTooLarge) << name << ": " << outcome.text;
                    EXPECT_NE(outcome.text.find("too large for the program's steps"), std::string::npos)
                        << outcome.text;
                }
            }
            if (mainSpan == 1e20 && nSteps == 2)
            {
                EXPECT_FALSE(whole.bAccepted) << name << " walks for ever";
            }
        }
}

// Each analysis's positions count in the run it belongs to: the working
// storage of a later run's longest analysis comes on top of what the runs
// before it keep after them.
TEST(CommandWork, EachRunCountsTheWorkingBytesOfItsOwnAnalyses)
{
    const auto beam = BridgeBeam({20.0});
    CLoadModel model(*Axles(1, 1.0));
    model.Finalize();
    const FinalisedModel finalised(model);
    const std::uint64_t after = 100000000;
    CCriticalCost cost;
    cost.StartRun(0, after);
    cost.Add(*beam, finalised, 1.0);
    cost.StartRun(0, 0);
    const std::uint64_t longest = cost.Add(*beam, finalised, 1e-5);
    EXPECT_GE(cost.GetBytes(), after + CMovingLoadBatch::CriticalRunBytes(1, 1, longest));
}
