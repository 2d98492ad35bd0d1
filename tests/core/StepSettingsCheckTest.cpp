// The check a set-up dialog makes before it closes: the same refusals, with
// the same words, as the analyses it stands for, and nothing touched.
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/StepSettingsCheck.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace
{
// Two 100 loads at 0 and -4, left unfinalised so the final check can tell whether anything
// finalised them.
std::shared_ptr<CLoadModel> TwoAxles()
{
    auto model = std::make_shared<CLoadModel>(1, CString("two axles"));
    model->AddPointLoad(100.0, 0.0);
    model->AddPointLoad(100.0, -4.0);
    return model;
}

// What the bridge-range analysis raises for the settings: "" when it takes them.
std::string AnalysisRefusal(const CBridgeSet& set, const std::shared_ptr<CLoadModel>& model, bool bByDistance,
                            unsigned nSteps, double dStep)
{
    try
    {
        // The analysis gets its own copies of the set and the model, so running it cannot make
        // model ready, and the IsReady check at the end speaks only for CStepSettingsCheck.
        CMultiBridgeAnalysis(std::make_shared<CBridgeSet>(set), std::make_shared<CLoadModel>(*model))
            .Run(bByDistance, &nSteps, &dStep);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(StepSettingsCheck, RefusesWhatTheAnalysesRefuseInTheirWordsAndTouchesNothing)
{
    const CBridgeSet set(1, CString("short"), 10.0, 12.0, 2u, kTwoSpan);
    // Each row pairs step settings with whether the analysis refuses them; 4000000000 still fits
    // the uint32 field.
    const struct
    {
        const char* name;
        bool bByDistance;
        std::uint32_t nSteps;
        double dStep;
        bool bRefused;
    } cases[] = {
        {"usual step", true, 20, 0.5, false},
        {"usual number", false, 20, 0.5, false},
        {"step too small", true, 20, 1e-20, true},
        {"too many steps", false, 4000000000u, 0.5, true},
        {"step of 0", true, 20, 0.0, true},
        {"no steps", false, 0, 0.5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh model and check, with every bridge of the set added alongside that
        // same model.
        const auto model = TwoAxles();
        CStepSettingsCheck check;
        for (unsigned j = 0; j < set.GetNoBridges(); ++j)
            check.Add(set.GetBeam(j), model);
        std::string refusal;
        try
        {
            // Only invalid_argument and length_error are caught; any other exception escapes and
            // fails the test.
            check.Check(c.bByDistance, c.nSteps, c.dStep);
        }
        catch (const std::invalid_argument& e)
        {
            refusal = e.what();
        }
        catch (const std::length_error& e)
        {
            refusal = e.what();
        }
        EXPECT_EQ(!refusal.empty(), c.bRefused) << refusal;
        // The refusal text must equal the analysis's word for word, and both are empty for the
        // accepted rows.
        EXPECT_EQ(refusal, AnalysisRefusal(set, model, c.bByDistance, c.nSteps, c.dStep));
        EXPECT_FALSE(model->IsReady()) << "the load model was finalised";
    }
}
