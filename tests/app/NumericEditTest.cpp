#include "platform/NumericEdit.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

namespace
{
class NumericEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "numeric");
        m_pEdit = new CNumericEdit(m_pFrame, 1037);
        m_pEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++m_nChanges; });
    }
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
    m_pEdit->SetDecimalDigitCount(1);
    EXPECT_EQ(m_pEdit->GetValue(), "2.3");
}

TEST_F(NumericEditTest, ReadsTypedText)
{
    const struct
    {
        const char* typed;
        double read;
    } cases[] = {{"12.25", 12.25}, {"-3", -3.0}, {"", 0.0}, {"7", 7.0}, {"-", 7.0}};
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
    DDX_NumericEditValue(false, *m_pEdit, d);
    EXPECT_EQ(m_pEdit->GetValue(), "1.250");
    m_pEdit->ChangeValue("-0.5");
    DDX_NumericEditValue(true, *m_pEdit, d);
    EXPECT_DOUBLE_EQ(d, -0.5);
}

TEST_F(NumericEditTest, RefusesLettersAsTheyAreTyped)
{
    ASSERT_NE(m_pEdit->GetValidator(), nullptr);
    m_pEdit->SetFocus();
    m_pEdit->ChangeValue("");
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'x';
    key.m_uniChar = 'x';
    key.SetEventObject(m_pEdit);
    m_pEdit->GetValidator()->ProcessEvent(key);
    // The validator swallows a letter (the event is not skipped).
    EXPECT_FALSE(key.GetSkipped());
    key.m_keyCode = '5';
    key.m_uniChar = '5';
    key.Skip(false);
    m_pEdit->GetValidator()->ProcessEvent(key);
    EXPECT_TRUE(key.GetSkipped());
}
