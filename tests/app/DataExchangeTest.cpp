// Reading and writing dialog fields: what counts as a number of each kind,
// how numbers are shown, and what a refused field does to the exchange.
#include "platform/DataExchange.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <vector>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "tests/app/DialogTestSupport.h"

namespace
{
// One text and what each parser must make of it: real is the expected result of ParseDialogReal,
// whole that of ParseDialogUnsigned, and an empty optional means the parser refuses the text.
struct ParseCase
{
    const char* text;
    std::optional<double> real;
    std::optional<std::uint32_t> whole;
};

// Surrounding spaces are taken ("  2.5 "), a sign or exponent stops only the whole-number parse
// ("-1", "1e3"), and 4294967295 is the largest whole number taken while one more is still a real.
// A comma as the mark, a lone sign or point, trailing letters, "inf" and "nan" are refused by both
// parsers.
const ParseCase kParseCases[] = {
    {"30", 30.0, 30u},
    {"  2.5 ", 2.5, std::nullopt},
    {"+7", 7.0, 7u},
    {"-1", -1.0, std::nullopt},
    {"-0", -0.0, std::nullopt},
    {"1e3", 1000.0, std::nullopt},
    {"4294967295", 4294967295.0, 4294967295u},
    {"4294967296", 4294967296.0, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"12a", std::nullopt, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
};
} // namespace

TEST(DataExchange, ParsesWholeFieldsOnly)
{
    for (const ParseCase& c : kParseCases)
    {
        // SCOPED_TRACE puts the text into any failure message, so a failing row can be found in
        // the table.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDialogReal(c.text), c.real);
        EXPECT_EQ(ParseDialogUnsigned(c.text), c.whole);
    }
}

TEST(DataExchange, NumbersIgnoreTheUserLocale)
{
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next call; the saved name is restored at the end, so later tests run
    // under the original locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma, where one is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // A failed EXPECT does not leave the test, so the restore below still runs.
    EXPECT_EQ(FormatDialogReal(2.5), "2.5");
    EXPECT_EQ(ParseDialogReal("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DataExchange, RealsShowFifteenSignificantDigits)
{
    // Whole numbers show without a point or trailing zeros, and 1/3 shows exactly fifteen threes.
    EXPECT_EQ(FormatDialogReal(30.0), "30");
    EXPECT_EQ(FormatDialogReal(0.1), "0.1");
    EXPECT_EQ(FormatDialogReal(49.0), "49");
    EXPECT_EQ(FormatDialogReal(1.0 / 3.0), "0.333333333333333");
}

TEST(DataExchange, RefusedFieldStopsTheExchangeAndKeepsTheMember)
{
    MessageBoxCatcher boxes;
    auto* pDlg = new wxDialog(nullptr, wxID_ANY, "test");
    auto* pFirst = new wxTextCtrl(pDlg, 101, "abc");
    auto* pSecond = new wxTextCtrl(pDlg, 102, "9");
    (void)pFirst;
    (void)pSecond;

    double dFirst = 1.5;
    std::uint32_t nSecond = 4;
    // With true the exchange reads fields into members: "abc" is refused, dFirst keeps 1.5, and
    // the second field is skipped although "9" would be valid, so exactly one message is shown.
    CDataExchange dx(pDlg, true);
    dx.Real(101, dFirst);
    dx.Unsigned(102, nSecond);
    EXPECT_FALSE(dx.IsOk());
    EXPECT_EQ(dFirst, 1.5);
    EXPECT_EQ(nSecond, 4u) << "fields after a refused one are not read";
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], "Please enter a number.");

    // With false the same calls write the members into the fields.
    CDataExchange write(pDlg, false);
    write.Real(101, dFirst);
    write.Unsigned(102, nSecond);
    EXPECT_EQ(pFirst->GetValue(), "1.5");
    EXPECT_EQ(pSecond->GetValue(), "4");
    pDlg->Destroy();
}

// A whole number too large for its field is a number: the message says that
// it is too large and which is the largest taken.
TEST(DataExchange, RefusedWholeNumbersAreToldWhy)
{
    // bUnsigned chooses between Unsigned, with an upper limit of 4294967295, and Int, with the
    // range -2147483648 to 2147483647.
    const struct
    {
        bool bUnsigned;
        const char* text;
        const char* message;
    } cases[] = {
        {true, "99999999999",
         "The number 99999999999 is too large. Please enter a positive integer no larger than 4294967295."},
        {true, "4294967296",
         "The number 4294967296 is too large. Please enter a positive integer no larger than 4294967295."},
        {true, "-5", "Please enter a positive integer."},
        {true, "1e3", "Please enter a positive integer."},
        {false, "-99999999999",
         "The number -99999999999 is out of range. Please enter an integer from -2147483648 to 2147483647."},
        {false, "x", "Please enter an integer."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new catcher and dialog for each case, so the message list holds only this case's
        // message. Both members are checked, so neither read may change either of them.
        MessageBoxCatcher boxes;
        auto* pDlg = new wxDialog(nullptr, wxID_ANY, "test");
        new wxTextCtrl(pDlg, 101, c.text);
        std::uint32_t nUnsigned = 4;
        std::int32_t nInt = -4;
        CDataExchange dx(pDlg, true);
        if (c.bUnsigned)
            dx.Unsigned(101, nUnsigned);
        else
            dx.Int(101, nInt);
        EXPECT_FALSE(dx.IsOk());
        EXPECT_EQ(nUnsigned, 4u);
        EXPECT_EQ(nInt, -4);
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{c.message});
        pDlg->Destroy();
    }
}

TEST(DataExchange, WhileTypingAFieldThatIsNoNumberYetIsPassedOverSilently)
{
    MessageBoxCatcher boxes;
    auto* pDlg = new wxDialog(nullptr, wxID_ANY, "test");
    auto* pFirst = new wxTextCtrl(pDlg, 101, "-");
    new wxTextCtrl(pDlg, 102, "9");
    // Focus and the caret go to the end of the field, so a refusal that selected the text would
    // show as a selection below.
    pDlg->Show();
    pFirst->SetFocus();
    pFirst->SetInsertionPointEnd();

    double dFirst = 1.5;
    std::uint32_t nSecond = 4;
    // The third argument makes the read quiet: the lone "-" fails IsOk without a message, but the
    // exchange goes on and reads 9 from the next field.
    CDataExchange dx(pDlg, true, true);
    dx.Real(101, dFirst);
    dx.Unsigned(102, nSecond);
    EXPECT_FALSE(dx.IsOk());
    EXPECT_EQ(dFirst, 1.5);
    EXPECT_EQ(nSecond, 9u) << "the fields after it are still read";
    EXPECT_TRUE(boxes.Messages().empty());
    long nFrom = 0;
    long nTo = 0;
    pFirst->GetSelection(&nFrom, &nTo);
    EXPECT_EQ(nFrom, nTo) << "nothing selected that the next key would replace";
    pDlg->Destroy();
}

// A greyed field is not read, whatever it holds; a refused field is named by
// its label, unless the message quotes that name already.
TEST(DataExchange, GreyedFieldsAreNotReadAndRefusalsNameTheirField)
{
    MessageBoxCatcher boxes;
    auto* pDlg = new wxDialog(nullptr, wxID_ANY, "test");
    // If it were read, "-1" would be refused; because the field is disabled, the read is skipped
    // and IsOk stays true.
    auto* pGreyed = new wxTextCtrl(pDlg, 101, "-1");
    auto* pSteps = new wxTextCtrl(pDlg, 102, "x");
    SetFieldName(pSteps, "Use no. of steps:");
    pGreyed->Disable();

    std::uint32_t nGreyed = 4;
    std::uint32_t nSteps = 20;
    CDataExchange dx(pDlg, true);
    dx.Unsigned(101, nGreyed);
    EXPECT_TRUE(dx.IsOk());
    EXPECT_EQ(nGreyed, 4u);
    dx.Unsigned(102, nSteps);
    EXPECT_FALSE(dx.IsOk());
    EXPECT_EQ(nSteps, 20u);
    // The label set for the field, colon included, is put before the refusal text.
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{"Use no. of steps: Please enter a positive integer."});

    // Written to, a greyed field shows its member still.
    CDataExchange write(pDlg, false);
    write.Unsigned(101, nGreyed);
    EXPECT_EQ(pGreyed->GetValue(), "4");

    // The field's name is its label without the trailing colon, and an unlabelled field's name is
    // empty. NamedRefusal leaves a message unchanged when there is no name, or when the message
    // already quotes the name.
    EXPECT_EQ(FieldName(pSteps), "Use no. of steps");
    EXPECT_EQ(FieldName(pGreyed), "");
    EXPECT_EQ(NamedRefusal(pGreyed, "Why."), "Why.");
    EXPECT_EQ(NamedRefusal(pSteps, "The field \"Use no. of steps\" is empty."),
              "The field \"Use no. of steps\" is empty.");
    pDlg->Destroy();
}
