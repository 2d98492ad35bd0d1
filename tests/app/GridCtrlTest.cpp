#include "platform/GridCtrl.h"
#include "platform/GridClipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "res/EditIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/UserLocaleSupport.h"

namespace
{
// A heading row, a row-number column and numeric data cells, as the pages set it up.
void SetUpTable(CGridCtrl& grid, int nDataRows, int nDataCols)
{
    grid.SetRowCount(nDataRows + 1);
    grid.SetColumnCount(nDataCols + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemText(0, 0, "No.");
    for (int c = 1; c <= nDataCols; ++c)
        grid.SetItemText(0, c, wxString::Format("H%d", c));
    for (int r = 1; r <= nDataRows; ++r)
    {
        grid.SetItemText(r, 0, wxString::Format("%d", r));
        for (int c = 1; c <= nDataCols; ++c)
        {
            grid.SetCellType<CGridCellNumeric>(r, c);
            static_cast<CGridCellNumeric*>(grid.GetCell(r, c))->SetFlags(5);
        }
    }
}

// A grid window in a frame that records the notifications its parent gets.
class GridWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(600, 400));
        m_pFrame->Bind(QEL_EVT_GVN_ENDLABELEDIT, &GridWindowTest::Record, this);
        m_pFrame->Bind(QEL_EVT_GVN_ROWAPPENDED, &GridWindowTest::Record, this);
        ASSERT_TRUE(m_grid.Create(wxRect(0, 0, 500, 300), m_pFrame, 1039));
        m_pFrame->Show();
    }
    void TearDown() override { m_pFrame->Destroy(); }

    void Record(CGridNotifyEvent& event)
    {
        EXPECT_EQ(event.GetId(), 1039);
        m_vSeen.push_back({event.GetCode(), event.GetRow(), event.GetColumn()});
        event.SetResult(m_nAnswer);
    }

    // Presses Tab as wxGrid reports it.
    bool PressTab(bool bShift)
    {
        wxKeyboardState keys(false, bShift);
        wxGridEvent event(m_grid.GetWnd()->GetId(), wxEVT_GRID_TABBING, m_grid.GetWnd(),
                          m_grid.GetWnd()->GetGridCursorRow(), m_grid.GetWnd()->GetGridCursorCol(),
                          -1, -1, true, keys);
        return m_grid.GetWnd()->ProcessWindowEvent(event);
    }

    // Types text into a cell's in-place editor and leaves it.
    void Type(int nRow, int nCol, const wxString& text)
    {
        m_grid.SetFocusCell(nRow, nCol);
        wxGrid* pWnd = m_grid.GetWnd();
        pWnd->EnableCellEditControl();
        ASSERT_TRUE(pWnd->IsCellEditControlShown());
        EditorText(nRow, nCol, text);
        m_grid.EndEditing();
    }

    // Puts text into the open in-place editor of a cell.
    void EditorText(int nRow, int nCol, const wxString& text)
    {
        wxGridCellEditorPtr pEditor(m_grid.GetWnd()->GetCellEditor(nRow - 1, nCol - 1));
        auto* pEdit = dynamic_cast<wxTextCtrl*>(pEditor->GetWindow());
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetValue(text);
    }

    struct Seen
    {
        int code, row, col;
        bool operator==(const Seen& o) const { return code == o.code && row == o.row && col == o.col; }
    };

    wxFrame* m_pFrame = nullptr;
    CGridCtrl m_grid;
    std::vector<Seen> m_vSeen;
    long m_nAnswer = 0;
};
} // namespace

TEST(GridNumber, ShownWithTwoDecimalsAndGroupedDigits)
{
    struct Case
    {
        double x;
        const char* dec;
        const char* sep;
        const char* shown;
    } cases[] = {
        {1234.5678, ".", ",", "1,234.57"},
        {-1234567.891, ",", ".", "-1.234.567,89"},
        {999.999, ".", ",", "1,000.00"},
        {12.5, ".", "", "12.50"},
        {-0.001, ".", ",", "0.00"},
        {0.0, ".", ",", "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGridNumber(c.x, c.dec, c.sep), c.shown) << c.x;
}

TEST(GridNumber, TypedTextIsReadByTheCellFlags)
{
    struct Case
    {
        const char* text;
        unsigned flags;
        bool ok;
        double x;
    } cases[] = {
        {"12.5", 5, true, 12.5},  {" -3.25 ", 5, true, -3.25}, {"-3", 1, false, 0},
        {"2.5", 4, false, 0},     {"7", 0, true, 7},           {"abc", 5, false, 0},
        {"", 5, false, 0},        {"1e3", 5, true, 1000},      {"inf", 5, false, 0},
    };
    for (const Case& c : cases)
    {
        double x = 0;
        EXPECT_EQ(CGridCellNumeric::ParseNumber(c.text, c.flags, x), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(x, c.x) << c.text;
        }
    }
}

TEST(GridCells, NumericCellHoldsItsNumberAndKeepsFormat)
{
    CGridCtrl grid;
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetCell(0, 0), nullptr);
    SetUpTable(grid, 2, 2);
    grid.SetItemFormat(1, 1, 0x8825);
    grid.SetCellType<CGridCellNumeric>(1, 1);
    EXPECT_EQ(grid.GetItemFormat(1, 1), 0x8825u);

    auto* pCell = dynamic_cast<CGridCellNumeric*>(grid.GetCell(1, 1));
    ASSERT_NE(pCell, nullptr);
    pCell->SetNumber(1234.5678);
    EXPECT_EQ(pCell->GetText(), "1234.567800000");
    EXPECT_DOUBLE_EQ(pCell->GetNumber(), 1234.5678);
    EXPECT_EQ(pCell->GetDisplayText(), FormatGridNumber(1234.5678));

    // A fresh numeric cell shows nothing until it gets a number.
    EXPECT_EQ(grid.GetItemText(2, 2), "");
    EXPECT_FALSE(grid.SetItemText(3, 0, "x"));
    EXPECT_FALSE(grid.SetFixedRowCount(2));
}

TEST(GridCells, ShrinkingKeepsTheRemainingCells)
{
    CGridCtrl grid;
    SetUpTable(grid, 3, 2);
    grid.SetItemText(1, 1, "5");
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetCell(1, 2), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(grid.GetCell(1, 1))->GetNumber(), 5.0);
}

TEST_F(GridWindowTest, HeaderCellsBecomeLabelsAndDataCellsTheTable)
{
    SetUpTable(m_grid, 3, 2);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->SetNumber(12.5);
    wxGrid* pWnd = m_grid.GetWnd();
    EXPECT_EQ(pWnd->GetNumberRows(), 3);
    EXPECT_EQ(pWnd->GetNumberCols(), 2);
    EXPECT_EQ(pWnd->GetColLabelValue(1), "H2");
    EXPECT_EQ(pWnd->GetRowLabelValue(2), "3");
    EXPECT_EQ(pWnd->GetCornerLabelValue(), "No.");
    EXPECT_EQ(pWnd->GetCellValue(1, 0), FormatGridNumber(12.5));

    // Without header rows and columns the labels are hidden.
    m_grid.SetFixedRowCount(0);
    m_grid.SetFixedColumnCount(0);
    EXPECT_EQ(pWnd->GetNumberRows(), 4);
    EXPECT_EQ(pWnd->GetNumberCols(), 3);
    EXPECT_EQ(pWnd->GetColLabelSize(), 0);
    EXPECT_EQ(pWnd->GetRowLabelSize(), 0);
}

TEST_F(GridWindowTest, ReadOnlyGridRefusesEditsButCopies)
{
    m_grid.SetEditable(false);
    SetUpTable(m_grid, 2, 2);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->SetNumber(1.5);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->SetNumber(-2);
    EXPECT_FALSE(m_grid.GetWnd()->IsEditable());
    EXPECT_TRUE(m_grid.GetWnd()->IsReadOnly(0, 0));

    m_grid.GetWnd()->SelectBlock(0, 0, 0, 1);
    EXPECT_EQ(m_grid.GetSelectedText(), UserNumberFormat().FormatForEditing(1.5) + "\t" +
                                            UserNumberFormat().FormatForEditing(-2.0) + "\r\n");
    EXPECT_TRUE(m_grid.OnCmdMsg(ID_EDIT_COPY));
    EXPECT_FALSE(m_grid.OnCmdMsg(ID_FILE_OPEN));

    m_grid.SetFocusCell(1, 1);
    EXPECT_TRUE(m_grid.OnCmdMsg(ID_EDIT_CUT));
    m_grid.PasteText("9\t8\r\n");
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->GetNumber(), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), -2.0);
    EXPECT_TRUE(m_vSeen.empty());
}

TEST_F(GridWindowTest, TabInLastCellOfLastRowAppendsARow)
{
    SetUpTable(m_grid, 2, 2);
    m_grid.SetAutoAddRow(true);
    m_grid.SetFocusCell(2, 2);
    EXPECT_TRUE(PressTab(false));
    EXPECT_EQ(m_grid.GetRowCount(), 4);
    EXPECT_EQ(m_grid.GetWnd()->GetNumberRows(), 3);
    ASSERT_EQ(m_vSeen.size(), 1u);
    EXPECT_EQ(m_vSeen[0], (Seen{GVN_ROWAPPENDED, 2, 3}));
    EXPECT_EQ(m_grid.GetFocusCell().row, 3);
    EXPECT_EQ(m_grid.GetFocusCell().col, 1);
    // The new row is plain until the parent sets it up.
    EXPECT_EQ(dynamic_cast<CGridCellNumeric*>(m_grid.GetCell(3, 1)), nullptr);
}

TEST_F(GridWindowTest, OtherTabsAppendNothing)
{
    SetUpTable(m_grid, 2, 2);
    struct Case
    {
        bool autoAdd;
        int row, col;
        bool shift;
    } cases[] = {
        {true, 2, 2, true},   // Shift+Tab
        {true, 2, 1, false},  // not the last column
        {true, 1, 2, false},  // not the last row
        {false, 2, 2, false}, // option off
    };
    for (const Case& c : cases)
    {
        m_grid.SetAutoAddRow(c.autoAdd);
        m_grid.SetFocusCell(c.row, c.col);
        PressTab(c.shift);
        EXPECT_EQ(m_grid.GetRowCount(), 3) << c.row << "," << c.col;
    }
    EXPECT_TRUE(m_vSeen.empty());
}

TEST_F(GridWindowTest, EditedCellTellsItsParentAndHoldsTheNumberTyped)
{
    SetUpTable(m_grid, 2, 2);
    Type(2, 1, "9.25");
    ASSERT_EQ(m_vSeen.size(), 1u);
    EXPECT_EQ(m_vSeen[0], (Seen{GVN_ENDLABELEDIT, 2, 1}));
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->GetNumber(), 9.25);

    // Text that is no number is refused before it reaches the cell.
    Type(2, 1, "abc");
    EXPECT_EQ(m_vSeen.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->GetNumber(), 9.25);

    // A parent that answers with a negative result gets the former text back.
    m_nAnswer = -1;
    Type(2, 1, "4");
    EXPECT_EQ(m_vSeen.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->GetNumber(), 9.25);
}

// A cell keeps its number in the C form, whatever the user typed it in, and
// with every digit: Copy gives every digit in the user's writing, and a
// parent's refusal of an edit gives back the very number the cell held.
TEST_F(GridWindowTest, CellsKeepTheirNumbersWholeInTheCForm)
{
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedUserLocale german("de_DE.UTF-8");
    SetUpTable(m_grid, 1, 2);
    Type(1, 1, "1,5");
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->SetNumber(1e-12);
    m_grid.GetWnd()->SelectBlock(0, 0, 0, 1);
    EXPECT_EQ(m_grid.GetSelectedText(), "1,50\t1e-12\r\n");
    EXPECT_EQ(m_grid.GetWnd()->GetCellValue(0, 0), "1,50");
    EXPECT_EQ(m_grid.GetWnd()->GetCellValue(0, 1), "1e-12");

    m_nAnswer = -1;
    Type(1, 2, "4");
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), 1e-12);
}

// Text a cell cannot take is refused with a message that names the column
// and the reason; the cell keeps its number and the parent hears nothing.
TEST_F(GridWindowTest, RefusedTextIsToldWithItsColumn)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 1, 2);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->SetFlags(CGridCellNumeric::Real);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->SetNumber(2.0);
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "The text \"abc\" typed in the column \"H1\" was not taken. This is not a number. The "
                "cell keeps its previous value."},
        {"-1", "The text \"-1\" typed in the column \"H1\" was not taken. Negative numbers are not "
               "taken here. The cell keeps its previous value."},
        {"inf", "The text \"inf\" typed in the column \"H1\" was not taken. Only finite numbers are "
                "taken, not \"inf\" or \"nan\". The cell keeps its previous value."},
    };
    for (const auto& c : cases)
    {
        boxes.Clear();
        Type(1, 1, c.text);
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{c.message});
        EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->GetNumber(), 2.0);
    }
    EXPECT_TRUE(m_vSeen.empty());
}

TEST_F(GridWindowTest, TabWhileEditingLastCellKeepsTheEditBeforeAppending)
{
    SetUpTable(m_grid, 1, 2);
    m_grid.SetAutoAddRow(true);
    m_grid.SetFocusCell(1, 2);
    wxGrid* pWnd = m_grid.GetWnd();
    pWnd->EnableCellEditControl();
    EditorText(1, 2, "3");
    EXPECT_TRUE(PressTab(false));
    ASSERT_EQ(m_vSeen.size(), 2u);
    EXPECT_EQ(m_vSeen[0], (Seen{GVN_ENDLABELEDIT, 1, 2}));
    EXPECT_EQ(m_vSeen[1], (Seen{GVN_ROWAPPENDED, 1, 3}));
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), 3.0);
}

// A text the last cell refuses keeps Tab from appending a row: the user is
// told, and stays in the cell to type it again.
TEST_F(GridWindowTest, TabAfterARefusedTextInTheLastCellAppendsNothing)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 1, 2);
    m_grid.SetAutoAddRow(true);
    m_grid.SetFocusCell(1, 2);
    m_grid.GetWnd()->EnableCellEditControl();
    EditorText(1, 2, "abc");
    PressTab(false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_TRUE(m_vSeen.empty());
    EXPECT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(m_grid.GetFocusCell().row, 1);
    EXPECT_EQ(m_grid.GetFocusCell().col, 2);
}

TEST_F(GridWindowTest, PasteFillsCellsFromTheFocusAndTellsTheParent)
{
    SetUpTable(m_grid, 2, 3);
    m_grid.SetFocusCell(1, 2);
    m_grid.PasteText("1.5\t7\r\n-2\r\n");
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 3))->GetNumber(), 7.0);
    EXPECT_DOUBLE_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 2))->GetNumber(), -2.0);
    EXPECT_EQ(m_vSeen, (std::vector<Seen>{{GVN_ENDLABELEDIT, 1, 2},
                                          {GVN_ENDLABELEDIT, 1, 3},
                                          {GVN_ENDLABELEDIT, 2, 2}}));
}

// An empty field (a blank cell copied) leaves its cell as it is: the cells
// beside it take their texts, and nothing is refused.
TEST_F(GridWindowTest, EmptyPastedFieldsLeaveTheirCells)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 2, 2);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->SetNumber(4.0);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 2))->SetNumber(6.0);
    m_grid.SetFocusCell(1, 1);
    m_grid.PasteText("\t8\r\n9\t\r\n");
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->GetNumber(), 4.0);
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), 8.0);
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->GetNumber(), 9.0);
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 2))->GetNumber(), 6.0);
    EXPECT_EQ(m_vSeen, (std::vector<Seen>{{GVN_ENDLABELEDIT, 1, 2}, {GVN_ENDLABELEDIT, 2, 1}}));
}

// A paste with texts a cell refuses is refused whole, as one that does not
// fit is: one message names each refused text and its column and says that
// nothing was pasted; no cell changes, the ones that would take their texts
// included, and no row is appended for it.
TEST_F(GridWindowTest, PasteWithATextACellRefusesIsRefusedWhole)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 2, 2);
    m_grid.SetAutoAddRow(true);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->SetNumber(4.0);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->SetNumber(6.0);
    const struct
    {
        int nRow;
        const char* text;
        std::vector<const char*> refused;
    } cases[] = {
        {1, "1.5\tabc\r\ninf\t-2\r\n",
         {"The text \"abc\" pasted in the column \"H2\" was not taken.",
          "The text \"inf\" pasted in the column \"H1\" was not taken."}},
        {2, "1.5\t2\r\nabc\t3\r\n", {"The text \"abc\" pasted in the column \"H1\" was not taken."}},
    };
    for (const auto& c : cases)
    {
        boxes.Clear();
        m_grid.SetFocusCell(c.nRow, 1);
        m_grid.PasteText(c.text);
        ASSERT_EQ(boxes.Messages().size(), 1u) << c.text;
        const wxString& strMessage = boxes.Messages()[0];
        for (const char* refused : c.refused)
            EXPECT_NE(strMessage.Find(refused), wxNOT_FOUND) << strMessage;
        EXPECT_TRUE(strMessage.EndsWith("\nNothing was pasted.")) << strMessage;
        EXPECT_EQ(m_grid.GetRowCount(), 3) << c.text;
        EXPECT_EQ(m_grid.GetItemText(1, 1), "") << c.text;
        EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 2))->GetNumber(), 4.0) << c.text;
        EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 1))->GetNumber(), 6.0) << c.text;
        EXPECT_EQ(m_grid.GetItemText(2, 2), "") << c.text;
    }
    EXPECT_TRUE(m_vSeen.empty());
}

// Line ends after the last line are no rows: a paste that fills the rows
// from the focus cell on exactly is taken whether or not a blank line ends
// it, one a row longer is refused by a grid that appends none, and a grid
// that appends rows appends none for them.
TEST_F(GridWindowTest, PasteFillsTheRowsLeftWhateverLineEndsFollowIt)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 2, 2);
    const struct
    {
        bool bAutoAdd;
        const char* text;
        bool bTaken;
    } cases[] = {
        {false, "5\t6\r\n7\t8", true},
        {false, "5\t6\r\n7\t8\r\n\r\n", true},
        {false, "5\t6\n7\t8\n\n\n", true},
        {false, "5\t6\r\n7\t8\r\n9\t10\r\n", false},
        {false, "5\t6\r\n7\t8\r\n9\t10\r\n\r\n", false},
        {true, "5\t6\r\n7\t8\r\n\r\n\r\n", true},
    };
    for (const auto& c : cases)
    {
        const std::string strCase = testing::PrintToString(std::string(c.text));
        boxes.Clear();
        m_vSeen.clear();
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col <= 2; ++col)
                static_cast<CGridCellNumeric*>(m_grid.GetCell(r, col))->SetNumber(0.0);
        m_grid.SetAutoAddRow(c.bAutoAdd);
        m_grid.SetFocusCell(1, 1);
        m_grid.PasteText(c.text);
        EXPECT_EQ(m_grid.GetRowCount(), 3) << strCase;
        if (c.bTaken)
        {
            EXPECT_TRUE(boxes.Messages().empty()) << strCase;
            EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 2))->GetNumber(), 8.0) << strCase;
            EXPECT_EQ(m_vSeen.size(), 4u) << strCase;
        }
        else
        {
            EXPECT_EQ(boxes.Messages(),
                      std::vector<wxString>{"The cells to paste are 3 rows high, and the table has 2 rows from "
                                            "the selected cell on. Nothing was pasted."})
                << strCase;
            EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->GetNumber(), 0.0) << strCase;
            EXPECT_TRUE(m_vSeen.empty()) << strCase;
        }
    }
}

// A paste the cells take is offered to the parent whole before anything
// changes: with the rows it needs and its non-empty texts. A parent that
// refuses it has its reason told with "Nothing was pasted." and nothing
// changes; one that takes it has written it itself, and the grid writes and
// tells nothing more.
TEST_F(GridWindowTest, PasteIsOfferedToTheParentWhole)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 2, 2);
    m_grid.SetAutoAddRow(true);
    std::vector<CPastedCell> vOffered;
    int nRowsOffered = 0;
    long nPasteAnswer = 0;
    m_pFrame->Bind(QEL_EVT_GVN_PASTE, [&](CGridNotifyEvent& event) {
        ASSERT_NE(event.GetPaste(), nullptr);
        vOffered = event.GetPaste()->vCells;
        nRowsOffered = event.GetPaste()->nRows;
        m_vSeen.push_back({event.GetCode(), event.GetRow(), event.GetColumn()});
        event.SetResult(nPasteAnswer);
        if (nPasteAnswer < 0)
            event.SetRefusal("The parent refuses.");
    });
    for (const long nAnswer : {-1L, 1L})
    {
        SCOPED_TRACE(nAnswer);
        boxes.Clear();
        m_vSeen.clear();
        nPasteAnswer = nAnswer;
        m_grid.SetFocusCell(2, 1);
        EXPECT_EQ(m_grid.PasteText("5\t\r\n7\t8\r\n"), nAnswer > 0);
        EXPECT_EQ(m_vSeen, (std::vector<Seen>{{GVN_PASTE, 2, 1}}));
        EXPECT_EQ(nRowsOffered, 4);
        ASSERT_EQ(vOffered.size(), 3u);
        EXPECT_EQ(vOffered[0].nRow, 2);
        EXPECT_EQ(vOffered[0].nCol, 1);
        EXPECT_EQ(vOffered[0].strText, "5");
        EXPECT_EQ(vOffered[2].nRow, 3);
        EXPECT_EQ(vOffered[2].nCol, 2);
        EXPECT_EQ(vOffered[2].strText, "8");
        EXPECT_EQ(boxes.Messages(), nAnswer < 0 ? std::vector<wxString>{"The parent refuses.\nNothing was pasted."}
                                                : std::vector<wxString>{});
        EXPECT_EQ(m_grid.GetRowCount(), 3);
        EXPECT_EQ(m_grid.GetItemText(2, 1), "");
    }
}

// What Ctrl+V in an open editor pastes as cells rather than as the editor's
// text: a tab, or a line end before the last line.
TEST(GridPaste, SeveralCellsAreTextsWithTabsOrLines)
{
    const struct
    {
        const char* text;
        bool bSeveral;
    } cases[] = {
        {"", false},          {"1.5", false},       {"1.5\r\n", false},  {"1.5\r\n\r\n", false},
        {"1\t2", true},       {"1\t2\r\n", true},  {"1\n2", true},       {"1\r\n2\r\n", true},
        {"1\r2", true},       {"\t", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGridCtrl::HoldsSeveralCells(c.text), c.bSeveral) << testing::PrintToString(std::string(c.text));
}

// Lines beyond the last row get rows appended as Tab appends them, each told
// to the parent before the cells it holds are written.
TEST_F(GridWindowTest, PasteBeyondTheLastRowAppendsTheRowsItNeeds)
{
    SetUpTable(m_grid, 2, 2);
    m_grid.SetAutoAddRow(true);
    static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->SetNumber(9.0);
    m_grid.SetFocusCell(2, 1);
    m_grid.PasteText("1\t2\r\n3\t4\r\n5\t6\r\n");
    ASSERT_EQ(m_grid.GetRowCount(), 5);
    EXPECT_EQ(m_grid.GetWnd()->GetNumberRows(), 4);
    EXPECT_EQ(m_vSeen, (std::vector<Seen>{{GVN_ROWAPPENDED, 2, 3},
                                          {GVN_ROWAPPENDED, 3, 3},
                                          {GVN_ENDLABELEDIT, 2, 1},
                                          {GVN_ENDLABELEDIT, 2, 2},
                                          {GVN_ENDLABELEDIT, 3, 1},
                                          {GVN_ENDLABELEDIT, 3, 2},
                                          {GVN_ENDLABELEDIT, 4, 1},
                                          {GVN_ENDLABELEDIT, 4, 2}}));
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(1, 1))->GetNumber(), 9.0);
    EXPECT_EQ(static_cast<CGridCellNumeric*>(m_grid.GetCell(2, 2))->GetNumber(), 2.0);
    // The appended rows are plain until the parent sets them up.
    EXPECT_EQ(m_grid.GetItemText(3, 1), "3");
    EXPECT_EQ(m_grid.GetItemText(4, 2), "6");
}

// A paste wider than the columns from the focus cell on, or longer than the
// rows of a grid that appends none, is refused whole and told.
TEST_F(GridWindowTest, PasteThatDoesNotFitIsRefusedWhole)
{
    MessageBoxCatcher boxes;
    SetUpTable(m_grid, 2, 2);
    const struct
    {
        int nRow, nCol;
        bool bAutoAdd;
        const char* text;
        const char* message;
    } cases[] = {
        {1, 2, true, "1\t2\r\n",
         "The cells to paste are 2 columns wide, and the table has 1 column from the column \"H2\" on. "
         "Nothing was pasted."},
        {2, 1, false, "1\t2\r\n3\t4\r\n5\t6\r\n",
         "The cells to paste are 3 rows high, and the table has 1 row from the selected cell on. Nothing "
         "was pasted."},
    };
    for (const auto& c : cases)
    {
        boxes.Clear();
        m_grid.SetAutoAddRow(c.bAutoAdd);
        m_grid.SetFocusCell(c.nRow, c.nCol);
        m_grid.PasteText(c.text);
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{c.message});
    }
    EXPECT_EQ(m_grid.GetRowCount(), 3);
    EXPECT_TRUE(m_vSeen.empty());
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(m_grid.GetItemText(r, c), "") << r << ", " << c;
}

TEST_F(GridWindowTest, ColumnsExpandToShareTheClientWidth)
{
    SetUpTable(m_grid, 2, 3);
    m_grid.AutoSizeColumn(0);
    m_grid.ExpandColumnsToFit(true);
    int nTotal = 0;
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
        nTotal += m_grid.GetColumnWidth(c);
    EXPECT_EQ(nTotal, m_grid.GetWnd()->GetClientSize().GetWidth());
}

TEST(GridCtrl, GridObjectMayOutliveOrPrecedeItsWindow)
{
    CGridCtrl grid;
    grid.SetEditable(false);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "grid");
    ASSERT_TRUE(grid.Create(wxRect(0, 0, 200, 100), pFrame, 100));
    EXPECT_FALSE(grid.Create(wxRect(0, 0, 200, 100), pFrame, 100));
    EXPECT_FALSE(grid.GetWnd()->IsEditable());
    delete pFrame;
    EXPECT_EQ(grid.GetWnd(), nullptr);
    SetUpTable(grid, 1, 1);
    EXPECT_EQ(grid.GetRowCount(), 2);
}
