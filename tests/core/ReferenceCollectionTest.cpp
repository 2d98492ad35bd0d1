/*
 * Tests a reference collection that, when analysed, pairs its bridge sets with its load model
 * ensembles into reference sets numbered from 1. The fixture's two ensembles hold equal
 * single-axle models, but only e1 holds the fixture's own axle object, which lets the tests tell
 * equality by value from shared model objects. Filled() builds the collection that most tests
 * analyse. The tests cover pairing order and appending on a rerun, refusal of unusable step
 * settings, removal by value, copy sharing, and an XML round trip through Holder that keeps
 * pointer sharing but drops the step settings.
 */
#include "analysis/ReferenceCollection.h"
#include "model/LoadModel.h"

#include "tests/core/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Two sets built with the same startL compare equal whatever their names, as HasBridgeSet shows
// below. S2's last bridge is 2 x 24 m, which gives the step checked after the first analysis.
std::shared_ptr<CBridgeSet> Set(const char* name, double startL = 10.0)
{
    return std::make_shared<CBridgeSet>(1, CString(name), startL, startL + 4.0, 2u, kTwoSpan);
}

// The ensemble holds the given model pointer itself, so two ensembles built from one model object
// compare equal.
std::shared_ptr<CLoadModelEnsemble> Ensemble(const char* name, const std::shared_ptr<CLoadModel>& model)
{
    auto e = std::make_shared<CLoadModelEnsemble>(1, CString(name));
    e->AddLoadModel(model);
    return e;
}

// Each call makes a new model object, equal in value to any other made here.
std::shared_ptr<CLoadModel> Axle()
{
    auto m = std::make_shared<CLoadModel>(1, CString("Axle"));
    m->AddPointLoad(100.0, 0.0);
    return m;
}
} // namespace

class ReferenceCollectionTest : public ::testing::Test
{
protected:
    std::shared_ptr<CLoadModel> axle = Axle();
    std::shared_ptr<CBridgeSet> s1 = Set("S1", 10.0);
    std::shared_ptr<CBridgeSet> s2 = Set("S2", 20.0);
    // e1 and e2 hold different model objects, so neither counts as the other in the ensemble
    // lookups.
    std::shared_ptr<CLoadModelEnsemble> e1 = Ensemble("E1", axle);
    std::shared_ptr<CLoadModelEnsemble> e2 = Ensemble("E2", Axle());

    CReferenceCollection Filled() const
    {
        // ID 3, stepping by number with 5 steps; those 5 steps divide S2's 48 m into the 9.6 m
        // step read back after Analyze.
        CReferenceCollection c(3, CString("C"), false, 1.0, 5);
        c.AddBridgeSet(s1);
        c.AddBridgeSet(s2);
        c.AddLoadModelEnsemble(e1);
        c.AddLoadModelEnsemble(e2);
        return c;
    }
};

TEST_F(ReferenceCollectionTest, ConstructorsSetStepSettings)
{
    // A default collection has 0 steps by number, the state that Analyze refuses further down.
    const CReferenceCollection loaded;
    EXPECT_EQ(loaded.GetDescription(), CString("Ref Collection"));
    EXPECT_EQ(loaded.GetID(), 0u);
    EXPECT_EQ(loaded.GetElementType(), kReferenceCollection);
    EXPECT_FALSE(loaded.GetUseStepDistance());
    EXPECT_EQ(loaded.GetStepDistance(), 1.0);
    EXPECT_EQ(loaded.GetNoSteps(), 0u);

    const CReferenceCollection made(4, CString("Ref collection"), true, 0.5, 20);
    EXPECT_TRUE(made.GetUseStepDistance());
    EXPECT_EQ(made.GetStepDistance(), 0.5);
    EXPECT_EQ(made.GetNoSteps(), 20u);
    EXPECT_TRUE(made.IsEditable());
}

// The bridge set is the outer loop and the ensemble the inner one, so S1 - E1, S1 - E2, S2 - E1,
// S2 - E2 take IDs 1 to 4.
TEST_F(ReferenceCollectionTest, AnalysisMakesOneSetPerPairBridgeSetFirstAndAppendsOnRerun)
{
    CReferenceCollection c = Filled();
    ASSERT_TRUE(c.Analyze());
    const auto first = c.GetRefSets();
    ASSERT_EQ(first.size(), 4u);
    const struct
    {
        const char* description;
        std::shared_ptr<CBridgeSet> set;
        std::shared_ptr<CLoadModelEnsemble> ensemble;
    } expected[] = {{"S1 - E1", s1, e1}, {"S1 - E2", s1, e2}, {"S2 - E1", s2, e1}, {"S2 - E2", s2, e2}};
    for (unsigned i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i]->GetID(), i + 1);
        EXPECT_EQ(first[i]->GetDescription(), CString(expected[i].description));
        EXPECT_EQ(first[i]->GetBridgeSet(), expected[i].set) << "the document's own set, shared";
        EXPECT_EQ(first[i]->GetLoadModelEnsemble(), expected[i].ensemble);
        EXPECT_EQ(first[i]->GetNoCVEs(), 1u);
        // Two results because every set here holds two bridges.
        EXPECT_EQ(first[i]->GetCritVals()->GetNoResults(), 2);
    }
    // The analyses wrote back the step of the last bridge: 2 x 24 m over 5 steps.
    EXPECT_DOUBLE_EQ(c.GetStepDistance(), 48.0 / 5);

    // A second run adds four new sets with IDs 5 to 8 and leaves the first four as they were.
    ASSERT_TRUE(c.Analyze());
    const auto all = c.GetRefSets();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(c.GetNoRefSets(), 8u);
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(all[i]->GetID(), i + 1);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(all[i], first[i]) << "earlier sets stay";
}

TEST_F(ReferenceCollectionTest, NothingToPairReturnsFalseAndChangesNothing)
{
    CReferenceCollection noEnsemble(1, CString("C"), false, 1.0, 5);
    noEnsemble.AddBridgeSet(s1);
    CReferenceCollection noSet(1, CString("C"), false, 1.0, 5);
    noSet.AddLoadModelEnsemble(e1);
    for (CReferenceCollection* c : {&noEnsemble, &noSet})
    {
        EXPECT_FALSE(c->Analyze());
        EXPECT_EQ(c->GetNoRefSets(), 0u);
        EXPECT_TRUE(c->GetRefSets().empty());
        EXPECT_EQ(c->GetStepDistance(), 1.0);
    }
}

// Analyze checks the step settings before it makes any set, so a throw leaves the collection with
// no sets.
TEST_F(ReferenceCollectionTest, UnusableStepSettingsAreRefusedBeforeAnyIdIsUsed)
{
    CReferenceCollection readFromFile;
    readFromFile.AddBridgeSet(s1);
    readFromFile.AddLoadModelEnsemble(e1);
    EXPECT_THROW(readFromFile.Analyze(), std::invalid_argument) << "0 steps by number";
    EXPECT_EQ(readFromFile.GetNoRefSets(), 0u);
    EXPECT_TRUE(readFromFile.GetRefSets().empty());

    readFromFile.SetUseStepDistance(true);
    readFromFile.SetStepDistance(0.0);
    EXPECT_THROW(readFromFile.Analyze(), std::invalid_argument);
    EXPECT_EQ(readFromFile.GetNoRefSets(), 0u);

    // A step distance alone is enough: the number of steps is derived.
    readFromFile.SetStepDistance(2.0);
    // Once stepping by distance with 2.0, Analyze works out the number of steps itself and writes
    // it back.
    EXPECT_TRUE(readFromFile.Analyze());
    EXPECT_EQ(readFromFile.GetRefSets().size(), 1u);
    EXPECT_GT(readFromFile.GetNoSteps(), 0u);
}

TEST_F(ReferenceCollectionTest, FindsAndRemovesTheFirstEntryEqualInValue)
{
    CReferenceCollection c(1, CString("C"), false, 1.0, 5);
    auto twin = Set("Twin of S1", 10.0);
    c.AddBridgeSet(s1);
    c.AddBridgeSet(s2);
    c.AddBridgeSet(twin);
    // Found although nothing held is this object: s1 and twin both equal it in value.
    EXPECT_TRUE(c.HasBridgeSet(Set("Any name", 10.0)));
    EXPECT_FALSE(c.HasBridgeSet(Set("S3", 30.0)));

    c.RemoveBridgeSet(Set("S3", 30.0));
    EXPECT_EQ(c.GetBridgeSets().size(), 3u) << "absent: nothing removed";
    // twin equals s1 in value and s1 comes first, so s1 is the entry removed and twin stays.
    c.RemoveBridgeSet(twin);
    EXPECT_EQ(c.GetBridgeSets(), (std::vector<std::shared_ptr<CBridgeSet>>{s2, twin})) << "only the first equal one";

    c.AddLoadModelEnsemble(e1);
    c.AddLoadModelEnsemble(e2);
    // Ensembles are equal when they hold the same model objects, whatever their name.
    EXPECT_TRUE(c.HasLoadModelEnsemble(Ensemble("Same models", axle)));
    // Same value but a different model object, so this ensemble is not found and its removal below
    // removes nothing.
    EXPECT_FALSE(c.HasLoadModelEnsemble(Ensemble("Equal copy", Axle())));
    c.RemoveLoadModelEnsemble(Ensemble("Equal copy", Axle()));
    EXPECT_EQ(c.GetLoadModelEnsembles().size(), 2u);
    c.RemoveLoadModelEnsemble(Ensemble("Same models", axle));
    EXPECT_EQ(c.GetLoadModelEnsembles(), (std::vector<std::shared_ptr<CLoadModelEnsemble>>{e2}));
}

TEST_F(ReferenceCollectionTest, CopiesShareElementsButNotTheirLists)
{
    CReferenceCollection c = Filled();
    ASSERT_TRUE(c.Analyze());
    // The copy shares the analysed reference sets but has its own lists, so removing s1 from it
    // leaves c with both sets.
    CReferenceCollection copy(c);
    copy.RemoveBridgeSet(s1);
    copy.SetNoSteps(7);
    EXPECT_EQ(c.GetBridgeSets().size(), 2u);
    EXPECT_EQ(copy.GetRefSets(), c.GetRefSets());
    CReferenceCollection target;
    target = copy;
    // Assignment carries over the ID, the step settings and the reference sets.
    EXPECT_EQ(target.GetID(), 3u);
    EXPECT_EQ(target.GetNoSteps(), 7u);
    EXPECT_EQ(target.GetNoRefSets(), 4u);
    EXPECT_EQ(target.GetBridgeSets(), (std::vector<std::shared_ptr<CBridgeSet>>{s2}));
}

namespace
{
// The document's lists that a collection refers to, in the document's order.
struct Holder
{
    // Boost tracks objects behind shared_ptr, so after reading back, the collection's references
    // point into these same lists, which is what the pointer comparisons below test.
    std::vector<std::shared_ptr<CBridgeSet>> sets;
    std::vector<std::shared_ptr<CLoadModel>> models;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> ensembles;
    std::vector<std::shared_ptr<CReferenceCollection>> collections;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar& BOOST_SERIALIZATION_NVP(sets);
        ar& BOOST_SERIALIZATION_NVP(models);
        ar& BOOST_SERIALIZATION_NVP(ensembles);
        ar& BOOST_SERIALIZATION_NVP(collections);
    }
};
} // namespace

TEST_F(ReferenceCollectionTest, ArchiveRoundTripKeepsSetsAndSharingButNotStepSettings)
{
    auto c = std::make_shared<CReferenceCollection>(Filled());
    // These non-default step settings are set so the test can show that the read-back collection
    // does not keep them.
    c->SetUseStepDistance(true);
    c->SetStepDistance(2.0);
    ASSERT_TRUE(c->Analyze());
    Holder h{{s1, s2}, {axle}, {e1, e2}, {c}};

    const Holder back = ReadXml<Holder>(WriteXml(h));

    ASSERT_EQ(back.collections.size(), 1u);
    const auto& b = *back.collections[0];
    EXPECT_EQ(b.GetID(), 3u);
    EXPECT_EQ(b.GetNoRefSets(), 4u);
    EXPECT_EQ(b.GetBridgeSets(), back.sets);
    EXPECT_EQ(b.GetLoadModelEnsembles(), back.ensembles);
    EXPECT_EQ(back.ensembles[0]->GetLoadModel(0), back.models[0]);
    const auto refSets = b.GetRefSets();
    ASSERT_EQ(refSets.size(), 4u);
    EXPECT_EQ(refSets[3]->GetDescription(), CString("S2 - E2"));
    EXPECT_EQ(refSets[3]->GetBridgeSet(), back.sets[1]);
    EXPECT_EQ(refSets[3]->GetLoadModelEnsemble(), back.ensembles[1]);
    EXPECT_EQ(refSets[3]->GetCritVals()->GetBridgeSet(), back.sets[1]);
    // The read-back critical values match the analysed ones, compared here on the second bridge's
    // maximum moment.
    EXPECT_EQ(refSets[3]->GetCritVals()->GetResults(1).GetBM().Max.val,
              c->GetRefSets()[3]->GetCritVals()->GetResults(1).GetBM().Max.val);
    // Step settings are not stored: a reopened collection must be given them again.
    EXPECT_FALSE(b.GetUseStepDistance());
    EXPECT_EQ(b.GetStepDistance(), 1.0);
    EXPECT_EQ(b.GetNoSteps(), 0u);
}
