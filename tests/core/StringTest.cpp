#include "model/String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/core/LocaleTestSupport.h"

TEST(String, Utf8RoundTripOfWideText)
{
    const struct
    {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"", ""},
        {L"29 m 2-span", "29 m 2-span"},
        {L"Br\u00fccke", "Br\xC3\xBC" "cke"},
        {L"\u20ac \u6a4b", "\xE2\x82\xAC \xE6\xA9\x8B"},
        {L"\U0001F309", "\xF0\x9F\x8C\x89"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CString(c.wide).ToUtf8(), c.utf8);
        EXPECT_EQ(CString::FromUtf8(c.utf8).GetString(), c.wide);
        EXPECT_EQ(CString(c.utf8.c_str()), CString(c.wide));
    }
}

TEST(String, TextThatIsNotUtf8IsTakenByteByByte)
{
    // A description typed in a Windows code page.
    EXPECT_EQ(CString::FromUtf8("Br\xFC" "cke").GetString(), L"Br\u00fccke");
}

// Under a locale with a decimal comma, as a toolkit may set it.
TEST(String, FormatUsesTheClassicNumberFormat)
{
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedNumericLocale german("de_DE.UTF-8");
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");
    EXPECT_EQ(CString::Format("%f m span", 20.0), CString(L"20.000000 m span"));
    EXPECT_EQ(CString::Format("MS18 HS20 truck: S = %f", 4.25 + 4.9 / 9), CString("MS18 HS20 truck: S = 4.794444"));
    EXPECT_EQ(CString::Format("%d - %s", 3, "Br\xC3\xBC" "cke"), CString(L"3 - Br\u00fccke"));
}
