/*
 * Tests that critical ratios are the proposed critical values divided by the reference ones. The
 * checks run at three levels: the static Ratio on one pair, the results constructor over moment,
 * shear and each reaction, and the ensemble that builds one ratio result per bridge. The ensemble
 * takes a proposed value ensemble and a reference set holding one value ensemble. Ensemble tests
 * call Build before reading results, and check HasSameBridgeSet without it. Division follows IEEE
 * rules, so zero references give signed infinities, or NaN for 0/0.
 */
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/CriticalValuesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();

// Type and positions are fixed (type 0, 3 and 4 for Max, 5 and 6 for Min), so proposed and
// reference pairs differ only in their values.
Pair MakePair(double max, double min)
{
    Pair p;
    p.Max = PointLoadEffect(0, max, 3.0, 4.0);
    p.Min = PointLoadEffect(0, min, 5.0, 6.0);
    return p;
}

// Same value, NaN matching NaN and infinities their sign.
void ExpectRatio(double actual, double expected)
{
    // NaN never equals itself, so it is checked with isnan; infinities do compare equal, so
    // EXPECT_EQ also checks their sign.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(actual, expected);
}

// Builds n bridges of the given configuration over the range 10 to 20 with id 1; only the name
// varies, and BridgeSetsAreComparedByValue shows the name is ignored.
std::shared_ptr<CBridgeSet> Set(unsigned n, BridgeConfig config, const char* name = "Set")
{
    return std::make_shared<CBridgeSet>(1, CString(name), 10.0, 20.0, n, config);
}

// The reference set uses the ensemble's own bridge set and a null load-model ensemble, and holds
// cve as its one ensemble, so ratios against ReferenceOf(x) compare x with itself.
std::shared_ptr<CCritValReferenceSet> ReferenceOf(const std::shared_ptr<CCriticalValueEnsemble>& cve)
{
    auto rs = std::make_shared<CCritValReferenceSet>(1, CString("R"), cve->GetBridgeSet(), nullptr);
    rs->AddCVE(cve);
    return rs;
}
} // namespace

struct RatioCase
{
    double proposed;
    double reference;
    double expected;
};

// Gives gtest a readable name for each case in failure output.
void PrintTo(const RatioCase& c, std::ostream* os)
{
    *os << c.proposed << " over " << c.reference;
}

class CriticalRatio : public ::testing::TestWithParam<RatioCase>
{
};

TEST_P(CriticalRatio, IsPlainDivisionOfProposedByReference)
{
    const RatioCase c = GetParam();
    // The same case in the maximum and (with the roles kept) in the minimum.
    const auto r = CCriticalRatioResults::Ratio(MakePair(c.proposed, c.proposed), MakePair(c.reference, c.reference));
    ExpectRatio(r.Max, c.expected);
    ExpectRatio(r.Min, c.expected);
}

// Examples: -150 / -200 = 0.75; 0 / 0 is NaN; -3 / 0 is -inf; 3 / -0.0 is -inf because the zero
// carries a sign; 0 / 2 is 0.
INSTANTIATE_TEST_SUITE_P(Values, CriticalRatio,
                         ::testing::Values(RatioCase{1100.0, 1000.0, 1100.0 / 1000.0},
                                           RatioCase{-150.0, -200.0, 0.75}, RatioCase{7.5, 7.5, 1.0},
                                           RatioCase{0.0, 0.0, std::nan("")}, RatioCase{-3.0, 0.0, -kInf},
                                           RatioCase{3.0, 0.0, kInf}, RatioCase{3.0, -0.0, -kInf},
                                           RatioCase{0.0, 2.0, 0.0}));

TEST(CriticalRatioResults, DividesMaximaByMaximaAndMinimaByMinimaPerReaction)
{
    // Expected: moment 1100/1000 = 1.1 and -150/-200 = 0.75; shear 50/100 = 0.5 and -40/-20 = 2;
    // R0 10/20 = 0.5 and -1/-4 = 0.25; R1 30/30 = 1 and 0/0 NaN.
    const ChosenResults proposed(MakePair(1100, -150), MakePair(50, -40), {MakePair(10, -1), MakePair(30, 0)});
    const ChosenResults reference(MakePair(1000, -200), MakePair(100, -20), {MakePair(20, -4), MakePair(30, 0)});
    const CCriticalRatioResults r(proposed, reference);
    EXPECT_DOUBLE_EQ(r.GetBM().Max, 1.1);
    EXPECT_DOUBLE_EQ(r.GetBM().Min, 0.75);
    EXPECT_DOUBLE_EQ(r.GetSF().Max, 0.5);
    EXPECT_DOUBLE_EQ(r.GetSF().Min, 2.0);
    ASSERT_EQ(r.GetNoReactions(), 2);
    EXPECT_DOUBLE_EQ(r.GetR(0).Max, 0.5);
    EXPECT_DOUBLE_EQ(r.GetR(0).Min, 0.25);
    EXPECT_DOUBLE_EQ(r.GetR(1).Max, 1.0);
    EXPECT_TRUE(std::isnan(r.GetR(1).Min));

    // One reaction against the reference's two: a mismatched reaction count throws logic_error.
    const ChosenResults fewer(MakePair(1, -1), MakePair(1, -1), {MakePair(1, -1)});
    EXPECT_THROW(CCriticalRatioResults(fewer, reference), std::logic_error);
}

class CriticalRatioEnsembleTest : public ::testing::Test
{
protected:
    // One point load of the given size at position 0, run by step count: n = 8 is the input and d
    // receives the step length.
    static std::shared_ptr<CCriticalValueEnsemble> Run(const std::shared_ptr<CBridgeSet>& set, double axle)
    {
        auto model = std::make_shared<CLoadModel>(1, CString("Axle"));
        model->AddPointLoad(axle, 0.0);
        unsigned n = 8;
        double d = 0.0;
        return CMultiBridgeAnalysis(set, model).Run(false, &n, &d);
    }
};

TEST_F(CriticalRatioEnsembleTest, IdenticalResultsGiveOneAndNotANumberWhereBothAreZero)
{
    auto set = Set(3, kOneSpan);
    auto values = Run(set, 100.0);
    CCriticalRatioEnsemble ratios(values, ReferenceOf(values));
    // Results exist only after Build.
    EXPECT_EQ(ratios.GetNoResults(), 0) << "nothing before Build";
    EXPECT_EQ(ratios.GetBridgeSet(), set);
    ASSERT_TRUE(ratios.HasSameBridgeSet());
    ratios.Build();
    ASSERT_EQ(ratios.GetNoResults(), 3);

    int zeros = 0;
    // A zero value divided by itself gives NaN; every other value gives exactly 1.
    const auto expect = [&zeros](double ratio, double value) {
        if (value == 0.0)
        {
            ++zeros;
            EXPECT_TRUE(std::isnan(ratio)) << "0 / 0";
        }
        else
            EXPECT_EQ(ratio, 1.0) << value;
    };
    for (int i = 0; i < 3; ++i)
    {
        const auto v = values->GetResults(i);
        const auto r = ratios.GetResults(i);
        expect(r.GetBM().Max, v.GetBM().Max.val);
        expect(r.GetBM().Min, v.GetBM().Min.val);
        expect(r.GetSF().Max, v.GetSF().Max.val);
        expect(r.GetSF().Min, v.GetSF().Min.val);
        // Two supports, so two reaction pairs per bridge, in restraint order.
        ASSERT_EQ(r.GetNoReactions(), 2);
        for (unsigned j = 0; j < 2; ++j)
        {
            expect(r.GetR(j).Max, v.GetR(j).Max.val);
            expect(r.GetR(j).Min, v.GetR(j).Min.val);
        }
    }
    EXPECT_GT(zeros, 0) << "a single span's supports never pull, so their minima are 0";
}

TEST_F(CriticalRatioEnsembleTest, SeriesCarryInfinitiesAndNotANumberUnchanged)
{
    auto set = Set(2, kOneSpan);
    const auto make = [&set](double bmMin, double rMax) {
        auto cve = std::make_shared<CCriticalValueEnsemble>();
        cve->SetBridgeSet(set);
        cve->Add(ChosenResults(MakePair(10, bmMin), MakePair(4, -4), {MakePair(rMax, 0)}));
        cve->Add(ChosenResults(MakePair(20, bmMin), MakePair(8, -8), {MakePair(2 * rMax, 0)}));
        return cve;
    };
    // Proposed over reference: moment max 10/10 and 20/20 give 1; moment min -5/0 gives -inf;
    // shear min -4/-4 gives 1; R0 max 3/6 and 6/12 give 0.5; R0 min 0/0 gives NaN.
    CCriticalRatioEnsemble ratios(make(-5.0, 3.0), ReferenceOf(make(0.0, 6.0)));
    ASSERT_TRUE(ratios.HasSameBridgeSet());
    ratios.Build();

    // Pre-filled with 42 to show that each series call clears its outputs before filling them.
    std::vector<double> max{42.0}, min{42.0};
    ratios.GetBMSeries(max, min);
    EXPECT_EQ(max, (std::vector<double>{1.0, 1.0})) << "cleared first, one entry per bridge";
    EXPECT_EQ(min, (std::vector<double>{-kInf, -kInf}));
    ratios.GetSFSeries(max, min);
    EXPECT_EQ(min, (std::vector<double>{1.0, 1.0}));
    ratios.GetReactionSeries(0, max, min);
    EXPECT_EQ(max, (std::vector<double>{0.5, 0.5}));
    ASSERT_EQ(min.size(), 2u);
    EXPECT_TRUE(std::isnan(min[0]) && std::isnan(min[1]));
}

TEST_F(CriticalRatioEnsembleTest, BridgeSetsAreComparedByValue)
{
    auto reference = ReferenceOf(Run(Set(2, kTwoSpan), 100.0));
    // Each case pairs a proposed ensemble with a reference set; only an equal configuration and
    // bridge count, both present and the reference holding values, count as the same.
    const struct
    {
        const char* what;
        std::shared_ptr<CCriticalValueEnsemble> proposed;
        std::shared_ptr<CCritValReferenceSet> reference;
        bool same;
    } cases[] = {
        {"equal set, other name", Run(Set(2, kTwoSpan, "Other name"), 150.0), reference, true},
        {"other configuration", Run(Set(2, kThreeSpan), 150.0), reference, false},
        {"other number of bridges", Run(Set(3, kTwoSpan), 150.0), reference, false},
        {"reference without values",
         Run(Set(2, kTwoSpan), 150.0),
         std::make_shared<CCritValReferenceSet>(1, CString("R"), Set(2, kTwoSpan),
                                                std::make_shared<CLoadModelEnsemble>(1, CString("Empty"))),
         false},
        {"no proposed values", nullptr, reference, false},
        {"no reference set", Run(Set(2, kTwoSpan), 150.0), nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only the comparison is checked here, and it needs no Build.
        CCriticalRatioEnsemble ratios(c.proposed, c.reference);
        EXPECT_EQ(ratios.HasSameBridgeSet(), c.same);
    }
}

TEST_F(CriticalRatioEnsembleTest, BuildingTwiceKeepsOneResultPerBridge)
{
    auto values = Run(Set(2, kTwoSpan), 100.0);
    CCriticalRatioEnsemble ratios(values, ReferenceOf(values));
    // A second Build replaces the results instead of appending to them.
    ratios.Build();
    ratios.Build();
    EXPECT_EQ(ratios.GetNoResults(), 2);
    std::vector<double> max, min;
    ratios.GetBMSeries(max, min);
    EXPECT_EQ(max.size(), 2u);
}
