// Number fields of the element and set-up dialogs under real keystrokes: a
// field that does not hold a number yet ("-", ".", nothing) is passed over
// while typing, and the message comes at OK, which keeps the dialog open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/RealInputSupport.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/BridgeDlg.h"
#include "ui/BridgeSetDlg.h"
#include "ui/MovingLoadDlg.h"
#include "ui/SinglePositionDlg.h"

namespace
{
class TypingInDialogsTest : public testing::Test
{
protected:
    // Replaces the field's text by typing over it, key by key; no box may
    // come up on the way.
    void TypeOver(CDdxDialog& dlg, int nField, const wxString& text)
    {
        auto* pEdit = Control<wxTextCtrl>(&dlg, nField);
        pEdit->SetFocus();
        pEdit->SelectAll();
        Settle();
        if (text.empty())
            m_sim.Char(WXK_BACK);
        TypeKeys(m_sim, text);
        Settle();
        EXPECT_TRUE(m_boxes.Messages().empty()) << "a box came up while typing " << text;
        EXPECT_EQ(pEdit->GetValue(), text) << "every keystroke reached the field";
    }

    // Types the texts one after the other; the member follows each number.
    template <class T>
    void ExpectTyped(CDdxDialog& dlg, int nField, const T& member,
                     const std::vector<std::pair<wxString, T>>& typed)
    {
        ShowForInput(&dlg);
        for (const auto& [text, value] : typed)
        {
            SCOPED_TRACE(text);
            TypeOver(dlg, nField, text);
            EXPECT_EQ(member, value);
        }
    }

    // Leaves text in the field and presses Enter for OK.
    void ExpectRefusedAtOK(CDdxDialog& dlg, int nField, const wxString& text, const wxString& message)
    {
        TypeOver(dlg, nField, text);
        m_sim.Char(WXK_RETURN);
        ASSERT_TRUE(YieldUntil([this] { return !m_boxes.Messages().empty(); })) << "OK tells the user";
        Settle();
        EXPECT_EQ(m_boxes.Messages(), std::vector<wxString>{message});
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK);
        EXPECT_EQ(wxWindow::FindFocus(), dlg.FindWindow(nField)) << "the field is shown to the user";
    }

    MessageBoxCatcher m_boxes;
    wxUIActionSimulator m_sim;
};
} // namespace

TEST_F(TypingInDialogsTest, ANegativeOrLeadingPointLocationCanBeTyped)
{
    ShownDialog<CSinglePositionDlg> dlg;
    dlg->m_vBridge = {std::make_shared<CBridge>(1, "Bridge", kOneSpan, 20.0)};
    dlg->m_vLoadModel = {std::make_shared<CLoadModel>(1, "Model")};
    ExpectTyped<double>(*dlg, IDC_LOCATION, dlg->m_dLocation, {{"-2.5", -2.5}, {".5", 0.5}});
    ExpectRefusedAtOK(*dlg, IDC_LOCATION, "-", "Location of the loadmodel: Please enter a number.");
    EXPECT_EQ(dlg->m_dLocation, 0.5) << "the last number typed";
}

TEST_F(TypingInDialogsTest, ASpanLengthAndAStepCanBeTypedFromAPoint)
{
    ShownDialog<CBridgeDlg> bridge;
    bridge->SetBridge(std::make_shared<CBridge>(1, "Bridge", kOneSpan, 20.0));
    ExpectTyped<double>(*bridge, IDC_SPAN_LENGTH, bridge->m_dSpanLength, {{".5", 0.5}, {"-2.5", -2.5}});
    ExpectRefusedAtOK(*bridge, IDC_SPAN_LENGTH, ".", "Span length (m): Please enter a number.");

    m_boxes.Clear();
    ShownDialog<CMovingLoadDlg> moving;
    moving->m_vBridge = {std::make_shared<CBridge>(1, "Bridge", kOneSpan, 20.0)};
    moving->m_vLoadModel = {std::make_shared<CLoadModel>(1, "Model")};
    moving->m_bUseStepDistance = true;
    ExpectTyped<double>(*moving, IDC_STEP, moving->m_dStepDistance, {{".25", 0.25}});
}

TEST_F(TypingInDialogsTest, AnEmptiedCountIsRetypedAndRefusedOnlyAtOK)
{
    ShownDialog<CBridgeSetDlg> dlg;
    dlg->SetBridgeSet(std::make_shared<CBridgeSet>(1, "Set", 10.0, 20.0, 3u, kTwoSpan));
    ExpectTyped<std::uint32_t>(*dlg, IDC_NUMBER, dlg->m_nNumber, {{"", 3u}, {"25", 25u}});
    ExpectRefusedAtOK(*dlg, IDC_NUMBER, "", "By number: Please enter a positive integer.");
}

// A dialog field reads typed numbers as the grid cells do: the C form
// everywhere, the decimal comma where it is the user's mark, and grouping
// nowhere: a number grouped as the user's tables group it is refused at OK
// with how to type it. Under en_US a comma is refused at OK with the reason.
TEST_F(TypingInDialogsTest, ALocationTakesTheUsersDecimalMark)
{
    {
        ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
        ScopedUserLocale german("de_DE.UTF-8");
        ShownDialog<CSinglePositionDlg> dlg;
        dlg->m_vBridge = {std::make_shared<CBridge>(1, "Bridge", kOneSpan, 20.0)};
        dlg->m_vLoadModel = {std::make_shared<CLoadModel>(1, "Model")};
        ExpectTyped<double>(*dlg, IDC_LOCATION, dlg->m_dLocation,
                            {{"0,25", 0.25}, {"1.25", 1.25}, {"-2,5", -2.5}});
        ExpectRefusedAtOK(*dlg, IDC_LOCATION, "1.500",
                          "Location of the loadmodel: Please enter a number. Numbers are typed without digit grouping: type "
                          "\"1500\", or \"1,5\" for a number with decimals.");
        EXPECT_EQ(dlg->m_dLocation, 1.5) << "the last number typed, on the way to the refused text";
    }
    m_boxes.Clear();
    ASSERT_TRUE(RequireLocale("en_US.UTF-8"));
    ScopedUserLocale english("en_US.UTF-8");
    ShownDialog<CSinglePositionDlg> dlg;
    dlg->m_vBridge = {std::make_shared<CBridge>(1, "Bridge", kOneSpan, 20.0)};
    dlg->m_vLoadModel = {std::make_shared<CLoadModel>(1, "Model")};
    ExpectTyped<double>(*dlg, IDC_LOCATION, dlg->m_dLocation, {{"0.25", 0.25}});
    ExpectRefusedAtOK(*dlg, IDC_LOCATION, "0,125",
                      "Location of the loadmodel: Please enter a number. Numbers are typed without digit grouping and with one "
                      "decimal mark, \".\".");
    EXPECT_EQ(dlg->m_dLocation, 0.0) << "the last number typed, on the way to the refused text";
}
