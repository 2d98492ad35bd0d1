/*
 * Checks the continuous-beam solver against hand values and against itself. A beam comes from
 * MakeBeam with span lengths and two restraint codes per node, vertical then rotation: -1 holds
 * the freedom, 0 frees it, and a positive value is a spring stiffness. Loads are built and owned
 * by Loads and handed over as raw pointers. Most tests run Analyze through Solve and read
 * reactions and sampled moment, shear and deflection. The later ones drive the solver's steps one
 * by one, or move one solver across beams, and demand bitwise agreement with a fresh solve or with
 * Analyze's own steps.
 */
#include "analysis/BeamAnalysis.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadPUDL.h"
#include "analysis/LoadUDL.h"
#include "tests/core/BeamTestSupport.h"
#include "tests/core/KeptResultsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr double kTol = 1e-6;
constexpr double kEI = 1e11;
// Deflections come out as if the rigidity were EI divided by 1e6: the single span's mid-span check
// of 5wL⁴/(384 EI) matches only with this value.
constexpr double kSolverEI = kEI / 1e6;

// Owns the loads, as the analyses that build them do.
struct Loads
{
    // Owning pointers make Loads move-only, which is why the case lambdas std::move the chained
    // Add result out before returning it.
    std::vector<std::unique_ptr<CLoad>> owned;
    template <class T, class... A>
    Loads& Add(int span, A... args)
    {
        // The first argument is always the span, and every other argument goes to T's constructor
        // as given, so Add<CLoadUDL>(0, 0, 9.0) puts a load built from (0, 9.0) on span 0.
        owned.push_back(std::make_unique<T>(args...));
        owned.back()->SetSpan(span);
        return *this;
    }
    // The pointers do not own their loads and stay valid only while this Loads lives.
    std::vector<CLoad*> Pointers() const
    {
        std::vector<CLoad*> p;
        for (const auto& l : owned)
            p.push_back(l.get());
        return p;
    }
};

// A new analysis per call, so repeated solves of the same beam and loads share no state.
CBeamResults Solve(const CBeam& beam, const Loads& loads)
{
    CBeamAnalysis analysis(&beam, loads.Pointers());
    return analysis.Analyze();
}

// Value of a quantity at position x, taken from the interior (not repeated) entries.
double At(const CBeamResults& results, BeamResultsType type, double x)
{
    std::vector<double> xs, ys;
    results.GetResults(xs, ys, type);
    for (std::size_t k = 0; k < xs.size(); ++k)
    {
        // A span's samples open and close with an extra entry at the same position, and two spans
        // meeting at a support give four entries there. An extra entry that is exactly zero is
        // skipped, so for the entries -125, 0, 0, -125 at the middle support of two 10 m spans,
        // the first -125 is returned. A true zero at such a position is skipped as well.
        const bool repeated = (k > 0 && xs[k - 1] == xs[k]) || (k + 1 < xs.size() && xs[k + 1] == xs[k]);
        if (std::abs(xs[k] - x) < 1e-9 && !(repeated && ys[k] == 0.0))
            return ys[k];
    }
    // Reached when no usable sample lies within 1e-9 of x.
    throw std::logic_error("no sample at " + std::to_string(x));
}

struct SolveCase
{
    const char* name;
    std::vector<double> lengths;
    // Two codes per node, so 2 spans take 6.
    std::vector<double> codes;
    double ei;
    // A function rather than stored loads, so each case builds fresh loads for its own solve.
    Loads (*loads)();
    // One reaction per held (-1) code, in order. A node on a spring gives none, so the spring case
    // lists only the pinned end's 50.
    std::vector<double> reactions;
    std::vector<std::pair<double, double>> moments; // position, bending moment
};

TEST(BeamAnalysis, ReactionsAndMoments)
{
    // wL²/12 for 10 kN/m over 10 m gives the clamped span's end moments, and wL²/24, which is
    // third / 2, gives its mid-span moment.
    const double third = 250.0 / 3;
    const SolveCase cases[] = {
        {"single span, uniform load", {10}, {-1, 0, -1, 0}, kEI,
         [] { return std::move(Loads().Add<CLoadUDL>(0, 10.0)); }, {50, 50}, {{5, 125}}},
        {"two spans, uniform load on both", {10, 10}, {-1, 0, -1, 0, -1, 0}, kEI,
         [] { return std::move(Loads().Add<CLoadUDL>(0, 10.0).Add<CLoadUDL>(1, 10.0)); }, {37.5, 125, 37.5},
         {{10, -125}}},
        {"two 20 m spans, point load", {20, 20}, {-1, 0, -1, 0, -1, 0}, kEI,
         [] { return std::move(Loads().Add<CLoadPL>(0, 100.0, 10.0)); }, {40.625, 68.75, -9.375},
         {{10, 406.25}, {20, -187.5}}},
        {"clamped span", {10}, {-1, -1, -1, -1}, kEI, [] { return std::move(Loads().Add<CLoadUDL>(0, 10.0)); },
         {50, third, 50, -third}, {{0, -third}, {5, third / 2}, {10, -third}}},
        {"spring carries half", {10}, {-1, 0, 1000, 0}, kEI,
         [] { return std::move(Loads().Add<CLoadPL>(0, 100.0, 5.0)); }, {50}, {{5, 250}}},
        {"built-in beam test", {14.5, 14.5}, {-1, 0, -1, 0, -1, 0}, 1.8e11,
         [] { return std::move(Loads().Add<CLoadUDL>(0, 27.0).Add<CLoadUDL>(1, 27.0).Add<CLoadPL>(1, 300.0, 2.0)); },
         {130.2066, 781.2073, 171.5859}, {{14.5, -950.378}}},
    };
    for (const SolveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CBeam beam = MakeBeam(c.lengths, c.codes, c.ei);
        const CBeamResults results = Solve(beam, c.loads());
        const std::vector<double> reactions = results.GetReactions();
        ASSERT_EQ(reactions.size(), c.reactions.size());
        // The built-in case's expected values are given to four decimals for reactions and three
        // for moments, so its tolerances are looser to match.
        const double tol = std::string(c.name) == "built-in beam test" ? 1e-4 : kTol;
        for (std::size_t i = 0; i < reactions.size(); ++i)
            EXPECT_NEAR(reactions[i], c.reactions[i], tol) << "reaction " << i;
        for (const auto& [x, m] : c.moments)
            EXPECT_NEAR(At(results, kMoment, x), m, std::string(c.name) == "built-in beam test" ? 1e-3 : kTol)
                << "moment at " << x;
    }
}

TEST(BeamAnalysis, SingleSpanSamplingAndDeflection)
{
    const CBeam beam = MakeBeam({10}, {-1, 0, -1, 0});
    const CBeamResults results = Solve(beam, Loads().Add<CLoadUDL>(0, 10.0));
    std::vector<double> x, m, v, d;
    results.GetResults(x, m, kMoment);
    results.GetResults(x, v, kShear);
    results.GetResults(x, d, kDeflection);
    // 101 points from 0 to 10 at 0.1 m, plus a repeated end entry holding zero on each side: 103
    // entries, with mid-span at index 51.
    ASSERT_EQ(x.size(), 103u);
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(x[1], 0.0);
    // The last true point need only be within a few units in the last place of 10, while the
    // closing entry is exactly 10.
    EXPECT_DOUBLE_EQ(x[101], 10.0);
    EXPECT_EQ(x[102], 10.0);
    EXPECT_EQ(m.front(), 0.0);
    EXPECT_EQ(m.back(), 0.0);
    EXPECT_EQ(v.front(), 0.0);
    EXPECT_EQ(v.back(), 0.0);
    // v[1] is the first true sample, wL/2 = 50 at the left support; v.front() is the closing zero
    // before it.
    EXPECT_NEAR(v[1], 50.0, kTol);
    // w = 10 and L⁴ = 1e4; the expected value is negative because the solver gives downward
    // deflection as negative.
    EXPECT_NEAR(d[51], -5.0 * 10 * 1e4 / (384 * kSolverEI), 1e-12);
}

TEST(BeamAnalysis, InteriorSupportHasFourEntriesAndPositionsFromBeamStart)
{
    const CBeam beam = MakeBeam({10, 10}, {-1, 0, -1, 0, -1, 0});
    const CBeamResults results = Solve(beam, Loads().Add<CLoadUDL>(0, 10.0).Add<CLoadUDL>(1, 10.0));
    std::vector<double> x, m;
    results.GetResults(x, m, kMoment);
    // Two spans of 103 entries each; indices 101 to 104 all sit at the middle support.
    ASSERT_EQ(x.size(), 206u);
    for (std::size_t k = 101; k <= 104; ++k)
        EXPECT_DOUBLE_EQ(x[k], 10.0) << k;
    EXPECT_NEAR(m[101], -125, kTol);
    EXPECT_EQ(m[102], 0.0);
    EXPECT_EQ(m[103], 0.0);
    EXPECT_NEAR(m[104], -125, kTol);
}

// Two equal 10 m spans under 10 kN/m: the textbook values are wL²/8 = 125 kNm
// hogging over the middle support and reactions 3wL/8, 10wL/8, 3wL/8.
TEST(BeamAnalysis, SpanEndForcesOfTwoSpanBeam)
{
    const CBeam beam = MakeBeam({10, 10}, {-1, 0, -1, 0, -1, 0});
    const Loads loads = std::move(Loads().Add<CLoadUDL>(0, 10.0).Add<CLoadUDL>(1, 10.0));
    CBeamAnalysis analysis(&beam, loads.Pointers());
    std::vector<double> reactions;
    // Reactions come back through the argument, while the per-span end forces are the return
    // value.
    const std::vector<CBeamAnalysis::SpanVector> endForces = analysis.SolveEndForces(reactions);

    // Va, Ma, Vb, Mb on each span: forces upward, moments anticlockwise.
    const CBeamAnalysis::SpanVector expectedForces[2] = {{37.5, 0, 62.5, -125}, {62.5, 125, 37.5, 0}};
    ASSERT_EQ(endForces.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t r = 0; r < 4; ++r)
            EXPECT_NEAR(endForces[i][r], expectedForces[i][r], kTol) << "span " << i << ", entry " << r;
    const std::vector<double> expectedReactions{37.5, 125, 37.5};
    ASSERT_EQ(reactions.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(reactions[j], expectedReactions[j], kTol) << "reaction " << j;

    // Each span's moment (sagging positive) and shear at its ends, entries 1
    // and size - 2, and wL²/16 sagging at mid-span.
    struct SpanEnds
    {
        double xStart, mStart, vStart, xEnd, mEnd, vEnd;
    };
    // Sagging-positive member moments turn span 0's end-force -125 at its right end into -125, and
    // span 1's anticlockwise +125 at its left end into the same hogging -125.
    const SpanEnds expectedEnds[2] = {{0, 0, 37.5, 10, -125, -62.5}, {10, -125, 62.5, 20, 0, -37.5}};
    const std::vector<CMbrResults> members = analysis.GetMemberResults(endForces);
    ASSERT_EQ(members.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("span " + std::to_string(i));
        const CMbrResults& m = members[i];
        // Entries 1 and size - 2 are a span's true end samples; 0 and size - 1 are the closing
        // zeros.
        const std::size_t last = m.x.size() - 2;
        const SpanEnds& e = expectedEnds[i];
        EXPECT_NEAR(m.x[1], e.xStart, kTol);
        EXPECT_NEAR(m.M[1], e.mStart, kTol);
        EXPECT_NEAR(m.V[1], e.vStart, kTol);
        EXPECT_NEAR(m.x[last], e.xEnd, kTol);
        EXPECT_NEAR(m.M[last], e.mEnd, kTol);
        EXPECT_NEAR(m.V[last], e.vEnd, kTol);
        // 103 / 2 = 51, five metres into each span.
        const std::size_t mid = m.x.size() / 2;
        EXPECT_NEAR(m.x[mid], e.xStart + 5, kTol);
        EXPECT_NEAR(m.M[mid], 62.5, kTol);
    }
}

TEST(BeamAnalysis, SpringSettlesUnderItsShare)
{
    const CBeam beam = MakeBeam({10}, {-1, 0, 1000, 0});
    const Loads loads = std::move(Loads().Add<CLoadPL>(0, 100.0, 5.0));
    CBeamAnalysis analysis(&beam, loads.Pointers());
    std::vector<double> F = analysis.GetLoadVector();
    // Analyze's steps run by hand: load vector, full stiffness, restraints, then Solve.
    CBeamAnalysis::Matrix restrained = analysis.ApplyRestraints(analysis.GetStiffnessMatrix(), F);
    const std::vector<double> d = analysis.Solve(restrained, F);
    // d[2] is the spring node's vertical movement, its first freedom. Its 50 kN share of the
    // mid-span load over a stiffness of 1000 settles it 0.05 downward.
    EXPECT_NEAR(d[2], -0.05, 1e-12);
}

TEST(BeamAnalysis, LoadsOnOtherSpansAndLoadsAreLeftAlone)
{
    const CBeam beam = MakeBeam({10, 10}, {-1, 0, -1, 0, -1, 0});
    Loads loads;
    loads.Add<CLoadPUDL>(1, 10.0, 2.0, 3.0);
    const CBeamResults results = Solve(beam, loads);
    const CBeamResults again = Solve(beam, loads);
    // Solving twice from the same loads gives equal reactions, and m_c is still 3 afterwards, so
    // solving leaves the loads as they were.
    EXPECT_EQ(results.GetReactions(), again.GetReactions());
    const auto* pudl = static_cast<const CLoadPUDL*>(loads.owned[0].get());
    EXPECT_EQ(pudl->m_c, 3.0);
    double sum = 0.0;
    for (double r : results.GetReactions())
        sum += r;
    // Every held code here is vertical, so the reactions alone must sum to the 30 the test expects
    // from this load.
    EXPECT_NEAR(sum, 30.0, kTol);
}

TEST(BeamAnalysis, ResultsKeepTheirOwnBeam)
{
    CBeam beam = MakeBeam({10}, {-1, 0, -1, 0});
    const CBeamResults results = Solve(beam, Loads());
    // Changing the caller's beam after solving must not reach the results, which still show one 10
    // m span; the copy shares its source's beam.
    beam.SetvL({3, 3});
    const CBeamResults copy(results);
    EXPECT_EQ(copy.GetBeam(), results.GetBeam());
    EXPECT_EQ(results.GetBeam()->GetNoSpans(), 1u);
    EXPECT_EQ(results.GetBeam()->GetLength(), 10.0);
}

// Only std::runtime_error is caught; any other exception leaves the test.
std::string ErrorOf(const CBeam& beam)
{
    try
    {
        Solve(beam, Loads().Add<CLoadUDL>(0, 10.0));
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "no error";
}

TEST(BeamAnalysis, BadBeamsAreRefusedWithAClearError)
{
    CBeam shortRigidity = MakeBeam({10, 10}, {-1, 0, -1, 0, -1, 0});
    shortRigidity.SetvEI({kEI});
    // One rigidity for two spans.
    EXPECT_EQ(ErrorOf(shortRigidity), "Incorrect span information");
    // Five codes where three nodes need six.
    EXPECT_EQ(ErrorOf(MakeBeam({10, 10}, {-1, 0, -1, 0, -1})), "Incorrect restraint information");
    // Span information is checked first.
    shortRigidity.SetvR({-1});
    EXPECT_EQ(ErrorOf(shortRigidity), "Incorrect span information");

    // Spans are numbered from 1 in the messages.
    EXPECT_EQ(ErrorOf(MakeBeam({10, 0}, {-1, 0, -1, 0, -1, 0})), "Span 2 has a length of zero or less");
    EXPECT_EQ(ErrorOf(MakeBeam({-5}, {-1, 0, -1, 0})), "Span 1 has a length of zero or less");
    EXPECT_EQ(ErrorOf(MakeBeam({10}, {-1, 0, -1, 0}, 0.0)), "Span 1 has a flexural rigidity of zero or less");
}

TEST(BeamAnalysis, UnstableBeamsAreReportedNotSolved)
{
    struct Case
    {
        const char* name;
        std::vector<double> lengths;
        std::vector<double> codes;
    } const cases[] = {
        {"no restraint", {10}, {0, 0, 0, 0}},
        {"one pin only", {10}, {-1, 0, 0, 0}},
        {"two spans, middle and right free", {10, 10}, {-1, 0, 0, 0, 0, 0}},
        {"rotations held, beam free to slide vertically", {10}, {0, -1, 0, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(MakeBeam(c.lengths, c.codes));
        // rfind at 0 checks only that the message starts with "Unstable beam"; the rest of it may
        // vary.
        EXPECT_EQ(error.rfind("Unstable beam", 0), 0u) << error;
    }
    // A cantilever and a beam pinned only at its ends are stable.
    EXPECT_EQ(ErrorOf(MakeBeam({10}, {-1, -1, 0, 0})), "no error");
    EXPECT_EQ(ErrorOf(MakeBeam({10, 10, 10}, {-1, 0, 0, 0, 0, 0, -1, 0})), "no error");
}

TEST(BeamResults, AskingForReactionsAlongTheBeamIsAnError)
{
    const CBeam beam = MakeBeam({10}, {-1, 0, -1, 0});
    const CBeamResults results = Solve(beam, Loads());
    std::vector<double> x, y;
    // kReaction has no values along the beam, and 7 is past the types used here; both must throw
    // the same message.
    for (const BeamResultsType type : {kReaction, static_cast<BeamResultsType>(7)})
    {
        try
        {
            results.GetResults(x, y, type);
            // Reached only when GetResults returns without throwing.
            ADD_FAILURE() << "no exception for type " << type;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Error in choice of BeamResultsType");
        }
    }
}
} // namespace

namespace
{
// Moment and shear over the beam and the reactions, as a moving-load analysis
// solves a position.
struct Solved
{
    std::vector<double> d, reactions, M, V;
};

Solved SolvePosition(CBeamAnalysis& solver, const std::vector<CLoad*>& loads)
{
    Solved s;
    std::vector<CBeamAnalysis::SpanVector> endForces;
    // The order matters: each step reads what the one before it filled.
    solver.SetLoads(loads);
    solver.SolveDisplacements(s.d, s.reactions);
    solver.GetEndForces(s.d, endForces);
    solver.GetMomentShear(endForces, s.M, s.V);
    return s;
}
} // namespace

// One solver kept for the analyses of a batch, moved from beam to beam, of
// more spans and of fewer, solves each as a solver made for it, bit for bit;
// a beam it refuses leaves it ready for the next.
TEST(BeamAnalysis, SolverMovedToAnotherBeamSolvesItAsANewOne)
{
    // The spans go from two to three and back to one. The fourth beam has a zero-length span and
    // is refused, and the fifth then checks that the solver still works after that refusal.
    const CBeam beams[] = {
        MakeBeam({12.0, 15.0}, {-1, 0, -1, 0, -1, 0}),
        MakeBeam({37.5, 50.0, 37.5}, {-1, 0, -1, 0, 2e4, 0, -1, 0}),
        MakeBeam({9.5}, {-1, 0, -1, 0}),
        MakeBeam({10, 0}, {-1, 0, -1, 0, -1, 0}),
        MakeBeam({20.0, 20.0}, {-1, -1, 0, 0, -1, 0}),
    };
    Loads loads;
    // Each Add's first argument is the span, so the last load lies on span 1 and is dropped for
    // the one-span beam.
    loads.Add<CLoadUDL>(0, 0, 9.0).Add<CLoadPL>(0, 0, 120.0, 3.2).Add<CLoadPL>(1, 1, 80.0, 7.5);
    CBeamAnalysis kept(&beams[0], {});
    for (const CBeam& beam : beams)
    {
        SCOPED_TRACE(beam.GetLength());
        // ErrorOf tells which beams a fresh solve refuses; the kept solver must refuse those same
        // beams at SetBeam, with a runtime_error.
        if (ErrorOf(beam) != "no error")
        {
            EXPECT_THROW(kept.SetBeam(&beam), std::runtime_error);
            continue;
        }
        kept.SetBeam(&beam);
        // Only the loads on spans the beam has.
        std::vector<CLoad*> onBeam;
        for (CLoad* load : loads.Pointers())
            if (load->GetSpan() < static_cast<int>(beam.GetNoSpans()))
                onBeam.push_back(load);
        // A solver made for this beam, the baseline the moved one must match bit for bit.
        CBeamAnalysis fresh(&beam, {});
        const Solved a = SolvePosition(kept, onBeam);
        const Solved b = SolvePosition(fresh, onBeam);
        ExpectSameBits(a.d, b.d);
        ExpectSameBits(a.reactions, b.reactions);
        ExpectSameBits(a.M, b.M);
        ExpectSameBits(a.V, b.V);
        // The output points must follow the new beam, not the first one.
        ExpectSameBits(kept.GetOutputPoints(), fresh.GetOutputPoints());
    }
}

// The output points of a beam, all or one by one, without a solver.
TEST(BeamAnalysis, OutputPointsWithoutASolverAreThoseOfTheSolver)
{
    // The last beam's spans differ by a factor of more than 300,000.
    for (const CBeam& beam : {MakeBeam({9.5}, {-1, 0, -1, 0}), MakeBeam({37.5, 50.0, 37.5}, {-1, 0, -1, 0, -1, 0, -1, 0}),
                              MakeBeam({0.3, 1e5}, {-1, 0, -1, 0, -1, 0})})
    {
        // A temporary solver gives the reference points, and the static forms must equal them
        // without building one.
        const std::vector<double> points = CBeamAnalysis(&beam, {}).GetOutputPoints();
        ExpectSameBits(CBeamAnalysis::GetOutputPoints(beam), points);
        for (std::size_t i = 0; i < points.size(); ++i)
            ASSERT_EQ(Bits(CBeamAnalysis::GetOutputPoint(beam, i)), Bits(points[i])) << i;
        // An index equal to the number of points is one past the end.
        EXPECT_THROW(CBeamAnalysis::GetOutputPoint(beam, points.size()), std::out_of_range);
    }
}

// A position solved through the free degrees of freedom alone, with each
// span's fixed-end forces found once, is bit for bit what the steps of
// Analyze give, the straightforward elimination through every degree of
// freedom: on beams with springs, held rotations and free ends, and under
// loads so large that the solution is not finite.
TEST(BeamAnalysis, SolvedPositionIsThatOfTheStepsOfAnalyze)
{
    const CBeam beams[] = {
        MakeBeam({37.5, 50.0, 37.5}, {-1, 0, -1, 0, -1, 0, -1, 0}),
        MakeBeam({37.5, 50.0, 37.5}, {-1, 0, -1, 0, 2e4, 0, -1, 0}),
        MakeBeam({20.0, 20.0}, {-1, -1, 0, 0, -1, 0}),
        MakeBeam({8.0, 3.0}, {-1, -1, -1, 0, 0, 0}),
        MakeBeam({9.5}, {-1, 0, -1, 0}),
    };
    // 1e300 and 1e308 push the results past finite doubles, so comparing bits checks that both
    // routes give the same non-finite values.
    for (const double scale : {1.0, -3.5, 1e300, 1e308})
    {
        Loads loads;
        loads.Add<CLoadUDL>(0, 0, 9.0 * scale)
            .Add<CLoadPL>(0, 0, 120.0 * scale, 3.2)
            .Add<CLoadPL>(1, 1, -80.0 * scale, 2.5)
            .Add<CLoadPUDL>(1, 4.0 * scale, 0.5, 1.5);
        for (const CBeam& beam : beams)
        {
            SCOPED_TRACE(std::to_string(beam.GetLength()) + " m, loads times " + std::to_string(scale));
            std::vector<CLoad*> onBeam;
            for (CLoad* load : loads.Pointers())
                if (load->GetSpan() < static_cast<int>(beam.GetNoSpans()))
                    onBeam.push_back(load);
            CBeamAnalysis solver(&beam, {});
            solver.SetLoads(onBeam);
            std::vector<double> d;
            std::vector<double> reactions;
            std::vector<CBeamAnalysis::SpanVector> forces;
            solver.SolvePosition(d, reactions, forces);

            // The reference: Analyze's steps on an analysis built with the loads.
            CBeamAnalysis steps(&beam, onBeam);
            const std::vector<double> F = steps.GetLoadVector();
            // GetReactions needs the unrestrained K and F, so restraints are applied to copies.
            std::vector<double> restrainedF = F;
            const CBeamAnalysis::Matrix K = steps.GetStiffnessMatrix();
            CBeamAnalysis::Matrix restrainedK = steps.ApplyRestraints(K, restrainedF);
            const std::vector<double> expectedD = CBeamAnalysis::Solve(restrainedK, restrainedF);
            ExpectSameBits(d, expectedD);
            ExpectSameBits(reactions, steps.GetReactions(K, expectedD, F));
            const std::vector<CBeamAnalysis::SpanVector> expectedForces = steps.GetEndForces(expectedD);
            ASSERT_EQ(forces.size(), expectedForces.size());
            // Each span's end forces are compared as four values, copied into vectors for
            // ExpectSameBits.
            for (std::size_t i = 0; i < forces.size(); ++i)
                ExpectSameBits(std::vector<double>(forces[i].begin(), forces[i].end()),
                               std::vector<double>(expectedForces[i].begin(), expectedForces[i].end()));
        }
    }
}
