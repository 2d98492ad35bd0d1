/*
 * Checks CBridge and CBridgeSet. It covers a bridge's defaults, the beam its configuration and
 * span length produce, which configurations and span lengths are refused, equality, assignment,
 * and how a bridge set judges its spans. The span-length test ties the static
 * IsAnalysableSpanLength check and the SpanLengthProblem text to whether AnalysedToNumbers gets
 * only finite numbers from a real single-position analysis. Each test builds its own bridges, so
 * no state passes between tests.
 */
#include "analysis/Beam.h"
#include "analysis/BeamResults.h"
#include "analysis/SinglePosAnalysis.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

// Pins every value a default-constructed bridge reports, so any change to the default constructor
// shows up here first.
TEST(Bridge, DefaultIsAnEditableOneSpanBridgeOfNoLength)
{
    const CBridge bridge;
    EXPECT_EQ(bridge.GetDescription(), CString(L"Bridge"));
    EXPECT_EQ(bridge.GetID(), 0u);
    EXPECT_EQ(bridge.GetElementType(), kBridge);
    EXPECT_EQ(bridge.GetConfig(), kOneSpan);
    EXPECT_EQ(bridge.GetSpanLength(), 0.0);
    EXPECT_TRUE(bridge.IsEditable());
}

// One configuration, the span lengths its beam must have for a 20 m main span, and their sum. For
// example, three spans give 15, 20 and 15, which sum to 50.
struct BeamCase
{
    BridgeConfig config;
    std::vector<double> spans;
    double length;
};

// Without this overload gtest would print the struct's raw bytes in a failure message; this prints
// the span count instead, for example "3 spans".
void PrintTo(const BeamCase& c, std::ostream* os)
{
    *os << c.spans.size() << (c.spans.size() == 1 ? " span" : " spans");
}

class BridgeBeam : public ::testing::TestWithParam<BeamCase>
{
};

TEST_P(BridgeBeam, SpansFollowTheConfigurationOnSimpleSupports)
{
    const BeamCase& c = GetParam();
    // The main span is always 20 m. The configuration alone decides how many spans the beam gets
    // and how long the side spans are.
    const CBridge bridge(4, "b", c.config, 20.0);
    const auto beam = bridge.GetBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetvL(), c.spans);
    // Every span carries the same EI, one entry per span.
    EXPECT_EQ(beam->GetvEI(), std::vector<double>(c.spans.size(), 1.0e11));

    // Expected restraint codes are the pair -1, 0 at each node. A beam of n spans has n + 1 nodes,
    // so two spans give six values.
    std::vector<double> codes;
    for (std::size_t node = 0; node <= c.spans.size(); ++node)
        codes.insert(codes.end(), {-1.0, 0.0});
    EXPECT_EQ(beam->GetvR(), codes);
    EXPECT_EQ(beam->GetNoRestraints(), c.spans.size() + 1);
    EXPECT_DOUBLE_EQ(beam->GetLength(), c.length);
    // The bridge's own length must match its beam's length in every configuration.
    EXPECT_DOUBLE_EQ(bridge.GetLength(), c.length);
    // A fresh beam on every call, never a shared one.
    EXPECT_NE(bridge.GetBeam(), beam);
}

INSTANTIATE_TEST_SUITE_P(Configurations, BridgeBeam,
                         ::testing::Values(BeamCase{kOneSpan, {20.0}, 20.0},
                                           BeamCase{kTwoSpan, {20.0, 20.0}, 40.0},
                                           BeamCase{kThreeSpan, {15.0, 20.0, 15.0}, 50.0}));

// Casting 0, 4 and -1 to BridgeConfig gives values outside the three listed configurations.
// GetBeam and GetLength must both throw with the exact message rather than return something.
TEST(Bridge, ConfigurationOutsideOneToThreeIsAnError)
{
    for (int config : {0, 4, -1})
    {
        const CBridge bridge(1, "bad", static_cast<BridgeConfig>(config), 20.0);
        // The unary plus turns each capture-free lambda into a plain function pointer, so both
        // share one type and fit in one initializer list.
        for (auto call : {+[](const CBridge& b) { b.GetBeam(); }, +[](const CBridge& b) { b.GetLength(); }})
        {
            try
            {
                call(bridge);
                ADD_FAILURE() << "no error for configuration " << config;
            }
            catch (const std::exception& e)
            {
                EXPECT_STREQ(e.what(), "Error in bridge config");
            }
        }
    }
}

// Description and the editable flag take no part in equality. The span is compared exactly, so
// even the next double above 29 makes the bridges unequal.
TEST(Bridge, EqualityIsIdConfigurationAndExactSpan)
{
    const CBridge a(3, "one name", kTwoSpan, 29.0);
    CBridge b(3, "other name", kTwoSpan, 29.0);
    b.SetIsEditable(false);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == CBridge(3, "one name", kTwoSpan, std::nextafter(29.0, 30.0)));
    EXPECT_FALSE(a == CBridge(4, "one name", kTwoSpan, 29.0));
    EXPECT_FALSE(a == CBridge(3, "one name", kThreeSpan, 29.0));
}

TEST(Bridge, AssignmentCopiesEveryField)
{
    // The non-ASCII wide description checks that the text survives the copy. The flag is set to
    // false because the default target is editable, so a flag left uncopied would show.
    CBridge source(7, L"Brücke", kThreeSpan, 33.5);
    source.SetIsEditable(false);
    CBridge target;
    target = source;
    EXPECT_EQ(target.GetID(), 7u);
    EXPECT_EQ(target.GetDescription(), CString(L"Brücke"));
    EXPECT_EQ(target.GetElementType(), kBridge);
    EXPECT_FALSE(target.IsEditable());
    EXPECT_EQ(target.GetConfig(), kThreeSpan);
    EXPECT_EQ(target.GetSpanLength(), 33.5);
}

namespace
{
// A single-position analysis of the bridge with its load model in the middle:
// true when every result is a number, false when some are not or the
// analysis refuses the beam.
bool AnalysedToNumbers(const CBridge& bridge)
{
    // Point loads, a UDL and a partial UDL together put every load kind through the solver.
    auto pModel = std::make_shared<CLoadModel>(1, "model");
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -4.0);
    pModel->AddUDL(9.0);
    pModel->AddPartialUDL(10.0, -3.0, 2.0);
    // Any exception from building the beam, constructing the analysis or running it counts as
    // refusal and gives false.
    try
    {
        const std::shared_ptr<CBeam> beam = bridge.GetBeam();
        CSinglePosAnalysis analysis(beam, pModel);
        const std::shared_ptr<CBeamResults> results = analysis.Run(beam->GetLength() / 2.0);
        const auto finite = [](const std::vector<double>& values) {
            return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
        };
        // The total length is checked as well, since summing huge spans can overflow to infinity
        // even when each span is finite.
        bool bFinite = std::isfinite(beam->GetLength()) && finite(results->GetReactions());
        for (BeamResultsType type : {kMoment, kShear, kRotation, kDeflection})
        {
            std::vector<double> x, y;
            results->GetResults(x, y, type);
            bFinite = bFinite && finite(x) && finite(y);
        }
        return bFinite;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace

// The main spans the analyses take, in one rule: between its ends every result
// of every configuration is a number; well beyond them the lengths overflow,
// the results run to infinities, or the solver finds the beam unstable.
TEST(Bridge, TheAnalysesTakeSpansWhoseResultsAreNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    // These spans lie inside the accepted range of 1e-75 m to 1e75 m, whose bounds the final
    // message shows. Each must pass the check and analyse to numbers in every configuration.
    const double taken[] = {20.0, 0.001, 1e-75, 1e75, 3.3e-40, 7e60};
    // These span lengths must be refused by both the static check and SpanLengthProblem. They
    // include values just past either bound, zero, negatives, extremes, denormals, both infinities
    // and NaN.
    const double refused[] = {std::nextafter(1e-75, 0.0), std::nextafter(1e75, inf), 0.0, -5.0, 1e76, 1e-76,
                              1e308, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(), inf, -inf, std::nan("")};
    // For these spans the analysis itself must throw or give a non-finite value. This shows the
    // range check refuses lengths that really do fail.
    const double unanalysable[] = {1e78, 1e308, std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min(), 1e-320, 0.0, -5.0};
    for (BridgeConfig config : {kOneSpan, kTwoSpan, kThreeSpan})
    {
        for (double span : taken)
        {
            SCOPED_TRACE(testing::Message() << span << " m, " << config << " spans");
            const CBridge bridge(1, "b", config, span);
            EXPECT_TRUE(CBridge::IsAnalysableSpanLength(span));
            // An accepted span gives an empty problem text.
            EXPECT_EQ(bridge.SpanLengthProblem(), "");
            EXPECT_TRUE(AnalysedToNumbers(bridge));
        }
        for (double span : refused)
        {
            SCOPED_TRACE(testing::Message() << span << " m, " << config << " spans");
            EXPECT_FALSE(CBridge::IsAnalysableSpanLength(span));
            EXPECT_NE(CBridge(1, "b", config, span).SpanLengthProblem(), "");
        }
        for (double span : unanalysable)
        {
            SCOPED_TRACE(testing::Message() << span << " m, " << config << " spans");
            EXPECT_FALSE(AnalysedToNumbers(CBridge(1, "b", config, span)));
        }
    }
    // Pins the full message for a one-span bridge of 1e308 m, including how the span and both
    // bounds are printed.
    EXPECT_EQ(CBridge(1, "b", kOneSpan, 1e308).SpanLengthProblem(),
              "its span length of 1e+308 m is outside the lengths the analyses take, from 1e-75 m to 1e+75 m");
}

// A set is taken when every bridge of it is: its first and last spans decide.
TEST(Bridge, ASetIsAnalysedWhenEveryBridgeOfItIs)
{
    // Both ends sit exactly on the bounds, so the set passes. Ten thousand bridges between 10 and
    // 20 m also pass, since only the ends are judged.
    EXPECT_TRUE(CBridgeSet(1, "s", 1e-75, 1e75, 3u, kThreeSpan).HasAnalysableSpans());
    EXPECT_TRUE(CBridgeSet(1, "s", 10.0, 20.0, 10000u, kTwoSpan).HasAnalysableSpans());
    // One end outside the range, at 1e76 m or at -10 m, refuses the whole set.
    EXPECT_FALSE(CBridgeSet(1, "s", 1e74, 1e76, 3u, kOneSpan).HasAnalysableSpans());
    EXPECT_FALSE(CBridgeSet(1, "s", -10.0, 20.0, 4u, kOneSpan).HasAnalysableSpans());
    // Pins what this set reports for these arguments: 7 bridges, and spans given in the message as
    // running from 1e+308 m to 1.6e+308 m.
    const CBridgeSet overflowing(1, "s", 1e308, 1.7e308, 1e307, kTwoSpan);
    EXPECT_EQ(overflowing.GetNoBridges(), 7u);
    EXPECT_EQ(overflowing.SpanLengthProblem(),
              "its span lengths, from 1e+308 m to 1.6e+308 m, are not all within the lengths the analyses take, "
              "from 1e-75 m to 1e+75 m");
}
