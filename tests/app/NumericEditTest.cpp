/*
 * Tests a numeric text field. SetNumber writes a value with a set number of decimals and raises no
 * text event. GetNumber and ReadNumber read the typed text back, and DDX_NumericEditValue moves a
 * double either way. Each test gets a fresh frame holding one field, and counts wxEVT_TEXT events
 * to tell quiet writes from change notices. The last test types real keys through the UI action
 * simulator under the C locale.
 */
#include "platform/NumericEdit.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "tests/app/RealInputSupport.h"
#include "tests/app/UserLocaleSupport.h"

namespace
{
class NumericEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "numeric");
        m_pEdit = new CNumericEdit(m_pFrame, 1037);
        // Counts every text event, so a test can check that SetNumber changed the text without
        // notifying anyone.
        m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++m_nChanges; });
    }
    // Destroying the frame also destroys its child field, so the field is never deleted on its
    // own.
    void TearDown() override { m_pFrame->Destroy(); }

    wxFrame* m_pFrame = nullptr;
    CNumericEdit* m_pEdit = nullptr;
    int m_nChanges = 0;
};
} // namespace

TEST_F(NumericEditTest, ShowsThreeDecimalsWithoutAChangeEvent)
{
    const struct
    {
        double value;
        const char* shown;
    } cases[] = {{0.0, "0.000"}, {1.5, "1.500"}, {-4.2, "-4.200"}, {2.34567, "2.346"}};
    for (const auto& c : cases)
    {
        m_pEdit->SetNumber(c.value);
        EXPECT_EQ(m_pEdit->GetValue(), c.shown);
    }
    EXPECT_EQ(m_nChanges, 0);
    // Changing the digit count re-shows the held number at once, with one decimal: 2.3.
    m_pEdit->SetDecimalDigitCount(1);
    EXPECT_EQ(m_pEdit->GetValue(), "2.3");
}

TEST_F(NumericEditTest, ReadsTypedText)
{
    const struct
    {
        const char* typed;
        double read;
    } cases[] = {{"12.25", 12.25}, {"-3", -3.0}, {"", -3.0}, {"7", 7.0}, {"-", 7.0}, {"1e3", 1000.0}};
    // Text that is no number keeps the number read before it.
    for (const auto& c : cases)
    {
        m_pEdit->ChangeValue(c.typed);
        EXPECT_DOUBLE_EQ(m_pEdit->GetNumber(), c.read) << '"' << c.typed << '"';
    }
}

TEST_F(NumericEditTest, DataExchangeBothWays)
{
    double d = 1.25;
    // false writes d into the field with three decimals; true below reads the field's text back
    // into d.
    DDX_NumericEditValue(false, *m_pEdit, d);
    EXPECT_EQ(m_pEdit->GetValue(), "1.250");
    m_pEdit->ChangeValue("-0.5");
    DDX_NumericEditValue(true, *m_pEdit, d);
    EXPECT_DOUBLE_EQ(d, -0.5);
}

// Keys reach the field as typed, so a text is read whole or refused whole,
// never read with characters left out ("1e3" as 13, "2,5" as 25).
TEST_F(NumericEditTest, KeepsEveryKeyTypedAndReadsTheWholeText)
{
    // Under the C locale the point is the only decimal separator, so "2,5" and "1.2.3" are
    // separator faults.
    ScopedUserLocale user("C");
    ShowForInput(m_pFrame);
    m_pEdit->SetFocus();
    // Simulated keys go to the focused window, so the test waits until the field really has focus.
    ASSERT_TRUE(YieldUntil([this] { return wxWindow::FindFocus() == m_pEdit; }));
    const struct
    {
        const char* typed;
        ETypedNumberFault fault;
        double read;
    } cases[] = {
        {"1e3", ETypedNumberFault::None, 1000.0},
        {"2,5", ETypedNumberFault::Separator, 0.0},
        {"1.2.3", ETypedNumberFault::Separator, 0.0},
        {"1e400", ETypedNumberFault::OutOfRange, 0.0},
        {"x", ETypedNumberFault::NotANumber, 0.0},
    };
    wxUIActionSimulator sim;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Selecting all lets each case's keys replace the text left by the case before.
        m_pEdit->SelectAll();
        TypeKeys(sim, c.typed);
        Settle();
        EXPECT_EQ(m_pEdit->GetValue(), c.typed);
        // x starts at -1 so a refused text can be seen to leave it untouched; "1e400" overflows a
        // double and is refused as out of range.
        double x = -1.0;
        EXPECT_EQ(m_pEdit->ReadNumber(x), c.fault);
        EXPECT_EQ(x, c.fault == ETypedNumberFault::None ? c.read : -1.0);
        // Reading through DDX succeeds exactly when ReadNumber reports no fault.
        EXPECT_EQ(DDX_NumericEditValue(true, *m_pEdit, x), c.fault == ETypedNumberFault::None);
    }
}
