// The user's number format of the tables under real locales: decimal mark,
// digit grouping, numbers that are not finite, and typed numbers.
#include "platform/LocaleNumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "platform/GridCell.h"
#include "tests/app/UserLocaleSupport.h"

namespace
{
LocaleNumberFormat FormatOf(const std::string& strName)
{
    LocaleNumberFormat format;
    EXPECT_TRUE(RequireLocale(strName));
    EXPECT_TRUE(LocaleNumberFormat::FromName(strName, format)) << strName;
    return format;
}
} // namespace

TEST(LocaleNumberFormat, TableNumbersFollowTheLocale)
{
    const double nan = std::nan("");
    const struct
    {
        const char* locale;
        double x;
        const char* shown;
    } cases[] = {
        {"en_US.UTF-8", 1234.5678, "1,234.57"},
        {"en_US.UTF-8", -1234567.891, "-1,234,567.89"},
        {"en_US.UTF-8", 999.999, "1,000.00"},
        {"en_US.UTF-8", -0.001, "0.00"},
        {"de_DE.UTF-8", 1234.5678, "1.234,57"},
        {"de_DE.UTF-8", -12.5, "-12,50"},
        {"C", 1234.5678, "1234.57"},
        {"en_US.UTF-8", nan, "nan"},
        {"en_US.UTF-8", -nan, "nan"},
        {"de_DE.UTF-8", HUGE_VAL, "inf"},
        {"de_DE.UTF-8", -HUGE_VAL, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOf(c.locale).Format(c.x), c.shown) << c.locale << " " << c.x;
}

TEST(LocaleNumberFormat, GroupSizesFollowTheLocaleGrouping)
{
    LocaleNumberFormat format;
    format.strThousands = ",";
    format.strGrouping = "\3\2";  // the last size repeats
    EXPECT_EQ(format.GroupDigits("12345678"), "1,23,45,678");
    EXPECT_EQ(format.GroupDigits("678"), "678");
    format.strGrouping = "\3";
    EXPECT_EQ(format.GroupDigits("1234567"), "1,234,567");
}

TEST(LocaleNumberFormat, TypedNumbersNeedTheirGroupSeparatorsInPlace)
{
    const struct
    {
        const char* locale;
        const char* text;
        bool ok;
        double x;
    } cases[] = {
        {"de_DE.UTF-8", "1.234,5", true, 1234.5}, {"de_DE.UTF-8", "-2,5", true, -2.5},
        {"de_DE.UTF-8", "1234", true, 1234.0},    {"de_DE.UTF-8", "1.5", false, 0.0},
        {"de_DE.UTF-8", "12.34,5", false, 0.0},   {"de_DE.UTF-8", "2,5x", false, 0.0},
        {"en_US.UTF-8", "1,234.5", true, 1234.5}, {"en_US.UTF-8", "1,23.5", false, 0.0},
        {"en_US.UTF-8", "", false, 0.0},
    };
    for (const auto& c : cases)
    {
        double x = 0.0;
        EXPECT_EQ(FormatOf(c.locale).Read(c.text, x), c.ok) << c.locale << " " << c.text;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(x, c.x) << c.text;
        }
    }
}

// A cell takes what the user types in the locale's format, or else the C format.
TEST(LocaleNumberFormat, CellsReadTheUserFormatThenTheCFormat)
{
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedUserLocale german("de_DE.UTF-8");
    double x = 0.0;
    EXPECT_TRUE(CGridCellNumeric::ParseNumber("1.234,5", 5, x));
    EXPECT_DOUBLE_EQ(x, 1234.5);
    EXPECT_TRUE(CGridCellNumeric::ParseNumber("2.5", 5, x));
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "the process keeps the C format";
}
