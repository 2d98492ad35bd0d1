/*
 * Checks the built-in load-model library that a CLMEFactory builds: which of its seven slots hold
 * ensembles, the IDs of slots, ensembles and models, the model names in order, and that the
 * library's models are already final. LibraryProbe makes the protected slot arrays public so the
 * tests can read them against the getters. The fixture builds a fresh factory for each test. The
 * later tests check the finalised locations, lengths and overall factors of chosen models against
 * hand-worked values.
 */
#include "model/LMEFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reaches the slots, which only the library itself uses.
struct LibraryProbe : CLMEFactory
{
    using CLMEFactory::m_nLMEID;
    using CLMEFactory::m_pLME;
};

// Returns the point-load locations in list order and drops the magnitudes; the result is empty for
// a model with no point loads.
std::vector<double> PointLocations(const CLoadModel& m)
{
    std::vector<double> locations;
    for (unsigned i = 0; i < m.GetNoPointLoads(); ++i)
    {
        double magnitude = 0, location = 0;
        m.GetPointLoad(i, magnitude, location);
        locations.push_back(location);
    }
    return locations;
}
} // namespace

class LMEFactoryTest : public ::testing::Test
{
protected:
    // Built anew for each TEST_F, so a Finalize in one test cannot carry over into another.
    LibraryProbe factory;
};

TEST_F(LMEFactoryTest, FourEnsemblesInTheirSlotsWithTheirModelCounts)
{
    // The four filled slots, with the name and model count each must have; slots 3 to 5 must stay
    // empty.
    const struct
    {
        unsigned slot;
        const char* name;
        unsigned models;
    } filled[] = {{0, "A26", 3}, {1, "A36", 3}, {2, "NAASRA 1970", 28}, {6, "Eurocode", 1}};

    // Every slot's ID is 100 times one more than its index, empty slots included: slot 0 is 100
    // and slot 6 is 700.
    for (unsigned slot = 0; slot < 7; ++slot)
        EXPECT_EQ(factory.m_nLMEID[slot], static_cast<int>(100 * (slot + 1)));
    EXPECT_EQ(factory.m_pLME[3], nullptr);
    EXPECT_EQ(factory.m_pLME[4], nullptr);
    EXPECT_EQ(factory.m_pLME[5], nullptr);

    unsigned total = 0;
    for (const auto& f : filled)
    {
        const auto& ensemble = factory.m_pLME[f.slot];
        ASSERT_NE(ensemble, nullptr) << f.name;
        EXPECT_EQ(ensemble->GetDescription(), CString(f.name));
        EXPECT_EQ(ensemble->GetID(), 100 * (f.slot + 1));
        EXPECT_FALSE(ensemble->IsEditable());
        ASSERT_EQ(ensemble->GetNoLoadModels(), f.models);
        for (unsigned i = 0; i < f.models; ++i)
        {
            const auto model = ensemble->GetLoadModel(i);
            // Model IDs count on from the ensemble's ID: NAASRA 1970 in slot 2 has ID 300, so its
            // models are 301 to 328.
            EXPECT_EQ(model->GetID(), ensemble->GetID() + i + 1);
            EXPECT_FALSE(model->IsEditable());
            // The library's models must already be ready before any test calls Finalize.
            EXPECT_TRUE(model->IsReady()) << "final when made";
        }
        total += f.models;
    }
    // 3 + 3 + 28 + 1 models across the four ensembles.
    EXPECT_EQ(total, 35u);
}

TEST_F(LMEFactoryTest, GettersHandOutTheLibraryObjects)
{
    EXPECT_EQ(factory.GetA26Ensemble(), factory.m_pLME[0]);
    EXPECT_EQ(factory.GetA36Ensemble(), factory.m_pLME[1]);
    EXPECT_EQ(factory.GetNAASRA1970Ensemble(), factory.m_pLME[2]);
    EXPECT_EQ(factory.GetEurocodeEnsemble(), factory.m_pLME[6]);
    // Repeated calls return the same object rather than a new one.
    EXPECT_EQ(factory.GetNAASRA1970Ensemble(), factory.GetNAASRA1970Ensemble());
}

TEST_F(LMEFactoryTest, ModelNamesInLibraryOrder)
{
    std::vector<std::string> expected = {"AA26", "A26", "B26", "AA36", "A36", "B36", "MS18 Lane load"};
    // Ten evenly spaced spacings from 4.25 to 9.15, about 0.544 apart, written with six decimals
    // as they appear in the names.
    const char* spacings[] = {"4.250000", "4.794444", "5.338889", "5.883333", "6.427778",
                              "6.972222", "7.516667", "8.061111", "8.605556", "9.150000"};
    // NAASRA 1970 runs as a lane load, ten trucks, a lane load, ten trucks, then six more models,
    // for 28 in all.
    for (const char* s : spacings)
        expected.push_back(std::string("MS18 HS20 truck: S = ") + s);
    expected.push_back("MS13.5 Lane load");
    for (const char* s : spacings)
        expected.push_back(std::string("MS13.5 HS15 truck: S = ") + s);
    for (const char* name : {"M18 Lane load", "M18 H20 truck", "M13.5 Lane load", "M13.5 H15 truck", "M9 Lane load",
                             "M9 H10 truck", "LM1"})
        expected.push_back(name);

    std::vector<std::string> names;
    for (const auto& ensemble : {factory.GetA26Ensemble(), factory.GetA36Ensemble(),
                                 factory.GetNAASRA1970Ensemble(), factory.GetEurocodeEnsemble()})
        for (unsigned i = 0; i < ensemble->GetNoLoadModels(); ++i)
            names.push_back(ensemble->GetLoadModel(i)->GetDescription().ToUtf8());
    EXPECT_EQ(names, expected);
}

TEST_F(LMEFactoryTest, LongestSemiTrailerFinalisesToItsWheelbase)
{
    // Index 10 is the last of the ten trucks that follow the lane load at index 0, so it has the
    // widest spacing, 9.15.
    const auto truck = factory.GetNAASRA1970Ensemble()->GetLoadModel(10);
    ASSERT_EQ(truck->GetDescription(), CString("MS18 HS20 truck: S = 9.150000"));
    truck->Finalize();
    // Front axle at 0, then 9.15 back, then the rear axle 4.25 further: 9.15 + 4.25 = 13.4.
    EXPECT_NEAR(truck->GetLength(), 13.4, 1e-12);
    double magnitude[3], location[3];
    for (unsigned i = 0; i < 3; ++i)
        truck->GetPointLoad(i, magnitude[i], location[i]);
    EXPECT_EQ(magnitude[0], 3.67);
    EXPECT_NEAR(location[0], -13.4, 1e-12);
    EXPECT_EQ(magnitude[1], 14.69);
    EXPECT_NEAR(location[1], -9.15, 1e-12);
    EXPECT_EQ(magnitude[2], 14.69);
    EXPECT_NEAR(location[2], 0.0, 1e-12);
    // The model's overall factor is 9.81.
    EXPECT_DOUBLE_EQ(truck->CalcGamma(), 9.81);
}

TEST_F(LMEFactoryTest, StandardModelsFinaliseAsEntered)
{
    // Each case gives a library model and the length, point locations in list order, and overall
    // factor it must have.
    const struct
    {
        std::shared_ptr<CLoadModel> model;
        double length;
        std::vector<double> points;
        double gamma;
    } cases[] = {
        {factory.GetA26Ensemble()->GetLoadModel(1), 3.048, {0.0, -3.048}, 9.81},
        {factory.GetNAASRA1970Ensemble()->GetLoadModel(23), 4.25, {-4.25, 0.0}, 9.81},
        {factory.GetEurocodeEnsemble()->GetLoadModel(0), 2.0, {0.0, -2.0}, 1.0},
        // Lane load: the concentrated load alone sets the extent.
        {factory.GetNAASRA1970Ensemble()->GetLoadModel(0), 0.0, {0.0}, 9.81},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model->GetDescription().ToUtf8());
        // Final as the library made it: a Finalize moves nothing.
        const auto made = PointLocations(*c.model);
        const double madeLength = c.model->GetLength();
        c.model->Finalize();
        EXPECT_EQ(PointLocations(*c.model), made);
        EXPECT_EQ(c.model->GetLength(), madeLength);
        EXPECT_NEAR(c.model->GetLength(), c.length, 1e-12);
        const auto points = PointLocations(*c.model);
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(points[i], c.points[i], 1e-12);
        EXPECT_DOUBLE_EQ(c.model->CalcGamma(), c.gamma);
    }
    // The Eurocode model has no factors, yet its overall factor above is 1.0.
    EXPECT_TRUE(factory.GetEurocodeEnsemble()->GetLoadModel(0)->GetFactors().empty());
}

TEST_F(LMEFactoryTest, ClearedLaneOfA36EndsAtTheFront)
{
    // Index 1 of the A36 ensemble is the model named A36.
    const auto a36 = factory.GetA36Ensemble()->GetLoadModel(1);
    ASSERT_EQ(a36->GetDescription(), CString("A36"));
    a36->Finalize();
    // The partial load starts 9.145 behind the front and covers 9.145, so it ends exactly at 0 and
    // sets the length.
    EXPECT_NEAR(a36->GetLength(), 9.145, 1e-12);
    ASSERT_EQ(a36->GetNoPartialUDLs(), 1u);
    double magnitude = 0, location = 0, cover = 0;
    a36->GetPartialUDL(0, magnitude, location, cover);
    EXPECT_EQ(magnitude, -1.49);
    EXPECT_NEAR(location, -9.145, 1e-12);
    EXPECT_EQ(cover, 9.145);
    // Both axles lie inside the covered lane, behind the front at 0.
    EXPECT_EQ(PointLocations(*a36), (std::vector<double>{-1.829, -5.487}));
}
