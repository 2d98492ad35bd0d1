#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr double kAxle = 100.0;

std::shared_ptr<CLoadModel> OneAxle()
{
    auto model = std::make_shared<CLoadModel>(1, CString("axle"));
    model->AddPointLoad(kAxle, 0.0);
    return model;
}

// Every beam of the table: bridges of every shape over the span lengths the
// analyses take, and spans so short that an axle on a support is a matter of
// the last bit of its position.
std::vector<std::shared_ptr<CBeam>> Beams()
{
    std::vector<std::shared_ptr<CBeam>> beams{BridgeBeam({0.0075, 0.01, 0.0075})};
    for (double span : {1e-75, 1e-40, 1e-10, 1e-3, 0.01, 0.37, 3.3, 29.0, 1e3, 1e5, 1e40, 1e75})
        for (BridgeConfig config : {kOneSpan, kTwoSpan, kThreeSpan})
            beams.push_back(CBridge(1, CString("b"), config, span).GetBeam());
    return beams;
}
} // namespace

// The supports carry what stands on the beam, at every position: an axle
// that stands on a support is solved in its span, not lost.
TEST(MovingLoadBalance, ReactionsCarryTheAxleOnTheBeamAtEveryPosition)
{
    for (const auto& beam : Beams())
        for (unsigned steps : {1u, 3u, 7u, 10u, 13u, 20u, 33u, 100u})
        {
            unsigned nSteps = steps;
            double step = 0.0;
            std::shared_ptr<CEnvelopeResults> env;
            try
            {
                env = CMovingLoadAnalysis(beam, OneAxle()).Run(false, &nSteps, &step);
            }
            catch (const std::length_error&)
            {
                continue; // too many positions to keep: refused, nothing solved
            }
            const double span = beam->GetSpanLength(0);
            for (int k = 0; k < env->GetNoLoadPositions(); ++k)
            {
                const double x = env->GetLoadPosition(static_cast<std::size_t>(k));
                const double onBeam = beam->IsOnBeam(x) ? kAxle : 0.0;
                double sum = 0.0;
                for (double r : env->GetPositionResults(static_cast<unsigned>(k)).pResults->GetReactions())
                    sum += r;
                ASSERT_NEAR(sum, onBeam, 1e-9 * kAxle)
                    << beam->GetNoSpans() << " spans from " << span << " m, " << steps << " steps, position " << k
                    << " at " << x;
            }
        }
}

TEST(MovingLoadBalance, AnAxleOnTheThirdSupportOfShortSpansIsCarriedThere)
{
    unsigned nSteps = 10;
    double step = 0.0;
    const auto env = CMovingLoadAnalysis(BridgeBeam({0.0075, 0.01, 0.0075}), OneAxle()).Run(false, &nSteps, &step);
    EXPECT_NEAR(env->GetCriticalPair(4, 2).Max.val, kAxle, 1e-9 * kAxle);
}

TEST(MovingLoadBalance, AnOffsetThatRoundsPastItsSpanEndStaysInTheSpan)
{
    const CBeam beam = MakeBeam({0.0075, 0.01, 0.0075}, {-1, 0, -1, 0, -1, 0, -1, 0});
    for (double x : {0.0075 + 0.01, std::nextafter(0.0075 + 0.01, 0.0), beam.GetLength()})
    {
        double offset = x;
        const int span = beam.GetSpanIndex(offset);
        ASSERT_GE(span, 0) << x;
        EXPECT_LE(offset, beam.GetSpanLength(static_cast<std::size_t>(span))) << x;
    }
}
