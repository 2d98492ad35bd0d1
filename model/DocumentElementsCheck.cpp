/*
 * Checks a document's elements after it is read, and throws std::runtime_error with a message for
 * the user at the first fault found. CheckDocumentElements walks each list through one
 * CElementsCheck. That checker descends from collections into reference sets, ensembles, load
 * models and bridge sets. It remembers every element it has checked, so an element shared between
 * places has its contents checked once. It also totals the bridges of all sets against the
 * document limit. FindUnanalysableElements does not throw: it lists the bridges and sets that open
 * but whose spans the analyses refuse.
 */
#include "model/DocumentElementsCheck.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/ReferenceCollection.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace
{
// An empty list counts as finite.
bool AllFinite(std::initializer_list<double> values)
{
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

bool IsFinite(const PointLoadEffect& effect)
{
    return AllFinite({effect.val, effect.xBeam, effect.xLoadModel});
}

bool IsFinite(const CriticalValuePair& pair)
{
    return IsFinite(pair.Max) && IsFinite(pair.Min);
}

// "bridge set "1 - Bridge Set"": the kind and the element's list text.
std::string Name(const char* kind, const CElement& element)
{
    return std::string(kind) + " \"" + std::to_string(element.GetID()) + " - " +
           element.GetDescription().ToUtf8() + "\"";
}

std::string BadConfig(const char* kind, const CElement& element, BridgeConfig config)
{
    // A stored value of 7 gives "...: Error in bridge config (its configuration 7 is none of 1, 2
    // and 3)". The cast shows the raw integer.
    return Name(kind, element) + ": " + CBridge::kBadConfigText + " (its configuration " +
           std::to_string(static_cast<int>(config)) + " is none of 1, 2 and 3)";
}

class CElementsCheck
{
public:
    void Bridge(const std::shared_ptr<CBridge>& p, const std::string& where)
    {
        if (!First(p, "bridge", where, kBridge))
            return;
        Require(CBridge::IsKnownConfig(p->GetConfig()),
                [&] { return BadConfig("bridge", *p, p->GetConfig()); });
        // A span of 0 or less is built as the editor took it; such a bridge
        // opens, and only its analyses are refused.
        Require(std::isfinite(p->GetSpanLength()),
                [&] { return Name("bridge", *p) + ": the span length is not a finite number"; });
    }

    void BridgeSet(const std::shared_ptr<CBridgeSet>& p, const std::string& where)
    {
        if (!First(p, "bridge set", where, kBridgeSet))
            return;
        // The message the set's bridges would fail with when built.
        Require(CBridge::IsKnownConfig(p->GetConfig()),
                [&] { return BadConfig("bridge set", *p, p->GetConfig()); });
        const std::uint32_t n = p->GetNoBridges();
        // The configuration and the count are checked first. HasBuildableRange tests them again,
        // so when it fails below only the lengths can be at fault, which is what its message says.
        Require(n >= 1 && n <= CBridgeSet::kMaxBridges,
                [&] { return Name("bridge set", *p) + ": " + std::to_string(n) + " bridges (1 to " +
                    std::to_string(CBridgeSet::kMaxBridges) + " are possible)"; });
        Require(p->HasBuildableRange(),
                [&] { return Name("bridge set", *p) + ": the span lengths are not finite numbers"; });
        // Added only the first time a set is seen, so a set in both a list and a reference set
        // counts once. The 64-bit total cannot wrap. 209 full sets (2,090,000 bridges) pass, and
        // one more bridge fails.
        m_nBridges += n;
        Require(m_nBridges <= CBridgeSet::kMaxDocumentBridges,
                [&] { return "the bridge sets hold more than " + std::to_string(CBridgeSet::kMaxDocumentBridges) +
                    " bridges in all, the most a document may hold"; });
    }

    void LoadModel(const std::shared_ptr<CLoadModel>& p, const std::string& where)
    {
        if (!First(p, "load model", where, kLoadModel))
            return;
        // The overall factor as it is written: the product of the factors
        // when the model has any. Worked out on a copy, as it is stored.
        CLoadModel copy(*p);
        bool bFinite = std::isfinite(copy.CalcGamma());
        // The loop reads each load through its getter. Once bFinite is false it stays false, and
        // the loop goes on reading.
        for (unsigned i = 0; i < p->GetNoUDLs(); ++i)
        {
            double magnitude = 0.0;
            p->GetUDL(i, magnitude);
            bFinite = bFinite && std::isfinite(magnitude);
        }
        for (unsigned i = 0; i < p->GetNoPointLoads(); ++i)
        {
            double magnitude = 0.0, location = 0.0;
            p->GetPointLoad(i, magnitude, location);
            bFinite = bFinite && AllFinite({magnitude, location});
        }
        for (unsigned i = 0; i < p->GetNoPartialUDLs(); ++i)
        {
            double magnitude = 0.0, location = 0.0, cover = 0.0;
            p->GetPartialUDL(i, magnitude, location, cover);
            bFinite = bFinite && AllFinite({magnitude, location, cover});
        }
        Require(bFinite,
                [&] { return Name("load model", *p) + ": a factor or load is not a finite number"; });
        // Finite loads may still lie so far apart that the train has no
        // finite length: no analysis could place it.
        Require(p->IsFinite(),
                [&] { return Name("load model", *p) +
                                   ": its loads lie so far apart that its length is not a finite number"; });
    }

    void Ensemble(const std::shared_ptr<CLoadModelEnsemble>& p, const std::string& where)
    {
        if (!First(p, "load model ensemble", where, kLoadModelEnsemble))
            return;
        // Passed on as the place, so a fault in a nested model is reported as lying in this
        // ensemble.
        const std::string name = Name("load model ensemble", *p);
        for (unsigned i = 0; i < p->GetNoLoadModels(); ++i)
            LoadModel(p->GetLoadModel(i), name);
    }

    void RefSet(const std::shared_ptr<CCritValReferenceSet>& p, const std::string& where)
    {
        if (!First(p, "reference set", where, kReferenceSet))
            return;
        const std::string name = Name("reference set", *p);
        // The set and the ensemble are checked before the critical values. If the values hold the
        // same bridge set, First sees it again and skips its contents.
        BridgeSet(p->GetBridgeSet(), name);
        Ensemble(p->GetLoadModelEnsemble(), name);
        const std::shared_ptr<CCriticalValueEnsemble> pValues = p->GetCritVals();
        // The critical values may be missing only when the set reports no critical value
        // ensembles.
        Require(pValues || p->GetNoCVEs() == 0,
                [&] { return name + ": its critical values are missing"; });
        if (!pValues)
            return;
        // An empty bridge set in the values is skipped rather than refused as empty, unlike the
        // reference set's own.
        if (pValues->GetBridgeSet())
            BridgeSet(pValues->GetBridgeSet(), name);
        for (int i = 0; i < pValues->GetNoResults(); ++i)
        {
            // Each result needs its bending moment pair, its shear pair and every reaction pair
            // finite, in both Max and Min, for the value and both positions.
            const CCriticalValueResults results = pValues->GetResults(i);
            bool bFinite = IsFinite(results.GetBM()) && IsFinite(results.GetSF());
            for (const CriticalValuePair& reaction : results.GetvR())
                bFinite = bFinite && IsFinite(reaction);
            Require(bFinite,
                    [&] { return name + ": a critical value is not a finite number"; });
        }
    }

    void RefCollection(const std::shared_ptr<CReferenceCollection>& p, const std::string& where)
    {
        if (!First(p, "reference collection", where, kReferenceCollection))
            return;
        const std::string name = Name("reference collection", *p);
        // Its reference sets come first, then its ensembles and then its bridge sets.
        for (const auto& pRefSet : p->GetRefSets())
            RefSet(pRefSet, name);
        for (const auto& pEnsemble : p->GetLoadModelEnsembles())
            Ensemble(pEnsemble, name);
        for (const auto& pBridgeSet : p->GetBridgeSets())
            BridgeSet(pBridgeSet, name);
    }

private:
    // The text is made only for a refusal: documents have many elements.
    template <class Text>
    static void Require(bool bHolds, Text text)
    {
        // The text lambda runs only on failure.
        if (!bHolds)
            throw std::runtime_error(text());
    }

    // Refuses an empty pointer and an element whose type code is another
    // kind's (the Elements pane picks its editor by that code); false for an
    // element checked before.
    template <class T>
    bool First(const std::shared_ptr<T>& p, const char* kind, const std::string& where, ElementType type)
    {
        // Tested first, because the later lambdas dereference p.
        Require(p != nullptr,
                [&] { return std::string("an empty ") + kind + " in " + where; });
        Require(p->GetElementType() == type,
                [&] { return Name(kind, *p) + " in " + where + ": its type code " +
                                                 std::to_string(p->GetElementType()) + " is not a " + kind + "'s"; });
        // An empty result means every character can be stored.
        const std::string unstorable = p->GetDescription().FindUnstorable();
        Require(unstorable.empty(),
                [&] { return Name(kind, *p) + ": its description holds the character " + unstorable +
                                        ", which a file cannot hold"; });
        // Insertion happens after the checks, so an element met again still has its pointer, type
        // code and description tested, but not its contents. The address alone identifies it.
        return m_seen.insert(p.get()).second;
    }

    // Kept as void pointers, so elements of every kind share one set.
    std::unordered_set<const void*> m_seen;
    std::uint64_t m_nBridges = 0;
};

template <class T, class Check>
void CheckList(const std::vector<std::shared_ptr<T>>& list, const char* name, Check check)
{
    // The place reads, for example, "the list of bridges".
    for (const auto& p : list)
        check(p, std::string("the list of ") + name);
}
} // namespace

void CheckDocumentElements(const DocumentElements& elements)
{
    // One checker serves all the lists, so the seen elements and the bridge total cover the whole
    // document. The lists are walked in a fixed order, and the first fault in that order is the
    // one reported.
    CElementsCheck check;
    CheckList(elements.vBridge, "bridges", [&](const auto& p, const auto& where) { check.Bridge(p, where); });
    CheckList(elements.vBridgeSet, "bridge sets",
              [&](const auto& p, const auto& where) { check.BridgeSet(p, where); });
    CheckList(elements.vLoadModel, "load models",
              [&](const auto& p, const auto& where) { check.LoadModel(p, where); });
    CheckList(elements.vLoadModelEnsemble, "load model ensembles",
              [&](const auto& p, const auto& where) { check.Ensemble(p, where); });
    CheckList(elements.vRefSet, "reference sets", [&](const auto& p, const auto& where) { check.RefSet(p, where); });
    CheckList(elements.vRefCollection, "reference collections",
              [&](const auto& p, const auto& where) { check.RefCollection(p, where); });
}

std::vector<std::string> FindUnanalysableElements(const DocumentElements& elements)
{
    std::vector<std::string> lines;
    // An empty pointer gives an empty problem and is skipped without being dereferenced.
    for (const auto& p : elements.vBridge)
        if (const std::string problem = p ? p->SpanLengthProblem() : std::string(); !problem.empty())
            lines.push_back("The " + Name("bridge", *p) + " cannot be analysed: " + problem);
    for (const auto& p : elements.vBridgeSet)
        if (const std::string problem = p ? p->SpanLengthProblem() : std::string(); !problem.empty())
            lines.push_back("The " + Name("bridge set", *p) + " cannot be analysed: " + problem);
    // Empty when every bridge and set can be analysed.
    return lines;
}
