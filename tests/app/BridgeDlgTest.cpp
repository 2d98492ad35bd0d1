// The bridge and bridge-set editors: what they show, what OK and Cancel give
// back, library elements, and the values they refuse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/RealInputSupport.h"
#include "ui/BridgeDlg.h"
#include "ui/BridgeSetDlg.h"

TEST(BridgeDlg, ShowsTheBridgeAndBuildsANewOneOnOK)
{
    MessageBoxCatcher boxes;
    auto pBridge = std::make_shared<CBridge>(4, "Old", kTwoSpan, 30.0);
    ShownDialog<CBridgeDlg> dlg;
    dlg->SetBridge(pBridge);
    dlg.Show();
    EXPECT_TRUE(Control<wxRadioButton>(&*dlg, IDC_TWO_SPAN)->GetValue());
    EXPECT_EQ(FieldText(&*dlg, IDC_SPAN_LENGTH), "30");
    EXPECT_EQ(FieldText(&*dlg, IDC_ID), "4");
    // The ID is shown but greyed, and OK keeps it: the result below still has ID 4.
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_ID));

    Type(&*dlg, IDC_DESCRIPTION, "New");
    Type(&*dlg, IDC_SPAN_LENGTH, "25");
    ClickRadio(&*dlg, IDC_THREE_SPAN);
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);

    // GetBridge builds a new bridge from the fields; the checks after it show that the shared
    // bridge handed to SetBridge stays as it was.
    const CBridge result = dlg->GetBridge();
    EXPECT_EQ(result.GetID(), 4u);
    EXPECT_EQ(result.GetDescription(), CString("New"));
    EXPECT_EQ(result.GetConfig(), kThreeSpan);
    EXPECT_EQ(result.GetSpanLength(), 25.0);
    EXPECT_TRUE(result.IsEditable());
    // The bridge handed in is never written.
    EXPECT_EQ(pBridge->GetDescription(), CString("Old"));
    EXPECT_EQ(pBridge->GetConfig(), kTwoSpan);
    EXPECT_EQ(pBridge->GetSpanLength(), 30.0);
}

TEST(BridgeDlg, CancelGivesBackTheBridgeUnchanged)
{
    MessageBoxCatcher boxes;
    ShownDialog<CBridgeDlg> dlg;
    dlg->SetBridge(std::make_shared<CBridge>(4, "Old", kTwoSpan, 30.0));
    dlg.Show();
    // Cancel drops the typed 25, so GetBridge still reports the 30 handed in.
    Type(&*dlg, IDC_SPAN_LENGTH, "25");
    PressButton(&*dlg, wxID_CANCEL);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(dlg->GetBridge().GetSpanLength(), 30.0);
    EXPECT_EQ(dlg->GetBridge().GetDescription(), CString("Old"));
}

// Only spans the analyses take are built, at the ends of the range too, in
// every configuration; a refusal names the field and leaves the bridge alone.
TEST(BridgeDlg, TakesOnlySpansTheAnalysesTakeAndARefusalLeavesTheBridgeAlone)
{
    MessageBoxCatcher boxes;
    const struct
    {
        const char* span;
        // Zero is itself a refused span, so no accepted case can use it and it serves as the mark
        // for a refusal.
        double taken; // 0: refused
    } cases[] = {
        {"0", 0.0},      {"-5", 0.0},      {"1e308", 0.0},    {"1e76", 0.0},    {"1e-76", 0.0},
        {"4.9e-324", 0.0}, {"2e-308", 0.0}, {"1e75", 1e75},    {"1e-75", 1e-75}, {"25", 25.0},
    };
    for (const auto& c : cases)
    {
        // The bridge starts as two spans, so every case also changes the configuration; the range
        // and the message are the same for one and three spans.
        for (int nRadio : {IDC_ONE_SPAN, IDC_THREE_SPAN})
        {
            SCOPED_TRACE(testing::Message() << c.span << (nRadio == IDC_ONE_SPAN ? " one span" : " three spans"));
            boxes.Clear();
            ShownDialog<CBridgeDlg> dlg;
            dlg->SetBridge(std::make_shared<CBridge>(4, "Old", kTwoSpan, 30.0));
            dlg.Show();
            ClickRadio(&*dlg, nRadio);
            Type(&*dlg, IDC_SPAN_LENGTH, c.span);
            PressButton(&*dlg, wxID_OK);
            if (c.taken != 0.0)
            {
                EXPECT_TRUE(boxes.Messages().empty());
                EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
                EXPECT_EQ(dlg->GetBridge().GetSpanLength(), c.taken);
                continue;
            }
            // A refused OK leaves the dialog open with one box that starts with the field's label
            // before the colon.
            EXPECT_TRUE(dlg->IsShown());
            EXPECT_EQ(boxes.Messages(),
                      std::vector<wxString>{
                          "Span length (m): The span length must be from 1e-75 m to 1e+75 m."});
            PressButton(&*dlg, wxID_CANCEL);
            // Cancel after the refusal gives back 30, so the refused value never reached the
            // bridge.
            EXPECT_EQ(dlg->GetBridge().GetSpanLength(), 30.0);
        }
    }
}

TEST(BridgeDlg, AFailedOKThenCancelGivesBackTheOldBridge)
{
    MessageBoxCatcher boxes;
    ShownDialog<CBridgeDlg> dlg;
    dlg->SetBridge(std::make_shared<CBridge>(4, "Old", kOneSpan, 30.0));
    dlg.Show();
    Type(&*dlg, IDC_DESCRIPTION, "Typed");
    // "2x" is not a number, so OK is refused; the description typed before it must not have
    // reached the bridge either.
    Type(&*dlg, IDC_SPAN_LENGTH, "2x");
    PressButton(&*dlg, wxID_OK);
    EXPECT_TRUE(dlg->IsShown());
    PressButton(&*dlg, wxID_CANCEL);
    EXPECT_EQ(dlg->GetBridge().GetDescription(), CString("Old"));
}

TEST(BridgeDlg, ALibraryBridgeIsShownGreyedAndComesBackUnchanged)
{
    MessageBoxCatcher boxes;
    auto pBridge = std::make_shared<CBridge>(101, "Library", kOneSpan, 20.0);
    pBridge->SetIsEditable(false);
    ShownDialog<CBridgeDlg> dlg;
    dlg->SetBridge(pBridge);
    dlg.Show();
    EXPECT_EQ(FieldText(&*dlg, IDC_DESCRIPTION), "Library");
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_DESCRIPTION));
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_SPAN_LENGTH));
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_ONE_SPAN));
    // The click goes through the helper even though the radio is greyed, yet OK gives back a
    // bridge equal to the library one and still not editable.
    ClickRadio(&*dlg, IDC_THREE_SPAN);
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg->GetBridge(), *pBridge);
    EXPECT_FALSE(dlg->GetBridge().IsEditable());
}

TEST(BridgeSetDlg, ByStepShowsTheDerivedEndAndNumber)
{
    MessageBoxCatcher boxes;
    // A step of 3.0 makes a set by step: from 1 towards 50 that is floor(49 / 3) = 16 steps, so 17
    // bridges ending at 1 + 16 * 3 = 49, the values the dialog shows below.
    auto pSet = std::make_shared<CBridgeSet>(3, "Steps", 1.0, 50.0, 3.0, kOneSpan);
    ShownDialog<CBridgeSetDlg> dlg;
    dlg->SetBridgeSet(pSet);
    dlg.Show();
    EXPECT_EQ(FieldText(&*dlg, IDC_TO), "49");
    EXPECT_EQ(FieldText(&*dlg, IDC_NUMBER), "17");
    EXPECT_TRUE(Control<wxRadioButton>(&*dlg, IDC_BY_STEP)->GetValue());
    EXPECT_TRUE(IsEnabled(&*dlg, IDC_SET_STEP));
    EXPECT_TRUE(IsEnabled(&*dlg, IDC_STEP_UNIT));
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_NUMBER));
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_NOSTEPS_UNIT));

    // Switching the method swaps the fields and keeps both values.
    ClickRadio(&*dlg, IDC_BY_NUMBER);
    EXPECT_FALSE(IsEnabled(&*dlg, IDC_SET_STEP));
    EXPECT_TRUE(IsEnabled(&*dlg, IDC_NUMBER));
    EXPECT_EQ(FieldText(&*dlg, IDC_SET_STEP), "3");
    Type(&*dlg, IDC_FROM, "10");
    Type(&*dlg, IDC_TO, "20");
    // By number, 5 bridges from 10 to 20 give a step of (20 - 10) / (5 - 1) = 2.5, checked below.
    Type(&*dlg, IDC_NUMBER, "5");
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    const CBridgeSet result = dlg->GetBridgeSet();
    EXPECT_FALSE(result.IsByStep());
    EXPECT_EQ(result.GetNoBridges(), 5u);
    EXPECT_EQ(result.GetStep(), 2.5);
    EXPECT_EQ(result.GetID(), 3u);
    // The set handed in keeps its 17 bridges although OK returned 5.
    EXPECT_EQ(pSet->GetNoBridges(), 17u) << "the set handed in is never written";
}

TEST(BridgeSetDlg, BuildsByStepFromTheFields)
{
    MessageBoxCatcher boxes;
    ShownDialog<CBridgeSetDlg> dlg;
    // A bridge count of 5u makes the set by number, so the dialog derives and shows the step 2.5
    // before switching to by step.
    dlg->SetBridgeSet(std::make_shared<CBridgeSet>(2, "Set", 10.0, 20.0, 5u, kOneSpan));
    dlg.Show();
    EXPECT_EQ(FieldText(&*dlg, IDC_SET_STEP), "2.5");
    ClickRadio(&*dlg, IDC_BY_STEP);
    ClickRadio(&*dlg, IDC_TWO_SPAN);
    Type(&*dlg, IDC_FROM, "1");
    Type(&*dlg, IDC_TO, "50");
    Type(&*dlg, IDC_SET_STEP, "3");
    // Under by step the number field is greyed and not read: a 0 there, refused by number, does
    // not stop OK.
    Type(&*dlg, IDC_NUMBER, "0");
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    const CBridgeSet result = dlg->GetBridgeSet();
    EXPECT_TRUE(result.IsByStep());
    // From 1 to 50 in steps of 3 gives the same 17 bridges ending at 49 as the set built directly
    // above.
    EXPECT_EQ(result.GetNoBridges(), 17u);
    EXPECT_EQ(result.GetEndL(), 49.0);
    EXPECT_EQ(result.GetConfig(), kTwoSpan);
}

TEST(BridgeSetDlg, RefusesValuesThatGiveNoUsableSet)
{
    MessageBoxCatcher boxes;
    struct Case
    {
        bool bByStep;
        const char* from;
        const char* to;
        const char* step;
        const char* number;
        const char* message;
    };
    // Each message is the field's label, a colon and the rule. A step of 0.0001 over 10 to 20
    // gives 100000 steps, so 100001 bridges, over the 10000 limit; a step of 15 is longer than the
    // range of 10.
    const Case cases[] = {
        {true, "10", "20", "0", "5", "By step: The step must be greater than 0."},
        {true, "10", "20", "-1", "5", "By step: The step must be greater than 0."},
        {true, "20", "10", "1", "5", "To (m): The last span length must not be less than the first."},
        {true, "10", "20", "15", "5", "By step: The step must not be longer than the span range."},
        {true, "10", "20", "0.0001", "5", "By step: A bridge set may hold at most 10000 bridges."},
        {false, "10", "20", "1", "1", "By number: The number of bridges must be at least 2."},
        {false, "10", "20", "1", "0", "By number: The number of bridges must be at least 2."},
        {false, "10", "20", "1", "20000", "By number: A bridge set may hold at most 10000 bridges."},
        {false, "0", "20", "1", "5", "From (m): The first span length must be from 1e-75 m to 1e+75 m."},
        {false, "10", "-20", "1", "5", "To (m): The last span length must be from 1e-75 m to 1e+75 m."},
        // Spans and lengths that overflow, or that the solver cannot take.
        {true, "1e308", "1.7e308", "1e307", "5",
         "From (m): The first span length must be from 1e-75 m to 1e+75 m."},
        {true, "10", "1e76", "1e75", "5", "To (m): The last span length must be from 1e-75 m to 1e+75 m."},
        {false, "4.9e-324", "20", "1", "5", "From (m): The first span length must be from 1e-75 m to 1e+75 m."},
        {false, "1e-76", "20", "1", "5", "From (m): The first span length must be from 1e-75 m to 1e+75 m."},
    };
    // Each case gets a fresh dialog and set; all four fields are typed, the greyed one too, so
    // only the chosen method's fields decide the outcome.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        boxes.Clear();
        auto pSet = std::make_shared<CBridgeSet>(2, "Set", 10.0, 20.0, 5u, kOneSpan);
        ShownDialog<CBridgeSetDlg> dlg;
        dlg->SetBridgeSet(pSet);
        dlg.Show();
        ClickRadio(&*dlg, c.bByStep ? IDC_BY_STEP : IDC_BY_NUMBER);
        Type(&*dlg, IDC_FROM, c.from);
        Type(&*dlg, IDC_TO, c.to);
        Type(&*dlg, IDC_SET_STEP, c.step);
        Type(&*dlg, IDC_NUMBER, c.number);
        PressButton(&*dlg, wxID_OK);
        // A refused OK keeps the dialog open and shows exactly one box.
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{c.message});
        PressButton(&*dlg, wxID_CANCEL);
        // Cancel after the refusal gives back a set equal to the one handed in, so nothing typed
        // reached it.
        EXPECT_EQ(dlg->GetBridgeSet(), *pSet);
    }
}

// The whole range the analyses take makes a set; the field of the method not
// chosen is greyed and not read, whatever it holds.
TEST(BridgeSetDlg, TakesTheWholeRangeAndDoesNotReadTheGreyedField)
{
    MessageBoxCatcher boxes;
    ShownDialog<CBridgeSetDlg> dlg;
    // The 5u count makes this set by number, so its step field is greyed and the "abc" typed there
    // is never read.
    dlg->SetBridgeSet(std::make_shared<CBridgeSet>(2, "Set", 10.0, 20.0, 5u, kThreeSpan));
    dlg.Show();
    Type(&*dlg, IDC_SET_STEP, "abc");
    Type(&*dlg, IDC_FROM, "1e-75");
    Type(&*dlg, IDC_TO, "1e75");
    Type(&*dlg, IDC_NUMBER, "3");
    PressButton(&*dlg, wxID_OK);
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    const CBridgeSet result = dlg->GetBridgeSet();
    EXPECT_EQ(result.GetNoBridges(), 3u);
    EXPECT_TRUE(result.HasAnalysableSpans());
    // In doubles 1e-75 vanishes beside 1e75, so the step of three bridges across the whole range
    // is half of 1e75.
    EXPECT_EQ(result.GetStep(), (1e75 - 1e-75) / 2);
}

// Typed and clicked as a user would: a set of spans that overflow is refused
// at OK by the field's name, the dialog stays open and the set handed in
// comes back unchanged.
TEST(BridgeSetDlg, ASetOfSpansThatOverflowIsRefusedAtOK)
{
    MessageBoxCatcher boxes;
    auto pSet = std::make_shared<CBridgeSet>(2, "Set", 10.0, 20.0, 5u, kOneSpan);
    ShownDialog<CBridgeSetDlg> dlg;
    dlg->SetBridgeSet(pSet);
    ShowForInput(&*dlg);
    wxUIActionSimulator sim;
    // The pointer goes to the control's centre, with pending events settled before and after the
    // click so the focus lands where it is aimed.
    const auto clickOn = [&](int nID) {
        wxWindow* pCtrl = dlg->FindWindow(nID);
        sim.MouseMove(ScreenPoint(pCtrl, wxPoint(pCtrl->GetClientSize().x / 2, pCtrl->GetClientSize().y / 2)));
        Settle();
        sim.MouseClick();
        Settle();
    };
    // The click puts the focus in the field and SelectAll makes the typed keys replace its text
    // instead of adding to it.
    const auto typeOver = [&](int nID, const wxString& text) {
        clickOn(nID);
        Control<wxTextCtrl>(&*dlg, nID)->SelectAll();
        TypeKeys(sim, text);
        Settle();
    };
    clickOn(IDC_TWO_SPAN);
    typeOver(IDC_FROM, "1e308");
    typeOver(IDC_TO, "1.7e308");
    clickOn(IDC_BY_STEP);
    typeOver(IDC_SET_STEP, "1e307");
    // Return presses the default button, as a user confirming with the keyboard does.
    sim.Char(WXK_RETURN);
    // The refusal box comes through the event loop, so the test waits for it before checking.
    ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
    EXPECT_EQ(boxes.Messages(),
              std::vector<wxString>{"From (m): The first span length must be from 1e-75 m to 1e+75 m."});
    EXPECT_TRUE(dlg->IsShown());
    // The refusal leaves no OK return code behind.
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    PressButton(&*dlg, wxID_CANCEL);
    EXPECT_EQ(dlg->GetBridgeSet(), *pSet);
}

TEST(BridgeSetDlg, ALibrarySetIsShownGreyedAndComesBackUnchanged)
{
    MessageBoxCatcher boxes;
    auto pSet = std::make_shared<CBridgeSet>(120, "Library set", 10.0, 30.0, 3u, kTwoSpan);
    pSet->SetIsEditable(false);
    ShownDialog<CBridgeSetDlg> dlg;
    dlg->SetBridgeSet(pSet);
    dlg.Show();
    for (int nID : {IDC_DESCRIPTION, IDC_FROM, IDC_TO, IDC_SET_STEP, IDC_NUMBER})
        EXPECT_FALSE(IsEnabled(&*dlg, nID)) << nID;
    EXPECT_EQ(FieldText(&*dlg, IDC_FROM), "10");
    EXPECT_EQ(FieldText(&*dlg, IDC_TO), "30");
    // The method's field comes back on when switched, but nothing reaches the set.
    ClickRadio(&*dlg, IDC_BY_STEP);
    // A step of 0 would be refused for an editable set; here OK succeeds and the library set comes
    // back unchanged.
    Type(&*dlg, IDC_SET_STEP, "0");
    PressButton(&*dlg, wxID_OK);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg->GetBridgeSet(), *pSet);
    EXPECT_EQ(dlg->GetBridgeSet().GetDescription(), CString("Library set"));
}
