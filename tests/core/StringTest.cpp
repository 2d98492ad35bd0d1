#include "model/String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/core/ArchiveTestSupport.h"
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

// What a document file holds: every character but NUL (the file would be
// binary data), the UTF-16 surrogates and values past U+10FFFF (no UTF-8
// form). A text that holds one is shown with U+FFFD in its place, and the
// archive refuses to write it rather than write what would not read back.
TEST(String, CharactersAFileCannotHoldAreNamedShownReplacedAndNeverWritten)
{
    const struct
    {
        std::uint32_t code;
        const char* name; // empty: a file holds it
    } cases[] = {
        {0x0, "U+0000"},        {0x1, ""},      {0x9, ""},           {0x7F, ""},
        {0xD7FF, ""},           {0xD800, "U+D800"}, {0xDBFF, "U+DBFF"}, {0xDC00, "U+DC00"},
        {0xDFFF, "U+DFFF"},     {0xE000, ""},   {0xFFFF, ""},        {0x10FFFF, ""},
        {0x110000, "U+110000"}, {0xFFFFFFFF, "U+FFFFFFFF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        const bool bStorable = *c.name == '\0';
        const wchar_t ch = static_cast<wchar_t>(c.code);
        EXPECT_EQ(CString::IsStorable(ch), bStorable);
        std::wstring text = L"a";
        text.push_back(ch);
        text += L"b";
        text.push_back(static_cast<wchar_t>(0xD801)); // a later one is not the first
        const CString s(text);
        EXPECT_EQ(s.FindUnstorable(), bStorable ? std::string("U+D801") : std::string(c.name));
        if (bStorable)
            continue;
        EXPECT_EQ(s.ToUtf8(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
        try
        {
            WriteXml(s, "value");
            ADD_FAILURE() << "written";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("a description holds the character ") + c.name + ", which a file cannot hold");
        }
    }
    EXPECT_EQ(CString(L"\U0010FFFF \uFFFF").FindUnstorable(), "");
    EXPECT_EQ(CString(L"").FindUnstorable(), "");
}
