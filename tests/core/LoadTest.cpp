/*
 * Unit tests for the beam load classes (uniform, point, partial uniform and end-moment loads) and
 * for CMbrResults. Fixed-end forces are checked against closed-form values in one table of cases.
 * Results along a span are taken on Grid positions, whose first and last entries repeat the ends,
 * and are checked at chosen interior points. A parameterised suite runs every load kind through
 * the same checks: zero shear and moment at the ends, and AddResults agreeing with GetResults plus
 * Add. The last tests pin down Step, Macaulay, and the size rule and EI scaling of CMbrResults.
 */
#include "analysis/Load.h"
#include "analysis/LoadMaMb.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadPUDL.h"
#include "analysis/LoadUDL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace
{
// Absolute tolerance shared by ExpectForces and the span tests; the values compared reach about
// 1920 in size.
constexpr double kTol = 1e-9;

// The solver's grid on a 10 m span: ends repeated, 1 m steps between.
std::vector<double> Grid(double L, int n)
{
    // Gives n + 3 entries: Grid(10, 10) is {0, 0, 1, ..., 10, 10}, so index 1 and index size - 2
    // are the supports and the outer two are the repeated ends.
    std::vector<double> x{0.0};
    for (int k = 0; k <= n; ++k)
        x.push_back(k * (L / n));
    x.push_back(L);
    return x;
}

std::size_t IndexOf(const std::vector<double>& x, double value)
{
    // Searches only indices 1 to size - 2, so a support maps to its interior copy (0 gives 1) and
    // never to a repeated end; a value off the grid throws rather than returning an index.
    for (std::size_t k = 1; k + 1 < x.size(); ++k)
        if (std::abs(x[k] - value) < 1e-12)
            return k;
    throw std::logic_error("position not on grid");
}

void ExpectForces(const EndForces& f, double Ma, double Mb, double Va, double Vb)
{
    EXPECT_NEAR(f.Ma, Ma, kTol);
    EXPECT_NEAR(f.Mb, Mb, kTol);
    EXPECT_NEAR(f.Va, Va, kTol);
    EXPECT_NEAR(f.Vb, Vb, kTol);
}

// One row of the fixed-end table; make builds a fresh load for each row, so no row sees state left
// by another.
struct FixedEndCase
{
    const char* name;
    std::function<std::unique_ptr<CLoad>()> make;
    double L;
    EndForces expected;
};

TEST(Load, FixedEndForces)
{
    const double w = 10.0;
    // Worked values for L = 10: uniform w = 10 gives wL^2/12 = 83.33 and wL/2 = 50. The point load
    // 100 at a = 4, b = 6 gives Pab^2/L^2 = 144 and Pa^2b/L^2 = 96 with Mb negative, and Va = Pb/L
    // + (Ma + Mb)/L = 60 + 4.8. End moments 30 and 10 give shears of +/-(30 + 10)/10 = 4. A point
    // load on either support has no end moments, and one off the span has no forces at all.
    const FixedEndCase cases[] = {
        {"uniform", [] { return std::make_unique<CLoadUDL>(10.0); }, 10, {w * 100 / 12, -w * 100 / 12, 50, 50}},
        {"point at 4 m", [] { return std::make_unique<CLoadPL>(100.0, 4.0); }, 10, {144, -96, 64.8, 35.2}},
        {"point at the left end", [] { return std::make_unique<CLoadPL>(100.0, 0.0); }, 10, {0, 0, 100, 0}},
        {"point at the right end", [] { return std::make_unique<CLoadPL>(100.0, 10.0); }, 10, {0, 0, 0, 100}},
        {"point beyond the span", [] { return std::make_unique<CLoadPL>(100.0, 10.5); }, 10, {0, 0, 0, 0}},
        {"partial 2 m over 3 m", [] { return std::make_unique<CLoadPUDL>(10.0, 2.0, 3.0); }, 10,
         {42.225, -23.775, 21.345, 8.655}},
        {"partial over the whole span",
         [] { return std::make_unique<CLoadPUDL>(10.0, 0.0, 10.0); }, 10, {w * 100 / 12, -w * 100 / 12, 50, 50}},
        // Only the 2 m on the span count, i.e. the same as a piece from 8 m over 2 m.
        {"partial running past the end", [] { return std::make_unique<CLoadPUDL>(10.0, 8.0, 5.0); }, 10,
         CLoadPUDL(10.0, 8.0, 2.0).GetFixedEndForces(10)},
        {"partial beyond the span", [] { return std::make_unique<CLoadPUDL>(10.0, 11.0, 2.0); }, 10, {0, 0, 0, 0}},
        {"end moments", [] { return std::make_unique<CLoadMaMb>(30.0, 10.0); }, 10, {30, 10, 4, -4}},
    };
    for (const FixedEndCase& c : cases)
    {
        // Labels any failure with the case name, since every row runs inside one test.
        SCOPED_TRACE(c.name);
        const auto load = c.make();
        ExpectForces(load->GetFixedEndForces(c.L), c.expected.Ma, c.expected.Mb, c.expected.Va, c.expected.Vb);
    }
}

TEST(Load, PartialLoadKeepsItsLengthAfterClipping)
{
    CLoadPUDL load(10.0, 8.0, 5.0);
    load.GetFixedEndForces(10.0);
    // Clipping to the span for the end forces must not shorten the stored length: m_c is still 5
    // although only 2 m lie on the span.
    EXPECT_EQ(load.m_c, 5.0);
}

TEST(Load, PointLoadRecomputesDistanceToRightEnd)
{
    CLoadPL load(100.0, 4.0);
    load.GetFixedEndForces(10.0);
    EXPECT_DOUBLE_EQ(load.m_b, 6.0);
    load.GetResults(Grid(3.0, 3), 3.0);
    // m_b was L - a = 10 - 4 = 6. After results on a 3 m span, which the load at 4 m lies beyond,
    // it must be 0, not -1.
    EXPECT_EQ(load.m_b, 0.0);
}

TEST(Load, UniformLoadEffectsAlongSpan)
{
    CLoadUDL load(10.0);
    const std::vector<double> x = Grid(10, 10);
    const CMbrResults r = load.GetResults(x, 10);
    const std::size_t mid = IndexOf(x, 5);
    // Mid-span moment wL^2/8 = 10 * 100 / 8 = 125 with zero shear. The expected deflection has no
    // EI: -5wL^4/384 = -1302.08. Indices 1 and size - 2 are the supports, where the deflection
    // must vanish.
    EXPECT_NEAR(r.M[mid], 125, kTol);
    EXPECT_NEAR(r.V[mid], 0, kTol);
    EXPECT_NEAR(r.D[mid], -5.0 * 10 * 1e4 / 384, kTol);
    EXPECT_NEAR(r.D[1], 0, kTol);
    EXPECT_NEAR(r.D[x.size() - 2], 0, kTol);
    EXPECT_EQ(r.x, x);
}

TEST(Load, PointLoadEffectsStepAtTheLoad)
{
    CLoadPL load(100.0, 4.0);
    const std::vector<double> x = Grid(10, 10);
    const CMbrResults r = load.GetResults(x, 10);
    const std::size_t at = IndexOf(x, 4);
    // Under the load M = Pab/L = 100 * 4 * 6 / 10 = 240 and D = -Pa^2b^2/(3L) = -1920. The shear
    // at the load's own grid point is already past the step, 60 - 100 = -40, while the point
    // before still shows the left reaction 60.
    EXPECT_NEAR(r.M[at], 240, kTol);
    EXPECT_NEAR(r.D[at], -1920, kTol);
    EXPECT_NEAR(r.V[at - 1], 60, kTol);
    EXPECT_NEAR(r.V[at], -40, kTol);
}

TEST(Load, PartialLoadDeflectionVanishesAtBothEnds)
{
    CLoadPUDL load(10.0, 2.0, 3.0);
    const std::vector<double> x = Grid(10, 10);
    const CMbrResults r = load.GetResults(x, 10);
    // The left shear is the left reaction: a total load of 30 centred at 3.5 m gives 30 * 6.5 / 10
    // = 19.5.
    EXPECT_NEAR(r.V[1], 19.5, kTol);
    EXPECT_NEAR(r.D[1], 0, kTol);
    EXPECT_NEAR(r.D[x.size() - 2], 0, kTol);
}

TEST(Load, PartialLoadOverWholeSpanEqualsUniformLoad)
{
    // A 0.5 m grid; every index is compared, the repeated ends included.
    const std::vector<double> x = Grid(10, 20);
    const CMbrResults partial = CLoadPUDL(10.0, 0.0, 10.0).GetResults(x, 10);
    const CMbrResults uniform = CLoadUDL(10.0).GetResults(x, 10);
    for (std::size_t k = 0; k < x.size(); ++k)
    {
        EXPECT_NEAR(partial.M[k], uniform.M[k], kTol) << k;
        EXPECT_NEAR(partial.V[k], uniform.V[k], kTol) << k;
        EXPECT_NEAR(partial.R[k], uniform.R[k], kTol) << k;
        EXPECT_NEAR(partial.D[k], uniform.D[k], kTol) << k;
    }
}

TEST(Load, EndMomentsGiveConstantMomentInside)
{
    // m = 83.33 equals wL^2/12 for w = 10 on 10 m. With Ma = -m and Mb = m the moment must be m at
    // each interior point, index 1 to size - 2.
    const double m = 250.0 / 3;
    const std::vector<double> x = Grid(10, 10);
    const CMbrResults r = CLoadMaMb(-m, m).GetResults(x, 10);
    for (std::size_t k = 1; k + 1 < x.size(); ++k)
        EXPECT_NEAR(r.M[k], m, kTol) << k;
}

struct LoadKind
{
    const char* name;
    std::function<std::unique_ptr<CLoad>()> make;
};

// Gives gtest the case name to print in place of the struct's raw bytes.
void PrintTo(const LoadKind& kind, std::ostream* os)
{
    *os << kind.name;
}

class EveryLoad : public ::testing::TestWithParam<LoadKind>
{
};

// Shear and moment close at the repeated end positions, and adding a load
// in place gives exactly what its results give.
TEST_P(EveryLoad, ZeroEndsAndAddResultsMatchesGetResults)
{
    const std::vector<double> x = Grid(10, 10);
    const auto load = GetParam().make();
    const CMbrResults r = load->GetResults(x, 10);
    // Stops the test before the element checks if any array differs from x in size.
    ASSERT_TRUE(r.SizesEqual(x.size()));
    // Exact equality: the repeated end entries must hold zero, not a small remainder.
    EXPECT_EQ(r.V.front(), 0.0);
    EXPECT_EQ(r.M.front(), 0.0);
    EXPECT_EQ(r.V.back(), 0.0);
    EXPECT_EQ(r.M.back(), 0.0);

    // A uniform load of 3 gives a non-zero base, so AddResults has to add to the existing values
    // rather than overwrite them. The exact comparisons below demand the same sums that Add
    // produces.
    CMbrResults viaAdd = CLoadUDL(3.0).GetResults(x, 10);
    CMbrResults inPlace = viaAdd;
    viaAdd.Add(r);
    load->AddResults(x, 10, inPlace);
    EXPECT_EQ(inPlace.M, viaAdd.M);
    EXPECT_EQ(inPlace.V, viaAdd.V);
    EXPECT_EQ(inPlace.R, viaAdd.R);
    EXPECT_EQ(inPlace.D, viaAdd.D);
    EXPECT_EQ(inPlace.x, x);

    // Arrays one entry shorter than x must make AddResults throw rather than be written past their
    // end.
    CMbrResults wrongSize(x.size() - 1);
    EXPECT_THROW(load->AddResults(x, 10, wrongSize), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryLoad,
                         ::testing::Values(
                             LoadKind{"uniform", [] { return std::unique_ptr<CLoad>(new CLoadUDL(10.0)); }},
                             LoadKind{"point inside", [] { return std::unique_ptr<CLoad>(new CLoadPL(100.0, 4.0)); }},
                             LoadKind{"point at start", [] { return std::unique_ptr<CLoad>(new CLoadPL(100.0, 0.0)); }},
                             LoadKind{"partial", [] { return std::unique_ptr<CLoad>(new CLoadPUDL(10.0, 2.0, 3.0)); }},
                             LoadKind{"end moments", [] { return std::unique_ptr<CLoad>(new CLoadMaMb(20.0, -5.0)); }}));

TEST(Load, ConstructionDefaults)
{
    // The two-argument form takes the span first; without it the span is 0 and the factor is 1.
    const CLoadUDL onSpan2(2, 5.0);
    const CLoadPL pl(100.0, 4.0);
    EXPECT_EQ(onSpan2.GetSpan(), 2);
    EXPECT_EQ(onSpan2.m_LoadType, kUDL);
    EXPECT_EQ(pl.GetSpan(), 0);
    EXPECT_EQ(pl.m_LoadType, kPL);
    EXPECT_EQ(pl.m_Factor, 1.0);
    EXPECT_EQ(CLoadPUDL(1, 2, 3).m_LoadType, kPUDL);
    EXPECT_EQ(CLoadMaMb(1, 2).m_LoadType, kMaMb);
}

TEST(Load, StepIsOneFromZeroAndMacaulayClipsNegatives)
{
    // Step treats zero as on (1) and any negative value, however small, as off. Macaulay keeps a
    // positive value and gives 0 for a negative one.
    EXPECT_EQ(CLoad::Step(-1e-12), 0.0);
    EXPECT_EQ(CLoad::Step(0.0), 1.0);
    EXPECT_EQ(CLoad::Macaulay(-2.0), 0.0);
    EXPECT_EQ(CLoad::Macaulay(2.5), 2.5);
}

TEST(MbrResults, AddRequiresEqualSizes)
{
    CMbrResults a(3);
    a.M = {1, 2, 3};
    CMbrResults b(3);
    b.M = {10, 20, 30};
    b.x = {7, 8, 9};
    a.Add(b);
    EXPECT_EQ(a.M, (std::vector<double>{11, 22, 33}));
    // Only the result arrays are summed: a keeps its own x, the zeros from the size constructor,
    // and b's x is ignored.
    EXPECT_EQ(a.x, (std::vector<double>{0, 0, 0}));

    CMbrResults shorter(2);
    try
    {
        a.Add(shorter);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Results vectors different size");
    }
    // A malformed other (one array short) is refused rather than read past its end.
    CMbrResults ragged(3);
    // Only D is one short; the other arrays still hold 3 entries.
    ragged.D.pop_back();
    EXPECT_THROW(a.Add(ragged), std::runtime_error);
}

TEST(MbrResults, DivideByEIScalesRotationAndDeflectionOnly)
{
    CMbrResults r(2);
    r.M = {4, 4};
    r.R = {4, 8};
    r.D = {-2, 6};
    // EI = 2 halves R and D and leaves M as it was.
    r.DivideByEI(2.0);
    EXPECT_EQ(r.M, (std::vector<double>{4, 4}));
    EXPECT_EQ(r.R, (std::vector<double>{2, 4}));
    EXPECT_EQ(r.D, (std::vector<double>{-1, 3}));
}
} // namespace
