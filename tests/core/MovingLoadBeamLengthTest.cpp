// A beam whose length is not a positive number, as only a damaged file could
// give, is refused before anything is stepped or written back.
#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

TEST(MovingLoadBeamLength, BeamWithoutPositiveLengthIsRefused)
{
    const double kLengths[] = {0.0, -12.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (double length : kLengths)
        for (bool bUseStepDistance : {false, true})
        {
            auto model = std::make_shared<CLoadModel>(1, CString("axle"));
            model->AddPointLoad(100.0, 0.0);
            CMovingLoadAnalysis analysis(BridgeBeam({length}), model);
            unsigned nSteps = 20;
            double dStep = 0.5;
            EXPECT_THROW(analysis.Run(bUseStepDistance, &nSteps, &dStep), std::invalid_argument)
                << length << (bUseStepDistance ? " by distance" : " by steps");
            EXPECT_EQ(nSteps, 20u);
            EXPECT_EQ(dStep, 0.5);
        }
}
