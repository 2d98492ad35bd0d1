/*
 * Checks that the global settings pointer and CSettings::Get give the same instance, holding fixed
 * defaults for the interval count, the four margins, the gap and m_nReserved3, and that a
 * default-built Colours holds fixed colour values.
 */
#include "analysis/Settings.h"

#include <gtest/gtest.h>

TEST(Settings, GlobalPointsAtTheOneInstanceWithFixedDefaults)
{
    ASSERT_NE(g_pSettings, nullptr);
    EXPECT_EQ(g_pSettings, CSettings::Get());
    EXPECT_EQ(g_pSettings->m_nIntervals, 100u);
    EXPECT_EQ(g_pSettings->m_nTopMargin, 10u);
    EXPECT_EQ(g_pSettings->m_nBottomMargin, 10u);
    EXPECT_EQ(g_pSettings->m_nLeftMargin, 10u);
    EXPECT_EQ(g_pSettings->m_nRightMargin, 10u);
    EXPECT_EQ(g_pSettings->m_nGap, 5u);
    EXPECT_EQ(g_pSettings->m_nReserved3, 2u);
}

TEST(Settings, ColoursAreRedGreenBlueInLowToHighBytes)
{
    const CSettings::Colours c;
    EXPECT_EQ(c.m_crBack, 0x00FFFFFFu);
    EXPECT_EQ(c.m_crGrid, 0x00A0A0A0u);
    EXPECT_EQ(c.m_crAxis, 0x00000000u);
    EXPECT_EQ(c.m_crReserved, 0x000000FFu);
}
