/*
 * Tests the critical values: MakeCriticalPair picking the extremes of an envelope, the index rules
 * of the value ensemble, and a multi-bridge analysis that gives one result per bridge. The
 * analysis reports the step count or step length of the last bridge. The last test archives the
 * value ensemble beside the bridge set it points to. Steps and step length are in-out arguments:
 * by count, steps goes in and the length comes back, and by distance the reverse. The truck's
 * second axle, at -4.25, lengthens the path that steps cover.
 */
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"

#include "tests/core/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Two point loads, 36 at 0 and 144 at -4.25.
std::shared_ptr<CLoadModel> Truck()
{
    auto model = std::make_shared<CLoadModel>(1, CString("truck"));
    model->AddPointLoad(36.0, 0.0);
    model->AddPointLoad(144.0, -4.25);
    return model;
}

// Two-span bridges of 10, 15 and 20 m main span.
std::shared_ptr<CBridgeSet> ThreeBridges()
{
    return std::make_shared<CBridgeSet>(1, CString("Set"), 10.0, 20.0, 3u, kTwoSpan);
}

std::shared_ptr<CCriticalValueEnsemble> RunRange(const std::shared_ptr<CBridgeSet>& set, bool byDistance,
                                                 unsigned& steps, double& step)
{
    CMultiBridgeAnalysis analysis(set, Truck());
    return analysis.Run(byDistance, &steps, &step);
}

// Document-like holder: the bridge set is written before the ensemble that refers to it.
struct Holder
{
    // The set is serialized before the ensemble, so the ensemble's pointer to it is written as an
    // object_id_reference.
    std::shared_ptr<CBridgeSet> set;
    std::shared_ptr<CCriticalValueEnsemble> values;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar& BOOST_SERIALIZATION_NVP(set);
        ar& BOOST_SERIALIZATION_NVP(values);
    }
};

std::string LineContaining(const std::string& text, const std::string& what)
{
    const auto at = text.find(what);
    if (at == std::string::npos)
        return {};
    // With no earlier newline, rfind gives npos and npos + 1 wraps to 0, the start of the text;
    // with no later newline, substr runs to the end.
    const auto begin = text.rfind('\n', at) + 1;
    return text.substr(begin, text.find('\n', at) - begin);
}
} // namespace

TEST(CriticalValueResults, MakeCriticalPairKeepsTheFirstOfEqualValues)
{
    // For moment and shear the array order is the beam's points; for a
    // reaction series it is the load positions: ties fall to the first either way.
    CEnvelope env(4);
    // Entries are {type, val, xBeam, xLoadModel}; the two 7.5 maxima sit at load positions 2 and
    // 3, and the first one, 2, is kept.
    env.vMax = {{4, 1.0, 0.0, -1.0}, {4, 7.5, 0.0, 2.0}, {4, 7.5, 0.0, 3.0}, {4, 2.0, 0.0, 4.0}};
    env.vMin = {{4, 0.0, 5.0, -1.0}, {4, -3.0, 6.0, 2.0}, {4, -3.0, 7.0, 3.0}};
    const CriticalValuePair pair = CCriticalValueResults::MakeCriticalPair(std::make_shared<CEnvelope>(env));
    EXPECT_EQ(pair.Max.val, 7.5);
    EXPECT_EQ(pair.Max.xLoadModel, 2.0);
    EXPECT_EQ(pair.Max.type, 4);
    EXPECT_EQ(pair.Min.val, -3.0);
    EXPECT_EQ(pair.Min.xBeam, 6.0);
    EXPECT_EQ(pair.Min.xLoadModel, 2.0);

    CEnvelope zeros(4);
    // All values are equal, so the first entry, at -0.5, wins.
    zeros.vMax = zeros.vMin = {{4, 0.0, 0.0, -0.5}, {4, 0.0, 0.0, 0.5}};
    EXPECT_EQ(CCriticalValueResults::MakeCriticalPair(std::make_shared<CEnvelope>(zeros)).Max.xLoadModel, -0.5);
}

TEST(CriticalValueResults, NothingToPickFromIsRefused)
{
    EXPECT_THROW(CCriticalValueResults::MakeCriticalPair(nullptr), std::invalid_argument);
    EXPECT_THROW(CCriticalValueResults::MakeCriticalPair(std::make_shared<CEnvelope>(0)), std::invalid_argument);
}

TEST(CriticalValueEnsemble, IndexRules)
{
    CCriticalValueEnsemble ensemble;
    CCriticalValueResults result;
    // SetResults only replaces results; only Add grows the ensemble.
    EXPECT_THROW(ensemble.SetResults(0, result), std::out_of_range);
    ensemble.Add(result);
    ensemble.Add(result);
    EXPECT_EQ(ensemble.GetNoResults(), 2);
    try
    {
        // An index equal to the count is refused with this message, and the count is unchanged.
        ensemble.SetResults(2, result);
        FAIL() << "index 2 accepted";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "CCriticalEnsemble: bad index call");
    }
    EXPECT_EQ(ensemble.GetNoResults(), 2);

    CriticalValuePair pair;
    pair.Max = {0, 9.0, 1.0, 2.0};
    result.SetBM(pair);
    ensemble.SetResults(1, result);
    EXPECT_EQ(ensemble.GetResults(1).GetBM().Max.val, 9.0);

    result.SetR(0, pair); // no reaction pairs: nothing changes
    EXPECT_TRUE(result.GetvR().empty());
}

TEST(MultiBridgeAnalysis, OneResultPerBridgeAndStepOfTheLastBridge)
{
    const auto set = ThreeBridges();
    // By count: 10 steps go in, and the step length of the last bridge comes back, (2 × 20) / 10 =
    // 4.
    unsigned steps = 10;
    double step = 0.0;
    const auto ensemble = RunRange(set, false, steps, step);
    EXPECT_DOUBLE_EQ(step, 40.0 / 10); // last bridge: two spans of 20 m
    EXPECT_EQ(ensemble->GetBridgeSet(), set);
    ASSERT_EQ(ensemble->GetNoResults(), 3);

    std::vector<double> max, min;
    ensemble->GetBMSeries(max, min);
    ASSERT_EQ(max.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const CCriticalValueResults r = ensemble->GetResults(i);
        EXPECT_EQ(r.GetNoReactions(), 3);
        // Only the critical values are kept of a bridge's analysis.
        EXPECT_EQ(r.GetEnvelopeResults(), nullptr);
        EXPECT_EQ(r.GetBeam()->GetLength(), set->GetBeam(i)->GetLength());
        EXPECT_EQ(max[i], r.GetBM().Max.val);
        EXPECT_EQ(min[i], r.GetBM().Min.val);
        EXPECT_LT(min[i], 0.0); // hogging over the middle support
    }
    // The maximum moment grows with span.
    EXPECT_LT(max[0], max[1]);
    EXPECT_LT(max[1], max[2]);

    ensemble->GetReactionSeries(1, max, min);
    ASSERT_EQ(max.size(), 3u);
    EXPECT_EQ(max[2], ensemble->GetResults(2).GetR(1).Max.val);
    ensemble->GetSFSeries(max, min);
    EXPECT_EQ(min[0], ensemble->GetResults(0).GetSF().Min.val);
}

TEST(MultiBridgeAnalysis, StepDistanceLeavesTheCountOfTheLastBridge)
{
    // By distance: step 0.5 goes in. For the 20 m bridge, 44.25 / 0.5 = 88.5, plus 0.5 is 89, ceil
    // 89, plus 1 gives 90.
    unsigned steps = 0;
    double step = 0.5;
    RunRange(ThreeBridges(), true, steps, step);
    // ceil((40 + 4.25) / 0.5 + 0.5) + 1 for the 20 m bridge
    EXPECT_EQ(steps, 90u);
}

TEST(MultiBridgeAnalysis, BadStepIsRefused)
{
    unsigned steps = 0;
    double step = 0.0;
    // By count, zero steps throws invalid_argument.
    EXPECT_THROW(RunRange(ThreeBridges(), false, steps, step), std::invalid_argument);
}

TEST(CriticalValueEnsemble, ArchiveFormAndSharedBridgeSet)
{
    Holder saved;
    saved.set = ThreeBridges();
    unsigned steps = 8;
    double step = 0.0;
    saved.values = RunRange(saved.set, false, steps, step);

    const std::string xml = WriteXml(saved, "Doc");
    // No class_name is written, and the result and ensemble-contents records carry tracking level
    // 0, so they are written inline without object ids.
    EXPECT_EQ(xml.find("class_name"), std::string::npos);
    EXPECT_NE(LineContaining(xml, "<CCriticalEnsemble_CCriticalValueResults").find("tracking_level=\"0\""),
              std::string::npos);
    EXPECT_NE(LineContaining(xml, "<CCriticalResults_CriticalValues").find("tracking_level=\"0\""),
              std::string::npos);
    // The ensemble itself is tracked: its pointer element carries an object id.
    const auto valuesAt = xml.find("<values");
    ASSERT_NE(valuesAt, std::string::npos);
    EXPECT_NE(LineContaining(xml.substr(valuesAt), "<px").find("object_id="), std::string::npos);
    EXPECT_NE(xml.find("object_id_reference"), std::string::npos); // the bridge set, written once

    const Holder loaded = ReadXml<Holder>(xml, "Doc");
    ASSERT_NE(loaded.values, nullptr);
    // Loading restores the shared pointer instead of a second copy of the set.
    EXPECT_EQ(loaded.values->GetBridgeSet(), loaded.set);
    ASSERT_EQ(loaded.values->GetNoResults(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const CCriticalValueResults before = saved.values->GetResults(i);
        const CCriticalValueResults after = loaded.values->GetResults(i);
        // Envelope results are not archived; only the critical values come back.
        EXPECT_EQ(after.GetEnvelopeResults(), nullptr);
        EXPECT_EQ(after.GetNoReactions(), 3);
        EXPECT_EQ(after.GetBM().Max.val, before.GetBM().Max.val);
        EXPECT_EQ(after.GetBM().Max.xBeam, before.GetBM().Max.xBeam);
        EXPECT_EQ(after.GetSF().Min.xLoadModel, before.GetSF().Min.xLoadModel);
        EXPECT_EQ(after.GetR(2).Max.val, before.GetR(2).Max.val);
        EXPECT_EQ(after.GetR(2).Max.type, 4);
    }
}
