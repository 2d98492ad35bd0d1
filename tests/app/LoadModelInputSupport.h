#pragma once
// The load-model sheet driven as a user drives it: keys and clicks go through
// the display server (XTest), so the toolkit sends its events in its own
// order. Shared by the tests of its grids, fields and typed numbers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "model/LoadModel.h"
#include "platform/GridCtrl.h"
#include "tests/app/PropSheetLMFixture.h"
#include "tests/app/RealInputSupport.h"
#include "ui/PropPageWithGridBase.h"
#include "ui/PropSheetLM.h"

inline void MoveAndClick(const wxPoint& ptScreen, int nButton = wxMOUSE_BTN_LEFT)
{
    wxUIActionSimulator sim;
    sim.MouseMove(ptScreen);
    Settle();
    sim.MouseClick(nButton);
    Settle();
}

// A click in the middle of a control.
inline void ClickWindow(wxWindow* pWnd)
{
    MoveAndClick(pWnd->GetScreenRect().GetPosition() + pWnd->GetSize() / 2);
}

// A few rounds of the event loop: keys sent reach the program in order, so
// callers wait for what the keys do, not for the keys.
inline void TakeKeys()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// A key to the window that has the focus.
inline void PressKey(int nKey, int nModifiers = wxMOD_NONE)
{
    wxUIActionSimulator sim;
    sim.Char(nKey, nModifiers);
    TakeKeys();
}

// Keys into the window that has the focus.
inline void TypeText(const wxString& strText)
{
    wxUIActionSimulator sim;
    sim.Text(strText.utf8_str());
    TakeKeys();
}

inline bool FocusIsIn(wxWindow* pWnd)
{
    for (wxWindow* p = wxWindow::FindFocus(); p; p = p->GetParent())
        if (p == pWnd)
            return true;
    return false;
}

inline double Weight(const CLoadModel& model, unsigned i)
{
    double m = 0.0, x = 0.0;
    model.GetPointLoad(i, m, x);
    return m;
}

inline double AxleLocation(const CLoadModel& model, unsigned i)
{
    double m = 0.0, x = 0.0;
    model.GetPointLoad(i, m, x);
    return x;
}

inline double PartialStart(const CLoadModel& model, unsigned i = 0)
{
    double m = 0.0, x = 0.0, c = 0.0;
    model.GetPartialUDL(i, m, x, c);
    return x;
}

class LoadModelInputFixture : public PropSheetLMFixture
{
protected:
    // The sheet on the model, where the pointer can reach it, with the keyboard.
    CPropSheetLM& OpenForInput(std::shared_ptr<CLoadModel> pModel)
    {
        CPropSheetLM& sheet = Open(std::move(pModel));
        ShowForInput(&sheet);
        return sheet;
    }

    // Clicks a page's caption in the sheet's list.
    void ClickPage(int nPage)
    {
        wxListBox* pList = m_pSheet->GetNavigationList();
        for (wxPoint pt(20, 1); pt.y < pList->GetClientSize().y; ++pt.y)
            if (pList->HitTest(pt) == nPage)
            {
                MoveAndClick(ScreenPoint(pList, pt + wxPoint(0, 4)));
                break;
            }
        EXPECT_TRUE(YieldUntil([&] { return m_pSheet->GetActiveIndex() == nPage; })) << nPage;
    }

    // Clicks the caption of a page with a grid; its grid.
    CGridCtrl& ShowPage(int nPage)
    {
        ClickPage(nPage);
        return static_cast<CPropPageWithGridBase*>(m_pSheet->GetPage(nPage))->GetGrid();
    }

    // The cell gets the grid's cursor and the grid the keyboard.
    static void FocusCell(CGridCtrl& grid, int nRow, int nCol)
    {
        wxGrid* pWnd = grid.GetWnd();
        grid.SetFocusCell(nRow, nCol);
        pWnd->SetFocus();
        ASSERT_TRUE(YieldUntil([pWnd] { return FocusIsIn(pWnd); }));
    }

    // A click in the middle of a data cell (row and column counted with the headers).
    static void ClickCell(CGridCtrl& grid, int nRow, int nCol)
    {
        wxGrid* pWnd = grid.GetWnd();
        const wxRect rc = pWnd->CellToRect(nRow - 1, nCol - 1);
        const wxPoint pt = pWnd->CalcScrolledPosition(rc.GetPosition()) + rc.GetSize() / 2;
        MoveAndClick(ScreenPoint(pWnd->GetGridWindow(), pt));
        ASSERT_TRUE(YieldUntil([&] {
            const CCellID focus = grid.GetFocusCell();
            return focus.row == nRow && focus.col == nCol && FocusIsIn(pWnd);
        }));
    }

    // A click with Shift held on a data cell: the selection reaches it.
    static void ShiftClickCell(CGridCtrl& grid, int nRow, int nCol)
    {
        wxGrid* pWnd = grid.GetWnd();
        const wxRect rc = pWnd->CellToRect(nRow - 1, nCol - 1);
        const wxPoint pt = pWnd->CalcScrolledPosition(rc.GetPosition()) + rc.GetSize() / 2;
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_SHIFT);
        MoveAndClick(ScreenPoint(pWnd->GetGridWindow(), pt));
        sim.KeyUp(WXK_SHIFT);
        ASSERT_TRUE(YieldUntil([&] { return pWnd->IsInSelection(nRow - 1, nCol - 1); }));
    }

    // A click on a row's number: the whole row is selected.
    static void ClickRowNumber(CGridCtrl& grid, int nRow, int nButton = wxMOUSE_BTN_LEFT)
    {
        wxGrid* pWnd = grid.GetWnd();
        const wxRect rc = pWnd->CellToRect(nRow - 1, 0);
        const wxPoint pt(pWnd->GetRowLabelSize() / 2,
                         pWnd->CalcScrolledPosition(rc.GetPosition()).y + rc.height / 2);
        MoveAndClick(ScreenPoint(pWnd->GetGridRowLabelWindow(), pt), nButton);
    }

    // The text of the editor open on the cursor's cell.
    static wxString EditorText(CGridCtrl& grid)
    {
        wxGrid* pWnd = grid.GetWnd();
        if (!pWnd->IsCellEditControlShown())
            return "(no editor)";
        wxGridCellEditorPtr pEditor(pWnd->GetCellEditor(pWnd->GetGridCursorRow(), pWnd->GetGridCursorCol()));
        auto* pText = dynamic_cast<wxTextCtrl*>(pEditor->GetControl());
        return pText ? pText->GetValue() : wxString("(no text)");
    }

    static bool EditorShowing(CGridCtrl& grid, const wxString& strText)
    {
        return EditorText(grid) == strText;
    }

    // Keys into a cell, ended with Enter; returns once the grid has taken
    // the text into its editor and ended the edit.
    static void TypeIntoCell(CGridCtrl& grid, int nRow, int nCol, const wxString& strText)
    {
        FocusCell(grid, nRow, nCol);
        TypeText(strText);
        ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, strText); })) << strText;
        PressKey(WXK_RETURN);
        ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlEnabled(); }));
    }

    // Keys into a field: it gets the focus, its text is selected and replaced.
    static void TypeIntoField(wxTextCtrl* pEdit, const wxString& strText)
    {
        pEdit->SetFocus();
        ASSERT_TRUE(YieldUntil([pEdit] { return wxWindow::FindFocus() == pEdit; }));
        PressKey('A', wxMOD_CONTROL);
        TypeText(strText);
        ASSERT_TRUE(YieldUntil([&] { return pEdit->GetValue() == strText; }))
            << strText << " shown as " << pEdit->GetValue();
    }
};
