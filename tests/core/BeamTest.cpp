/*
 * Tests CBeam on its own: span lookup by position, restraint counting, span editing and copying,
 * interior limits and the on-beam tolerance. Span lookups run as a parameterised suite whose cases
 * name their expected span and offset. The other tests build beams through MakeBeam, which sets
 * the lengths, then one stiffness for every span, then the restraint codes.
 */
#include "analysis/Beam.h"
#include "tests/core/BeamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace
{
// One lookup case holds the span lengths, a position along the beam, and the span index and the
// offset within that span the position should give.
struct SpanLookupCase
{
    std::vector<double> lengths;
    double x;
    int span;
    double offset;
};

void PrintTo(const SpanLookupCase& c, std::ostream* os)
{
    *os << "x=" << c.x << " on " << c.lengths.size() << " spans";
}

class BeamSpanLookup : public ::testing::TestWithParam<SpanLookupCase>
{
};

TEST_P(BeamSpanLookup, FindsSpanAndOffset)
{
    const SpanLookupCase& c = GetParam();
    // Two zero codes per node, 2n+2 for n spans, give a beam with nodes but no restraints.
    const CBeam beam = MakeBeam(c.lengths, std::vector<double>(2 * c.lengths.size() + 2, 0.0));
    // GetSpanIndex rewrites its argument in place, from a position on the beam to the offset
    // within the span it finds; on {10, 20, 10}, 35 becomes 5 in span 2.
    double x = c.x;
    EXPECT_EQ(beam.GetSpanIndex(x), c.span);
    EXPECT_NEAR(x, c.offset, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BeamSpanLookup,
    ::testing::Values(
        // A position at a span's end belongs to that span; the beam end to the last.
        SpanLookupCase{{10, 20, 10}, 5, 0, 5}, SpanLookupCase{{10, 20, 10}, 10, 0, 10},
        SpanLookupCase{{10, 20, 10}, 10.0001, 1, 0.0001}, SpanLookupCase{{10, 20, 10}, 30, 1, 20},
        SpanLookupCase{{10, 20, 10}, 35, 2, 5}, SpanLookupCase{{10, 20, 10}, 40, 2, 10},
        SpanLookupCase{{15, 20, 15}, 17, 1, 2}, SpanLookupCase{{15, 20, 15}, 36, 2, 1},
        SpanLookupCase{{15, 20, 15}, 15, 0, 15},
        // Within the tolerance before the start: span 0, small negative offset.
        SpanLookupCase{{10, 20, 10}, -0.0005, 0, -0.0005},
        // Off the beam: -1 and the position left alone.
        SpanLookupCase{{10, 20, 10}, -0.002, -1, -0.002},
        SpanLookupCase{{10, 20, 10}, 40.0001, -1, 40.0001}));

TEST(Beam, SpanLookupOnBeamWithoutSpansFindsNothing)
{
    const CBeam beam;
    double x = 0.0;
    EXPECT_EQ(beam.GetSpanIndex(x), -1);
    EXPECT_EQ(x, 0.0);
}

// A case holds a beam, its codes (two per node) and the position of each reported restraint, in
// order.
struct RestraintCase
{
    const char* name;
    std::vector<double> lengths;
    std::vector<double> codes;
    std::vector<double> positions;
};

TEST(Beam, RestraintCountAndPositions)
{
    // Only codes of -1 count. In the second case the left node's two -1 codes give two restraints
    // at 0, the middle node's zeros give none and the right node gives one at 20. In the third
    // case 500 and -2 give none.
    const RestraintCase cases[] = {
        {"bridge", {20, 20}, {-1, 0, -1, 0, -1, 0}, {0, 20, 40}},
        {"clamped left, free middle, pinned right", {10, 10}, {-1, -1, 0, 0, -1, 0}, {0, 0, 20}},
        // Springs and other negative codes report no reaction.
        {"spring and odd negative code", {10, 10}, {-1, 0, 500, 0, -2, -1}, {0, 20}},
    };
    for (const RestraintCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CBeam beam = MakeBeam(c.lengths, c.codes);
        // The count is asserted first so that the loop never asks for a restraint past the end.
        ASSERT_EQ(beam.GetNoRestraints(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_DOUBLE_EQ(beam.GetRestraintPosition(i), c.positions[i]) << "restraint " << i;
    }
}

TEST(Beam, DefaultBeamIsEmpty)
{
    const CBeam beam;
    EXPECT_EQ(beam.GetNoSpans(), 0u);
    EXPECT_EQ(beam.GetNoRestraints(), 0u);
    EXPECT_EQ(beam.GetLength(), 0.0);
    EXPECT_TRUE(beam.GetvL().empty());
}

TEST(Beam, AddSpanKeepsCountAndLengthButNotRestraints)
{
    CBeam beam;
    // AddSpan appends a length and its stiffness together and leaves the restraint codes empty
    // until SetvR is called.
    beam.AddSpan(14.5, 1.8e11);
    beam.AddSpan(14.5, 1.8e11);
    EXPECT_EQ(beam.GetNoSpans(), 2u);
    EXPECT_DOUBLE_EQ(beam.GetLength(), 29.0);
    EXPECT_EQ(beam.GetvEI(), (std::vector<double>{1.8e11, 1.8e11}));
    EXPECT_TRUE(beam.GetvR().empty());
    beam.SetvR({-1, 0, -1, 0, -1, 0});
    EXPECT_EQ(beam.GetNoRestraints(), 3u);
}

TEST(Beam, SetvLReplacesSpansAndSetEIFollowsThem)
{
    CBeam beam = MakeBeam({15, 20, 15}, {-1, 0, -1, 0, -1, 0, -1, 0});
    EXPECT_DOUBLE_EQ(beam.GetLength(), 50.0);
    beam.SetvL({10, 10});
    // SetEI, called after the spans are replaced, gives one stiffness per current span, which is
    // two here.
    beam.SetEI(2.0);
    EXPECT_EQ(beam.GetNoSpans(), 2u);
    EXPECT_DOUBLE_EQ(beam.GetLength(), 20.0);
    EXPECT_EQ(beam.GetvEI(), (std::vector<double>{2.0, 2.0}));
    EXPECT_DOUBLE_EQ(beam.GetSpanLength(1), 10.0);
}

TEST(Beam, CopyIsIndependent)
{
    CBeam original = MakeBeam({10, 20}, {-1, 0, -1, 0, -1, 0});
    const CBeam copy(original);
    // Edits to the original after copying must leave the copy's spans, length and restraint count
    // as they were.
    original.SetvL({5});
    original.SetvR({-1, -1, 0, 0});
    EXPECT_EQ(copy.GetNoSpans(), 2u);
    EXPECT_DOUBLE_EQ(copy.GetLength(), 30.0);
    EXPECT_EQ(copy.GetNoRestraints(), 3u);
    EXPECT_EQ(copy.GetvL(), (std::vector<double>{10, 20}));
}

TEST(Beam, InteriorLimitsStepOneMetreInsideEachSpan)
{
    // Each span gives its start plus 1 and its end minus 1, so spans of 10 and 20 give 1 and 9,
    // then 11 and 29.
    EXPECT_EQ(MakeBeam({10, 20}, {}).GetSpanInteriorLimits(), (std::vector<double>{1, 9, 11, 29}));
    // A span shorter than 2 m gives a reversed pair.
    EXPECT_EQ(MakeBeam({1.5}, {}).GetSpanInteriorLimits(), (std::vector<double>{1.0, 0.5}));
}

// The greatest limit, found without the array, is the one std::max_element
// picks from it, bit for bit: spans shorter than the step in, huge and
// not-a-number spans included.
TEST(Beam, GreatestInteriorLimitIsTheGreatestOfTheLimits)
{
    // memcmp compares bit patterns, so NaN results and signed zeros must match exactly rather than
    // merely compare equal.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::vector<double>& lengths : std::vector<std::vector<double>>{
             {}, {10}, {1.5}, {0.5}, {10, 20}, {20, 10, 20}, {1e-75, 1e-75, 1e-75}, {4e76, 4e76}, {nan}, {2, nan, 3}})
    {
        const CBeam beam = MakeBeam(lengths, {});
        const std::vector<double> limits = beam.GetSpanInteriorLimits();
        // A beam without spans has no limits, and its greatest limit is then expected to be 0.0.
        const double expected = limits.empty() ? 0.0 : *std::max_element(limits.begin(), limits.end());
        const double greatest = beam.GetGreatestSpanInteriorLimit();
        EXPECT_EQ(std::memcmp(&greatest, &expected, sizeof greatest), 0)
            << lengths.size() << " spans: " << greatest << " against " << expected;
    }
}

TEST(Beam, OnBeamToleratesOneMillimetreBeforeTheStartOnly)
{
    const CBeam beam = MakeBeam({10}, {});
    // The tolerance is exactly 1 mm before the start: -0.001 is on the beam and -0.0011 is off it.
    // Past the end no tolerance is allowed.
    EXPECT_TRUE(beam.IsOnBeam(-0.001));
    EXPECT_TRUE(beam.IsOnBeam(10.0));
    EXPECT_FALSE(beam.IsOnBeam(-0.0011));
    EXPECT_FALSE(beam.IsOnBeam(10.0001));
}
} // namespace
