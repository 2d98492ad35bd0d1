/*
 * Checks CLoadModel. Finalize must move a train so its front stands at 0, measure its length, and
 * move nothing more when run again. Also covered: how the factor list gives the overall factor,
 * which edits clear the ready flag, removal of entries, and the edge cases of empty lists and
 * numbers near the ends of the double range. PointLoads and PartialLoads read the loads back into
 * plain structs in list order. These feed a parameterised table of hand-worked Finalize cases,
 * boundary tables, and a seeded random batch that is checked bit for bit together with the
 * library's models.
 */
#include "model/LoadModel.h"

#include "model/LMEFactory.h"
#include "model/LoadModelEnsemble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <limits>
#include <ostream>
#include <vector>

namespace
{
struct Pl
{
    double magnitude, location;
};
// A partial load runs from location forward by cover, so its front end is location + cover.
struct Pudl
{
    double magnitude, location, cover;
};

// Sizes the vector from the count, then fills each entry through the out-parameters.
std::vector<Pl> PointLoads(const CLoadModel& m)
{
    std::vector<Pl> loads(m.GetNoPointLoads());
    for (unsigned i = 0; i < loads.size(); ++i)
        m.GetPointLoad(i, loads[i].magnitude, loads[i].location);
    return loads;
}

std::vector<Pudl> PartialLoads(const CLoadModel& m)
{
    std::vector<Pudl> loads(m.GetNoPartialUDLs());
    for (unsigned i = 0; i < loads.size(); ++i)
        m.GetPartialUDL(i, loads[i].magnitude, loads[i].location, loads[i].cover);
    return loads;
}
} // namespace

// One hand-worked Finalize case: the loads to add, nUniform lane loads of 10 each, and the
// expected length and shifted locations.
struct FinalizeCase
{
    const char* name;
    std::vector<Pl> points;
    std::vector<Pudl> partials;
    unsigned nUniform;
    double length;
    std::vector<double> pointLocations; // after the shift, in list order
    std::vector<double> partialLocations;
};

// Makes gtest print the case by its name instead of as raw bytes.
void PrintTo(const FinalizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadModelFinalize : public ::testing::TestWithParam<FinalizeCase>
{
};

TEST_P(LoadModelFinalize, PutsTheFrontAtZeroAndMeasuresTheTrain)
{
    const FinalizeCase& c = GetParam();
    CLoadModel model(1, c.name);
    // Each kind of load goes into its own list; the expected locations are read back per list in
    // the order added.
    for (unsigned i = 0; i < c.nUniform; ++i)
        model.AddUDL(10.0);
    for (const Pudl& p : c.partials)
        model.AddPartialUDL(p.magnitude, p.location, p.cover);
    for (const Pl& p : c.points)
        model.AddPointLoad(p.magnitude, p.location);
    // A model that has just had loads added is not ready until Finalize.
    EXPECT_FALSE(model.IsReady());

    model.Finalize();
    EXPECT_TRUE(model.IsReady());
    EXPECT_NEAR(model.GetLength(), c.length, 1e-12);

    const auto points = PointLoads(model);
    ASSERT_EQ(points.size(), c.pointLocations.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].location, c.pointLocations[i], 1e-12) << "point load " << i;
        // Finalize moves loads but never changes their magnitudes.
        EXPECT_EQ(points[i].magnitude, c.points[i].magnitude);
    }
    const auto partials = PartialLoads(model);
    ASSERT_EQ(partials.size(), c.partialLocations.size());
    for (std::size_t i = 0; i < partials.size(); ++i)
        EXPECT_NEAR(partials[i].location, c.partialLocations[i], 1e-12) << "partial load " << i;

    // A second Finalize changes nothing.
    model.Finalize();
    EXPECT_NEAR(model.GetLength(), c.length, 1e-12);
    const auto again = PointLoads(model);
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].location, points[i].location);
    const auto partialsAgain = PartialLoads(model);
    for (std::size_t i = 0; i < partialsAgain.size(); ++i)
        EXPECT_EQ(partialsAgain[i].location, partials[i].location);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadModelFinalize,
    ::testing::Values(
        FinalizeCase{"three axles", {{120, 0.0}, {120, 1.2}, {120, 3.4}}, {}, 0, 3.4, {-3.4, -2.2, 0.0}, {}},
        FinalizeCase{"one axle", {{120, 7.0}}, {}, 0, 0.0, {0.0}, {}},
        FinalizeCase{"partial behind axles", {{50, 0.0}, {50, -2.0}}, {{5, -10.0, 4.0}}, 0, 10.0, {0.0, -2.0},
                     {-10.0}},
        FinalizeCase{"partial ahead of axles", {{50, 0.0}}, {{5, 1.0, 4.0}}, 0, 5.0, {-5.0}, {-4.0}},
        FinalizeCase{"partial alone", {}, {{5, 2.0, 3.0}}, 0, 3.0, {}, {-3.0}},
        FinalizeCase{"lane loads alone", {}, {}, 2, 5.0, {}, {}},
        FinalizeCase{"nothing", {}, {}, 0, 0.0, {}, {}},
        FinalizeCase{"zero axle counts", {{0.0, 4.0}, {100, 1.0}}, {}, 0, 3.0, {0.0, -3.0}, {}}));

TEST(LoadModel, DefaultModel)
{
    const CLoadModel model;
    EXPECT_EQ(model.GetDescription(), CString(L"Loadmodel"));
    EXPECT_EQ(model.GetID(), 0u);
    EXPECT_EQ(model.GetElementType(), kLoadModel);
    EXPECT_TRUE(model.IsEditable());
    EXPECT_FALSE(model.IsReady());
    EXPECT_TRUE(model.GetFactors().empty());
    // A default model has no loads of any kind.
    EXPECT_EQ(model.GetNoPointLoads() + model.GetNoPartialUDLs() + model.GetNoUDLs(), 0u);
}

TEST(LoadModel, OverallFactorIsTheProductOfTheFactorsOrTheFactorHeld)
{
    CLoadModel model(1, "m");
    // With no factors, the overall factor is 1.0.
    EXPECT_EQ(model.CalcGamma(), 1.0);
    model.AddFactor(9.81);
    EXPECT_EQ(model.CalcGamma(), 9.81);
    // Replaces 9.81 with 2.0; after 1.5 is added, the product is 2.0 × 1.5 = 3.0.
    model.SetFactor(0, 2.0);
    model.AddFactor(1.5);
    EXPECT_EQ(model.CalcGamma(), 3.0);
    EXPECT_EQ(model.GetFactors(), (std::vector<double>{2.0, 1.5}));

    // Without factors, the factor set directly is kept.
    CLoadModel noFactors(2, "n");
    // SetGamma's value is what CalcGamma returns while the factor list is empty; calling twice
    // shows the call does not change it.
    noFactors.SetGamma(9.81);
    EXPECT_EQ(noFactors.CalcGamma(), 9.81);
    EXPECT_EQ(noFactors.CalcGamma(), 9.81);
}

// A factor that would make the overall factor infinite or not a number is
// refused and changes nothing.
TEST(LoadModel, RefusesFactorsWhoseProductIsNotFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case starts from the factors in before, tries one change that must be refused, and then
    // checks that the list and the overall factor are as they were. The last case fails because
    // 1e200 × 1e200 overflows to infinity, and infinity × 0 is NaN.
    const struct
    {
        const char* name;
        std::vector<double> before;
        std::function<bool(CLoadModel&)> change;
    } cases[] = {
        {"add overflow", {1e200}, [](CLoadModel& m) { return m.AddFactor(1e200); }},
        {"add infinity", {}, [inf](CLoadModel& m) { return m.AddFactor(inf); }},
        {"add nan", {2.0}, [nan](CLoadModel& m) { return m.AddFactor(nan); }},
        {"set overflow", {1e200, 1.0}, [](CLoadModel& m) { return m.SetFactor(1, 1e200); }},
        {"set infinity", {1.0}, [inf](CLoadModel& m) { return m.SetFactor(0, -inf); }},
        {"set nan by overflow times zero", {1e200, 1.0, 0.0},
         [](CLoadModel& m) { return m.SetFactor(1, 1e200); }},
    };
    for (const auto& c : cases)
    {
        CLoadModel model(1, "m");
        for (double f : c.before)
            model.AddFactor(f);
        const double gamma = model.CalcGamma();
        EXPECT_FALSE(c.change(model)) << c.name;
        EXPECT_EQ(model.GetFactors(), c.before) << c.name;
        EXPECT_EQ(model.CalcGamma(), gamma) << c.name;
    }

    // The factor held by a model without factors counts for an added one.
    CLoadModel held(2, "n");
    // 1e300 × 1e10 = 1e310 would overflow, so the refusal shows that the held factor takes part in
    // the check.
    held.SetGamma(1e300);
    EXPECT_FALSE(held.AddFactor(1e10));
    EXPECT_TRUE(held.GetFactors().empty());
    EXPECT_EQ(held.CalcGamma(), 1e300);
    // Once the list has a factor, only the list gives the overall factor: 1e-10 alone, not 1e300 ×
    // 1e-10.
    EXPECT_TRUE(held.AddFactor(1e-10));
    EXPECT_DOUBLE_EQ(held.CalcGamma(), 1e-10);

    // Large but finite products stay allowed.
    CLoadModel large(3, "l");
    EXPECT_TRUE(large.AddFactor(1e200));
    EXPECT_TRUE(large.AddFactor(1e100));
    // Replacing the second factor gives 1e200 × 1e-300 = 1e-100, well inside the range.
    EXPECT_TRUE(large.SetFactor(1, 1e-300));
    EXPECT_DOUBLE_EQ(large.CalcGamma(), 1e-100);
}

// Finite numbers whose sums are not: the far end of a partial load, or the
// length of the train.
TEST(LoadModel, IsFiniteOnlyWhenItsEndsAndLengthAre)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Each case: loads to add, a held factor, and whether the model must count as finite. Axles at
    // ±1e307 are 2e307 apart, which is still finite, but at ±1e308 the 2e308 distance exceeds the
    // largest double. Likewise 1e308 + 1e308 overflows at the far end of a partial load.
    const struct
    {
        const char* name;
        std::vector<Pl> axles;
        std::vector<Pudl> partials;
        std::vector<double> udls;
        double gamma;
        bool finite;
    } cases[] = {
        {"empty", {}, {}, {}, 1.0, true},
        {"ordinary", {{100.0, 0.0}}, {{10.0, -20.0, 10.0}}, {9.0}, 9.81, true},
        {"far but finite", {{1.0, 1e307}, {1.0, -1e307}}, {}, {}, 1.0, true},
        {"axles too far apart", {{1.0, 1e308}, {1.0, -1e308}}, {}, {}, 1.0, false},
        {"axle and partial load too far apart", {{1.0, 1e308}}, {{1.0, -1e308, 1.0}}, {}, 1.0, false},
        {"partial load end", {}, {{1.0, 1e308, 1e308}}, {}, 1.0, false},
        {"infinite axle", {{inf, 0.0}}, {}, {}, 1.0, false},
        {"infinite lane load", {}, {}, {-inf}, 1.0, false},
        {"infinite factor held", {}, {}, {}, inf, false},
    };
    for (const auto& c : cases)
    {
        CLoadModel model(1, "m");
        for (const Pl& p : c.axles)
            model.AddPointLoad(p.magnitude, p.location);
        for (const Pudl& q : c.partials)
            model.AddPartialUDL(q.magnitude, q.location, q.cover);
        for (double u : c.udls)
            model.AddUDL(u);
        // Most cases set 1.0, so only the last case tests a non-finite held factor.
        model.SetGamma(c.gamma);
        EXPECT_EQ(model.IsFinite(), c.finite) << c.name;
    }
}

TEST(LoadModel, LargestMagnitudeKeepsItsSignAndTheFirstOnTies)
{
    CLoadModel model(1, "m");
    model.AddPointLoad(50, 0);
    model.AddPointLoad(-80, 1);
    model.AddPointLoad(80, 2);
    model.AddUDL(3.0);
    model.AddUDL(-4.0);
    model.AddPartialUDL(2.0, 0, 1);
    // -80 and 80 tie in size; the first in the list wins and keeps its sign.
    EXPECT_EQ(model.GetMaxPointLoad(), -80.0);
    EXPECT_EQ(model.GetMaxUDL(), -4.0);
    EXPECT_EQ(model.GetMaxPartialUDL(), 2.0);
}

TEST(LoadModel, ExtentsOfEmptyListsAreTheSeeds)
{
    const CLoadModel model;
    double min = 0, max = 0;
    model.GetPointLoadExtent(min, max);
    // With no loads, the extents return their seeds unchanged, with min above max.
    EXPECT_EQ(min, 1000000.0);
    EXPECT_EQ(max, -1000000.0);
    model.GetPartialUDLExtent(min, max);
    EXPECT_EQ(min, 1000000.0);
    EXPECT_EQ(max, -1000000.0);
}

TEST(LoadModel, ReadyFlagFollowsTheChangesThatNeedAFinalize)
{
    CLoadModel model(1, "m");
    model.AddPointLoad(10, 0);
    model.AddPartialUDL(1, -3, 2);
    model.AddUDL(1);

    // Loads added in earlier cases stay in the model; the loop finalises before each change, so
    // every change is judged from a ready model. Setting or shifting loads and adding a factor
    // keep it ready, while adding loads or calling SetGamma clears it.
    const struct
    {
        const char* what;
        void (*change)(CLoadModel&);
        bool stillReady;
    } cases[] = {
        {"SetPointLoad", [](CLoadModel& m) { m.SetPointLoad(0, 20, 1); }, true},
        {"SetPartialUDL", [](CLoadModel& m) { m.SetPartialUDL(0, 2, -4, 1); }, true},
        {"SetUDL", [](CLoadModel& m) { m.SetUDL(0, 2); }, true},
        {"AddFactor", [](CLoadModel& m) { m.AddFactor(2); }, true},
        {"ShiftLoads", [](CLoadModel& m) { m.ShiftLoads(1); }, true},
        {"AddPointLoad", [](CLoadModel& m) { m.AddPointLoad(1, 1); }, false},
        {"AddPartialUDL", [](CLoadModel& m) { m.AddPartialUDL(1, 1, 1); }, false},
        {"AddUDL", [](CLoadModel& m) { m.AddUDL(1); }, false},
        {"SetGamma", [](CLoadModel& m) { m.SetGamma(2); }, false},
    };
    for (const auto& c : cases)
    {
        model.Finalize();
        c.change(model);
        EXPECT_EQ(model.IsReady(), c.stillReady) << c.what;
    }
}

TEST(LoadModel, CopyCarriesLoadsFactorsAndState)
{
    CLoadModel model(3, "m");
    model.AddPointLoad(10, 2);
    model.AddPartialUDL(1, -3, 2);
    model.AddFactor(9.81);
    model.Finalize();

    CLoadModel copy;
    // Assigns into a default model, so every field must be overwritten.
    copy = model;
    EXPECT_EQ(copy.GetID(), 3u);
    EXPECT_TRUE(copy.IsReady());
    EXPECT_EQ(copy.GetLength(), model.GetLength());
    EXPECT_EQ(copy.GetFactors(), std::vector<double>{9.81});
    EXPECT_EQ(copy.CalcGamma(), 9.81);
    ASSERT_EQ(copy.GetNoPointLoads(), 1u);
    double magnitude = 0, location = 0;
    copy.GetPointLoad(0, magnitude, location);
    EXPECT_EQ(magnitude, 10.0);
    // The point load added at 2 is the front, so Finalize moved it to 0.
    EXPECT_EQ(location, 0.0);
}

// An editor removing a row: the later entries move up, the counts follow, and
// the loads need a new Finalize; a removed factor leaves the overall factor
// to CalcGamma.
TEST(LoadModel, RemovingAnEntryClosesTheGap)
{
    CLoadModel model(1, "m");
    // Magnitudes 10, 11 and 12 at 0, -1 and -2, so each load can be told apart by its magnitude.
    for (double x : {0.0, -1.0, -2.0})
        model.AddPointLoad(10 - x, x);
    model.AddPartialUDL(1, -3, 2);
    model.AddPartialUDL(2, -5, 1);
    model.AddUDL(4);
    model.AddUDL(5);
    model.AddFactor(2);
    model.AddFactor(3);

    const struct
    {
        const char* what;
        void (*remove)(CLoadModel&);
    } removals[] = {
        {"RemovePointLoad", [](CLoadModel& m) { m.RemovePointLoad(1); }},
        {"RemovePartialUDL", [](CLoadModel& m) { m.RemovePartialUDL(0); }},
        {"RemoveUDL", [](CLoadModel& m) { m.RemoveUDL(1); }},
    };
    // Finalises before each removal so that the flag check shows each removal by itself clears
    // ready.
    for (const auto& r : removals)
    {
        model.Finalize();
        r.remove(model);
        EXPECT_FALSE(model.IsReady()) << r.what;
    }
    ASSERT_EQ(model.GetNoPointLoads(), 2u);
    double m = 0, x = 0, c = 0;
    model.GetPointLoad(1, m, x);
    // Removing index 1 moved the load at -2 with magnitude 12 up into index 1.
    EXPECT_EQ(m, 12.0);
    ASSERT_EQ(model.GetNoPartialUDLs(), 1u);
    model.GetPartialUDL(0, m, x, c);
    EXPECT_EQ(m, 2.0);
    ASSERT_EQ(model.GetNoUDLs(), 1u);
    model.GetUDL(0, m);
    EXPECT_EQ(m, 4.0);
    model.Finalize();
    // Points remain at 0 and -2, and the partial load runs from -5 to -4, so the rear is at -5 and
    // the length is 5.
    EXPECT_EQ(model.GetLength(), 5.0) << "the counts that Finalize reads follow";

    // With 3 left in the list, the product is 3.
    model.RemoveFactor(0);
    EXPECT_EQ(model.GetFactors(), std::vector<double>{3});
    EXPECT_EQ(model.CalcGamma(), 3.0);
}

namespace
{
// Every location and the length, bit for bit.
std::vector<std::uint64_t> Bits(const CLoadModel& m)
{
    // Point locations come first, then each partial load's location and cover, then the length, so
    // any moved value changes the vector.
    std::vector<std::uint64_t> bits;
    const auto add = [&bits](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        bits.push_back(b);
    };
    for (const Pl& p : PointLoads(m))
        add(p.location);
    for (const Pudl& p : PartialLoads(m))
    {
        add(p.location);
        add(p.cover);
    }
    add(m.GetLength());
    return bits;
}

// Trains whose front is a partial load's location + cover, with locations and
// covers that no binary fraction holds exactly.
std::vector<CLoadModel> AwkwardPartialModels()
{
    // A fixed seed, so every run builds the same 3000 models.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> tenths(-300, 300);
    std::uniform_int_distribution<int> count(1, 4);
    std::vector<CLoadModel> models;
    for (unsigned n = 0; n < 3000; ++n)
    {
        CLoadModel model(n, "awkward");
        const int nPartials = count(random);
        // Locations are tenths shifted by -0.2, and covers are at least 0.1; most such decimals
        // have no exact binary value.
        for (int i = 0; i < nPartials; ++i)
            model.AddPartialUDL(9.0, tenths(random) / 10.0 - 0.2, std::abs(tenths(random)) / 10.0 + 0.1);
        // count yields 1 to 4, so this loop adds 0, 0, 1 or 2 point loads.
        for (int i = count(random) - 2; i > 0; --i)
            model.AddPointLoad(120.0, tenths(random) / 7.0);
        // Every fifth model also gets a lane load.
        if (n % 5 == 0)
            model.AddUDL(5.0);
        models.push_back(model);
    }
    return models;
}
} // namespace

// Finalize runs after every save: a finalised model that moved again would
// change the numbers of every later save of an unchanged document.
TEST(LoadModel, FinalizingAFinalisedModelChangesNothingBitForBit)
{
    std::vector<CLoadModel> models = AwkwardPartialModels();
    const CLMEFactory library;
    // Dereferencing copies each library model into the vector, so these Finalize calls leave the
    // library's own objects alone.
    for (const auto& pEnsemble : {library.GetA26Ensemble(), library.GetA36Ensemble(),
                                  library.GetNAASRA1970Ensemble(), library.GetEurocodeEnsemble()})
        for (unsigned i = 0; i < pEnsemble->GetNoLoadModels(); ++i)
            models.push_back(*pEnsemble->GetLoadModel(i));
    unsigned nMoved = 0;
    for (CLoadModel& model : models)
    {
        model.Finalize();
        const std::vector<std::uint64_t> once = Bits(model);
        model.Finalize();
        // Counts the models that moved instead of failing on the first, so the report shows how
        // many did.
        if (Bits(model) != once)
            ++nMoved;
        double min, max;
        model.GetPartialUDLExtent(min, max);
        // Without point loads, the partial loads alone set the front, which must be exactly 0.
        if (model.GetNoPartialUDLs() > 0 && model.GetNoPointLoads() == 0)
        {
            EXPECT_EQ(max, 0.0) << "the front of a train of partial loads stands on 0";
        }
    }
    EXPECT_EQ(nMoved, 0u) << "of " << models.size() << " models";
}

// Wherever a train stands, even at the ends of the range of numbers, it is
// measured from its own loads alone: the front load lands on 0 and the length
// is the distance from the front to the rear.
TEST(LoadModel, TrainsFarFromZeroAreMeasuredFromTheirOwnLoads)
{
    const double max = std::numeric_limits<double>::max();
    // ldexp(1, 1023) is 2^1023; -2^1023 and -2^1022 are exact, so their 2^1022 distance is exact
    // too.
    const double half = std::ldexp(1.0, 1023); // the largest power of two
    // In each case the expected length and locations are exact, so they are compared with
    // EXPECT_EQ. For example, max - max/2 equals max/2 exactly, because halving a double is exact.
    const struct
    {
        const char* name;
        std::vector<Pl> points;
        std::vector<Pudl> partials;
        double length;
        std::vector<double> pointLocations;
        std::vector<double> partialLocations;
    } cases[] = {
        {"one axle 3000 km behind", {{100, -3e6}}, {}, 0.0, {0.0}, {}},
        {"one axle 3000 km ahead", {{100, 3e6}}, {}, 0.0, {0.0}, {}},
        {"two axles far behind", {{100, -3e6}, {50, -3e6 - 2.5}}, {}, 2.5, {0.0, -2.5}, {}},
        {"partial load far behind", {}, {{5, -5e6, 4.0}}, 4.0, {}, {-4.0}},
        {"axle behind a partial load far ahead", {{100, 2e6}}, {{5, 2e6, 3.0}}, 3.0, {-3.0}, {-3.0}},
        {"one axle at the largest number", {{100, max}}, {}, 0.0, {0.0}, {}},
        {"one axle at the lowest number", {{100, -max}}, {}, 0.0, {0.0}, {}},
        {"axles at the top of the range", {{100, max}, {100, max / 2}}, {}, max / 2, {0.0, -max / 2}, {}},
        {"axles at the bottom of the range", {{100, -half / 2}, {100, -half}}, {}, half / 2, {0.0, -half / 2}, {}},
        {"partial load at the bottom of the range", {}, {{5, -half, half / 2}}, half / 2, {}, {-half / 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoadModel model(1, c.name);
        for (const Pudl& p : c.partials)
            model.AddPartialUDL(p.magnitude, p.location, p.cover);
        for (const Pl& p : c.points)
            model.AddPointLoad(p.magnitude, p.location);
        // These trains are all finite before Finalize, with finite distances between their loads.
        EXPECT_TRUE(model.IsFinite());
        model.Finalize();
        EXPECT_EQ(model.GetLength(), c.length);
        std::vector<double> points, partials;
        for (const Pl& p : PointLoads(model))
            points.push_back(p.location);
        for (const Pudl& p : PartialLoads(model))
            partials.push_back(p.location);
        EXPECT_EQ(points, c.pointLocations);
        EXPECT_EQ(partials, c.partialLocations);
        double min = 0.0, pointFront = 0.0, partialFront = 0.0;
        model.GetPointLoadExtent(min, pointFront);
        model.GetPartialUDLExtent(min, partialFront);
        // The larger of the two front ends is 0; an empty list's seed of -1e6 never wins.
        EXPECT_EQ(std::max(pointFront, partialFront), 0.0) << "the front stands on 0";
    }
}

// Finite loads so far apart that their distance is not a number: such a train
// has no frame with its front at 0. Finalize leaves it where it stands, with
// every number finite, for the checks of the editors and the file to refuse.
TEST(LoadModel, TrainLongerThanTheLargestNumberStaysWhereItStands)
{
    const double max = std::numeric_limits<double>::max();
    CLoadModel model(1, "m");
    model.AddPointLoad(100, max);
    model.AddPointLoad(100, -max);
    // max - (-max) overflows, so the model is not finite even though each location is.
    ASSERT_FALSE(model.IsFinite());
    model.Finalize();
    const auto points = PointLoads(model);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].location, max);
    EXPECT_EQ(points[1].location, -max);
    // Finalize could not place the front at 0, so the model stays not ready.
    EXPECT_FALSE(model.IsReady());
    EXPECT_FALSE(model.IsFinite());
}
