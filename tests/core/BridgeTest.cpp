#include "analysis/Beam.h"
#include "model/Bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <vector>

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

struct BeamCase
{
    BridgeConfig config;
    std::vector<double> spans;
    double length;
};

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
    const CBridge bridge(4, "b", c.config, 20.0);
    const auto beam = bridge.GetBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetvL(), c.spans);
    EXPECT_EQ(beam->GetvEI(), std::vector<double>(c.spans.size(), 1.0e11));

    std::vector<double> codes;
    for (std::size_t node = 0; node <= c.spans.size(); ++node)
        codes.insert(codes.end(), {-1.0, 0.0});
    EXPECT_EQ(beam->GetvR(), codes);
    EXPECT_EQ(beam->GetNoRestraints(), c.spans.size() + 1);
    EXPECT_DOUBLE_EQ(beam->GetLength(), c.length);
    EXPECT_DOUBLE_EQ(bridge.GetLength(), c.length);
    // A fresh beam on every call, never a shared one.
    EXPECT_NE(bridge.GetBeam(), beam);
}

INSTANTIATE_TEST_SUITE_P(Configurations, BridgeBeam,
                         ::testing::Values(BeamCase{kOneSpan, {20.0}, 20.0},
                                           BeamCase{kTwoSpan, {20.0, 20.0}, 40.0},
                                           BeamCase{kThreeSpan, {15.0, 20.0, 15.0}, 50.0}));

TEST(Bridge, ConfigurationOutsideOneToThreeIsAnError)
{
    for (int config : {0, 4, -1})
    {
        const CBridge bridge(1, "bad", static_cast<BridgeConfig>(config), 20.0);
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
