// Results over a bridge set against the set as it now stands. A set is edited
// in place, so the results made on it before (critical values, a reference
// set's values, critical ratios) may no longer fit it.
#include "analysis/BridgeSetFit.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/LoadModel.h"
#include "tests/core/CriticalValuesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{
// Three one-span bridges built by count over the range 10 to 14; every test here starts from this
// set.
std::shared_ptr<CBridgeSet> ThreeOneSpanBridges()
{
    return std::make_shared<CBridgeSet>(1, CString("Set"), 10.0, 14.0, 3u, kOneSpan);
}

// Analyses the set under a single point load of 100 and gives critical values that record this
// set.
std::shared_ptr<CCriticalValueEnsemble> Analysed(const std::shared_ptr<CBridgeSet>& set)
{
    auto model = std::make_shared<CLoadModel>(1, CString("Axle"));
    model->AddPointLoad(100.0, 0.0);
    unsigned n = 10;
    double d = 0.5;
    return CMultiBridgeAnalysis(set, model).Run(false, &n, &d);
}

// One edit to the set: its new range, bridge count and configuration, plus the misfit text every
// result should then report, which is empty when the set still fits.
struct Edit
{
    const char* name;
    double dFrom, dTo;
    unsigned nBridges;
    BridgeConfig config;
    const char* misfit;
};

const Edit kEdits[] = {
    {"Unchanged", 10.0, 14.0, 3, kOneSpan, ""},
    {"OtherConfiguration", 10.0, 14.0, 3, kThreeSpan,
     "made for 3 bridges of 1 span; the set now holds 3 bridges of 3 spans"},
    {"MoreBridges", 10.0, 14.0, 4, kOneSpan,
     "made for 3 bridges of 1 span; the set now holds 4 bridges of 1 span"},
    {"OneBridge", 10.0, 10.0, 1, kOneSpan, "made for 3 bridges of 1 span; the set now holds 1 bridge of 1 span"},
    {"OtherLengths", 10.0, 15.0, 3, kOneSpan, "made for other bridge lengths than the set now has"},
};

void PrintTo(const Edit& c, std::ostream* os)
{
    *os << c.name;
}

class SetEditedAfterResults : public testing::TestWithParam<Edit>
{
protected:
    // Assigns a new set into the same object and keeps its ID, so every result holding this set
    // sees the change. A new description alone, as in the Unchanged case, gives no misfit.
    void ApplyEdit(CBridgeSet& set) const
    {
        const auto& e = GetParam();
        set = CBridgeSet(set.GetID(), CString("renamed"), e.dFrom, e.dTo, e.nBridges, e.config);
    }
};
} // namespace

// Made in this session, each result still holds its beam: the lengths are
// compared as well as the number of bridges and their supports.
TEST_P(SetEditedAfterResults, EveryResultOverTheSetTellsHowItNoLongerFits)
{
    const auto set = ThreeOneSpanBridges();
    const auto values = Analysed(set);
    auto ensemble = std::make_shared<CLoadModelEnsemble>(1, CString("E"));
    ensemble->AddLoadModel(std::make_shared<CLoadModel>(2, CString("Axle")));
    auto refSet = std::make_shared<CCritValReferenceSet>(1, CString("R"), set, ensemble);
    refSet->AddCVE(values);
    CCriticalRatioEnsemble ratios(Analysed(set), refSet);
    // The ratios are checked to share the set before they are built, so each misfit below comes
    // from the edit alone.
    ASSERT_TRUE(ratios.HasSameBridgeSet());
    ratios.Build();

    ApplyEdit(*set);
    // The free DescribeMisfit, the reference set and the ratios must all give the same text for
    // one edit.
    EXPECT_EQ(DescribeMisfit(*values, *set), GetParam().misfit);
    EXPECT_EQ(refSet->DescribeMisfit(), GetParam().misfit);
    EXPECT_EQ(ratios.DescribeMisfit(), GetParam().misfit);
}

INSTANTIATE_TEST_SUITE_P(, SetEditedAfterResults, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// Read from a file, results hold no beams: only their form can be compared.
TEST(BridgeSetFit, ResultsWithoutBeamsAreComparedByTheirForm)
{
    const auto set = ThreeOneSpanBridges();
    const Pair pair{};
    CCriticalValueEnsemble values;
    values.SetBridgeSet(set);
    // Three results of the same form match the three one-span bridges, and there are no beams to
    // compare lengths against.
    for (int i = 0; i < 3; ++i)
        values.Add(ChosenResults(pair, pair, {pair, pair}));
    EXPECT_EQ(DescribeMisfit(values, *set), "");

    *set = CBridgeSet(1, CString("Set"), 20.0, 30.0, 3u, kOneSpan);
    EXPECT_EQ(DescribeMisfit(values, *set), "") << "other lengths cannot be told without beams";

    // A fourth result with a longer list breaks both the count and the common form, so the text
    // reports four bridges of different numbers of spans.
    values.Add(ChosenResults(pair, pair, {pair, pair, pair}));
    EXPECT_EQ(DescribeMisfit(values, *set),
              "made for 4 bridges of different numbers of spans; the set now holds 3 bridges of 1 span");
}

TEST(BridgeSetFit, ReferenceSetWhoseValuesNameAnotherSetOrNone)
{
    const auto set = ThreeOneSpanBridges();
    // A reference set with a bridge set but with no ensemble and no values.
    CCritValReferenceSet refSet(1, CString("R"), set, nullptr);
    EXPECT_EQ(refSet.DescribeMisfit(), "") << "a set without values has nothing to misfit";

    // Values analysed on a different set, with ID 2 and two spans, are reported as made for
    // another set instead of by a bridge count.
    refSet.AddCVE(Analysed(std::make_shared<CBridgeSet>(2, CString("Other"), 10.0, 14.0, 3u, kTwoSpan)));
    EXPECT_EQ(refSet.DescribeMisfit(), "made for another bridge set");

    CCritValReferenceSet noSet(2, CString("R"), nullptr, nullptr);
    noSet.AddCVE(Analysed(set));
    EXPECT_EQ(noSet.DescribeMisfit(), "made without a bridge set");
}
