// The user's number format of the tables under real locales: decimal mark,
// digit grouping, numbers that are not finite, and typed numbers.
#include "platform/LocaleNumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include <wx/frame.h>

#include "platform/DataExchange.h"
#include "platform/GridCell.h"
#include "platform/NumericEdit.h"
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

// One reading of typed numbers for grid cells, dialog fields and the
// front-axle field alike, under a locale with a decimal comma that groups
// with ".", one with a decimal point that groups with ",", and C. A text is
// either read the same way by all or refused by all; "-" marks a refusal.
TEST(TypedNumbers, CellsAndFieldsReadTheSameNumberInEveryLocale)
{
    const std::optional<double> no;
    const char* const locales[] = {"de_DE.UTF-8", "en_US.UTF-8", "C"};
    const struct
    {
        const char* text;
        std::optional<double> read[3]; // de_DE, en_US, C
    } cases[] = {
        {"0.125", {0.125, 0.125, 0.125}}, // a first group of 0 is no grouping
        {"0.500", {0.5, 0.5, 0.5}},
        {"-0.125", {-0.125, -0.125, -0.125}},
        {"1.5", {1.5, 1.5, 1.5}},
        {"1.500000", {1.5, 1.5, 1.5}},    // groups of three only
        {"1.500", {no, 1.5, 1.5}},        // de_DE: 1500 as its tables group it, or 1.5
        {"1.234", {no, 1.234, 1.234}},
        {"12.345", {no, 12.345, 12.345}},
        {"123.456", {no, 123.456, 123.456}},
        {"-2.500", {no, -2.5, -2.5}},
        {"1.500e3", {no, 1500.0, 1500.0}},
        {"1234.567", {1234.567, 1234.567, 1234.567}},
        {"1,500", {1.5, no, no}},         // en_US: 1500 as its tables group it, or 1.5
        {"0,125", {0.125, no, no}},       // en_US: 125 by grouping or 0.125 by a decimal comma
        {"1,234", {1.234, no, no}},
        {"2,5", {2.5, no, no}},
        {"-2,5", {-2.5, no, no}},
        {"1,5e3", {1500.0, no, no}},
        {"19,750005", {19.750005, no, no}}, // what Copy writes: the decimal mark, every digit
        {"1,5e+200", {1.5e200, no, no}},
        {"-1234,5", {-1234.5, no, no}},
        {"1e+200", {1e200, 1e200, 1e200}},
        {"1.234,5", {no, no, no}},        // grouped: never typed
        {"1,234.5", {no, no, no}},
        {"1.234.567", {no, no, no}},
        {"1,234,567", {no, no, no}},
        {"1.2.3", {no, no, no}},
        {"1 234", {no, no, no}},
        {"1'234", {no, no, no}},
        {" +7 ", {7.0, 7.0, 7.0}},
        {"-.5", {-0.5, -0.5, -0.5}},
        {"5.", {5.0, 5.0, 5.0}},
        {"1e3", {1000.0, 1000.0, 1000.0}},
        {"1E-2", {0.01, 0.01, 0.01}},
        {"1e400", {no, no, no}},
        {"inf", {no, no, no}},
        {"-Infinity", {no, no, no}},
        {"nan", {no, no, no}},
        {"abc", {no, no, no}},
        {"-", {no, no, no}},
        {".", {no, no, no}},
        {",", {no, no, no}},
        {"", {no, no, no}},
        {"12a", {no, no, no}},
        {"1.500a", {no, no, no}},
        {"1e", {no, no, no}},
        {"0x10", {no, no, no}},
    };
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "field");
    auto* pFrontAxle = new CNumericEdit(pFrame, wxID_ANY);
    for (size_t l = 0; l < 3; ++l)
    {
        ASSERT_TRUE(RequireLocale(locales[l]) || std::string(locales[l]) == "C");
        ScopedUserLocale user(locales[l]);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(locales[l]) + " \"" + c.text + "\"");
            double dCell = 0.0;
            const bool bCell = CGridCellNumeric::ParseNumber(c.text, 5, dCell);
            EXPECT_EQ(bCell, c.read[l].has_value()) << "grid cell";
            if (bCell && c.read[l])
            {
                EXPECT_DOUBLE_EQ(dCell, *c.read[l]) << "grid cell";
            }
            const std::optional<double> field = ParseDialogReal(c.text);
            EXPECT_EQ(field.has_value(), c.read[l].has_value()) << "dialog field";
            if (field && c.read[l])
            {
                EXPECT_DOUBLE_EQ(*field, *c.read[l]) << "dialog field";
            }
            pFrontAxle->ChangeValue(c.text);
            double dFrontAxle = 0.0;
            const bool bFrontAxle = pFrontAxle->ReadNumber(dFrontAxle) == ETypedNumberFault::None;
            EXPECT_EQ(bFrontAxle, c.read[l].has_value()) << "front-axle field";
            if (bFrontAxle && c.read[l])
            {
                EXPECT_DOUBLE_EQ(dFrontAxle, *c.read[l]) << "front-axle field";
            }
        }
    }
    pFrame->Destroy();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << "the process keeps the C format";
}

// Each refusal has its reason, which the message to the user gives.
TEST(TypedNumbers, RefusalsSayWhy)
{
    const struct
    {
        const char* locale;
        const char* text;
        ETypedNumberFault fault;
    } cases[] = {
        {"en_US.UTF-8", "0,125", ETypedNumberFault::Separator},
        {"en_US.UTF-8", "1,5", ETypedNumberFault::Separator},
        {"de_DE.UTF-8", "1.2.3", ETypedNumberFault::Separator},
        {"C", "1,5", ETypedNumberFault::Separator},
        {"C", "1,500", ETypedNumberFault::Separator}, // C groups nothing
        {"de_DE.UTF-8", "1.500", ETypedNumberFault::Grouped},
        {"de_DE.UTF-8", "1.234,5", ETypedNumberFault::Grouped},
        {"en_US.UTF-8", "1,500", ETypedNumberFault::Grouped},
        {"en_US.UTF-8", "abc", ETypedNumberFault::NotANumber},
        {"en_US.UTF-8", "-", ETypedNumberFault::NotANumber},
        {"de_DE.UTF-8", "inf", ETypedNumberFault::NotFinite},
        {"en_US.UTF-8", "nan", ETypedNumberFault::NotFinite},
        {"en_US.UTF-8", "1e400", ETypedNumberFault::OutOfRange},
        {"en_US.UTF-8", "  ", ETypedNumberFault::Empty},
        {"de_DE.UTF-8", "2,5", ETypedNumberFault::None},
    };
    for (const auto& c : cases)
    {
        double x = -1.0;
        const LocaleNumberFormat format = FormatOf(c.locale);
        EXPECT_EQ(format.ReadTyped(c.text, x), c.fault) << c.locale << " " << c.text;
        if (c.fault != ETypedNumberFault::None)
        {
            EXPECT_EQ(x, -1.0) << "a refused text leaves the number alone";
            EXPECT_FALSE(format.FaultText(c.fault).empty());
        }
    }
    EXPECT_EQ(FormatOf("de_DE.UTF-8").FaultText(ETypedNumberFault::Separator),
              "Numbers are typed without digit grouping and with one decimal mark, \".\" or \",\".");
    EXPECT_EQ(FormatOf("en_US.UTF-8").FaultText(ETypedNumberFault::Separator),
              "Numbers are typed without digit grouping and with one decimal mark, \".\".");
}

// A grouped number is told how it is typed: without the separators, or, when
// its one separator may have been meant as a decimal mark, with the user's.
TEST(TypedNumbers, GroupedNumbersAreToldHowToTypeThem)
{
    const struct
    {
        const char* locale;
        const char* text;
        const char* hint;
    } cases[] = {
        {"de_DE.UTF-8", "1.500", "type \"1500\", or \"1,5\" for a number with decimals."},
        {"de_DE.UTF-8", "-12.050", "type \"-12050\", or \"-12,05\" for a number with decimals."},
        {"de_DE.UTF-8", "2.000e3", "type \"2000e3\", or \"2,0e3\" for a number with decimals."},
        {"de_DE.UTF-8", "1.234.567", "type \"1234567\"."},
        {"de_DE.UTF-8", "1.234,5", "type \"1234,5\"."},
        {"en_US.UTF-8", "1,500", "type \"1500\", or \"1.5\" for a number with decimals."},
        {"en_US.UTF-8", "1,234.5", "type \"1234.5\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        EXPECT_EQ(FormatOf(c.locale).FaultText(ETypedNumberFault::Grouped, c.text),
                  wxString("Numbers are typed without digit grouping: ") + c.hint);
    }
    // Without the text, the rule is shown on one thousand five hundred.
    EXPECT_EQ(FormatOf("de_DE.UTF-8").FaultText(ETypedNumberFault::Grouped),
              "Numbers are typed without digit grouping: type \"1500\" rather than \"1.500\", and "
              "\"1,5\" for one and a half.");

    // The cell's and the dialog field's messages give the hint.
    ScopedUserLocale german("de_DE.UTF-8");
    CGridCellNumeric cell;
    cell.SetFlags(5);
    const wxString strHint = "type \"1500\", or \"1,5\" for a number with decimals.";
    EXPECT_NE(cell.GetRefusal("1.500").Find(strHint), wxNOT_FOUND) << cell.GetRefusal("1.500");
    EXPECT_NE(DialogRealRefusal("1.500").Find(strHint), wxNOT_FOUND) << DialogRealRefusal("1.500");
}

// Cells of the load-model pages show every digit of a number (two decimals at
// least); the editor opens on the same text without grouping, which reads
// back as the very same number.
TEST(LocaleNumberFormat, WholeNumbersShowEveryDigitAndReadBack)
{
    const struct
    {
        const char* locale;
        double x;
        const char* shown;
        const char* edited;
    } cases[] = {
        {"en_US.UTF-8", 3.048, "3.048", "3.048"},
        {"en_US.UTF-8", 1.125, "1.125", "1.125"},
        {"en_US.UTF-8", 5.0, "5.00", "5.00"},
        {"en_US.UTF-8", 1234.5678, "1,234.5678", "1234.5678"},
        {"en_US.UTF-8", -1234567.25, "-1,234,567.25", "-1234567.25"},
        {"en_US.UTF-8", 0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {"en_US.UTF-8", 1e200, "1e+200", "1e+200"},
        {"en_US.UTF-8", -2.5e-7, "-2.5e-07", "-2.5e-07"},
        {"en_US.UTF-8", -0.0, "0.00", "0.00"},
        {"de_DE.UTF-8", 3.048, "3,048", "3,048"},
        {"de_DE.UTF-8", 1234.5, "1.234,50", "1234,50"},
        {"de_DE.UTF-8", 1.5e200, "1,5e+200", "1,5e+200"},
        {"C", 1234.5, "1234.50", "1234.50"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " " + c.shown);
        const LocaleNumberFormat format = FormatOf(c.locale);
        EXPECT_EQ(format.FormatWhole(c.x), c.shown);
        EXPECT_EQ(format.FormatForEditing(c.x), c.edited);
        double back = 0.0;
        ASSERT_EQ(format.ReadTyped(format.FormatForEditing(c.x), back), ETypedNumberFault::None);
        EXPECT_EQ(back, c.x);
    }
}
