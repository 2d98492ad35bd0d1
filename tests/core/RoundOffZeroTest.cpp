#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/RoundOffZero.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct RoundOffCase
{
    double max;
    double min;
    double keptMax;
    double keptMin;
};

CriticalPair<PointLoadEffect> MakePair(double max, double min)
{
    CriticalPair<PointLoadEffect> pair;
    pair.Max = PointLoadEffect(0, max, 3.0, 7.0);
    pair.Min = PointLoadEffect(0, min, 4.0, 8.0);
    return pair;
}

// A simply supported span has no hogging moment: what the solver leaves there is noise.
std::shared_ptr<CBridgeSet> OneSpanSet()
{
    return std::make_shared<CBridgeSet>(1, CString("1-50m 1-span"), 1.0, 50.0, 10u, kOneSpan);
}
} // namespace

TEST(RoundOffZero, OnlyResiduesBesideTheOtherSideBecomeZero)
{
    const RoundOffCase cases[] = {
        {78.4, -7.1e-15, 78.4, 0.0},   // residue of a zero minimum
        {2.8e-14, -300.0, 0.0, -300.0}, // residue of a zero maximum
        {78.4, -0.5, 78.4, -0.5},       // small but real
        {78.4, -1e-6, 78.4, -1e-6},
        {0.0, 0.0, 0.0, 0.0},
        {1e-300, -1e-300, 1e-300, -1e-300}, // alike in size: no side is noise beside the other
        {78.4, -78.4e-9, 78.4, -78.4e-9},   // far beyond what round-off of a few terms leaves
        {78.4e-10, -78.4, 78.4e-10, -78.4},
        {78.4, -78.4e-12, 78.4, -78.4e-12},
    };
    for (const auto& c : cases)
    {
        CriticalPair<PointLoadEffect> pair = MakePair(c.max, c.min);
        ClearRoundOff(pair, 5, [](int type) { return PointLoadEffect(type, 0.0, 0.0, -1.0); });
        EXPECT_EQ(pair.Max.val, c.keptMax) << c.max << " " << c.min;
        EXPECT_EQ(pair.Min.val, c.keptMin) << c.max << " " << c.min;
        // A cleared side is the entry a zero envelope gives; a kept one keeps where and when.
        EXPECT_EQ(pair.Max.xLoadModel, c.keptMax == c.max ? 7.0 : -1.0);
        EXPECT_EQ(pair.Min.xLoadModel, c.keptMin == c.min ? 8.0 : -1.0);
    }
}

TEST(RoundOffZero, RatiosOfZeroMomentMinimaOfSimpleSpansAreZeroOverZero)
{
    CLMEFactory library;
    const auto set = OneSpanSet();
    CCritValReferenceSet reference(1, CString("Eurocode"), set, library.GetEurocodeEnsemble());
    unsigned steps = 20;
    double step = 0.0;
    reference.Analyze(false, &steps, &step);
    auto ref = std::make_shared<CCritValReferenceSet>(reference);

    const auto proposed =
        CMultiBridgeAnalysis(set, library.GetNAASRA1970Ensemble()->GetLoadModel(0)).Run(false, &steps, &step);
    CCriticalRatioEnsemble ratios(proposed, ref);
    ASSERT_TRUE(ratios.HasSameBridgeSet());
    ratios.Build();

    for (int i = 0; i < ratios.GetNoResults(); ++i)
    {
        const auto values = reference.GetCritVals()->GetResults(i);
        EXPECT_EQ(values.GetBM().Min.val, 0.0) << "bridge " << i;
        EXPECT_EQ(values.GetBM().Min.xBeam, 0.0) << "bridge " << i;
        EXPECT_EQ(proposed->GetResults(i).GetBM().Min.val, 0.0) << "bridge " << i;
        const auto r = ratios.GetResults(i);
        EXPECT_TRUE(std::isnan(r.GetBM().Min)) << "bridge " << i << ": " << r.GetBM().Min;
        EXPECT_GT(r.GetBM().Max, 0.0);
        EXPECT_TRUE(std::isfinite(r.GetSF().Min) && r.GetSF().Min > 0.0) << "bridge " << i;
    }
}

// A light axle behind a heavy one: alone on the span it gives a true hogging
// moment and uplift, however small beside what the heavy axle gives.
TEST(RoundOffZero, SmallValuesBesideHugeOnesStayValues)
{
    const struct
    {
        double heavy;
        double light;
    } cases[] = {{1e9, -1.0}, {1e6, -1e-4}};
    const auto set = std::make_shared<CBridgeSet>(1, CString("20m"), 20.0, 20.0, 1u, kOneSpan);
    for (const auto& c : cases)
    {
        auto model = std::make_shared<CLoadModel>(1, CString("heavy and light"));
        model->AddPointLoad(c.heavy, 0.0);
        model->AddPointLoad(c.light, -25.0);
        unsigned steps = 20;
        double step = 0.0;
        const auto range = CMultiBridgeAnalysis(set, model).Run(false, &steps, &step);
        const auto values = range->GetResults(0);
        // The light axle at midspan; on a support.
        EXPECT_NEAR(values.GetBM().Min.val, c.light * 20.0 / 4.0, 1e-9 * -c.light) << c.heavy;
        for (unsigned j = 0; j < 2; ++j)
            EXPECT_NEAR(values.GetR(j).Min.val, c.light, 1e-9 * -c.light) << c.heavy << " support " << j;
    }
}
