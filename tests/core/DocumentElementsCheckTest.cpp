// The check of a document's elements, made after every read and before every
// save: what it accepts, and that a refusal names the element at fault.
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/ReferenceCollection.h"
#include "model/DocumentElementsCheck.h"
#include "tests/core/CriticalValuesTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace
{
// Holds one vector per element kind, in the order CheckDocumentElements takes them, so that a case
// can damage one list and still have all six checked together.
struct Lists
{
    std::vector<std::shared_ptr<CBridge>> vBridge;
    std::vector<std::shared_ptr<CBridgeSet>> vBridgeSet;
    std::vector<std::shared_ptr<CLoadModel>> vLoadModel;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> vEnsemble;
    std::vector<std::shared_ptr<CCritValReferenceSet>> vRefSet;
    std::vector<std::shared_ptr<CReferenceCollection>> vCollection;

    // Refusal below treats a std::runtime_error thrown from here as the refusal and a normal
    // return as acceptance.
    void Check() const
    {
        CheckDocumentElements({vBridge, vBridgeSet, vLoadModel, vEnsemble, vRefSet, vCollection});
    }
};

// Elements whose type code is another kind's, as a damaged file may hold them.
struct CMislabelledBridge : CBridge
{
    // Built as a sound one-span bridge of 10 m with id 7 and description "m", then given the
    // bridge set's type code, so the type code is its only fault and the refusal names it "7 - m".
    CMislabelledBridge() : CBridge(7, "m", kOneSpan, 10.0) { m_ElementType = kBridgeSet; }
};

// Default-constructed, which the expected refusal shows as "0 - Bridge Set", then given the
// bridge's type code.
struct CMislabelledBridgeSet : CBridgeSet
{
    CMislabelledBridgeSet() { m_ElementType = kBridge; }
};

// A reference set over a one-bridge set whose values hold `value`.
std::shared_ptr<CCritValReferenceSet> RefSetWithValue(const Lists& lists, double value)
{
    // Takes the first bridge set (one bridge of 20 m) and the first ensemble, so SoundLists must
    // push both before calling this, and the damage case calls it on lists that already hold them.
    auto pRefSet = std::make_shared<CCritValReferenceSet>(1, "Ref", lists.vBridgeSet[0], lists.vEnsemble[0]);
    pRefSet->Reset();
    auto pValues = std::make_shared<CCriticalValueEnsemble>();
    pValues->SetBridgeSet(lists.vBridgeSet[0]);
    // The first effect of the pair holds `value`; the same pair is given for bending, shear and
    // both reactions, so a NaN here reaches every effect the reference set holds.
    const Pair pair{PointLoadEffect(0, value, 1.0, 2.0), PointLoadEffect(0, -1.0, 1.0, 2.0)};
    // ChosenResults sets the reaction count from the vector, here two.
    pValues->Add(ChosenResults(pair, pair, {pair, pair}));
    pRefSet->AddCVE(pValues);
    return pRefSet;
}

// Every kind of element, each as a file made elsewhere may hold it soundly.
Lists SoundLists()
{
    Lists lists;
    lists.vBridge.push_back(std::make_shared<CBridge>(1, "b", kTwoSpan, 0.5));
    // A set of one bridge whose first and last lengths are both 20 m.
    lists.vBridgeSet.push_back(std::make_shared<CBridgeSet>(1, "one", 20.0, 20.0, 1u, kOneSpan));
    // Lengths run from 40 m down to 10 m, so the check must accept a set whose first length
    // exceeds its last.
    lists.vBridgeSet.push_back(std::make_shared<CBridgeSet>(2, "falling", 40.0, 10.0, 4u, kThreeSpan));
    auto pModel = std::make_shared<CLoadModel>(1, "m");
    // A load of -100 at position 0; the damage cases add further loads to this same model.
    pModel->AddPointLoad(-100.0, 0.0);
    lists.vLoadModel.push_back(pModel);
    auto pEnsemble = std::make_shared<CLoadModelEnsemble>(1, "e");
    pEnsemble->AddLoadModel(pModel);
    lists.vEnsemble.push_back(pEnsemble);
    // Built only after the bridge set and ensemble it refers to are in the lists.
    lists.vRefSet.push_back(RefSetWithValue(lists, 5.0));
    auto pCollection = std::make_shared<CReferenceCollection>(1, "c", false, 0.5, 20);
    // Takes the falling set, the second in the list.
    pCollection->AddBridgeSet(lists.vBridgeSet[1]);
    pCollection->AddLoadModelEnsemble(pEnsemble);
    lists.vCollection.push_back(pCollection);
    // Its reference set, made from an ensemble without models, holds no values.
    auto pEmptyMade = std::make_shared<CReferenceCollection>(2, "d", false, 0.5, 20);
    pEmptyMade->AddBridgeSet(lists.vBridgeSet[0]);
    pEmptyMade->AddLoadModelEnsemble(std::make_shared<CLoadModelEnsemble>(2, "empty"));
    // Analysing before pushing means the check meets a collection that holds a reference set with
    // no values; the empty-ensemble case damages this collection, index 1.
    pEmptyMade->Analyze();
    lists.vCollection.push_back(pEmptyMade);
    return lists;
}

// Returns the message of a std::runtime_error from the check, or "accepted" when it returns; an
// exception of another type passes through and fails the test.
std::string Refusal(const Lists& lists)
{
    try
    {
        lists.Check();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "accepted";
}
} // namespace

TEST(DocumentElementsCheck, AcceptsSoundElementsAndRefusesFaultsByName)
{
    EXPECT_EQ(Refusal(SoundLists()), "accepted");
    EXPECT_EQ(Refusal(Lists{}), "accepted") << "an empty document";

    // Each case damages a fresh copy of the sound lists in one way and gives the exact message the
    // refusal must carry, element kind and "id - description" included.
    const struct
    {
        const char* name;
        void (*damage)(Lists&);
        const char* refusal;
    } kCases[] = {
        {"critical value nan",
         [](Lists& l) { l.vRefSet[0] = RefSetWithValue(l, std::numeric_limits<double>::quiet_NaN()); },
         "reference set \"1 - Ref\": a critical value is not a finite number"},
        {"partial lane load of infinite cover",
         [](Lists& l) { l.vLoadModel[0]->AddPartialUDL(9.0, 0.0, std::numeric_limits<double>::infinity()); },
         "load model \"1 - m\": a factor or load is not a finite number"},
        {"axles further apart than the largest number",
         [](Lists& l) {
             // Each position is finite, but the distance between max and -max overflows to
             // infinity, which is what the check refuses.
             l.vLoadModel[0]->AddPointLoad(1.0, std::numeric_limits<double>::max());
             l.vLoadModel[0]->AddPointLoad(1.0, -std::numeric_limits<double>::max());
         },
         "load model \"1 - m\": its loads lie so far apart that its length is not a finite number"},
        {"partial load ending past the largest number",
         [](Lists& l) { l.vLoadModel[0]->AddPartialUDL(9.0, 1e308, 1e308); },
         "load model \"1 - m\": its loads lie so far apart that its length is not a finite number"},
        {"description holding NUL",
         [](Lists& l) { l.vEnsemble[0]->SetDescription(CString(std::wstring(L"e\0f", 3))); },
         "load model ensemble \"1 - e\xEF\xBF\xBD" "f\": its description holds the character U+0000, which a file "
         "cannot hold"},
        {"empty ensemble of a collection",
         [](Lists& l) { l.vCollection[1]->AddLoadModelEnsemble(nullptr); },
         "an empty load model ensemble in reference collection \"2 - d\""},
        {"bridge of no span length",
         [](Lists& l) {
             // A NaN span length is refused outright, while the next test shows zero, negative and
             // overflowing lengths opening and being reported only as unanalysable.
             l.vBridge.push_back(std::make_shared<CBridge>(2, "z", kOneSpan, std::numeric_limits<double>::quiet_NaN()));
         },
         "bridge \"2 - z\": the span length is not a finite number"},
        {"bridge of an unknown configuration",
         [](Lists& l) { l.vBridge.push_back(std::make_shared<CBridge>(2, "z", static_cast<BridgeConfig>(7), 9.0)); },
         "bridge \"2 - z\": Error in bridge config (its configuration 7 is none of 1, 2 and 3)"},
        {"bridge set's type code in the list of bridges",
         [](Lists& l) { l.vBridge.push_back(std::make_shared<CMislabelledBridge>()); },
         "bridge \"7 - m\" in the list of bridges: its type code 12 is not a bridge's"},
        {"bridge's type code on the bridge set of a reference set",
         [](Lists& l) { l.vRefSet.push_back(std::make_shared<CCritValReferenceSet>(
                            3, "r", std::make_shared<CMislabelledBridgeSet>(), l.vEnsemble[0])); },
         "bridge set \"0 - Bridge Set\" in reference set \"3 - r\": its type code 11 is not a bridge set's"},
    };
    for (const auto& c : kCases)
    {
        // Fresh sound lists for each case, so exactly one fault is present and the refusal must
        // name that one.
        Lists lists = SoundLists();
        c.damage(lists);
        // The case name is streamed with a failure, so a mismatch says which damage was refused
        // wrongly or not at all.
        EXPECT_EQ(Refusal(lists), c.refusal) << c.name;
    }
}

// What earlier editors could make opens; the analyses refuse it, and the
// Diagnostics pane says which elements and why.
TEST(DocumentElementsCheck, AcceptsBridgesOfNoSpanAndNamesThemAsUnanalysable)
{
    Lists lists = SoundLists();
    // Sound lists hold nothing the analyses refuse.
    EXPECT_TRUE(FindUnanalysableElements({lists.vBridge, lists.vBridgeSet, lists.vLoadModel, lists.vEnsemble,
                                          lists.vRefSet, lists.vCollection})
                    .empty());
    // Lengths of 0, -12.5 and 1e308 m are finite, so the document check accepts them, yet each
    // lies outside the 1e-75 m to 1e+75 m the analyses take.
    lists.vBridge.push_back(std::make_shared<CBridge>(2, "zero", kOneSpan, 0.0));
    lists.vBridge.push_back(std::make_shared<CBridge>(3, "negative", kThreeSpan, -12.5));
    lists.vBridge.push_back(std::make_shared<CBridge>(4, "overflowing", kThreeSpan, 1e308));
    // Reported because one end, -10 m, is out of range, though the other end, 20 m, is in.
    lists.vBridgeSet.push_back(std::make_shared<CBridgeSet>(3, "through zero", -10.0, 20.0, 4u, kTwoSpan));
    EXPECT_EQ(Refusal(lists), "accepted");
    // The expected messages list the bridges in the order pushed, then the bridge set.
    EXPECT_EQ(FindUnanalysableElements({lists.vBridge, lists.vBridgeSet, lists.vLoadModel, lists.vEnsemble,
                                        lists.vRefSet, lists.vCollection}),
              (std::vector<std::string>{
                  "The bridge \"2 - zero\" cannot be analysed: its span length of 0 m is outside the lengths the "
                  "analyses take, from 1e-75 m to 1e+75 m",
                  "The bridge \"3 - negative\" cannot be analysed: its span length of -12.5 m is outside the lengths "
                  "the analyses take, from 1e-75 m to 1e+75 m",
                  "The bridge \"4 - overflowing\" cannot be analysed: its span length of 1e+308 m is outside the "
                  "lengths the analyses take, from 1e-75 m to 1e+75 m",
                  "The bridge set \"3 - through zero\" cannot be analysed: its span lengths, from -10 m to 20 m, are "
                  "not all within the lengths the analyses take, from 1e-75 m to 1e+75 m"}));
}
