// Kept positions in compact form and the envelopes fed from the solver give
// back exactly what solving every position in full gives.

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalValueEnsemble.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "tests/core/ArchiveTestSupport.h"
#include "tests/core/BeamTestSupport.h"
#include "tests/core/KeptResultsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
std::shared_ptr<CLoadModel> LibraryModel(const std::shared_ptr<CLoadModelEnsemble>& ensemble, const std::string& name)
{
    for (unsigned i = 0; i < ensemble->GetNoLoadModels(); ++i)
        if (ensemble->GetLoadModel(i)->GetDescription().ToUtf8() == name)
            return ensemble->GetLoadModel(i);
    throw std::runtime_error("no library model " + name);
}

// The bridge set Add Bridge Set proposes.
std::shared_ptr<CBridgeSet> DefaultBridgeSet()
{
    return std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 50u, kTwoSpan);
}

using EnsembleOf = std::function<std::shared_ptr<CLoadModelEnsemble>(const CLMEFactory&)>;

struct CompactCase
{
    const char* name;
    EnsembleOf ensemble;
    const char* model;
    std::vector<double> spans;
    double step;
};

class CompactPosition : public ::testing::TestWithParam<CompactCase>
{
};
} // namespace

// Point loads, a lane load over the whole bridge and lane loads over stretches,
// on three spans and on two.
INSTANTIATE_TEST_SUITE_P(
    KeptResults, CompactPosition,
    ::testing::Values(CompactCase{"LM1_three_spans", &CLMEFactory::GetEurocodeEnsemble, "LM1", {37.5, 50.0, 37.5}, 0.5},
                      CompactCase{"NAASRA_truck_two_spans", &CLMEFactory::GetNAASRA1970Ensemble,
                                  "MS18 HS20 truck: S = 4.250000", {12.0, 12.0}, 0.7},
                      CompactCase{"AA36_two_spans", &CLMEFactory::GetA36Ensemble, "AA36", {15.0, 20.0}, 0.4},
                      CompactCase{"A26_one_span", &CLMEFactory::GetA26Ensemble, "", {9.5}, 0.3}),
    [](const ::testing::TestParamInfo<CompactCase>& info) { return std::string(info.param.name); });

TEST_P(CompactPosition, RebuildsTheFullSolutionOfEveryPosition)
{
    const CompactCase& c = GetParam();
    const CLMEFactory library;
    const auto ensemble = c.ensemble(library);
    const auto model = *c.model ? LibraryModel(ensemble, c.model) : ensemble->GetLoadModel(0);
    const auto beam = BridgeBeam(c.spans);
    unsigned steps = 0;
    double step = c.step;
    const auto env = CMovingLoadAnalysis(beam, model).Run(true, &steps, &step);

    // Neither editing the model afterwards nor writing the result to an
    // archive may change what the positions give back.
    const CLoadModel finalised = *model;
    model->SetGamma(7.0);
    const int nPositions = env->GetNoKeptPositions();
    WriteXml(*env);
    ASSERT_EQ(env->GetNoKeptPositions(), nPositions);
    ASSERT_GT(env->GetNoKeptPositions(), 10);
    ASSERT_EQ(env->GetNoKeptPositions(), env->GetNoLoadPositions());
    CSinglePosAnalysis single(beam, std::make_shared<CLoadModel>(finalised));
    for (int i = 0; i < env->GetNoKeptPositions(); ++i)
    {
        SCOPED_TRACE(i);
        const PositionResults kept = env->GetPositionResults(static_cast<unsigned>(i));
        ASSERT_EQ(Bits(kept.xLoadModel), Bits(env->GetReactionEnvelope(0)->vMax[i].xLoadModel));
        ExpectSameBits(*kept.pResults, *single.Run(kept.xLoadModel));
    }
}

// Every model of every library ensemble over the default bridge set, as a
// reference set: envelopes, critical values and reference values against
// those of every position solved in full, one analysis after another.
TEST(KeptResults, EveryLibraryModelOverTheDefaultBridgeSetMatchesTheFullSolution)
{
    const CLMEFactory fastLibrary;
    const CLMEFactory fullLibrary; // its own models: finalising is part of what is compared
    const auto bridges = DefaultBridgeSet();
    const EnsembleOf ensembles[] = {&CLMEFactory::GetA26Ensemble, &CLMEFactory::GetA36Ensemble,
                                    &CLMEFactory::GetNAASRA1970Ensemble, &CLMEFactory::GetEurocodeEnsemble};
    for (const EnsembleOf& ensembleOf : ensembles)
    {
        const auto fastEnsemble = ensembleOf(fastLibrary);
        const auto fullEnsemble = ensembleOf(fullLibrary);
        SCOPED_TRACE(fastEnsemble->GetDescription().ToUtf8());
        unsigned fastSteps = 10;
        double fastStep = 1.0;
        CCritValReferenceSet fast(1, CString("fast"), bridges, fastEnsemble);
        fast.Analyze(false, &fastSteps, &fastStep);

        unsigned fullSteps = 10;
        double fullStep = 1.0;
        CCritValReferenceSet full(1, CString("full"), bridges, fullEnsemble);
        ASSERT_EQ(fast.GetNoCVEs(), fullEnsemble->GetNoLoadModels());
        for (unsigned m = 0; m < fullEnsemble->GetNoLoadModels(); ++m)
        {
            SCOPED_TRACE(fullEnsemble->GetLoadModel(m)->GetDescription().ToUtf8());
            auto cve = std::make_shared<CCriticalValueEnsemble>();
            cve->SetBridgeSet(bridges);
            for (unsigned b = 0; b < bridges->GetNoBridges(); ++b)
            {
                SCOPED_TRACE(b);
                const auto env = FullMovingLoad(bridges->GetBeam(b), fullEnsemble->GetLoadModel(m), false,
                                                &fullSteps, &fullStep);
                const CCriticalValueResults values(env);
                const CCriticalValueResults fastValues = fast.GetCVEs()[m]->GetResults(static_cast<int>(b));
                ExpectSameBits(fastValues, values);
                // Through the moving-load analysis, which keeps its positions, alike.
                unsigned steps = 10;
                double step = 1.0;
                const CCriticalValueResults kept(CMovingLoadAnalysis(bridges->GetBeam(b), fastEnsemble->GetLoadModel(m))
                                                     .Run(false, &steps, &step));
                ExpectSameBits(kept, values);
                ExpectSameBits(*kept.GetEnvelopeResults(), *env);
                cve->Add(values);
            }
            full.AddCVE(cve);
        }
        for (int b = 0; b < static_cast<int>(bridges->GetNoBridges()); ++b)
            ExpectSameBits(fast.GetCritVals()->GetResults(b), full.GetCritVals()->GetResults(b));
        EXPECT_EQ(fastSteps, fullSteps);
        EXPECT_EQ(Bits(fastStep), Bits(fullStep));
    }
}

// What result windows read entry by entry equals what the whole envelopes
// hold, bit for bit, so that a window need not make them whole.
TEST(KeptResults, EntriesReadOneByOneEqualTheWholeEnvelopes)
{
    const CLMEFactory library;
    const auto beam = BridgeBeam({37.5, 50.0, 37.5});
    unsigned steps = 0;
    double step = 0.25;
    const auto env = CMovingLoadAnalysis(beam, library.GetEurocodeEnsemble()->GetLoadModel(0))
                         .Run(true, &steps, &step);
    for (const int type : {0, 1})
    {
        std::vector<PointLoadEffect> vMax;
        std::vector<PointLoadEffect> vMin;
        env->GetEnvelopeEffects(type, vMax, vMin);
        const auto whole = type == 0 ? env->GetBMDEnvelope() : env->GetSFDEnvelope();
        ExpectSameBits(vMax, whole->vMax);
        ExpectSameBits(vMin, whole->vMin);
    }
    for (unsigned j = 0; env->GetReactionEnvelope(j); ++j)
    {
        const auto series = env->GetReactionEnvelope(j);
        ASSERT_EQ(series->vMax.size(), static_cast<std::size_t>(env->GetNoLoadPositions()));
        for (std::size_t k = 0; k < series->vMax.size(); ++k)
        {
            ASSERT_EQ(Bits(env->GetLoadPosition(k)), Bits(series->vMax[k].xLoadModel));
            ExpectSameBits(env->GetReactionEffect(j, k, true), series->vMax[k]);
            ExpectSameBits(env->GetReactionEffect(j, k, false), series->vMin[k]);
            ASSERT_EQ(Bits(env->GetReactionValue(j, k, true)), Bits(series->vMax[k].val));
            ASSERT_EQ(Bits(env->GetReactionValue(j, k, false)), Bits(series->vMin[k].val));
        }
        // Runs of entries in one call, as charts read them: from the start,
        // from the middle to the end, and none.
        const std::size_t n = series->vMax.size();
        for (const auto& [first, count] : {std::pair<std::size_t, std::size_t>{0, n}, {n / 3, n - n / 3}, {n, 0}})
        {
            std::vector<double> positions(count), maxima(count), minima(count);
            env->GetLoadPositions(first, count, positions.data());
            env->GetReactionValues(j, first, count, true, maxima.data());
            env->GetReactionValues(j, first, count, false, minima.data());
            for (std::size_t i = 0; i < count; ++i)
            {
                ASSERT_EQ(Bits(positions[i]), Bits(series->vMax[first + i].xLoadModel)) << first + i;
                ASSERT_EQ(Bits(maxima[i]), Bits(series->vMax[first + i].val)) << first + i;
                ASSERT_EQ(Bits(minima[i]), Bits(series->vMin[first + i].val)) << first + i;
            }
        }
    }
}
