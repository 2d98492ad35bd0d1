/*
 * Tests CGenRanges::GenRange and CBridgeSet. GenRange cases check evenly spaced values from start
 * to end and the order of arithmetic each step size uses. Bridge sets are built either from a
 * bridge count or from a step, and the tests compare their counts, lengths, step, end length and
 * equality, plus the exceptions and messages for bad input. The last test measures, in a child
 * process, the peak memory of sets of kMaxBridges bridges against the bytes CBridgeSet counts per
 * built bridge.
 */
#include "analysis/Beam.h"
#include "model/BridgeSet.h"
#include "model/GenRanges.h"
#include "tests/core/ProcessMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

struct RangeCase
{
    double a, b;
    unsigned n;
    std::vector<double> expected;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << c.a << " to " << c.b << " in " << c.n;
}

class GenRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(GenRange, RunsEvenlyFromStartToEnd)
{
    const RangeCase& c = GetParam();
    const std::vector<double> values = CGenRanges::GenRange(c.a, c.b, c.n);
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], c.expected[i], 1e-12) << "value " << i;
    if (!values.empty())
    {
        // The first value must be the start exactly, not just within the tolerance.
        EXPECT_EQ(values.front(), c.a);
    }
}

// Five values from 10 to 30 step by 20 / 4 = 5. A count of 0 gives nothing, a count of 1 gives
// only the start, and a reversed range counts down.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenRange,
    ::testing::Values(RangeCase{10.0, 30.0, 5, {10, 15, 20, 25, 30}},
                      RangeCase{4.25, 9.15, 10, {4.25, 4.25 + 4.9 / 9, 4.25 + 2 * 4.9 / 9, 4.25 + 3 * 4.9 / 9,
                                                 4.25 + 4 * 4.9 / 9, 4.25 + 5 * 4.9 / 9, 4.25 + 6 * 4.9 / 9,
                                                 4.25 + 7 * 4.9 / 9, 4.25 + 8 * 4.9 / 9, 9.15}},
                      // Steps below 0.001 divide first.
                      RangeCase{5.0, 5.000001, 3, {5.0, 5.0000005, 5.000001}},
                      RangeCase{30.0, 10.0, 3, {30.0, 20.0, 10.0}},
                      RangeCase{1.0, 2.0, 0, {}},
                      RangeCase{7.0, 9.0, 1, {7.0}}));

TEST(GenRange, StepsBelowAMillimetreDivideFirstLargerOnesMultiply)
{
    // Chosen where the two orders of operations round differently.
    const std::vector<double> tiny = CGenRanges::GenRange(0.0, 0.0007, 8);
    // The step 0.0007 / 7 = 0.0001 is below 0.001, so value i is i / 7 * 0.0007, with the index
    // divided first.
    EXPECT_EQ(tiny[1], 1.0 / 7.0 * 0.0007);
    EXPECT_NE(tiny[1], 1.0 * (0.0007 / 7.0));

    const std::vector<double> large = CGenRanges::GenRange(10.0, 30.0, 4);
    // The step 20 / 3 is larger, so value i is i * (20 / 3) + 10.
    EXPECT_EQ(large[1], 1.0 * (20.0 / 3.0) + 10.0);
    EXPECT_NE(large[1], 1.0 / 3.0 * 20.0 + 10.0);
}

TEST(BridgeSet, ByNumberGeneratesNamedBridgesOverTheRange)
{
    // Built by count, 10 to 30 in 5 gives a step of 5. Each three-span bridge's middle span is 10
    // + 5i and its total length is 2.5 times that, so 25 for 10.
    const CBridgeSet set(2, "set", 10.0, 30.0, 5u, kThreeSpan);
    EXPECT_EQ(set.GetElementType(), kBridgeSet);
    EXPECT_TRUE(set.IsEditable());
    EXPECT_FALSE(set.IsByStep());
    EXPECT_EQ(set.GetNoBridges(), 5u);
    EXPECT_EQ(set.GetStep(), 5.0);
    EXPECT_EQ(set.GetBridgeLengths(), (std::vector<double>{25, 37.5, 50, 62.5, 75}));
    for (unsigned i = 0; i < 5; ++i)
    {
        const auto beam = set.GetBeam(i);
        EXPECT_EQ(beam->GetNoSpans(), 3u);
        EXPECT_EQ(beam->GetSpanLength(1), 10.0 + 5.0 * i);
    }
    const CBridgeSet same(9, "x", 10.0, 30.0, 5u, kThreeSpan);
    // Equality ignores the ID and description but not the configuration.
    EXPECT_TRUE(set == same);
    EXPECT_FALSE(set == CBridgeSet(2, "set", 10.0, 30.0, 5u, kTwoSpan));
}

// A case holds the start, end and step, then the bridge count and the end length expected once the
// end is moved back to the last whole step, then the lengths.
struct StepCase
{
    double startL, endL, step;
    unsigned nBridge;
    double endAfter;
    std::vector<double> lengths; // one-span bridges: the spans; empty: not checked
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << c.startL << " to " << c.endL << " by " << c.step;
}

class BridgeSetByStep : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(BridgeSetByStep, CountsWholeStepsAndMovesTheEnd)
{
    const StepCase& c = GetParam();
    const CBridgeSet set(1, "s", c.startL, c.endL, c.step, kOneSpan);
    EXPECT_TRUE(set.IsByStep());
    EXPECT_EQ(set.GetNoBridges(), c.nBridge);
    EXPECT_DOUBLE_EQ(set.GetEndL(), c.endAfter);
    const std::vector<double> lengths = set.GetBridgeLengths();
    ASSERT_EQ(lengths.size(), c.nBridge);
    for (std::size_t i = 0; i < c.lengths.size(); ++i)
        EXPECT_NEAR(lengths[i], c.lengths[i], 1e-12);
}

// The count is the whole steps in the range plus one. For example, 10 to 30 by 6 holds 3 steps, so
// it gives 4 bridges and the end moves to 28; 1 to 50 by 3 holds 16 steps, so it gives 17 bridges
// ending at 49.
INSTANTIATE_TEST_SUITE_P(Cases, BridgeSetByStep,
                         ::testing::Values(StepCase{10.0, 30.0, 5.0, 5, 30.0, {10, 15, 20, 25, 30}},
                                           StepCase{10.0, 30.0, 6.0, 4, 28.0, {10, 16, 22, 28}},
                                           // 2.1 / 0.7 comes out just below 3: no tolerance.
                                           StepCase{10.0, 12.1, 0.7, 3, 11.4, {10, 10.7, 11.4}},
                                           StepCase{1.0, 50.0, 3.0, 17, 49.0, {}},
                                           // A step longer than the range leaves one bridge.
                                           StepCase{10.0, 12.0, 5.0, 1, 10.0, {10}}));

TEST(BridgeSet, ByStepAndByNumberOfTheSameRangeAreEqual)
{
    // Step 5 and count 5 over 10 to 30 give the same bridges, and the two sets compare equal
    // although only one is built by step.
    const CBridgeSet byStep(1, "a", 10.0, 30.0, 5.0, kTwoSpan);
    const CBridgeSet byNumber(2, "b", 10.0, 30.0, 5u, kTwoSpan);
    EXPECT_TRUE(byStep == byNumber);
    EXPECT_FALSE(byStep != byNumber);
}

TEST(BridgeSet, StepsThatGiveNoCountAreRefused)
{
    const struct
    {
        double startL, endL, step;
    } cases[] = {{10, 30, 0.0}, {10, 30, -5.0}, {30, 10, 5.0}, {10, 10, 0.0}, {10, 30, 1e-12}};
    for (const auto& c : cases)
        EXPECT_THROW(CBridgeSet(1, "s", c.startL, c.endL, c.step, kOneSpan), std::invalid_argument)
            << c.startL << " to " << c.endL << " by " << c.step;
}

TEST(BridgeSet, FewerThanTwoBridgesGiveNoGarbage)
{
    const CBridgeSet empty(1, "e", 10.0, 30.0, 0u, kOneSpan);
    EXPECT_EQ(empty.GetNoBridges(), 0u);
    EXPECT_TRUE(empty.GetBridgeLengths().empty());
    EXPECT_EQ(empty.GetStep(), 0.0);

    // One bridge leaves no interval to divide: the end is pulled back to the start, the step is 0,
    // and the single two-span bridge is 20 long, twice the start.
    const CBridgeSet one(1, "o", 10.0, 30.0, 1u, kTwoSpan);
    EXPECT_EQ(one.GetNoBridges(), 1u);
    EXPECT_EQ(one.GetBridgeLengths(), std::vector<double>{20.0});
    EXPECT_EQ(one.GetStartL(), 10.0);
    EXPECT_EQ(one.GetEndL(), 10.0);
    EXPECT_EQ(one.GetStep(), 0.0);
}

TEST(BridgeSet, BeamIndexOutsideTheSetIsAnError)
{
    const CBridgeSet set(1, "s", 10.0, 30.0, 3u, kOneSpan);
    const CBridgeSet empty;
    // Index 3 of three bridges, an index far past the end, and index 0 on an empty set must each
    // throw.
    for (const auto& [s, i] : {std::pair{&set, 3u}, std::pair{&set, 100u}, std::pair{&empty, 0u}})
    {
        // A try and catch is used instead of EXPECT_THROW so that the exact message can be
        // checked.
        try
        {
            s->GetBeam(i);
            ADD_FAILURE() << "no error for index " << i;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "wrong number bridges");
        }
    }
}

TEST(BridgeSet, BadConfigurationIsAnError)
{
    try
    {
        // The configuration value 4 is refused at construction with this message.
        CBridgeSet bad(1, "b", 10.0, 20.0, 3u, static_cast<BridgeConfig>(4));
        ADD_FAILURE() << "no error";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Error in bridge config");
    }
}

TEST(BridgeSet, DefaultAndCopy)
{
    const CBridgeSet def;
    EXPECT_EQ(def.GetDescription(), CString(L"Bridge Set"));
    EXPECT_EQ(def.GetID(), 0u);
    EXPECT_EQ(def.GetElementType(), kBridgeSet);
    EXPECT_EQ(def.GetNoBridges(), 0u);

    const CBridgeSet source(5, "src", 12.0, 18.0, 2.0, kThreeSpan);
    CBridgeSet copy;
    // Copy assignment into a default set carries over the ID, description, step mode, step and
    // lengths.
    copy = source;
    EXPECT_EQ(copy.GetID(), 5u);
    EXPECT_EQ(copy.GetDescription(), CString("src"));
    EXPECT_TRUE(copy.IsByStep());
    EXPECT_EQ(copy.GetStep(), 2.0);
    EXPECT_EQ(copy.GetBridgeLengths(), source.GetBridgeLengths());
    EXPECT_TRUE(copy == source);
}

// The bridges a document may hold are counted from what one takes in memory
// while it is built: that figure holds, peak and all, for sets of the most
// bridges. Measured in a process of its own, so that no earlier test's
// memory is reused.
TEST(BridgeSet, ABuiltBridgeTakesNoMoreThanItsCountedBytes)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators pad every block and hold freed ones back.
    GTEST_SKIP() << "memory is measured without the address or thread sanitizer";
#endif
    // The threadsafe style runs the death-test child as a fresh run of the test binary, so the
    // child's memory holds nothing from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, the peak resident figure is reset before 50 sets of kMaxBridges bridges are
    // built, with configurations cycling from 1 to 3. The peak (VmHWM) less the resident size
    // before (VmRSS), divided over all bridges, must be at most kBuiltBridgeBytes and above 64.
    // Otherwise the child prints the figure and exits 1, so both the exit code and the
    // empty-output pattern fail.
    EXPECT_EXIT(
        {
            constexpr unsigned kSets = 50;
            std::vector<std::shared_ptr<CBridgeSet>> sets;
            sets.reserve(kSets);
            ResetPeakResident();
            const double before = StatusBytes("VmRSS:");
            for (unsigned i = 0; i < kSets; ++i)
                sets.push_back(std::make_shared<CBridgeSet>(i, CString("Full"), 1.0 + i, 1000.0 + i,
                                                            CBridgeSet::kMaxBridges, BridgeConfig(1 + i % 3)));
            const double perBridge = (StatusBytes("VmHWM:") - before) / (kSets * CBridgeSet::kMaxBridges);
            std::fprintf(stderr, "%s", perBridge <= CBridgeSet::kBuiltBridgeBytes && perBridge > 64.0
                                           ? ""
                                           : ("a bridge took " + std::to_string(perBridge) + " bytes").c_str());
            std::exit(perBridge <= CBridgeSet::kBuiltBridgeBytes && perBridge > 64.0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}
