#include "analysis/CriticalValueResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"
#include "tests/core/VectorWidthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

// A batch keeps only the critical entries of moment and shear; once an
// effect that is not a number comes in they may differ from those of whole
// envelopes, and the batch walks the positions again, whole. An axle of
// 1e307 kN on a span clamped at both ends: its fixed-end moments overflow
// where it stands near mid-span (the moments there are not numbers), not
// near the ends, where the envelopes go on.
namespace
{
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class BatchNotANumber : public CVectorWidthTest
{
};
} // namespace

TEST_P(BatchNotANumber, CriticalValuesAreThoseOfWholeEnvelopes)
{
    const auto beam = std::make_shared<CBeam>(MakeBeam({10.0}, {-1.0, -1.0, -1.0, -1.0}));
    auto model = std::make_shared<CLoadModel>(1, CString("overflowing axle"));
    model->AddPointLoad(1e307, 0.0);
    unsigned nSteps = 0;
    double step = 0.25;
    CMovingLoadAnalysis analysis(beam, model);
    const CCriticalValueResults whole(analysis.Run(true, &nSteps, &step));
    CCriticalValueResults batch;
    CMovingLoadWork work;
    CMovingLoadAnalysis::AnalyzeCriticalValues(beam, *analysis.GetFinalisedModel(), step, work, batch);
    for (const auto& [a, b] : {std::pair{whole.GetBM(), batch.GetBM()}, std::pair{whole.GetSF(), batch.GetSF()}})
        for (const auto& [e, f] : {std::pair{a.Max, b.Max}, std::pair{a.Min, b.Min}})
        {
            EXPECT_TRUE(SameBits(e.val, f.val)) << "type " << e.type << ": " << e.val << " against " << f.val;
            EXPECT_EQ(e.xBeam, f.xBeam) << "type " << e.type;
            EXPECT_EQ(e.xLoadModel, f.xLoadModel) << "type " << e.type;
        }
}

QEL_INSTANTIATE_FOR_BOTH_WIDTHS(BatchNotANumber);
