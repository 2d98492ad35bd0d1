// Cells pasted into the load-model grids as a user pastes them: Ctrl+V typed
// through the display server, with or without a cell's editor open, under a
// German and an American environment.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "tests/app/DialogTestSupport.h"
#include "tests/app/LoadModelInputSupport.h"
#include "tests/app/UserLocaleSupport.h"

namespace
{
struct UserLocale
{
    const char* name;
    char mark;
};

const UserLocale kLocales[] = {{"de_DE.UTF-8", ','}, {"en_US.UTF-8", '.'}};

class LoadModelGridPasteTest : public LoadModelInputFixture, public testing::WithParamInterface<UserLocale>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RequireLocale(GetParam().name));
        m_pUser = std::make_unique<ScopedUserLocale>(GetParam().name);
    }
    void TearDown() override
    {
        LoadModelInputFixture::TearDown();
        m_pUser.reset();
    }

    // A text written with "." as the decimal mark, in the user's mark.
    wxString Marked(wxString text) const
    {
        text.Replace(".", wxString(GetParam().mark));
        return text;
    }

    static void SetClipboardText(const wxString& text)
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }

    // Axles of 1.5 at 0 and 2.5 behind it, spaced as typed.
    std::shared_ptr<CLoadModel> TwoAxles()
    {
        auto pModel = NewModel();
        pModel->AddPointLoad(1.5, 0.0);
        pModel->AddPointLoad(2.5, -4.0);
        return pModel;
    }

    std::unique_ptr<ScopedUserLocale> m_pUser;
};

std::string LocaleName(const testing::TestParamInfo<UserLocale>& info)
{
    return std::string(info.param.name).substr(0, 5);
}
} // namespace

// A paste with a text a cell refuses ("1,500" under en_US, "1.500" under
// de_DE: grouped digits) changes no cell and no axle, the cells that would
// take theirs included; the box tells the refused text and that nothing was
// pasted. The same holds where the paste would append rows.
TEST_P(LoadModelGridPasteTest, PasteWithARefusedTextChangesNothing)
{
    MessageBoxCatcher boxes;
    auto pModel = TwoAxles();
    OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);
    TypeIntoCell(grid, 1, 2, Marked("0.125"));
    ASSERT_EQ(CellNumber(grid, 1, 2), 0.125);
    const wxString strGrouped = GetParam().mark == '.' ? "1,500" : "1.500";

    const struct
    {
        const char* name;
        wxString text;
        int nRow;
    } cases[] = {
        {"grouped weight before a spacing", strGrouped + "\t2", 1},
        {"grouped weight in a row to be appended", Marked("7\t1.25\r\n") + strGrouped + "\t2\r\n", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        SetClipboardText(c.text);
        ClickCell(grid, c.nRow, 1);
        PressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
        Settle();
        ASSERT_EQ(boxes.Messages().size(), 1u);
        const wxString& strMessage = boxes.Messages()[0];
        EXPECT_NE(strMessage.Find("The text \"" + strGrouped + "\" pasted in the column \"Weight\" was not taken."),
                  wxNOT_FOUND)
            << strMessage;
        EXPECT_TRUE(strMessage.EndsWith("Nothing was pasted.")) << strMessage;
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(CellNumber(grid, 1, 1), 1.5);
        EXPECT_EQ(CellNumber(grid, 1, 2), 0.125);
        EXPECT_EQ(CellNumber(grid, 2, 1), 2.5);
        EXPECT_EQ(CellNumber(grid, 2, 2), 4.0);
        ASSERT_EQ(pModel->GetNoPointLoads(), 2u);
        EXPECT_EQ(Weight(*pModel, 0), 1.5);
        EXPECT_EQ(Weight(*pModel, 1), 2.5);
    }
}

// A paste whose cells every cell takes but the page's rules refuse (a
// product of factors too large to be a number, loads too far apart to be
// measured) is refused whole, as an edit of many cells: one box says why and
// that nothing was pasted; no row is appended, no cell and no entry changes,
// the cells of the paste the page would take alone included.
TEST_P(LoadModelGridPasteTest, PasteThePageRefusesChangesNothing)
{
    MessageBoxCatcher boxes;
    const struct
    {
        const char* name;
        int nPage;
        std::function<void(CLoadModel&)> fill;
        const char* text;
        const char* why;
    } cases[] = {
        {"factors whose product is too large", kFactors, [](CLoadModel&) {}, "1e200\n1e200\n1e200\n5\n",
         "would make the overall factor too large to be a number."},
        {"axles too far apart", kVehicle,
         [](CLoadModel& model) {
             model.AddPointLoad(1.5, 0.0);
             model.AddPointLoad(2.5, -4.0);
         },
         "5\t1e308\r\n6\t1e308\r\n", "would put the loads too far apart to be measured."},
        {"a partial load too long", kPartialUDLs,
         [](CLoadModel& model) { model.AddPartialUDL(1.5, 0.0, 2.0); }, "5\t1e308\t1e308\r\n",
         "would put the loads too far apart to be measured."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        auto pModel = NewModel();
        c.fill(*pModel);
        CPropSheetLM& sheet = OpenForInput(pModel);
        CGridCtrl& grid = ShowPage(c.nPage);
        const CLoadModel before(*pModel);
        const int nRows = grid.GetRowCount();
        std::vector<wxString> vTexts;
        for (int r = 1; r < nRows; ++r)
            for (int col = 1; col < grid.GetColumnCount(); ++col)
                vTexts.push_back(grid.GetItemText(r, col));

        SetClipboardText(c.text);
        ClickCell(grid, 1, 1);
        PressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
        Settle();
        EXPECT_EQ(boxes.Messages().size(), 1u);
        const wxString& strMessage = boxes.Messages()[0];
        EXPECT_NE(strMessage.Find(c.why), wxNOT_FOUND) << strMessage;
        EXPECT_TRUE(strMessage.EndsWith("\nNothing was pasted.")) << strMessage;
        EXPECT_EQ(grid.GetRowCount(), nRows);
        size_t n = 0;
        for (int r = 1; r < nRows; ++r)
            for (int col = 1; col < grid.GetColumnCount(); ++col)
                EXPECT_EQ(grid.GetItemText(r, col).ToStdString(), vTexts[n++].ToStdString()) << r << ", " << col;
        EXPECT_EQ(pModel->GetFactors(), before.GetFactors());
        EXPECT_EQ(pModel->CalcGamma(), 1.0);
        ASSERT_EQ(pModel->GetNoPointLoads(), before.GetNoPointLoads());
        for (unsigned i = 0; i < before.GetNoPointLoads(); ++i)
        {
            EXPECT_EQ(Weight(*pModel, i), Weight(before, i)) << i;
            EXPECT_EQ(AxleLocation(*pModel, i), AxleLocation(before, i)) << i;
        }
        ASSERT_EQ(pModel->GetNoPartialUDLs(), before.GetNoPartialUDLs());
        for (unsigned i = 0; i < before.GetNoPartialUDLs(); ++i)
        {
            double m0 = 0, x0 = 0, c0 = 0, m1 = 0, x1 = 0, c1 = 0;
            before.GetPartialUDL(i, m0, x0, c0);
            pModel->GetPartialUDL(i, m1, x1, c1);
            EXPECT_EQ(std::vector<double>({m1, x1, c1}), std::vector<double>({m0, x0, c0})) << i;
        }

        // What the page holds is what OK keeps.
        MoveAndClick(ScreenPoint(sheet.FindWindow(wxID_OK), wxPoint(10, 10)));
        ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
        EXPECT_EQ(pModel->CalcGamma(), 1.0);
        ASSERT_EQ(pModel->GetNoPointLoads(), before.GetNoPointLoads());
        for (unsigned i = 0; i < before.GetNoPointLoads(); ++i)
            EXPECT_EQ(AxleLocation(*pModel, i), AxleLocation(before, i)) << i;
        EXPECT_EQ(boxes.Messages().size(), 1u);
        sheet.Destroy();
        m_pSheet = nullptr;
    }
}

// Ctrl+V in an open editor with cells that are refused, by the grid (too
// wide) or by the page, leaves the editor as it was: open on what was typed,
// which Return then takes.
TEST_P(LoadModelGridPasteTest, RefusedPasteOverAnEditorKeepsWhatWasTyped)
{
    MessageBoxCatcher boxes;
    const struct
    {
        const char* name;
        const char* text;
        const char* why;
    } cases[] = {
        {"three columns", "1\t2\t3\r\n", "3 columns wide"},
        {"axles too far apart", "5\t1e308\r\n6\t1e308\r\n", "too far apart"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        auto pModel = TwoAxles();
        CPropSheetLM& sheet = OpenForInput(pModel);
        CGridCtrl& grid = ShowPage(kVehicle);
        ClickCell(grid, 1, 1);
        TypeText("77");
        ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "77"); })) << EditorText(grid);

        SetClipboardText(c.text);
        PressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
        Settle();
        ASSERT_EQ(boxes.Messages().size(), 1u);
        EXPECT_NE(boxes.Messages()[0].Find(c.why), wxNOT_FOUND) << boxes.Messages()[0];
        EXPECT_TRUE(EditorShowing(grid, "77")) << EditorText(grid);
        EXPECT_EQ(grid.GetFocusCell().row, 1);
        EXPECT_EQ(grid.GetFocusCell().col, 1);
        EXPECT_EQ(CellNumber(grid, 1, 1), 1.5);
        EXPECT_EQ(Weight(*pModel, 0), 1.5);
        EXPECT_EQ(grid.GetRowCount(), 3);

        // The editor still takes keys where the typing stopped.
        TypeText("1");
        ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "771"); })) << EditorText(grid);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(YieldUntil([&] { return Weight(*pModel, 0) == 771.0; }));
        EXPECT_EQ(CellNumber(grid, 1, 1), 771.0);
        EXPECT_EQ(boxes.Messages().size(), 1u);
        sheet.Destroy();
        m_pSheet = nullptr;
    }
}

// Ctrl+V in a cell's open editor with several cells on the clipboard pastes
// them into the cells from that one on, as with no editor open: what was
// being typed gives way to the paste. A text of one cell goes into the
// editor.
TEST_P(LoadModelGridPasteTest, CellsPastedIntoAnOpenEditorFillTheCells)
{
    MessageBoxCatcher boxes;
    for (const bool bTyped : {false, true})
    {
        SCOPED_TRACE(bTyped ? "editor opened by typing" : "editor opened with F2");
        auto pModel = TwoAxles();
        CPropSheetLM& sheet = OpenForInput(pModel);
        CGridCtrl& grid = ShowPage(kVehicle);
        ClickCell(grid, 1, 1);
        if (bTyped)
            TypeText("7");
        else
            PressKey(WXK_F2);
        ASSERT_TRUE(YieldUntil([&] { return grid.GetWnd()->IsCellEditControlShown(); }));

        SetClipboardText(Marked("10\t1.25\r\n20\t2\r\n30\t3.5\r\n"));
        PressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(YieldUntil([&] { return pModel->GetNoPointLoads() == 3; })) << EditorText(grid);
        Settle();
        EXPECT_FALSE(grid.GetWnd()->IsCellEditControlShown());
        EXPECT_EQ(grid.GetRowCount(), 4);
        const double cells[3][2] = {{10.0, 1.25}, {20.0, 2.0}, {30.0, 3.5}};
        for (int r = 1; r <= 3; ++r)
        {
            EXPECT_EQ(CellNumber(grid, r, 1), cells[r - 1][0]) << r;
            EXPECT_EQ(CellNumber(grid, r, 2), cells[r - 1][1]) << r;
            EXPECT_EQ(Weight(*pModel, static_cast<unsigned>(r - 1)), cells[r - 1][0]) << r;
        }

        // The text of one cell is the editor's.
        ClickCell(grid, 2, 1);
        TypeText("4");
        ASSERT_TRUE(YieldUntil([&] { return EditorShowing(grid, "4"); }));
        SetClipboardText("2");
        PressKey('V', wxMOD_CONTROL);
        EXPECT_TRUE(YieldUntil([&] { return EditorShowing(grid, "42"); })) << EditorText(grid);
        PressKey(WXK_ESCAPE);
        ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlShown(); }));
        EXPECT_TRUE(boxes.Messages().empty());
        sheet.Destroy();
        m_pSheet = nullptr;
    }
}

// Copied cells end in a line end, and a text may end in a blank line: no
// line end after the last line adds a row. A paste that ends at the last row
// fills it and appends nothing.
TEST_P(LoadModelGridPasteTest, LineEndsAfterTheLastLineAddNoRow)
{
    MessageBoxCatcher boxes;
    auto pModel = TwoAxles();
    OpenForInput(pModel);
    CGridCtrl& grid = ShowPage(kVehicle);
    const char* const endings[] = {"\r\n", "\r\n\r\n", "\n\n\n"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(endings[i])));
        const double dWeight = 8.0 + i;
        SetClipboardText(Marked(wxString::Format("%d\t0.5", 8 + i)) + endings[i]);
        ClickCell(grid, 1, 1);
        ClickCell(grid, 2, 1);
        PressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(YieldUntil([&] { return Weight(*pModel, 1) == dWeight; }));
        Settle();
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(CellNumber(grid, 2, 2), 0.5);
        EXPECT_EQ(pModel->GetNoPointLoads(), 2u);
    }
    EXPECT_TRUE(boxes.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Locales, LoadModelGridPasteTest, testing::ValuesIn(kLocales), LocaleName);
