// The keys of the load-model grids typed as a user types them (through the
// display server): Escape in a cell, Tab past the last cell, keys that leave
// the grid, and removing a row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "platform/NumericEdit.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/LoadModelInputSupport.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMPartialUDLs.h"
#include "ui/PropPageLMUDLs.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
class LoadModelGridKeysTest : public LoadModelInputFixture
{
protected:
    // Axles of 100 at 0 and 120 at -1.2 m.
    static std::shared_ptr<CLoadModel> TwoAxles()
    {
        auto pModel = NewModel();
        pModel->AddPointLoad(100.0, 0.0);
        pModel->AddPointLoad(120.0, -1.2);
        return pModel;
    }
};

// Answers the popup menu of a window with Down, then Return, as a user would;
// keeps the label of the item highlighted.
class MenuKeys
{
public:
    explicit MenuKeys(wxWindow* pWnd) : m_pWnd(pWnd)
    {
        m_pWnd->Bind(wxEVT_MENU_OPEN, &MenuKeys::OnOpen, this);
        m_pWnd->Bind(wxEVT_MENU_HIGHLIGHT, &MenuKeys::OnHighlight, this);
        m_timer.Bind(wxEVT_TIMER, &MenuKeys::OnTick, this);
    }
    ~MenuKeys()
    {
        m_timer.Stop();
        m_pWnd->Unbind(wxEVT_MENU_OPEN, &MenuKeys::OnOpen, this);
        m_pWnd->Unbind(wxEVT_MENU_HIGHLIGHT, &MenuKeys::OnHighlight, this);
    }
    bool Done() const { return m_nStep > 1; }
    const wxString& Label() const { return m_strLabel; }

private:
    void OnOpen(wxMenuEvent& event)
    {
        event.Skip();
        m_pMenu = event.GetMenu();
        m_timer.Start(150);
    }
    void OnHighlight(wxMenuEvent& event)
    {
        event.Skip();
        if (m_pMenu && event.GetMenuId() != wxID_NONE)
            m_strLabel = m_pMenu->GetLabelText(event.GetMenuId());
    }
    void OnTick(wxTimerEvent&)
    {
        if (m_nStep++ == 0)
            m_sim.Char(WXK_DOWN);
        else
        {
            m_timer.Stop();
            m_sim.Char(WXK_RETURN);
        }
    }

    wxWindow* m_pWnd;
    wxMenu* m_pMenu = nullptr;
    wxString m_strLabel;
    int m_nStep = 0;
    wxTimer m_timer;
    wxUIActionSimulator m_sim;
};
} // namespace

// Escape while a cell is being edited ends that edit: the cell and the model
// keep the old value and the sheet stays open. Escape with no edit open is
// the sheet's Cancel.
TEST_F(LoadModelGridKeysTest, EscapeInACellEndsTheEditOnly)
{
    auto pModel = TwoAxles();
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);

    ClickCell(grid, 1, 1);
    TypeText("250");
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "250"); }));
    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlShown(); }));
    Settle();
    EXPECT_TRUE(sheet.IsShown()) << "Escape in the cell closed the sheet";
    EXPECT_EQ(CellNumber(grid, 1, 1), 100.0);
    EXPECT_EQ(Weight(*pModel, 0), 100.0);
    EXPECT_TRUE(FocusIsIn(grid.GetWnd()));

    PressKey(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); })) << "Escape outside an edit cancels";
    EXPECT_EQ(sheet.GetReturnCode(), wxID_CANCEL);
}

namespace
{
// A page's keys from the placeholder row of an empty list to Tab in the last
// cell, and what the model then holds.
struct BlankRowCase
{
    const char* name;
    int nPage;
    const char* keys; // '\t' is Tab, '\r' Return
    std::function<unsigned(const CLoadModel&)> count;
    std::function<std::vector<double>(const CLoadModel&)> entry;
    std::vector<double> expected;
    double dLength; // of the model finalised after OK
};

const BlankRowCase kBlankRowCases[] = {
    {"Vehicle", kVehicle, "100\t0\r\t", [](const CLoadModel& m) { return m.GetNoPointLoads(); },
     [](const CLoadModel& m) { return std::vector<double>{Weight(m, 0)}; }, {100.0}, 0.0},
    {"UDLs", kUDLs, "9\t", [](const CLoadModel& m) { return m.GetNoUDLs(); },
     [](const CLoadModel& m) {
         double v = 0.0;
         m.GetUDL(0, v);
         return std::vector<double>{v};
     },
     {9.0}, 5.0},
    {"PartialUDLs", kPartialUDLs, "10\t-20\t5\r\t", [](const CLoadModel& m) { return m.GetNoPartialUDLs(); },
     [](const CLoadModel& m) {
         double v = 0.0, x = 0.0, c = 0.0;
         m.GetPartialUDL(0, v, x, c);
         return std::vector<double>{v, x, c};
     },
     {10.0, -20.0, 5.0}, 5.0},
};

void PrintTo(const BlankRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class BlankRowTest : public LoadModelGridKeysTest, public testing::WithParamInterface<BlankRowCase>
{
};

void TypeWithKeys(const char* keys)
{
    wxString strRun;
    for (const char* p = keys;; ++p)
    {
        if (*p != '\t' && *p != '\r' && *p)
        {
            strRun += *p;
            continue;
        }
        if (!strRun.empty())
            TypeText(strRun);
        strRun.clear();
        if (!*p)
            break;
        PressKey(*p == '\t' ? WXK_TAB : WXK_RETURN);
    }
}
} // namespace

// Tab in the last cell appends a blank row; a row nobody typed into is no
// load: the model holds what was typed, and after OK it is as long as that.
TEST_P(BlankRowTest, AppendedRowLeftBlankIsNoLoad)
{
    const BlankRowCase& c = GetParam();
    auto pModel = NewModel();
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(c.nPage);
    ClickCell(grid, 1, 1);
    TypeWithKeys(c.keys);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetRowCount() == 3; }));
    EXPECT_EQ(grid.GetFocusCell().row, 2);
    EXPECT_EQ(grid.GetItemText(2, 0), "2");
    ASSERT_EQ(c.count(*pModel), 1u) << "the blank row reached the model";
    EXPECT_EQ(c.entry(*pModel), c.expected);

    MoveAndClick(ScreenPoint(sheet.FindWindow(wxID_OK), wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    ASSERT_EQ(c.count(*pModel), 1u);
    pModel->Finalize();
    EXPECT_EQ(pModel->GetLength(), c.dLength);
}

INSTANTIATE_TEST_SUITE_P(LoadModelGridKeys, BlankRowTest, testing::ValuesIn(kBlankRowCases),
                         [](const testing::TestParamInfo<BlankRowCase>& info) { return info.param.name; });

// A row is removed with Delete once its number is clicked, or with the
// context menu of its number; its entry leaves the model and the rows below
// move up.
TEST_F(LoadModelGridKeysTest, RowsAreRemovedByDeleteOrContextMenu)
{
    auto pModel = NewModel();
    pModel->AddUDL(1.0);
    pModel->AddUDL(2.0);
    pModel->AddUDL(3.0);
    OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kUDLs);

    ClickRowNumber(grid, 2);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetWnd()->IsInSelection(1, 0); }));
    PressKey(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetRowCount() == 3; }));
    ASSERT_EQ(pModel->GetNoUDLs(), 2u);
    double v = 0.0;
    pModel->GetUDL(1, v);
    EXPECT_EQ(v, 3.0);
    EXPECT_EQ(CellNumber(grid, 2, 1), 3.0);
    EXPECT_EQ(grid.GetItemText(2, 0), "2");

    // The menu opens under the pointer; Down highlights its first item,
    // "Delete Row", and Return chooses it.
    MenuKeys keys(grid.GetWnd());
    ClickRowNumber(grid, 1, wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(YieldUntil([&] { return keys.Done(); }));
    EXPECT_EQ(keys.Label(), "Delete Row");
    ASSERT_TRUE(YieldUntil([&] { return grid.GetRowCount() == 2; }));
    ASSERT_EQ(pModel->GetNoUDLs(), 1u);
    pModel->GetUDL(0, v);
    EXPECT_EQ(v, 3.0);
    EXPECT_EQ(grid.GetItemText(1, 0), "1");
}

namespace
{
// A block of cells chosen with the mouse or the keyboard, never by the row
// numbers alone.
struct CellBlockCase
{
    const char* name;
    int nPage;
    std::function<void(CGridCtrl&)> choose;
};
} // namespace

// Delete on a block of cells, even one that spans every column of its rows,
// is Delete on a cell: an empty edit opens on the cell with the cursor, and
// Escape leaves every row and entry as it was. Rows chosen by their numbers
// are removed.
TEST_F(LoadModelGridKeysTest, DeleteOnABlockOfCellsRemovesNoRow)
{
    auto pModel = TwoAxles();
    pModel->AddPointLoad(80.0, -3.0);
    for (const double v : {1.0, 2.0, 3.0})
        pModel->AddUDL(v);
    OpenForInput(pModel);
    const CLoadModel before(*pModel);
    const auto udl = [](const CLoadModel& m, unsigned i) {
        double v = 0.0;
        m.GetUDL(i, v);
        return v;
    };

    const CellBlockCase cases[] = {
        {"UDLs: the cell of 1, Shift+click on the cell of 2", kUDLs,
         [](CGridCtrl& grid) {
             ClickCell(grid, 1, 1);
             ShiftClickCell(grid, 2, 1);
         }},
        {"Vehicle: Weight and Spacing of rows 1 to 2", kVehicle,
         [](CGridCtrl& grid) {
             ClickCell(grid, 1, 1);
             ShiftClickCell(grid, 2, 2);
         }},
        {"UDLs: row 2 by its number, then the cells of rows 1 to 2", kUDLs,
         [](CGridCtrl& grid) {
             ClickRowNumber(grid, 2);
             ClickCell(grid, 1, 1);
             ShiftClickCell(grid, 2, 1);
         }},
        {"Vehicle: rows 2 to 1 with Shift+Up and Shift+Left", kVehicle,
         [](CGridCtrl& grid) {
             ClickCell(grid, 2, 2);
             PressKey(WXK_UP, wxMOD_SHIFT);
             PressKey(WXK_LEFT, wxMOD_SHIFT);
             ASSERT_TRUE(YieldUntil([&] { return grid.GetWnd()->IsInSelection(0, 0); }));
         }},
    };
    for (const CellBlockCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGridCtrl& grid = ShowPage(c.nPage);
        c.choose(grid);
        PressKey(WXK_DELETE);
        ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, ""); })) << EditorText(grid);
        PressKey(WXK_ESCAPE);
        ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlShown(); }));
        Settle();
        EXPECT_EQ(grid.GetRowCount(), 4);
        ASSERT_EQ(pModel->GetNoUDLs(), 3u);
        ASSERT_EQ(pModel->GetNoPointLoads(), 3u);
        for (unsigned i = 0; i < 3; ++i)
        {
            EXPECT_EQ(udl(*pModel, i), udl(before, i)) << i;
            EXPECT_EQ(Weight(*pModel, i), Weight(before, i)) << i;
        }
    }

    // Rows chosen with the mouse dragged over their numbers.
    CGridCtrl& grid = ShowPage(kUDLs);
    wxGrid* pWnd = grid.GetWnd();
    const auto numberPoint = [&](int nRow) {
        const wxRect rc = pWnd->CellToRect(nRow - 1, 0);
        return ScreenPoint(pWnd->GetGridRowLabelWindow(),
                           wxPoint(pWnd->GetRowLabelSize() / 2,
                                   pWnd->CalcScrolledPosition(rc.GetPosition()).y + rc.height / 2));
    };
    wxUIActionSimulator sim;
    sim.MouseMove(numberPoint(2));
    Settle();
    sim.MouseDown();
    Settle();
    for (int dy = 2; dy <= 8; dy += 2)
    {
        sim.MouseMove(numberPoint(2) + wxPoint(0, dy * (numberPoint(3).y - numberPoint(2).y) / 8));
        Settle();
    }
    sim.MouseUp();
    ASSERT_TRUE(YieldUntil([&] { return grid.GetChosenRows() == std::vector<int>{2, 3}; }));
    PressKey(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([&] { return pModel->GetNoUDLs() == 1; }));
    EXPECT_EQ(udl(*pModel, 0), 1.0);
    EXPECT_EQ(grid.GetRowCount(), 2);
}

// Rows chosen by their numbers and extended with Shift and an arrow look
// chosen (whole rows highlighted) and are: Delete removes them all, and
// Shift+Up takes the last back.
TEST_F(LoadModelGridKeysTest, RowsChosenByNumberAndExtendedWithShiftAreRemoved)
{
    auto pModel = TwoAxles();
    pModel->AddPointLoad(80.0, -3.0);
    pModel->AddPointLoad(60.0, -5.0);
    OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);

    ClickRowNumber(grid, 1);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetChosenRows() == std::vector<int>{1}; }));
    PressKey(WXK_DOWN, wxMOD_SHIFT);
    PressKey(WXK_DOWN, wxMOD_SHIFT);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetWnd()->IsInSelection(2, 1); }));
    EXPECT_EQ(grid.GetChosenRows(), (std::vector<int>{1, 2, 3}));
    PressKey(WXK_UP, wxMOD_SHIFT);
    ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsInSelection(2, 1); }));
    EXPECT_TRUE(grid.GetWnd()->IsInSelection(1, 0) && grid.GetWnd()->IsInSelection(1, 1));
    EXPECT_EQ(grid.GetChosenRows(), (std::vector<int>{1, 2}));

    PressKey(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([&] { return pModel->GetNoPointLoads() == 2; })) << EditorText(grid);
    Settle();
    EXPECT_FALSE(grid.GetWnd()->IsCellEditControlShown());
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(Weight(*pModel, 0), 80.0);
    EXPECT_EQ(Weight(*pModel, 1), 60.0);
    EXPECT_EQ(CellNumber(grid, 1, 1), 80.0);
    EXPECT_EQ(grid.GetItemText(2, 0), "2");
}

// Shift+Tab in the first cell, Ctrl+Tab and Ctrl+Shift+Tab take the focus out
// of the grid to the page's next or previous control; Tab in the last cell
// still appends a row.
TEST_F(LoadModelGridKeysTest, KeysLeaveTheGrid)
{
    auto pModel = TwoAxles();
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);
    wxWindow* pFrontAxle = sheet.GetPageVehicle().GetFrontAxleEdit();
    wxWindow* pGrid = grid.GetWnd();
    wxWindow* pPages = sheet.GetNavigationList();

    const struct
    {
        const char* name;
        int nRow, nCol;
        int nModifiers;
        bool bForward;
        bool bEditing;
    } steps[] = {
        {"Shift+Tab in the first cell", 1, 1, wxMOD_SHIFT, false, false},
        {"Shift+Tab while editing the first cell", 1, 1, wxMOD_SHIFT, false, true},
        {"Ctrl+Tab", 1, 1, wxMOD_CONTROL, true, false},
        {"Ctrl+Tab while editing", 2, 1, wxMOD_CONTROL, true, true},
        {"Ctrl+Shift+Tab", 2, 2, wxMOD_CONTROL | wxMOD_SHIFT, false, false},
    };
    for (const auto& s : steps)
    {
        ClickCell(grid, s.nRow, s.nCol);
        if (s.bEditing)
        {
            TypeText("7");
            ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "7"); })) << s.name;
        }
        PressKey(WXK_TAB, s.nModifiers);
        ASSERT_TRUE(YieldUntil([&] { return !FocusIsIn(pGrid); })) << s.name;
        // The field follows the grid on the page; the list of pages comes before it.
        EXPECT_EQ(wxWindow::FindFocus(), s.bForward ? pFrontAxle : pPages) << s.name;
        EXPECT_TRUE(sheet.IsShown()) << s.name;
        EXPECT_EQ(grid.GetRowCount(), 3) << s.name;
        if (s.bEditing)
        {
            EXPECT_EQ(CellNumber(grid, s.nRow, s.nCol), 7.0) << s.name << ": the edit is kept";
        }
    }

    ClickCell(grid, 2, 2);
    PressKey(WXK_TAB);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetRowCount() == 4; }));
    EXPECT_TRUE(FocusIsIn(pGrid));
}

// A model without a factor list shows its overall factor as its one factor;
// visiting it with Tab and pressing OK keeps that factor.
TEST_F(LoadModelGridKeysTest, TabThroughFactorsKeepsTheOverallFactor)
{
    auto pModel = NewModel();
    pModel->SetGamma(9.81);
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kFactors);
    EXPECT_EQ(CellNumber(grid, 1, 1), 9.81);
    EXPECT_EQ(sheet.GetPageFactors().GetGammaEdit()->GetValue(), "9.81");

    ClickCell(grid, 1, 1);
    PressKey(WXK_TAB);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetRowCount() == 3; }));
    EXPECT_EQ(sheet.GetPageFactors().GetGammaEdit()->GetValue(), "9.81");

    MoveAndClick(ScreenPoint(sheet.FindWindow(wxID_OK), wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    EXPECT_EQ(pModel->CalcGamma(), 9.81);
    EXPECT_TRUE(pModel->GetFactors().empty());
}

// A number typed into a cell counts when OK is clicked with the editor still
// open; a text the cell refuses keeps the sheet open and is told. The model
// is read as the sheet closes, as the program copies it back then.
TEST_F(LoadModelGridKeysTest, OKTakesTheCellBeingEdited)
{
    MessageBoxCatcher boxes;
    auto pModel = NewModel();
    pModel->SetGamma(9.81);
    CPropSheetLM& sheet = OpenForInput(pModel);
    std::vector<double> vFactorsAtClose;
    sheet.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            vFactorsAtClose = pModel->GetFactors();
    });
    CGridCtrl& grid = ShowPage(kFactors);
    wxWindow* pOK = sheet.FindWindow(wxID_OK);

    ClickCell(grid, 1, 1);
    TypeText("abc");
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "abc"); }));
    MoveAndClick(ScreenPoint(pOK, wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
    Settle();
    EXPECT_TRUE(sheet.IsShown()) << "OK closed the sheet over a refused cell";
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(CellNumber(grid, 1, 1), 9.81);

    ClickCell(grid, 1, 1);
    TypeText("5");
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "5"); }));
    MoveAndClick(ScreenPoint(pOK, wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    EXPECT_EQ(vFactorsAtClose, std::vector<double>{5.0});
    EXPECT_EQ(boxes.Messages().size(), 1u);
}

// Delete or Backspace on a cell with no editor open clears it into an empty
// edit, never into the number with a digit dropped: one left empty is
// refused at OK while the cell and the model keep their number, and a number
// typed there is taken.
TEST_F(LoadModelGridKeysTest, DeleteOrBackspaceOnACellOpensAnEmptyEdit)
{
    MessageBoxCatcher boxes;
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(50.0, -4.0);
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);
    wxWindow* pOK = sheet.FindWindow(wxID_OK);

    ClickCell(grid, 1, 1);
    TypeText("100");
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "100"); }));
    PressKey(WXK_RETURN);
    ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlEnabled(); }));
    ClickCell(grid, 2, 2);
    ClickCell(grid, 1, 1);
    PressKey(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, ""); })) << EditorText(grid);
    MoveAndClick(ScreenPoint(pOK, wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
    Settle();
    EXPECT_TRUE(sheet.IsShown()) << "OK closed the sheet over an emptied cell";
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].Find("No number was typed."), wxNOT_FOUND) << boxes.Messages()[0];
    EXPECT_EQ(CellNumber(grid, 1, 1), 100.0);
    EXPECT_EQ(Weight(*pModel, 0), 100.0);

    // The spacing of 4 emptied with Backspace and typed again.
    ClickCell(grid, 2, 2);
    PressKey(WXK_BACK);
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, ""); })) << EditorText(grid);
    TypeText("3");
    ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "3"); }));
    MoveAndClick(ScreenPoint(pOK, wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    EXPECT_EQ(Weight(*pModel, 0), 100.0);
    EXPECT_EQ(Weight(*pModel, 1), 50.0);
    EXPECT_EQ(AxleLocation(*pModel, 1), -3.0);
    EXPECT_EQ(boxes.Messages().size(), 1u);
}

// Rows copied and pasted at the last row get the rows they need appended, as
// Tab appends them: every copied axle reaches the model.
TEST_F(LoadModelGridKeysTest, RowsPastedAtTheLastRowAreAppended)
{
    MessageBoxCatcher boxes;
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(50.0, -4.0);
    CPropSheetLM& sheet = OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);

    ClickRowNumber(grid, 1);
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_SHIFT);
    ClickRowNumber(grid, 2);
    sim.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(YieldUntil([&] { return grid.GetChosenRows() == std::vector<int>{1, 2}; }));
    PressKey('C', wxMOD_CONTROL);
    ClickCell(grid, 2, 1);
    PressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(YieldUntil([&] { return pModel->GetNoPointLoads() == 3; })) << pModel->GetNoPointLoads();
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(3, 0), "3");
    EXPECT_EQ(CellNumber(grid, 3, 1), 50.0);
    EXPECT_EQ(CellNumber(grid, 3, 2), 4.0);

    MoveAndClick(ScreenPoint(sheet.FindWindow(wxID_OK), wxPoint(10, 10)));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    ASSERT_EQ(pModel->GetNoPointLoads(), 3u);
    const double weights[] = {100.0, 100.0, 50.0};
    const double locations[] = {0.0, 0.0, -4.0};
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Weight(*pModel, i), weights[i]) << i;
        EXPECT_EQ(AxleLocation(*pModel, i), locations[i]) << i;
    }
    EXPECT_TRUE(boxes.Messages().empty());
}
