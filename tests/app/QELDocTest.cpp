// The document without windows: defaults, reset, counters, timing, and the
// built-in contents of a new document.
#include "app/QELDoc.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// Runs OnNewDocument, which fills in the built-in bridges, bridge set, load models and ensembles.
// It uses EXPECT, not ASSERT, because gtest's fatal assertions can only be used in functions that
// return void.
std::unique_ptr<CQELDoc> MakeNewDocument()
{
    auto doc = std::make_unique<CQELDoc>();
    EXPECT_TRUE(doc->OnNewDocument());
    return doc;
}

// Collects each point load's location in index order and drops the magnitudes. The tests use it to
// check axle spacings and where the last axle lies behind the first, which sits at 0.
std::vector<double> AxleLocations(const CLoadModel& model)
{
    std::vector<double> locations;
    for (unsigned i = 0; i < model.GetNoPointLoads(); ++i)
    {
        double magnitude = 0.0, location = 0.0;
        model.GetPointLoad(i, magnitude, location);
        locations.push_back(location);
    }
    return locations;
}

// The expected values of the document's six id counters, in the order that ExpectCounters compares
// them.
struct Counters
{
    unsigned bridges, bridgeSets, loadModels, ensembles, refSets, refCollections;
};

// Compares each counter on its own, so a failure names the counter that is off.
void ExpectCounters(const CQELDoc& doc, const Counters& c)
{
    EXPECT_EQ(doc.m_nBridges, c.bridges);
    EXPECT_EQ(doc.m_nBridgeSets, c.bridgeSets);
    EXPECT_EQ(doc.m_nLoadModels, c.loadModels);
    EXPECT_EQ(doc.m_nLoadModelEnsembles, c.ensembles);
    EXPECT_EQ(doc.m_nRefSets, c.refSets);
    EXPECT_EQ(doc.m_nRefCollections, c.refCollections);
}
} // namespace

// A document that has only been constructed has no elements and all counters at zero. By default
// it steps by number with 20 steps, and it keeps a step distance of 0.5 that is not in use.
TEST(QELDoc, ConstructedDocumentIsEmptyWithDefaults)
{
    CQELDoc doc;
    ExpectCounters(doc, {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(doc.m_vBridge.empty());
    EXPECT_TRUE(doc.m_vLoadModelEnsemble.empty());
    EXPECT_FALSE(doc.m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(doc.m_dStepDistance, 0.5);
    EXPECT_EQ(doc.m_nNoSteps, 20u);
    EXPECT_TRUE(doc.GetLog().empty());
    EXPECT_EQ(doc.m_nOpenWindows, 0u);
}

// ResetContents puts back the step settings, the window count and the log. It leaves the elements
// and counters from OnNewDocument alone: 2 bridges, and 9 load models, which are the two listed
// models (ids 1 and 2) plus the seven ABAG vehicles (ids 3 to 9). The ensemble counter stays at 1
// although five ensembles are listed, because the four library ensembles carry ids 100 to 700.
TEST(QELDoc, ResetRestoresSettingsButKeepsElementsAndCounters)
{
    auto doc = MakeNewDocument();
    doc->m_bUseStepDistance = true;
    doc->m_dStepDistance = 2.0;
    doc->m_nNoSteps = 7;
    doc->m_nOpenWindows = 3;
    doc->m_strLog = "Elapsed time: 5 ms\n";
    doc->ResetContents();
    EXPECT_FALSE(doc->m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(doc->m_dStepDistance, 0.5);
    EXPECT_EQ(doc->m_nNoSteps, 20u);
    EXPECT_EQ(doc->m_nOpenWindows, 0u);
    EXPECT_TRUE(doc->GetLog().empty());
    EXPECT_EQ(doc->m_vBridge.size(), 2u);
    ExpectCounters(*doc, {2, 1, 9, 1, 0, 0});
}

// At zero, DecrementWindowCount leaves the count at zero rather than going below it.
TEST(QELDoc, WindowCountNeverGoesBelowZero)
{
    CQELDoc doc;
    doc.m_nOpenWindows = 1;
    doc.DecrementWindowCount();
    EXPECT_EQ(doc.m_nOpenWindows, 0u);
    doc.DecrementWindowCount();
    EXPECT_EQ(doc.m_nOpenWindows, 0u);
}

// Each StartTimer/StopTimer pair appends exactly one "Elapsed time: N ms" line. Splitting two such
// lines on '\n' gives three parts, and the last part is empty.
TEST(QELDoc, StopTimerAppendsOneElapsedLinePerAnalysis)
{
    CQELDoc doc;
    doc.StopTimer(doc.StartTimer("Moving Load Analysis called"));
    doc.StopTimer(doc.StartTimer("Bridge Range Analysis called"));
    const wxString log = doc.GetLog();
    wxArrayString lines = wxSplit(log, '\n');
    ASSERT_EQ(lines.size(), 3u) << log;
    EXPECT_TRUE(lines[2].empty()) << "each line ends with a line feed";
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(lines[i].StartsWith("Elapsed time: ")) << lines[i];
        EXPECT_TRUE(lines[i].EndsWith(" ms")) << lines[i];
    }
}

// 0xFFFFFFFB is 5 below the wrap of a 32-bit count, so 5 ms pass before the wrap and 3 ms after
// it, 8 ms in all. That is 3 - 0xFFFFFFFB taken modulo 2^32.
TEST(QELDoc, StopTimerCountsAcrossTheWrapOfTheMillisecondCount)
{
    // The count reads 5 ms before the wrap at the start and 3 ms after it at the stop.
    std::vector<std::uint32_t> readings{0xFFFFFFFBu, 3u};
    // Each read returns the front reading and removes it only while more than one is left. Any
    // read after the second keeps returning 3.
    SetTimeSource([&readings] {
        const std::uint32_t now = readings.front();
        if (readings.size() > 1)
            readings.erase(readings.begin());
        return now;
    });
    // Its destructor clears the replaced time source on every way out of the test, including a
    // failed ASSERT, so later tests do not read these fixed values.
    struct SteadyClockAgain
    {
        ~SteadyClockAgain() { SetTimeSource(nullptr); }
    } restore;

    // The document is made after the source is set, so StartTimer reads the first value and
    // StopTimer reads the second.
    CQELDoc doc;
    doc.StopTimer(doc.StartTimer("Moving Load Analysis called"));
    EXPECT_EQ(doc.GetLog().ToStdString(), "Elapsed time: 8 ms\n");
}

// Checks the built-in contents of a new document, in list order, and that the new document is not
// marked modified.
TEST(QELDocNew, ListsTheBuiltInElementsInOrder)
{
    auto doc = MakeNewDocument();
    ASSERT_EQ(doc->m_vBridge.size(), 2u);
    EXPECT_EQ(doc->m_vBridge[0]->GetID(), 1u);
    EXPECT_EQ(doc->m_vBridge[0]->GetDescription(), CString("29 m 2-span"));
    EXPECT_EQ(doc->m_vBridge[0]->GetConfig(), kTwoSpan);
    EXPECT_DOUBLE_EQ(doc->m_vBridge[0]->GetSpanLength(), 29.0);
    EXPECT_EQ(doc->m_vBridge[1]->GetID(), 2u);
    EXPECT_EQ(doc->m_vBridge[1]->GetDescription(), CString("17 m 2-span"));
    EXPECT_DOUBLE_EQ(doc->m_vBridge[1]->GetSpanLength(), 17.0);

    ASSERT_EQ(doc->m_vBridgeSet.size(), 1u);
    const CBridgeSet& set = *doc->m_vBridgeSet[0];
    EXPECT_EQ(set.GetID(), 1u);
    EXPECT_EQ(set.GetDescription(), CString("1-50m 1-span"));
    EXPECT_EQ(set.GetNoBridges(), 10u);
    EXPECT_DOUBLE_EQ(set.GetStartL(), 1.0);
    EXPECT_DOUBLE_EQ(set.GetEndL(), 50.0);
    EXPECT_EQ(set.GetConfig(), kOneSpan);

    ASSERT_EQ(doc->m_vLoadModel.size(), 2u);
    EXPECT_EQ(doc->m_vLoadModel[0]->GetID(), 1u);
    EXPECT_EQ(doc->m_vLoadModel[0]->GetDescription(), CString("Eurocode LM1"));
    EXPECT_EQ(doc->m_vLoadModel[1]->GetID(), 2u);
    EXPECT_EQ(doc->m_vLoadModel[1]->GetDescription(), CString("Torvalemund"));

    // For each library ensemble: its id, description, whether it is editable and how many models
    // it has. Only the ABAG ensemble (id 1) is editable.
    const struct
    {
        unsigned id;
        const char* name;
        bool editable;
        unsigned models;
    } kEnsembles[] = {{1, "ABAG LME", true, 7},  {100, "A26", false, 3},     {200, "A36", false, 3},
                      {300, "NAASRA 1970", false, 28}, {700, "Eurocode", false, 1}};
    ASSERT_EQ(doc->m_vLoadModelEnsemble.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        const CLoadModelEnsemble& e = *doc->m_vLoadModelEnsemble[i];
        EXPECT_EQ(e.GetID(), kEnsembles[i].id);
        EXPECT_EQ(e.GetDescription(), CString(kEnsembles[i].name));
        EXPECT_EQ(e.IsEditable(), kEnsembles[i].editable);
        EXPECT_EQ(e.GetNoLoadModels(), kEnsembles[i].models);
    }
    EXPECT_TRUE(doc->m_vRefSet.empty());
    EXPECT_TRUE(doc->m_vRefCollection.empty());
    ExpectCounters(*doc, {2, 1, 9, 1, 0, 0});
    EXPECT_FALSE(doc->IsModified());
}

// These compare pointers, so the listed library ensembles must be the very objects the factory
// holds.
TEST(QELDocNew, LibraryEnsemblesAreTheFactorysOwnObjects)
{
    auto doc = MakeNewDocument();
    EXPECT_EQ(doc->m_vLoadModelEnsemble[1], doc->m_LMEFactory.GetA26Ensemble());
    EXPECT_EQ(doc->m_vLoadModelEnsemble[2], doc->m_LMEFactory.GetA36Ensemble());
    EXPECT_EQ(doc->m_vLoadModelEnsemble[3], doc->m_LMEFactory.GetNAASRA1970Ensemble());
    EXPECT_EQ(doc->m_vLoadModelEnsemble[4], doc->m_LMEFactory.GetEurocodeEnsemble());
}

// The B-doubles (variants 0 to 2) have 9 axles and the semi-trailers have 6. The last axle of each
// lies at minus the vehicle length.
TEST(QELDocNew, ABAGVehiclesTakeIdsThreeToNineAndLieWhereTheirSpacingsPutThem)
{
    auto doc = MakeNewDocument();
    const CLoadModelEnsemble& abag = *doc->m_vLoadModelEnsemble[0];
    const char* names[] = {"B-double AS1",     "B-double AS2",     "B-double AS3",    "Semi-trailer AS1",
                           "Semi-trailer AS2", "Semi-trailer AS3", "Semi-trailer AS4"};
    const double lengths[] = {21.0, 21.0, 21.0, 11.0, 13.0, 15.0, 17.0};
    for (unsigned i = 0; i < 7; ++i)
    {
        const auto model = abag.GetLoadModel(i);
        EXPECT_EQ(model->GetID(), i + 3);
        EXPECT_EQ(model->GetDescription(), CString(names[i]));
        EXPECT_EQ(model->GetNoPointLoads(), i < 3 ? 9u : 6u);
        EXPECT_DOUBLE_EQ(model->CalcGamma(), 9.81);
        EXPECT_TRUE(model->GetFactors().empty());
        EXPECT_NEAR(-AxleLocations(*model).back(), lengths[i], 1e-9);
        // Each ABAG vehicle must be a different object from every entry in m_vLoadModel.
        for (const auto& listed : doc->m_vLoadModel)
            EXPECT_NE(listed, model) << "vehicles are in no list but the ensemble";
    }

    // The spacings are 3.0, 1.2, 6.0, 1.2, 1.2, 6.0, 1.2 and 1.2. Each location is minus the
    // running sum, which ends at 21.
    const std::vector<double> bDoubleAS2 = {0, -3.0, -4.2, -10.2, -11.4, -12.6, -18.6, -19.8, -21.0};
    const auto as2 = AxleLocations(*abag.GetLoadModel(1));
    ASSERT_EQ(as2.size(), bDoubleAS2.size());
    for (std::size_t i = 0; i < as2.size(); ++i)
        EXPECT_NEAR(as2[i], bDoubleAS2[i], 1e-12);
    // Accumulated spacing by spacing, so not exactly -21.
    EXPECT_DOUBLE_EQ(as2.back(), -20.999999999999996);

    const std::vector<double> semiAS1 = {0, -3.0, -4.2, -8.6, -9.8, -11.0};
    const auto s1 = AxleLocations(*abag.GetLoadModel(3));
    ASSERT_EQ(s1.size(), semiAS1.size());
    for (std::size_t i = 0; i < s1.size(); ++i)
        EXPECT_NEAR(s1[i], semiAS1[i], 1e-12);
    // Here the running sum of the spacings 3.0, 1.2, 4.4, 1.2 and 1.2 lands exactly on -11.0, so
    // the check is exact, unlike AS2's.
    EXPECT_EQ(s1.back(), -11.0);
}

// LM1 has a gamma of 1.0, two point loads and one UDL of 27.0. Torvalemund has a gamma of 9.81, no
// factors, and ten axles that total 73, with the last at -22.304.
TEST(QELDocNew, ModelFactorsAndLoads)
{
    auto doc = MakeNewDocument();
    CLoadModel& lm1 = *doc->m_vLoadModel[0];
    EXPECT_DOUBLE_EQ(lm1.CalcGamma(), 1.0);
    ASSERT_EQ(lm1.GetNoPointLoads(), 2u);
    ASSERT_EQ(lm1.GetNoUDLs(), 1u);
    double udl = 0.0;
    lm1.GetUDL(0, udl);
    EXPECT_DOUBLE_EQ(udl, 27.0);

    CLoadModel& torvalemund = *doc->m_vLoadModel[1];
    EXPECT_DOUBLE_EQ(torvalemund.CalcGamma(), 9.81);
    EXPECT_TRUE(torvalemund.GetFactors().empty());
    ASSERT_EQ(torvalemund.GetNoPointLoads(), 10u);
    double total = 0.0;
    for (unsigned i = 0; i < 10; ++i)
    {
        double magnitude = 0.0, location = 0.0;
        torvalemund.GetPointLoad(i, magnitude, location);
        total += magnitude;
    }
    EXPECT_DOUBLE_EQ(total, 73.0);
    EXPECT_DOUBLE_EQ(AxleLocations(torvalemund).back(), -22.304);
}

// Each listed (type, variant) pair must throw. A pair that returns instead records a failure that
// names it, and the loop goes on to the next pair.
TEST(QELDocNew, BadVehicleRequestsRaiseTheirErrors)
{
    CQELDoc doc;
    const struct
    {
        unsigned type, variant;
    } kBad[] = {{0, 3}, {1, 4}, {2, 0}};
    for (const auto& bad : kBad)
    {
        try
        {
            doc.GetABAGLoadModel(bad.type, bad.variant);
            ADD_FAILURE() << bad.type << "," << bad.variant << " did not throw";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Error in ABAG call");
        }
    }
    // The counter is checked after all three refusals, so none of the refused requests may have
    // advanced it.
    EXPECT_EQ(doc.m_nLoadModels, 0u) << "a refused request takes no id";
    try
    {
        // Equal counts are refused. As the ABAG vehicles show, n axles have n locations starting
        // at 0, so n weights take n-1 spacings.
        CQELDoc::MakeVehicleLoadModel(1, "x", {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0});
        ADD_FAILURE() << "three weights and three spacings accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Wrong number of axles or spacings");
    }
}

// The lists are emptied by hand before OnNewDocument runs again. The counters must then restart at
// {2, 1, 9, 1, 0, 0} rather than carry on from 9, and the first ABAG vehicle must get id 3 again.
TEST(QELDocNew, SecondNewDocumentStartsItsCountersAfresh)
{
    auto doc = MakeNewDocument();
    doc->m_bUseStepDistance = true;
    doc->m_vBridge.clear();
    doc->m_vBridgeSet.clear();
    doc->m_vLoadModel.clear();
    doc->m_vLoadModelEnsemble.clear();
    ASSERT_TRUE(doc->OnNewDocument());
    ExpectCounters(*doc, {2, 1, 9, 1, 0, 0});
    EXPECT_FALSE(doc->m_bUseStepDistance);
    EXPECT_EQ(doc->m_vLoadModelEnsemble[0]->GetLoadModel(0)->GetID(), 3u);
}
