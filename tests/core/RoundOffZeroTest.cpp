#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/RoundOffZero.h"
#include "analysis/SinglePosAnalysis.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"

#include "tests/core/BeamTestSupport.h"
#include "tests/core/VectorWidthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
bool IsPlusZero(double value)
{
    return value == 0.0 && !std::signbit(value);
}

// A simply supported span has no hogging moment: what the solver leaves there is noise.
std::shared_ptr<CBridgeSet> OneSpanSet()
{
    return std::make_shared<CBridgeSet>(1, CString("1-50m 1-span"), 1.0, 50.0, 10u, kOneSpan);
}

std::shared_ptr<CLoadModel> Axles(std::initializer_list<std::pair<double, double>> axles)
{
    auto model = std::make_shared<CLoadModel>(1, CString("axles"));
    for (const auto& [magnitude, location] : axles)
        model->AddPointLoad(magnitude, location);
    return model;
}

std::shared_ptr<CLoadModel> LibraryModel(const std::shared_ptr<CLoadModelEnsemble>& ensemble, unsigned i)
{
    return std::make_shared<CLoadModel>(*ensemble->GetLoadModel(i));
}

std::vector<std::shared_ptr<CLoadModel>> LibraryModels()
{
    const CLMEFactory library;
    std::vector<std::shared_ptr<CLoadModel>> models;
    for (const auto& ensemble : {library.GetA26Ensemble(), library.GetA36Ensemble(), library.GetNAASRA1970Ensemble(),
                                 library.GetEurocodeEnsemble()})
        for (unsigned i = 0; i < ensemble->GetNoLoadModels(); ++i)
            models.push_back(LibraryModel(ensemble, i));
    return models;
}

// Moving Load (whole results, and the critical values made of them) and
// the batches' critical values of one model on one beam.
struct Analysed
{
    std::shared_ptr<CEnvelopeResults> env;
    CCriticalValueResults whole;
    CCriticalValueResults batch;
};

Analysed Analyse(const std::shared_ptr<CBeam>& beam, const std::shared_ptr<CLoadModel>& model, bool bUseStepDistance,
                 unsigned nSteps, double step)
{
    CMovingLoadAnalysis analysis(beam, model);
    Analysed a;
    a.env = analysis.Run(bUseStepDistance, &nSteps, &step);
    a.whole = CCriticalValueResults(a.env);
    CMovingLoadWork work;
    CMovingLoadAnalysis::AnalyzeCriticalValues(beam, *analysis.GetFinalisedModel(), step, work, a.batch);
    return a;
}

std::vector<CriticalPair<PointLoadEffect>> Pairs(const CCriticalValueResults& values)
{
    std::vector<CriticalPair<PointLoadEffect>> pairs{values.GetBM(), values.GetSF()};
    for (int j = 0; j < values.GetNoReactions(); ++j)
        pairs.push_back(values.GetR(static_cast<unsigned>(j)));
    return pairs;
}

class RoundOffZeroAnalyses : public CVectorWidthTest
{
};
} // namespace

TEST(RoundOffZero, OnlyValuesWithinTheBoundBecomeZeroAndZeroIsPositive)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        double bound;
        double kept; // NaN: the value itself
    } cases[] = {
        {-7.1e-15, 1e-14, 0.0}, {7.1e-15, 1e-14, 0.0}, {1e-14, 1e-14, 0.0}, {-0.0, 0.0, 0.0},
        {0.0, 0.0, 0.0},        {-0.0, 1.0, 0.0},      {2e-14, 1e-14, nan}, {-1e-300, 0.0, nan},
        {-0.5, 1e-14, nan},     {inf, 1e300, nan},     {-inf, 1e300, nan},  {nan, 1.0, nan},
    };
    for (const auto& c : cases)
    {
        const double cleared = ClearRoundOff(c.value, c.bound);
        if (std::isnan(c.kept))
            EXPECT_TRUE(std::memcmp(&cleared, &c.value, sizeof cleared) == 0) << c.value << " within " << c.bound;
        else
            EXPECT_TRUE(IsPlusZero(cleared)) << c.value << " within " << c.bound << " gives " << cleared;
    }
}

// What one position's arithmetic may leave grows with the loads on the beam
// (and, for moments, its length; for forces, the moments over its shortest
// span); bounds that overflow clear only zeros.
TEST(RoundOffZero, BoundsFollowTheLoadsOnTheBeam)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const RoundOffBounds none = GetRoundOffBounds(0.0, 20.0, 20.0);
    EXPECT_TRUE(IsPlusZero(none.force) && IsPlusZero(none.moment));
    const RoundOffBounds axle = GetRoundOffBounds(100.0, 20.0, 20.0);
    EXPECT_GE(axle.force, 100.0 * eps);
    EXPECT_LT(axle.force, 100.0 * 1e-12);
    EXPECT_GE(axle.moment, 2000.0 * eps);
    EXPECT_LT(axle.moment, 2000.0 * 1e-12);
    EXPECT_GT(GetRoundOffBounds(1e13, 20.0, 20.0).force, 1e13 * eps);
    EXPECT_GT(GetRoundOffBounds(100.0, 41.0, 1.0).force, GetRoundOffBounds(100.0, 41.0, 20.0).force);
    const RoundOffBounds huge = GetRoundOffBounds(1e300, 1e300, 1e300);
    EXPECT_GT(huge.force, 0.0);
    EXPECT_TRUE(IsPlusZero(huge.moment));
    const RoundOffBounds notANumber = GetRoundOffBounds(std::numeric_limits<double>::quiet_NaN(), 20.0, 20.0);
    EXPECT_TRUE(IsPlusZero(notANumber.force) && IsPlusZero(notANumber.moment));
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

// A pinned end takes no moment: statics makes it zero, not a tolerance. On
// one 20 m span AA26 at 20 steps left 3.41e-13 kNm at both supports, which
// the table showed as 0.00 and Copy wrote in full.
TEST_P(RoundOffZeroAnalyses, TheMomentAtAPinnedEndIsZero)
{
    const CLMEFactory library;
    const auto aa26 = Analyse(BridgeBeam({20.0}), LibraryModel(library.GetA26Ensemble(), 0), false, 20, 0.0);
    std::vector<PointLoadEffect> vMax;
    std::vector<PointLoadEffect> vMin;
    aa26.env->GetEnvelopeEffects(kMoment, vMax, vMin);
    ASSERT_GE(vMax.size(), 4u);
    const std::size_t n = vMax.size();
    for (std::size_t k : {std::size_t(0), std::size_t(1), n - 2, n - 1})
    {
        EXPECT_TRUE(IsPlusZero(vMax[k].val)) << "x = " << vMax[k].xBeam << ": " << vMax[k].val;
        EXPECT_TRUE(IsPlusZero(vMin[k].val)) << "x = " << vMin[k].xBeam << ": " << vMin[k].val;
    }
    for (const CCriticalValueResults* values : {&aa26.whole, &aa26.batch})
        EXPECT_TRUE(IsPlusZero(values->GetBM().Min.val)) << values->GetBM().Min.val;

    // Every library model, on one to three spans: the ends of the beam.
    for (const std::vector<double>& spans : {std::vector<double>{20.0}, std::vector<double>{7.3},
                                             std::vector<double>{29.0, 29.0}, std::vector<double>{15.0, 20.0, 15.0}})
        for (const auto& model : LibraryModels())
        {
            unsigned nSteps = 20;
            double step = 0.0;
            const auto env = CMovingLoadAnalysis(BridgeBeam(spans), model).Run(false, &nSteps, &step);
            env->GetEnvelopeEffects(kMoment, vMax, vMin);
            const std::size_t m = vMax.size();
            for (std::size_t k : {std::size_t(1), m - 2})
                EXPECT_TRUE(IsPlusZero(vMax[k].val) && IsPlusZero(vMin[k].val))
                    << spans.size() << " spans, x = " << vMax[k].xBeam << ": " << vMax[k].val << ", "
                    << vMin[k].val;
        }
}

// A single position shows no -0: library trucks on two 20 m spans.
TEST_P(RoundOffZeroAnalyses, SinglePositionsShowNoNegativeZero)
{
    const auto beam = BridgeBeam({20.0, 20.0});
    for (const auto& model : LibraryModels())
    {
        CSinglePosAnalysis analysis(beam, model);
        for (double x = -1.0; x < 60.0; x += 2.5)
        {
            const auto results = analysis.Run(x);
            std::vector<double> points;
            std::vector<double> values;
            for (BeamResultsType type : {kMoment, kShear})
            {
                results->GetResults(points, values, type);
                for (std::size_t k = 0; k < values.size(); ++k)
                    EXPECT_FALSE(values[k] == 0.0 && std::signbit(values[k]))
                        << "type " << type << " at " << points[k] << ", model at " << x;
            }
            for (double r : results->GetReactions())
                EXPECT_FALSE(r == 0.0 && std::signbit(r)) << "model at " << x;
        }
    }
}

// Axles of 0.1, 0.2 and -0.3 kN at one place carry nothing: their sum is
// 5.6e-17, and what it leaves is round-off of the loads on the beam, not a
// value to be measured against itself.
TEST_P(RoundOffZeroAnalyses, AxlesThatCancelLeaveZero)
{
    const auto beam = BridgeBeam({10.0});
    const auto model = Axles({{0.1, 0.0}, {0.2, 0.0}, {-0.3, 0.0}});
    const auto a = Analyse(beam, model, true, 0, 0.5);
    for (const CCriticalValueResults* values : {&a.whole, &a.batch})
        for (const auto& pair : Pairs(*values))
        {
            EXPECT_TRUE(IsPlusZero(pair.Max.val)) << "type " << pair.Max.type << ": " << pair.Max.val;
            EXPECT_TRUE(IsPlusZero(pair.Min.val)) << "type " << pair.Min.type << ": " << pair.Min.val;
        }
    for (int type : {kMoment, kShear})
    {
        std::vector<PointLoadEffect> vMax;
        std::vector<PointLoadEffect> vMin;
        a.env->GetEnvelopeEffects(type, vMax, vMin);
        for (std::size_t k = 0; k < vMax.size(); ++k)
            EXPECT_TRUE(IsPlusZero(vMax[k].val) && IsPlusZero(vMin[k].val)) << "type " << type << ", point " << k;
    }
    CSinglePosAnalysis single(beam, model);
    const auto results = single.Run(5.0);
    std::vector<double> points;
    std::vector<double> values;
    results->GetResults(points, values, kShear);
    for (double v : values)
        EXPECT_TRUE(IsPlusZero(v)) << v;
    for (double r : results->GetReactions())
        EXPECT_TRUE(IsPlusZero(r)) << r;
}

// A value is round-off only beside the loads on the beam at its own
// position: a 1 kN uplift axle 30 m behind one of 1e13 kN is never on the
// 10 m span with it, and gives its own hogging moment and uplift.
TEST_P(RoundOffZeroAnalyses, AValueIsMeasuredAgainstTheLoadsOnTheBeamAtItsPosition)
{
    const auto set = std::make_shared<CBridgeSet>(1, CString("10m"), 10.0, 10.0, 1u, kOneSpan);
    for (double heavy : {1e12, 1e13, 1e15})
    {
        const auto model = Axles({{heavy, 0.0}, {-1.0, -30.0}});
        unsigned nSteps = 0;
        double step = 0.5;
        const auto range = CMultiBridgeAnalysis(set, model).Run(true, &nSteps, &step);
        const auto a = Analyse(set->GetBeam(0), model, true, 0, 0.5);
        for (const CCriticalValueResults& values : {range->GetResults(0), a.whole, a.batch})
        {
            EXPECT_NEAR(values.GetBM().Min.val, -2.5, 1e-12) << heavy;
            for (unsigned j = 0; j < 2; ++j)
                EXPECT_NEAR(values.GetR(j).Min.val, -1.0, 1e-12) << heavy << ", support " << j;
        }
    }
}

QEL_INSTANTIATE_FOR_BOTH_WIDTHS(RoundOffZeroAnalyses);
