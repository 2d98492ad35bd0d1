/*
 * Checks CCritValReferenceSet, which keeps one critical-value ensemble per load model over a
 * bridge set and merges them into a single set of critical values. Hand-built pairs from MakePair
 * and MakeCVE check the merge rule slot by slot, the refusal of ensembles of another shape, and
 * that merging never writes into an added ensemble. The ReferenceSetAnalysis fixture runs real
 * CMultiBridgeAnalysis runs and compares Analyze with each model's own run merged through
 * CombinePairs. Other tests cover step checks made before any result changes, archive round trips
 * through Holder, and a model whose analysis fails partway.
 */
#include "analysis/CritValReferenceSet.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/LoadModel.h"

#include "tests/core/ArchiveTestSupport.h"
#include "tests/core/CriticalValuesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
// A load effect tagged with the load model that made it (its xLoadModel).
Pair MakePair(double max, double min, double model)
{
    // The model number passed as the last argument is read back as xLoadModel. Max and Min also
    // differ in the third argument, so a swap of the two members would show up.
    Pair p;
    p.Max = PointLoadEffect(0, max, 1.0, model);
    p.Min = PointLoadEffect(0, min, 2.0, model);
    return p;
}

// Adds one ChosenResults per bridge, in the order given. The set may be null, which one refusal
// case relies on.
std::shared_ptr<CCriticalValueEnsemble> MakeCVE(const std::shared_ptr<CBridgeSet>& set,
                                                const std::vector<ChosenResults>& results)
{
    auto cve = std::make_shared<CCriticalValueEnsemble>();
    cve->SetBridgeSet(set);
    for (const auto& r : results)
        cve->Add(r);
    return cve;
}

// The name is a parameter so that a test can add two equal sets with different names.
std::shared_ptr<CBridgeSet> TwoSpanSet(double startL, double endL, unsigned n, const char* name = "Set")
{
    return std::make_shared<CBridgeSet>(1, CString(name), startL, endL, n, kTwoSpan);
}

std::shared_ptr<CLoadModel> Axle(unsigned id, double magnitude)
{
    auto m = std::make_shared<CLoadModel>(id, CString("Axle"));
    m->AddPointLoad(magnitude, 0.0);
    return m;
}

// A UDL of the given magnitude plus a unit point load at 0.
std::shared_ptr<CLoadModel> Lane(unsigned id, double magnitude)
{
    auto m = std::make_shared<CLoadModel>(id, CString("Lane"));
    m->AddUDL(magnitude);
    m->AddPointLoad(1.0, 0.0);
    return m;
}

// Fields are compared with EXPECT_EQ, so records must match exactly, with no tolerance.
void ExpectSameEffect(const PointLoadEffect& a, const PointLoadEffect& b)
{
    EXPECT_EQ(a.val, b.val);
    EXPECT_EQ(a.xBeam, b.xBeam);
    EXPECT_EQ(a.xLoadModel, b.xLoadModel);
    EXPECT_EQ(a.type, b.type);
}

void ExpectSamePair(const Pair& a, const Pair& b)
{
    ExpectSameEffect(a.Max, b.Max);
    ExpectSameEffect(a.Min, b.Min);
}
} // namespace

TEST(CritValReferenceSet, ConstructorsStartEmpty)
{
    const CCritValReferenceSet loaded;
    EXPECT_EQ(loaded.GetDescription(), CString("ReferenceSet"));
    EXPECT_EQ(loaded.GetID(), 0u);
    EXPECT_EQ(loaded.GetElementType(), kReferenceSet);
    // Both constructors must start with no ensembles and merged values that are empty but not
    // null.
    EXPECT_EQ(loaded.GetNoCVEs(), 0u);
    ASSERT_NE(loaded.GetCritVals(), nullptr);
    EXPECT_EQ(loaded.GetCritVals()->GetNoResults(), 0);

    auto set = TwoSpanSet(10, 20, 3);
    auto lme = std::make_shared<CLoadModelEnsemble>(1, CString("E"));
    const CCritValReferenceSet made(7, CString("Mine"), set, lme);
    EXPECT_EQ(made.GetID(), 7u);
    EXPECT_TRUE(made.IsEditable());
    EXPECT_EQ(made.GetBridgeSet(), set);
    EXPECT_EQ(made.GetLoadModelEnsemble(), lme);
    // Merged values have no bridge set until an ensemble is added.
    EXPECT_EQ(made.GetCritVals()->GetBridgeSet(), nullptr);
}

// Which model's record each merged member must carry, for moment, shear and a reaction.
struct MergeCase
{
    const char* name;
    Pair first;
    Pair second;
    // maxFrom and minFrom are 1 or 2 and name which of first and second must supply the merged Max
    // and Min.
    double maxFrom;
    double minFrom;
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceSetMerge : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(ReferenceSetMerge, KeepsGreatestMaxAndLeastMinWithTheirOwnRecords)
{
    const MergeCase& c = GetParam();
    auto set = TwoSpanSet(10, 20, 2);
    const Pair other = MakePair(5, -5, 1);
    // The load model ensemble is null, and AddCVE still works with hand-built ensembles.
    CCritValReferenceSet rs(1, CString("R"), set, nullptr);
    // Bridge 0 carries the case in every slot; bridge 1 stays the first model's.
    rs.AddCVE(MakeCVE(set, {ChosenResults(c.first, c.first, {other, c.first}),
                            ChosenResults(other, other, {other})}));
    // The second set has the same range, count and configuration under another name, and it is
    // accepted. The name takes no part in the shape check.
    rs.AddCVE(MakeCVE(TwoSpanSet(10, 20, 2, "Equal set, other name"),
                      {ChosenResults(c.second, c.second, {other, c.second}),
                       ChosenResults(MakePair(1, -1, 2), MakePair(1, -1, 2), {MakePair(1, -1, 2)})}));

    EXPECT_EQ(rs.GetNoCVEs(), 2u);
    EXPECT_EQ(rs.GetCVEs().size(), 2u);
    const auto merged = rs.GetCritVals();
    ASSERT_EQ(merged->GetNoResults(), 2);
    const CCriticalValueResults r0 = merged->GetResults(0);
    ASSERT_EQ(r0.GetNoReactions(), 2);
    const Pair& maxSource = c.maxFrom == 1 ? c.first : c.second;
    const Pair& minSource = c.minFrom == 1 ? c.first : c.second;
    for (const Pair& p : {r0.GetBM(), r0.GetSF(), r0.GetR(1)})
    {
        ExpectSameEffect(p.Max, maxSource.Max);
        ExpectSameEffect(p.Min, minSource.Min);
    }
    // Reaction 0 ties at `other` in both ensembles, so it keeps the first model's record.
    ExpectSamePair(r0.GetR(0), other);
    const CCriticalValueResults r1 = merged->GetResults(1);
    ExpectSamePair(r1.GetBM(), other);
    ExpectSamePair(r1.GetR(0), other);
}

// A tie keeps model 1, so only a strictly greater max or a strictly lesser min replaces. For
// example, MaxFirstMinSecond keeps 100 over 90 but takes -60 over -50. BothSecond wins from zero
// with 0.5 and -0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceSetMerge,
    ::testing::Values(MergeCase{"TiesKeepFirstModel", MakePair(100, -50, 1), MakePair(100, -50, 2), 1, 1},
                      MergeCase{"MaxFirstMinSecond", MakePair(100, -50, 1), MakePair(90, -60, 2), 1, 2},
                      MergeCase{"MaxSecondMinFirst", MakePair(100, -50, 1), MakePair(101, -49, 2), 2, 1},
                      MergeCase{"BothSecond", MakePair(0, 0, 1), MakePair(0.5, -0.5, 2), 2, 2},
                      MergeCase{"BothFirst", MakePair(3, -3, 1), MakePair(2, -2, 2), 1, 1}));

// After the first AddCVE the merged values are a separate object that shares the bridge set. A
// larger second ensemble raises the merged moment to 9, while the first ensemble still reads 1.
TEST(CritValReferenceSet, FirstEnsembleIsCopiedNotShared)
{
    auto set = TwoSpanSet(10, 20, 2);
    auto cve = MakeCVE(set, {ChosenResults(MakePair(1, -1, 1), MakePair(2, -2, 1), {}),
                             ChosenResults(MakePair(3, -3, 1), MakePair(4, -4, 1), {})});
    CCritValReferenceSet rs(1, CString("R"), set, nullptr);
    rs.AddCVE(cve);
    ASSERT_NE(rs.GetCritVals(), cve);
    EXPECT_EQ(rs.GetCritVals()->GetBridgeSet(), set);
    rs.AddCVE(MakeCVE(set, {ChosenResults(MakePair(9, -9, 2), MakePair(9, -9, 2), {}),
                            ChosenResults(MakePair(9, -9, 2), MakePair(9, -9, 2), {})}));
    EXPECT_EQ(cve->GetResults(0).GetBM().Max.val, 1.0) << "the merge must not write into a model's own result";
    EXPECT_EQ(rs.GetCritVals()->GetResults(0).GetBM().Max.val, 9.0);
}

TEST(CritValReferenceSet, EnsembleOfAnotherShapeIsRefusedAndChangesNothing)
{
    auto set = TwoSpanSet(10, 20, 2);
    const ChosenResults one(MakePair(1, -1, 1), MakePair(1, -1, 1), {MakePair(1, -1, 1)});
    const ChosenResults big(MakePair(9, -9, 2), MakePair(9, -9, 2), {MakePair(9, -9, 2)});
    const ChosenResults noReactions(MakePair(9, -9, 2), MakePair(9, -9, 2), {});
    // Each case differs from the set in just one respect: range end, configuration, missing set,
    // bridge count, or reaction count on one bridge.
    const struct
    {
        const char* what;
        std::shared_ptr<CCriticalValueEnsemble> cve;
    } cases[] = {
        {"other range", MakeCVE(TwoSpanSet(10, 21, 2), {big, big})},
        {"other configuration",
         MakeCVE(std::make_shared<CBridgeSet>(1, CString("Set"), 10.0, 20.0, 2u, kOneSpan), {big, big})},
        {"no bridge set", MakeCVE(nullptr, {big, big})},
        {"fewer results", MakeCVE(set, {big})},
        {"fewer reactions", MakeCVE(set, {big, noReactions})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCritValReferenceSet rs(1, CString("R"), set, nullptr);
        rs.AddCVE(MakeCVE(set, {one, one}));
        try
        {
            rs.AddCVE(c.cve);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "CCritValReferenceSet: Bad comparison");
        }
        // A refused ensemble must leave the count, the list and the merged values as they were
        // after the first add.
        EXPECT_EQ(rs.GetNoCVEs(), 1u);
        EXPECT_EQ(rs.GetCVEs().size(), 1u);
        ASSERT_EQ(rs.GetCritVals()->GetNoResults(), 2);
        // Bridge 1's moment max is still 1 from `one`, not the refused ensemble's 9.
        EXPECT_EQ(rs.GetCritVals()->GetResults(1).GetBM().Max.val, 1.0);
    }
}

TEST(CritValReferenceSet, CombinePairsDecidesMaxAndMinIndependently)
{
    // Max comes from model 1 because 10 > 5, and Min from model 2 because -7 < -1: each member is
    // decided on its own.
    const Pair merged = CCritValReferenceSet::CombinePairs(MakePair(10, -1, 1), MakePair(5, -7, 2));
    EXPECT_EQ(merged.Max.xLoadModel, 1.0);
    EXPECT_EQ(merged.Min.xLoadModel, 2.0);
    EXPECT_EQ(merged.Min.val, -7.0);
}

// Real bridge-range analyses of a small two-span set.
class ReferenceSetAnalysis : public ::testing::Test
{
protected:
    // Three two-span bridges, from 8 m to 16 m main span.
    std::shared_ptr<CBridgeSet> set = TwoSpanSet(8, 16, 3);
    std::shared_ptr<CLoadModel> axle = Axle(1, 100.0);
    std::shared_ptr<CLoadModel> lane = Lane(2, 12.0);
    std::shared_ptr<CLoadModelEnsemble> both = MakeEnsemble({axle, lane});

    static std::shared_ptr<CLoadModelEnsemble> MakeEnsemble(const std::vector<std::shared_ptr<CLoadModel>>& models)
    {
        auto e = std::make_shared<CLoadModelEnsemble>(1, CString("E"));
        for (const auto& m : models)
            e->AddLoadModel(m);
        return e;
    }

    // Runs one model on its own with 10 steps per bridge, giving the expected values that
    // Analyze's merge is checked against.
    std::shared_ptr<CCriticalValueEnsemble> RunOne(const std::shared_ptr<CLoadModel>& model)
    {
        unsigned n = 10;
        double d = 0.0;
        return CMultiBridgeAnalysis(set, model).Run(false, &n, &d);
    }
};

TEST_F(ReferenceSetAnalysis, MergesEveryModelOverTheBridgeSetAndWritesBackTheStep)
{
    CCritValReferenceSet rs(3, CString("R"), set, both);
    unsigned n = 10;
    double d = 0.0;
    rs.Analyze(false, &n, &d);
    // With 10 steps the step written back comes from the last bridge: 2 x 16 m is 32 m, over 10
    // steps, which gives 3.2 m.
    EXPECT_DOUBLE_EQ(d, 32.0 / 10) << "the step of the last bridge (2 x 16 m)";
    EXPECT_EQ(rs.GetNoCVEs(), 2u);
    const auto merged = rs.GetCritVals();
    EXPECT_EQ(merged->GetBridgeSet(), set);
    ASSERT_EQ(merged->GetNoResults(), 3);

    const auto a = RunOne(axle);
    const auto l = RunOne(lane);
    for (int i = 0; i < 3; ++i)
    {
        const auto m = merged->GetResults(i);
        const auto ra = a->GetResults(i);
        const auto rl = l->GetResults(i);
        // Merging the two runs by hand with CombinePairs must give the same result as Analyze.
        const auto expect = [](const Pair& x, const Pair& y) { return CCritValReferenceSet::CombinePairs(x, y); };
        ExpectSamePair(m.GetBM(), expect(ra.GetBM(), rl.GetBM()));
        ExpectSamePair(m.GetSF(), expect(ra.GetSF(), rl.GetSF()));
        ASSERT_EQ(m.GetNoReactions(), 3);
        for (unsigned j = 0; j < 3; ++j)
            ExpectSamePair(m.GetR(j), expect(ra.GetR(j), rl.GetR(j)));
        // On these spans the axle gives the greatest sagging moment and the lane
        // the greatest hogging one.
        ExpectSameEffect(m.GetBM().Max, ra.GetBM().Max);
        ExpectSameEffect(m.GetBM().Min, rl.GetBM().Min);
    }
}

// With a single model nothing is merged, and the merged values must equal that model's own run.
TEST_F(ReferenceSetAnalysis, OneModelGivesThatModelsResult)
{
    CCritValReferenceSet rs(1, CString("R"), set, MakeEnsemble({lane}));
    unsigned n = 10;
    double d = 0.0;
    rs.Analyze(false, &n, &d);
    const auto expected = RunOne(lane);
    ASSERT_EQ(rs.GetCritVals()->GetNoResults(), expected->GetNoResults());
    for (int i = 0; i < expected->GetNoResults(); ++i)
    {
        ExpectSamePair(rs.GetCritVals()->GetResults(i).GetBM(), expected->GetResults(i).GetBM());
        ExpectSamePair(rs.GetCritVals()->GetResults(i).GetSF(), expected->GetResults(i).GetSF());
    }
}

TEST_F(ReferenceSetAnalysis, EmptyEnsembleLeavesNoValuesAndAnalyzingAgainReplaces)
{
    CCritValReferenceSet rs(1, CString("R"), set, both);
    unsigned n = 10;
    double d = 0.0;
    rs.Analyze(false, &n, &d);
    // A second Analyze replaces the ensembles rather than adding to them, so the count stays 2,
    // not 4.
    rs.Analyze(false, &n, &d);
    EXPECT_EQ(rs.GetNoCVEs(), 2u);
    EXPECT_EQ(rs.GetCVEs().size(), 2u);

    CCritValReferenceSet empty(2, CString("Empty"), set, MakeEnsemble({}));
    // An empty ensemble leaves no ensembles, no results and no bridge set.
    empty.Analyze(false, &n, &d);
    EXPECT_EQ(empty.GetNoCVEs(), 0u);
    EXPECT_EQ(empty.GetCritVals()->GetNoResults(), 0);
    EXPECT_EQ(empty.GetCritVals()->GetBridgeSet(), nullptr);
}

TEST_F(ReferenceSetAnalysis, UnusableStepSettingsAreRefusedBeforeTheResultsAreTouched)
{
    CCritValReferenceSet rs(1, CString("R"), set, both);
    unsigned n = 10;
    double d = 0.0;
    rs.Analyze(false, &n, &d);
    const auto before = rs.GetCritVals();

    const struct
    {
        bool byDistance;
        unsigned steps;
        double distance;
    } cases[] = {{false, 0, 1.0}, {true, 20, 0.0}, {true, 20, -0.5}, {true, 20, std::nan("")},
                 {true, 20, HUGE_VAL}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.byDistance << " " << c.steps << " " << c.distance);
        unsigned steps = c.steps;
        double distance = c.distance;
        EXPECT_THROW(rs.Analyze(c.byDistance, &steps, &distance), std::invalid_argument);
        // The merged values must be the very same object as before, compared by pointer, so
        // nothing was rebuilt.
        EXPECT_EQ(rs.GetCritVals(), before);
        EXPECT_EQ(rs.GetNoCVEs(), 2u);
    }
    // A null steps pointer is also refused.
    EXPECT_THROW(rs.Analyze(false, nullptr, &d), std::invalid_argument);
}

namespace
{
// The part of a document that a reference set refers to, in the document's order.
struct Holder
{
    // Fields are archived in declaration order. refSet's set and ensemble are the same objects as
    // the fields above it, and the round trip checks they come back shared.
    std::shared_ptr<CBridgeSet> set;
    std::shared_ptr<CLoadModel> model;
    std::shared_ptr<CLoadModelEnsemble> ensemble;
    std::shared_ptr<CCritValReferenceSet> refSet;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar& BOOST_SERIALIZATION_NVP(set);
        ar& BOOST_SERIALIZATION_NVP(model);
        ar& BOOST_SERIALIZATION_NVP(ensemble);
        ar& BOOST_SERIALIZATION_NVP(refSet);
    }
};
} // namespace

TEST_F(ReferenceSetAnalysis, ArchiveRoundTripKeepsValuesCountAndSharedElements)
{
    Holder h{set, axle, MakeEnsemble({axle, lane}), nullptr};
    // The description holds angle brackets, an ampersand and quotes, so the XML escaping must
    // round-trip.
    h.refSet = std::make_shared<CCritValReferenceSet>(4, CString("Ref <1> & \"2\""), set, h.ensemble);
    unsigned n = 10;
    double d = 0.0;
    h.refSet->Analyze(false, &n, &d);

    const std::string text = WriteXml(h);
    const Holder back = ReadXml<Holder>(text);
    ASSERT_NE(back.refSet, nullptr);
    EXPECT_EQ(back.refSet->GetID(), 4u);
    EXPECT_EQ(back.refSet->GetDescription(), CString("Ref <1> & \"2\""));
    EXPECT_EQ(back.refSet->GetNoCVEs(), 2u);
    // The ensemble count survives the archive, but the ensembles themselves come back empty; only
    // the merged values are restored.
    EXPECT_TRUE(back.refSet->GetCVEs().empty());
    EXPECT_EQ(back.refSet->GetBridgeSet(), back.set);
    EXPECT_EQ(back.refSet->GetLoadModelEnsemble(), back.ensemble);
    EXPECT_EQ(back.ensemble->GetLoadModel(0), back.model);

    const auto a = h.refSet->GetCritVals();
    const auto b = back.refSet->GetCritVals();
    EXPECT_EQ(b->GetBridgeSet(), back.set) << "the merged values refer to the document's set again";
    ASSERT_EQ(b->GetNoResults(), a->GetNoResults());
    for (int i = 0; i < a->GetNoResults(); ++i)
    {
        const auto ra = a->GetResults(i);
        const auto rb = b->GetResults(i);
        ExpectSamePair(rb.GetBM(), ra.GetBM());
        ExpectSamePair(rb.GetSF(), ra.GetSF());
        ASSERT_EQ(rb.GetNoReactions(), ra.GetNoReactions());
        for (unsigned j = 0; j < static_cast<unsigned>(ra.GetNoReactions()); ++j)
            ExpectSamePair(rb.GetR(j), ra.GetR(j));
        // No envelope results come back with the merged values.
        EXPECT_EQ(rb.GetEnvelopeResults(), nullptr);
    }
    // Writing the read-back holder must reproduce the text exactly.
    EXPECT_EQ(WriteXml(back), text) << "a reopened set saves to the same text";
}

// An axle so heavy that the longer bridges' solutions overflow: its analyses
// fail part of the way through the bridge set.
TEST_F(ReferenceSetAnalysis, FailureKeepsTheModelsFinishedBeforeItAndNoPartOfTheFailingOne)
{
    const auto heavy = Axle(3, 1.5e306);
    unsigned n = 10;
    double d = 0.0;
    // The heavy axle on its own: the first bridge is solved, a later one fails.
    EXPECT_NO_THROW(CMultiBridgeAnalysis(TwoSpanSet(8, 8, 1), heavy).Run(false, &n, &d));
    EXPECT_THROW(CMultiBridgeAnalysis(set, heavy).Run(false, &n, &d), std::runtime_error);

    // The heavy model comes last, so the axle and the lane finish before it fails.
    CCritValReferenceSet rs(1, CString("R"), set, MakeEnsemble({axle, lane, heavy}));
    try
    {
        rs.Analyze(false, &n, &d);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        // The analysis's own error, not one of merging what was not finished.
        EXPECT_NE(std::string(e.what()).find("not finite"), std::string::npos) << e.what();
    }
    // Only the two models finished before the failure are kept. The merged values must equal those
    // of a set analysed with the axle and the lane alone.
    EXPECT_EQ(rs.GetNoCVEs(), 2u);
    ASSERT_EQ(rs.GetCVEs().size(), 2u);

    CCritValReferenceSet expected(2, CString("E"), set, both);
    expected.Analyze(false, &n, &d);
    ASSERT_EQ(rs.GetCritVals()->GetNoResults(), expected.GetCritVals()->GetNoResults());
    for (int i = 0; i < expected.GetCritVals()->GetNoResults(); ++i)
    {
        ExpectSamePair(rs.GetCritVals()->GetResults(i).GetBM(), expected.GetCritVals()->GetResults(i).GetBM());
        ExpectSamePair(rs.GetCritVals()->GetResults(i).GetSF(), expected.GetCritVals()->GetResults(i).GetSF());
    }
}
