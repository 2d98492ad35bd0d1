// The load-model ensemble editor under real mouse and keyboard input: a
// double click that opens the load-model sheet, Escape with the button held,
// and a library ensemble that can be looked into but not changed.
#include "ui/LoadModelEnsembleDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/RealInputSupport.h"

namespace
{
class LoadModelEnsembleDlgInputTest : public testing::Test
{
protected:
    // Three models with ids 1, 2 and 12 and an empty ensemble 3. The edit callback records each
    // model it is given and arms m_closer before it opens the real sheet, so a test can wait for
    // m_closer.Closed() to reach 1 and then check which model was opened.
    LoadModelEnsembleDlgInputTest()
    {
        m_vModels = {std::make_shared<CLoadModel>(1, "LM1"), std::make_shared<CLoadModel>(2, "Truck"),
                     std::make_shared<CLoadModel>(12, "Lane")};
        m_pEnsemble = std::make_shared<CLoadModelEnsemble>(3, "Load model ensemble");
        // The real sheet, closed from outside once it is up.
        m_dlg->m_fnEditLoadModel = [this](const std::shared_ptr<CLoadModel>& pModel) {
            m_vOpened.push_back(pModel);
            // Armed before EditLoadModelInSheet, so the sheet that call brings up is closed once
            // it is up, without a test step having to reach it.
            m_closer.CloseSoon();
            EditLoadModelInSheet(pModel);
        };
    }

    // The ensemble's description, id and object and the document's model list are set before
    // ShowForInput; the tests then read the two lists as the dialog filled them from these fields.
    void Open()
    {
        m_dlg->m_strDescription = m_pEnsemble->GetDescription();
        m_dlg->m_nID = m_pEnsemble->GetID();
        m_dlg->m_pEnsemble = m_pEnsemble;
        m_dlg->m_vLoadModel = m_vModels;
        ShowForInput(&*m_dlg);
    }

    // The middle of a line, in screen coordinates.
    static wxPoint LineOnScreen(wxListBox* pList, const wxString& strLine)
    {
        // An exact, case-sensitive search. The scan walks the client area from the top at x = 10
        // and stops at the first row whose hit test gives the line. It returns a point 4 pixels
        // lower at x = 20, in screen coordinates: a line whose first row is y = 22 gives client
        // (20, 26).
        const int nLine = pList->FindString(strLine, true);
        EXPECT_NE(nLine, wxNOT_FOUND) << strLine;
        for (int y = 0; y < pList->GetClientSize().y; ++y)
            if (pList->HitTest(wxPoint(10, y)) == nLine)
                return ScreenPoint(pList, wxPoint(20, y + 4));
        // On failure the top of the list is returned so the test goes on and reports its own
        // failures too.
        ADD_FAILURE() << "no point on " << strLine;
        return ScreenPoint(pList, wxPoint(20, 4));
    }

    // A client area of 200 by 100 gives client (100, 50), turned into screen coordinates.
    static wxPoint MiddleOnScreen(wxWindow* pWnd)
    {
        const wxSize size = pWnd->GetClientSize();
        return ScreenPoint(pWnd, wxPoint(size.x / 2, size.y / 2));
    }

    // These members are declared before m_dlg. Members are destroyed in reverse order, so the box
    // catcher and the closer outlive the dialog.
    MessageBoxCatcher m_boxes;
    std::vector<std::shared_ptr<CLoadModel>> m_vModels;
    std::shared_ptr<CLoadModelEnsemble> m_pEnsemble;
    std::vector<std::shared_ptr<CLoadModel>> m_vOpened;
    ModalCloser m_closer;
    ShownDialog<CLoadModelEnsembleDlg> m_dlg;
    // Sends real input through the display server, so every action is followed by Settle before
    // the state is checked.
    wxUIActionSimulator m_sim;
};
} // namespace

TEST_F(LoadModelEnsembleDlgInputTest, ADoubleClickThatOpensTheSheetLeavesNoDragBehind)
{
    Open();
    // Kept so the end of the test can show that nothing moved.
    const std::vector<wxString> available = Lines(m_dlg->m_listAvailable);
    m_sim.MouseMove(LineOnScreen(m_dlg->m_listAvailable, "2 - Truck"));
    Settle();
    m_sim.MouseDblClick();
    // The double click reaches m_fnEditLoadModel; the wait ends once the sheet it opened has been
    // closed.
    ASSERT_TRUE(YieldUntil([this] { return m_closer.Closed() == 1; })) << "the sheet opened and was closed";
    Settle();
    ASSERT_EQ(m_vOpened.size(), 1u);
    EXPECT_EQ(m_vOpened[0], m_vModels[1]);

    // No button is held: moving over the other list and clicking there moves nothing.
    m_sim.MouseMove(MiddleOnScreen(m_dlg->m_listIncluded));
    Settle();
    // Had the double click's press been left pending, this move over the other list would start a
    // drag and the click would drop the line there.
    EXPECT_FALSE(m_dlg->m_ddMgr.IsDragging());
    m_sim.MouseClick();
    Settle();
    EXPECT_TRUE(Lines(m_dlg->m_listIncluded).empty());
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), available);
}

TEST_F(LoadModelEnsembleDlgInputTest, ARealDragMovesTheLine)
{
    Open();
    m_sim.MouseMove(LineOnScreen(m_dlg->m_listAvailable, "2 - Truck"));
    Settle();
    m_sim.MouseDown();
    Settle();
    // In steps, as a hand moves: the first passes the drag distance.
    const wxPoint ptFrom = LineOnScreen(m_dlg->m_listAvailable, "2 - Truck");
    const wxPoint ptTo = MiddleOnScreen(m_dlg->m_listIncluded);
    // Each step goes i quarters of the way. From (100, 200) to (300, 200) the pointer visits x =
    // 150, 200, 250 and 300.
    for (int i = 1; i <= 4; ++i)
    {
        m_sim.MouseMove(ptFrom + (ptTo - ptFrom) * i / 4);
        Settle();
    }
    EXPECT_TRUE(m_dlg->m_ddMgr.IsDragging());
    m_sim.MouseUp();
    Settle();
    // The dropped line leaves the available list, and the two that stay keep their order.
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), std::vector<wxString>{"2 - Truck"});
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), (std::vector<wxString>{"1 - LM1", "12 - Lane"}));
}

TEST_F(LoadModelEnsembleDlgInputTest, EscapeWithTheButtonHeldEndsThePressOnly)
{
    Open();
    const std::vector<wxString> available = Lines(m_dlg->m_listAvailable);
    m_sim.MouseMove(LineOnScreen(m_dlg->m_listAvailable, "12 - Lane"));
    Settle();
    m_sim.MouseDown();
    Settle();
    // A press on a line that has not moved yet is kDragButtonDown, not a drag.
    EXPECT_EQ(m_dlg->m_ddMgr.GetState(), kDragButtonDown);
    m_sim.Char(WXK_ESCAPE);
    Settle();
    EXPECT_EQ(m_dlg->m_ddMgr.GetState(), kDragIdle);
    EXPECT_TRUE(m_dlg->IsShown()) << "Escape went to the press, not to the dialog";

    // Still holding the button, the move no longer drags.
    m_sim.MouseMove(MiddleOnScreen(m_dlg->m_listIncluded));
    Settle();
    // After Escape the held button is ignored: moving it over the other list starts nothing.
    EXPECT_FALSE(m_dlg->m_ddMgr.IsDragging());
    m_sim.MouseUp();
    Settle();
    EXPECT_TRUE(Lines(m_dlg->m_listIncluded).empty());
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), available);
    // The pressed line stays selected.
    EXPECT_EQ(m_dlg->m_listAvailable->GetStringSelection(), "12 - Lane");
}

// While dragging, the dialog holds the mouse and GTK sends the keys to the
// focused list without the dialog's key hook: Escape must still end the drag.
TEST_F(LoadModelEnsembleDlgInputTest, EscapeDuringADragPutsTheLineBack)
{
    Open();
    const std::vector<wxString> available = Lines(m_dlg->m_listAvailable);
    const wxPoint ptFrom = LineOnScreen(m_dlg->m_listAvailable, "2 - Truck");
    const wxPoint ptTo = MiddleOnScreen(m_dlg->m_listIncluded);
    m_sim.MouseMove(ptFrom);
    Settle();
    m_sim.MouseDown();
    Settle();
    for (int i = 1; i <= 4; ++i)
    {
        m_sim.MouseMove(ptFrom + (ptTo - ptFrom) * i / 4);
        Settle();
    }
    // ASSERT, because every check below needs a drag in progress.
    ASSERT_TRUE(m_dlg->m_ddMgr.IsDragging());
    EXPECT_TRUE(m_dlg->m_ddMgr.IsDropCursorShown()) << "over the other list";

    m_sim.Char(WXK_ESCAPE);
    Settle();
    EXPECT_FALSE(m_dlg->m_ddMgr.IsDragging()) << "Escape ended the drag";
    // Ending the drag also removes its image window and releases the mouse.
    EXPECT_EQ(m_dlg->m_ddMgr.GetDragImageWindow(), nullptr);
    EXPECT_FALSE(m_dlg->HasCapture());
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), available) << "the line is back";
    EXPECT_TRUE(m_dlg->IsShown()) << "Escape went to the drag, not to the dialog";

    // Releasing over the other list drops nothing.
    m_sim.MouseUp();
    Settle();
    EXPECT_TRUE(Lines(m_dlg->m_listIncluded).empty());
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), available);
    EXPECT_TRUE(m_dlg->IsShown());
}

TEST_F(LoadModelEnsembleDlgInputTest, ALibraryEnsembleIsLookedIntoButNotChanged)
{
    // Model 201 is not in m_vModels, so it shows only in the included list, as a library ensemble
    // holds it.
    auto pLibraryModel = std::make_shared<CLoadModel>(201, "A26");
    pLibraryModel->SetIsEditable(false);
    m_pEnsemble->AddLoadModel(pLibraryModel);
    m_pEnsemble->SetIsEditable(false);
    Open();

    // The included list still takes double clicks: the model's sheet opens although nothing can be
    // changed.
    m_sim.MouseMove(LineOnScreen(m_dlg->m_listIncluded, "201 - A26"));
    Settle();
    m_sim.MouseDblClick();
    ASSERT_TRUE(YieldUntil([this] { return m_closer.Closed() == 1; })) << "the model's sheet opened";
    Settle();
    ASSERT_EQ(m_vOpened.size(), 1u);
    EXPECT_EQ(m_vOpened[0], pLibraryModel);

    // A press-and-move drags nothing.
    m_sim.MouseMove(LineOnScreen(m_dlg->m_listAvailable, "1 - LM1"));
    Settle();
    // A press and move from the available list starts no drag in a library ensemble, and both
    // lists keep their lines.
    m_sim.MouseDown();
    Settle();
    m_sim.MouseMove(MiddleOnScreen(m_dlg->m_listIncluded));
    Settle();
    EXPECT_FALSE(m_dlg->m_ddMgr.IsDragging());
    m_sim.MouseUp();
    Settle();
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), std::vector<wxString>{"201 - A26"});
    EXPECT_EQ(m_dlg->m_listAvailable->GetCount(), 3u);

    // With no press or drag pending, Escape reaches the dialog and cancels it. YieldUntil is used
    // because the dialog closes only after the key has been handled.
    m_sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(YieldUntil([this] { return !m_dlg->IsShown(); })) << "Escape closes the dialog";
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_CANCEL);
}
