#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/Bridge.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

#include "tests/core/VectorWidthTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Every result of the moving-load analysis, whole (Moving Load) and reduced
// to critical values (the batches), bit for bit: hashed over a table of
// models, bridges of one to three spans and both step modes, against the
// hashes the straightforward loops of the earlier analysis gave, in the
// baseline and the wide vector build alike.
namespace
{
// FNV-1a over the bits of every value.
class CBitHash
{
public:
    void Add(std::uint64_t bits)
    {
        for (int i = 0; i < 8; ++i)
        {
            m_hash ^= (bits >> (8 * i)) & 0xFFu;
            m_hash *= 1099511628211ull;
        }
    }
    void Add(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(const PointLoadEffect& e)
    {
        Add(e.val);
        Add(e.xBeam);
        Add(e.xLoadModel);
        Add(static_cast<std::uint64_t>(e.type));
    }
    void Add(const CriticalPair<PointLoadEffect>& pair)
    {
        Add(pair.Max);
        Add(pair.Min);
    }
    void Add(const CCriticalValueResults& values)
    {
        Add(values.GetBM());
        Add(values.GetSF());
        for (const auto& pair : values.ViewvR())
            Add(pair);
    }
    std::uint64_t Get() const { return m_hash; }

private:
    std::uint64_t m_hash = 1469598103934665603ull;
};

void AddEnvelopes(const CEnvelopeResults& env, CBitHash& hash)
{
    const std::size_t n = static_cast<std::size_t>(env.GetNoLoadPositions());
    hash.Add(static_cast<std::uint64_t>(n));
    for (int type : {kMoment, kShear})
    {
        std::vector<PointLoadEffect> vMax;
        std::vector<PointLoadEffect> vMin;
        env.GetEnvelopeEffects(type, vMax, vMin);
        for (const auto& e : vMax)
            hash.Add(e);
        for (const auto& e : vMin)
            hash.Add(e);
        hash.Add(env.GetCriticalPair(type));
    }
    std::vector<double> values(n);
    env.GetLoadPositions(0, n, values.data());
    for (double x : values)
        hash.Add(x);
    const unsigned nReactions = env.GetBeam()->GetNoRestraints();
    for (unsigned j = 0; j < nReactions; ++j)
    {
        for (bool bMax : {true, false})
        {
            env.GetReactionValues(j, 0, n, bMax, values.data());
            for (double r : values)
                hash.Add(r);
        }
        hash.Add(env.GetCriticalPair(kReaction, j));
    }
}

std::shared_ptr<CLoadModel> HandMade(int kind)
{
    auto model = std::make_shared<CLoadModel>(1, CString("hand made"));
    switch (kind)
    {
    case 0: // a lane alone
        model->AddUDL(9.0);
        break;
    case 1: // a partial load longer than the short bridges, an uplift axle
        model->AddPartialUDL(12.5, 1.5, 30.0);
        model->AddPointLoad(-40.0, 4.0);
        model->AddPointLoad(150.0, 6.5);
        break;
    default: // close axles of unequal weight and a lane
        model->AddPointLoad(100.0, 0.0);
        model->AddPointLoad(0.1, 0.05);
        model->AddPointLoad(250.0, 1.2);
        model->AddUDL(3.0);
        break;
    }
    return model;
}

struct Group
{
    const char* name;
    std::vector<std::shared_ptr<CLoadModel>> models;
};

std::vector<Group> Groups()
{
    const CLMEFactory library;
    std::vector<Group> groups;
    const std::pair<const char*, std::shared_ptr<CLoadModelEnsemble>> ensembles[] = {
        {"A26", library.GetA26Ensemble()},
        {"A36", library.GetA36Ensemble()},
        {"NAASRA 1970", library.GetNAASRA1970Ensemble()},
        {"Eurocode", library.GetEurocodeEnsemble()}};
    for (const auto& [name, ensemble] : ensembles)
    {
        Group group{name, {}};
        for (unsigned i = 0; i < ensemble->GetNoLoadModels(); ++i)
            group.models.push_back(std::make_shared<CLoadModel>(*ensemble->GetLoadModel(i)));
        groups.push_back(std::move(group));
    }
    groups.push_back({"hand made", {HandMade(0), HandMade(1), HandMade(2)}});
    return groups;
}

struct Stepping
{
    bool bUseStepDistance;
    unsigned nNoSteps;
    double dStepDistance;
};

// The hashes of one group on bridges of nSpans spans: whole results, and
// critical values as the batches make them in working storage reused from
// one analysis to the next, which must equal those of the whole results.
std::pair<std::uint64_t, std::uint64_t> HashGroup(const Group& group, int nSpans)
{
    const BridgeConfig config = nSpans == 1 ? kOneSpan : nSpans == 2 ? kTwoSpan : kThreeSpan;
    CBitHash whole;
    CBitHash critical;
    CMovingLoadWork work;
    // Steps by number are a share of the bridge's length: few on short bridges.
    const std::pair<double, Stepping> cases[] = {
        {0.75, {false, 3, 0.0}},  {2.5, {false, 20, 0.0}}, {12.0, {false, 7, 0.0}}, {12.0, {true, 0, 0.5}},
        {50.0, {false, 20, 0.0}}, {50.0, {true, 0, 1.3}},  {30.0, {true, 0, 0.1}}, {0.01, {false, 1, 0.0}},
        {1e5, {false, 20, 0.0}},  {1e75, {false, 20, 0.0}}};
    for (const auto& [span, stepping] : cases)
    {
        const CBridge bridge(1, CString("bridge"), config, span);
        for (const auto& model : group.models)
        {
            // A model without axles steps at most 1000 m: too many steps on the longest bridges.
            if (model->GetNoPointLoads() == 0 && span > 1e6)
                continue;
            unsigned n = stepping.nNoSteps;
            double d = stepping.dStepDistance;
            CMovingLoadAnalysis analysis(bridge.GetBeam(), model);
            const auto env = analysis.Run(stepping.bUseStepDistance, &n, &d);
            AddEnvelopes(*env, whole);
            const CCriticalValueResults fromWhole(env);
            whole.Add(fromWhole);

            CCriticalValueResults values;
            CMovingLoadAnalysis::AnalyzeCriticalValues(bridge.GetBeam(), *analysis.GetFinalisedModel(), d, work,
                                                       values);
            critical.Add(values);
            CBitHash one;
            one.Add(values);
            CBitHash reference;
            reference.Add(fromWhole);
            EXPECT_EQ(one.Get(), reference.Get())
                << group.name << ", " << nSpans << " spans of " << span << " m: critical values differ";
        }
    }
    return {whole.Get(), critical.Get()};
}

// What the earlier analysis gave, group by group, for one to three spans,
// with round-off of zero cleared where each position is solved and the
// moment at a pinned end zero.
struct Expected
{
    const char* name;
    std::uint64_t whole[3];
    std::uint64_t critical[3];
};

const Expected kExpected[] = {
    {"A26",
     {0x7abeb78a2f5a04eeull, 0xd45084379b5d0c20ull, 0x1273ed4c377627faull},
     {0xe74d9b8350874961ull, 0x724b35f8c213afb5ull, 0x8ebef0811672c066ull}},
    {"A36",
     {0x5b1ee358f25a5f3cull, 0x2a6ca89213edefc8ull, 0xf126c755173b7147ull},
     {0xa6917a8dc1f1bf50ull, 0xbfe8979ebc04ba07ull, 0x7741888f8770f2ecull}},
    {"NAASRA 1970",
     {0x3fbb50501294d3abull, 0x6018e0a9da81cb51ull, 0x0fabfd1a3ee34051ull},
     {0x470fa11ca2ed6cf0ull, 0xf844a290ece8461eull, 0x3dc07b21926e2925ull}},
    {"Eurocode",
     {0x08e3cffefbf5a97cull, 0x32bd4578d0a8a0eeull, 0x9aced025126d484aull},
     {0x55022ba9c804f001ull, 0x392ea6d387e6d6a5ull, 0xfbb17713cf02c2d3ull}},
    {"hand made",
     {0xbb10cb76bec0ee8full, 0xdd5844ed2a302e5cull, 0x5dc732e503b22d52ull},
     {0x14616f5f0c4c0adcull, 0x7ec8ea0c9710c9c6ull, 0x03a799cc5f586cdeull}},
};

class AnalysisBits : public CVectorWidthTest
{
};
} // namespace

TEST_P(AnalysisBits, EveryResultIsThatOfTheStraightforwardLoops)
{
    const std::vector<Group> groups = Groups();
    ASSERT_EQ(groups.size(), std::size(kExpected));
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int nSpans = 1; nSpans <= 3; ++nSpans)
        {
            const auto [whole, critical] = HashGroup(groups[g], nSpans);
            EXPECT_EQ(whole, kExpected[g].whole[nSpans - 1]) << groups[g].name << ", " << nSpans << " spans";
            EXPECT_EQ(critical, kExpected[g].critical[nSpans - 1]) << groups[g].name << ", " << nSpans << " spans";
        }
}

QEL_INSTANTIATE_FOR_BOTH_WIDTHS(AnalysisBits);
