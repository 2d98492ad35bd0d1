/*
 * Tests that build result tables from envelope, critical-value, ratio and reference results, and
 * tests of the grid view that shows them. The ResultTables tests call the table builders directly
 * with the heading lists of a default CGridView, then compare headings, row counts and chosen
 * cells with the sample results. The GridViewTest fixture puts a real view window in a frame and
 * fills it through the Show… methods or Fill. It then reads back labels, cell text, copied text,
 * edit-menu state and printed pages. Locale tests switch the user locale while checking that the
 * process's numeric locale stays "C".
 */
#include "ui/GridView.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "platform/GridCell.h"
#include "platform/MessageBox.h"
#include "ui/ResultGrid.h"
#include "res/EditIds.h"
#include "tests/app/InkTestSupport.h"
#include "ui/GridPrintout.h"
#include "tests/app/ResultSamples.h"
#include "tests/app/UserLocaleSupport.h"

namespace
{
// Turns C strings into a wxString vector so that expectations compare directly with
// ResultTable::vHeadings.
std::vector<wxString> Headings(std::initializer_list<const char*> texts)
{
    return std::vector<wxString>(texts.begin(), texts.end());
}

// One default-constructed view, built on the first call and shared by the table tests, which use
// only its heading lists; no window is created for it.
const CGridView& Lists()
{
    static const CGridView view;
    return view;
}
} // namespace

// One row per envelope point and nine columns: x Beam, then the value and x Load Model of each of
// BMD max, BMD min, SFD max and SFD min. Row k matches index k of both envelopes.
TEST(ResultTables, EnvelopeEffectsListEveryPointAsComputed)
{
    const auto e = samples::MovingLoad({10.0, 12.0});
    const ResultTable t = EnvelopeEffectsTable(*e, Lists().m_saEnvelopeHeadings);
    EXPECT_EQ(t.vHeadings, Headings({"x Beam", "BMD - Max", "x Load Model", "BMD - Min", "x Load Model",
                                     "SFD - Max", "x Load Model", "SFD - Min", "x Load Model"}));
    ASSERT_EQ(t.nRows, static_cast<std::size_t>(e->GetNoPoints()));
    EXPECT_EQ(t.nRows, 206u);  // two spans of 100 intervals plus 3 points each
    const auto bm = e->GetBMDEnvelope();
    const auto sf = e->GetSFDEnvelope();
    // The first, a middle and the last row stand for the whole table.
    for (std::size_t k : {std::size_t{0}, std::size_t{50}, t.nRows - 1})
    {
        ASSERT_EQ(t.vColumns.size(), 9u);
        EXPECT_EQ(t.Value(k, 0), bm->vMax[k].xBeam);
        EXPECT_EQ(t.Value(k, 1), bm->vMax[k].val);  // not negated, unlike the chart
        EXPECT_EQ(t.Value(k, 2), bm->vMax[k].xLoadModel);
        EXPECT_EQ(t.Value(k, 3), bm->vMin[k].val);
        EXPECT_EQ(t.Value(k, 4), bm->vMin[k].xLoadModel);
        EXPECT_EQ(t.Value(k, 5), sf->vMax[k].val);
        EXPECT_EQ(t.Value(k, 8), sf->vMin[k].xLoadModel);
    }
}

// One row per load position: x Load Model, then max and min of each reaction. Reaction 2 (envelope
// index 1) takes columns 3 and 4.
TEST(ResultTables, EnvelopeReactionsListEveryLoadPosition)
{
    const auto e = samples::MovingLoad({10.0});
    const ResultTable t = EnvelopeReactionsTable(e, Lists().m_saEnvReactionHeadings);
    EXPECT_EQ(t.vHeadings, Headings({"x Load Model", "Reaction 1 - Max", "Reaction 1 - Min",
                                     "Reaction 2 - Max", "Reaction 2 - Min"}));
    ASSERT_EQ(t.nRows, static_cast<std::size_t>(e->GetNoLoadPositions()));
    const auto r2 = e->GetReactionEnvelope(1);
    // A row from the middle of the load positions.
    const std::size_t k = t.nRows / 2;
    EXPECT_EQ(t.Value(k, 0), e->GetReactionEnvelope(0)->vMax[k].xLoadModel);
    EXPECT_EQ(t.Value(k, 3), r2->vMax[k].val);
    EXPECT_EQ(t.Value(k, 4), r2->vMin[k].val);
}

// Every bridge-set table has one row per bridge, with the bridge length first. For one span,
// critical effects give 1 + 4 extremes × (value, x Beam, x Load Model) = 13 columns. Critical
// reactions give 1 + 2 reactions × 2 extremes × (value, x Load Model) = 9. Ratio and reference
// tables give one plain number per extreme, so 1 + 4 = 5.
TEST(ResultTables, BridgeSetTablesHaveOneRowPerBridge)
{
    const auto cve = samples::BridgeRange(3, kOneSpan);
    const auto ratios = samples::Ratios(3, kOneSpan);
    const auto reference = samples::ReferenceOf(cve);
    const CGridView& v = Lists();
    // Ties a label for SCOPED_TRACE to a built table and the width it should have.
    struct Case
    {
        const char* name;
        ResultTable table;
        std::size_t columns;
    } cases[] = {
        {"critical value effects", CriticalValueEffectsTable(*cve, v.m_saCritValueHeadings), 13},
        {"critical value reactions", CriticalValueReactionsTable(*cve, v.m_saReactionHeadings), 9},
        {"ratio effects", CriticalRatioEffectsTable(*ratios, v.m_saEffectHeadings), 5},
        {"ratio reactions", CriticalRatioReactionsTable(*ratios, v.m_saReactionHeadings), 5},
        {"reference effects", ReferenceEffectsTable(*reference->GetCritVals(), v.m_saEffectHeadings), 5},
        {"reference reactions", ReferenceReactionsTable(*reference->GetCritVals(), v.m_saReactionHeadings), 5},
    };
    // Bridge lengths in row order, the expected first column of every table.
    const std::vector<double> lengths = cve->GetBridgeSet()->GetBridgeLengths();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.vHeadings.size(), c.columns);
        EXPECT_EQ(c.table.vHeadings[0], "Bridge Length");
        ASSERT_EQ(c.table.nRows, 3u);
        EXPECT_EQ(c.table.vColumns.size(), c.columns);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(c.table.Value(k, 0), lengths[k]);
    }
    // Critical values: value, x Beam and x Load Model of each extreme; reactions without x Beam.
    const auto r1 = cve->GetResults(1);
    // Columns 1–3 are BM max's value, x Beam and x Load Model. The last column, 12, is SF min's x
    // Load Model.
    const ResultTable& values = cases[0].table;
    EXPECT_EQ(values.Value(1, 1), r1.GetBM().Max.val);
    EXPECT_EQ(values.Value(1, 2), r1.GetBM().Max.xBeam);
    EXPECT_EQ(values.Value(1, 3), r1.GetBM().Max.xLoadModel);
    EXPECT_EQ(values.Value(1, 12), r1.GetSF().Min.xLoadModel);
    EXPECT_EQ(cases[1].table.vHeadings,
              Headings({"Bridge Length", "Reaction 1 - Max", "x Load Model", "Reaction 1 - Min", "x Load Model",
                        "Reaction 2 - Max", "x Load Model", "Reaction 2 - Min", "x Load Model"}));
    // Reaction columns run in fours per reaction (max, x Load Model, min, x Load Model), so
    // columns 5–8 are reaction 2: 6 is its max's x Load Model and 7 its min's value.
    EXPECT_EQ(cases[1].table.Value(1, 6), r1.GetvR()[1].Max.xLoadModel);
    EXPECT_EQ(cases[1].table.Value(1, 7), r1.GetvR()[1].Min.val);
    // Ratio tables hold plain numbers: columns 1–4 are R1 max, R1 min, R2 max, R2 min. For effects
    // they are BM max, BM min, SF max, SF min.
    EXPECT_EQ(cases[3].table.Value(2, 3), ratios->GetResults(2).GetvR()[1].Max);
    EXPECT_EQ(cases[2].table.Value(0, 3), ratios->GetResults(0).GetSF().Max);
    // The reference set is made from cve, so its reaction column 2 (R1 min) equals cve's own value
    // for bridge 0.
    EXPECT_EQ(cases[5].table.Value(0, 2), cve->GetResults(0).GetvR()[0].Min.val);
}

// Two spans give three reactions, so 1 + 3 × 4 = 13 headings, and reaction 3 fills columns 9–12.
TEST(ResultTables, ReactionHeadingsOfTwoSpanSets)
{
    const auto cve = samples::BridgeRange(2, kTwoSpan);
    const ResultTable t = CriticalValueReactionsTable(*cve, Lists().m_saReactionHeadings);
    ASSERT_EQ(t.vHeadings.size(), 13u);
    EXPECT_EQ(t.vHeadings[9], "Reaction 3 - Max");
    EXPECT_EQ(t.vHeadings[11], "Reaction 3 - Min");
    EXPECT_EQ(t.vHeadings[12], "x Load Model");
}

namespace
{
// Each test gets a fresh frame with a 600 × 400 client area holding the view's window. The window
// is created before OnInitialUpdate runs. TearDown deletes the view before it destroys the frame.
class GridViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "table");
        m_pFrame->SetClientSize(600, 400);
        m_pView = new CGridView;
        // An assertion in SetUp ends the test when the window cannot be made.
        ASSERT_TRUE(m_pView->CreateViewWindow(m_pFrame));
        m_pView->OnInitialUpdate();
        m_pFrame->Show();
    }
    void TearDown() override
    {
        delete m_pView;
        m_pFrame->Destroy();
    }

    CResultGrid& Grid() { return *m_pView->GetGrid(); }
    // Grid coordinates count the heading row as row 0 and the number column as column 0. They are
    // one more than wxGrid's own: Number(101, 2) is wxGrid cell (100, 1).
    double Number(int row, int col) { return Grid().GetNumber(row, col); }

    wxFrame* m_pFrame = nullptr;
    CGridView* m_pView = nullptr;
};
} // namespace

// The grid object exists as soon as the view does, but it stays invalid and read-only until a
// table is shown. Its window then fills the view's client area.
TEST_F(GridViewTest, GridObjectComesFirstAndTheWindowWithTheTable)
{
    ASSERT_NE(m_pView->GetGrid(), nullptr);
    EXPECT_FALSE(Grid().IsValid());
    EXPECT_FALSE(Grid().IsEditable());
    m_pView->ShowEnvelopes(samples::MovingLoad({10.0, 12.0}), true);
    ASSERT_TRUE(Grid().IsValid());
    EXPECT_EQ(Grid().GetWnd()->GetSize(), m_pView->GetViewWindow()->GetClientSize());
}

// ShowEnvelopes with true shows the effects table. That is 206 data rows plus the heading row
// (207) and 9 columns plus the number column (10). Row numbers count from 1.
TEST_F(GridViewTest, EnvelopeTableIsNumberedAndReadOnly)
{
    const auto e = samples::MovingLoad({10.0, 12.0});
    m_pView->ShowEnvelopes(e, true);
    EXPECT_EQ(m_pView->GetRows(), 207u);
    EXPECT_EQ(m_pView->GetCols(), 10u);
    EXPECT_EQ(Grid().GetItemText(0, 2), "BMD - Max");
    EXPECT_EQ(Grid().GetItemText(1, 0), "1");
    EXPECT_EQ(Grid().GetItemText(206, 0), "206");
    int h = 0, v = 0;
    Grid().GetWnd()->GetCellAlignment(4, 2, &h, &v);
    EXPECT_EQ(h, wxALIGN_CENTRE);
    EXPECT_EQ(v, wxALIGN_CENTRE);
    EXPECT_TRUE(Grid().GetWnd()->GetCellFitMode(4, 2).GetEllipsizeMode() == wxELLIPSIZE_END);
    EXPECT_EQ(Number(101, 2), e->GetBMDEnvelope()->vMax[100].val);
    // Copied text takes the editing format of the user's locale rather than the shorter text the
    // cell displays.
    EXPECT_EQ(Grid().GetCopyText(101, 2), UserNumberFormat().FormatForEditing(e->GetBMDEnvelope()->vMax[100].val));

    // The wxGrid itself holds only the data rows. Headings and row numbers are its labels, and it
    // offers no cell editor.
    wxGrid* pWnd = Grid().GetWnd();
    EXPECT_EQ(pWnd->GetNumberRows(), 206);
    EXPECT_EQ(pWnd->GetColLabelValue(0), "x Beam");
    EXPECT_FALSE(pWnd->IsEditable());
    EXPECT_FALSE(pWnd->CanEnableCellControl());
}

// The reaction table of a moving load has a row per load position, read from
// the result as the cells are shown; Copy takes every digit.
TEST_F(GridViewTest, ReactionTableShowsEveryLoadPositionOfTheResult)
{
    ASSERT_TRUE(RequireLocale("en_US.UTF-8"));
    ScopedUserLocale american("en_US.UTF-8");
    const auto e = samples::MovingLoad({10.0, 12.0});
    // With false the view shows the reaction table. The two-span sample has three reactions, so 1
    // + 3 × 2 = 7 columns, and reaction 3's max lands in column 5.
    m_pView->ShowEnvelopes(e, false);
    wxGrid* pWnd = Grid().GetWnd();
    ASSERT_EQ(pWnd->GetNumberRows(), e->GetNoLoadPositions());
    ASSERT_EQ(pWnd->GetNumberCols(), 7);
    EXPECT_EQ(pWnd->GetColLabelValue(5), "Reaction 3 - Max");
    EXPECT_EQ(pWnd->GetRowLabelValue(pWnd->GetNumberRows() - 1), wxString::Format("%d", e->GetNoLoadPositions()));
    // A row two thirds of the way through the load positions.
    const int k = e->GetNoLoadPositions() * 2 / 3;
    const auto r2 = e->GetReactionEnvelope(1);
    // GetCellValue uses wxGrid coordinates, while Number uses grid coordinates one greater in each
    // direction. Both name the same cells.
    EXPECT_EQ(pWnd->GetCellValue(k, 0), FormatGridNumber(e->GetReactionEnvelope(0)->vMax[k].xLoadModel));
    EXPECT_EQ(pWnd->GetCellValue(k, 3), FormatGridNumber(r2->vMax[k].val));
    EXPECT_EQ(Number(k + 1, 4), r2->vMax[k].val);
    EXPECT_EQ(Number(k + 1, 5), r2->vMin[k].val);
    // Two cells of one row are copied as one line: the fields are split by a tab and the line ends
    // with CRLF.
    pWnd->SelectBlock(k, 3, k, 4);
    const LocaleNumberFormat& format = UserNumberFormat();
    EXPECT_EQ(Grid().GetSelectedText(),
              format.FormatForEditing(r2->vMax[k].val) + "\t" + format.FormatForEditing(r2->vMin[k].val) + "\r\n");
}

TEST_F(GridViewTest, EditMenuCopiesButCannotChangeTheTable)
{
    const auto c = samples::BridgeRange(2, kTwoSpan);
    // The first column (bridge lengths) of two rows is selected, giving two lines of one field
    // each. Number(1, 1) and Number(2, 1) are those same cells in grid coordinates.
    m_pView->ShowCriticalRatios(samples::Ratios(2, kTwoSpan), true);
    Grid().GetWnd()->SelectBlock(0, 0, 1, 0);
    EXPECT_EQ(Grid().GetSelectedText(), UserNumberFormat().FormatForEditing(Number(1, 1)) + "\r\n" +
                                            UserNumberFormat().FormatForEditing(Number(2, 1)) + "\r\n");

    // Copy is handled by the view and stays enabled. Paste is disabled, and a paste command sent
    // anyway leaves the focused cell as it was.
    wxCommandEvent copy(wxEVT_MENU, ID_EDIT_COPY);
    EXPECT_TRUE(m_pView->ProcessEvent(copy));
    wxUpdateUIEvent paste(ID_EDIT_PASTE);
    m_pView->ProcessEvent(paste);
    EXPECT_FALSE(paste.GetEnabled());
    wxUpdateUIEvent copyUI(ID_EDIT_COPY);
    m_pView->ProcessEvent(copyUI);
    EXPECT_TRUE(copyUI.GetEnabled());

    const double before = Number(1, 1);
    Grid().SetFocusCell(1, 1);
    wxCommandEvent paste2(wxEVT_MENU, ID_EDIT_PASTE);
    m_pView->ProcessEvent(paste2);
    EXPECT_EQ(Number(1, 1), before);
}

// With no critical values the table keeps only its heading row: 5 headings plus the number column
// make 6 columns. The wxGrid has no rows.
TEST_F(GridViewTest, ReferenceSetWithoutValuesGivesTheHeadingRowOnly)
{
    auto empty = std::make_shared<CCritValReferenceSet>(1, CString(L"R"), samples::Set(2, kTwoSpan), nullptr);
    m_pView->ShowReferenceValues(empty, true);
    EXPECT_EQ(m_pView->GetRows(), 1u);
    EXPECT_EQ(m_pView->GetCols(), 6u);
    EXPECT_EQ(Grid().GetWnd()->GetNumberRows(), 0);
}

// The numbers a table shows and copies follow the user's locale; the
// process's own number format does not.
TEST_F(GridViewTest, CellsShowTheUserLocaleAndNumbersThatAreNotFinite)
{
    // Cells show two decimals with the locale's grouping and decimal marks. NaN shows as "nan"
    // whatever its sign, and HUGE_VAL as "inf" or "-inf". Copy writes every digit with no
    // grouping, as in "1234,5678".
    ASSERT_TRUE(RequireLocale("en_US.UTF-8"));
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    const double nan = std::nan("");
    m_pView->Fill(ResultTable::FromRows(Headings({"Bridge Length", "BMD - Max", "BMD - Min"}),
                                        {{1234.5678, -nan, HUGE_VAL}, {-HUGE_VAL, nan, 0.0}}));
    wxGrid* pWnd = Grid().GetWnd();
    {
        ScopedUserLocale american("en_US.UTF-8");
        EXPECT_EQ(pWnd->GetCellValue(0, 0), "1,234.57");
        EXPECT_EQ(pWnd->GetCellValue(0, 1), "nan");
        EXPECT_EQ(pWnd->GetCellValue(0, 2), "inf");
        EXPECT_EQ(pWnd->GetCellValue(1, 0), "-inf");
        EXPECT_EQ(pWnd->GetCellValue(1, 1), "nan");
        // The user's locale shapes only the grid's text; the C library's LC_NUMERIC stays "C".
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    {
        ScopedUserLocale german("de_DE.UTF-8");
        EXPECT_EQ(pWnd->GetCellValue(0, 0), "1.234,57");
        EXPECT_EQ(pWnd->GetCellValue(1, 2), "0,00");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        pWnd->SelectBlock(0, 0, 0, 2);
        EXPECT_EQ(Grid().GetSelectedText(), "1234,5678\tnan\tinf\r\n");
    }
}

// Copy writes the box around the selected blocks, one line per row; cells of
// the box outside every block leave their fields empty. The blocks here lie
// far apart, across the runs of rows Copy reads at a time.
TEST_F(GridViewTest, CopyOfSeparateBlocksLeavesTheCellsBetweenEmpty)
{
    // Row r holds r + 0.25, -r - 0.5 and r / 1e9. The second block is added to the first (last
    // argument true). The box spans rows 1000–2050 and columns 0–2: 1051 lines of three fields.
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedUserLocale german("de_DE.UTF-8");
    std::vector<std::vector<double>> rows;
    for (int r = 0; r < 3000; ++r)
        rows.push_back({r + 0.25, -r - 0.5, r / 1e9});
    m_pView->Fill(ResultTable::FromRows(Headings({"A", "B", "C"}), rows));
    wxGrid* pWnd = Grid().GetWnd();
    pWnd->SelectBlock(1000, 0, 1030, 0);
    pWnd->SelectBlock(2040, 2, 2050, 2, true);

    // Splitting on '\n' leaves the '\r' of each CRLF on its line, plus one empty piece after the
    // last break.
    const wxArrayString lines = wxSplit(Grid().GetSelectedText(), '\n', '\0');
    ASSERT_EQ(lines.size(), 1052u) << "1051 rows, each ended by a line break";
    // Row 1000, column 0: 1000.25 written with a German comma. Columns 1 and 2 lie outside both
    // blocks, so they stay empty.
    EXPECT_EQ(lines[0], "1000,25\t\t\r");
    EXPECT_EQ(lines[30], "1030,25\t\t\r");
    EXPECT_EQ(lines[31], "\t\t\r");
    EXPECT_EQ(lines[1039], "\t\t\r");
    // Row 2040, column 2: 2040 / 1e9 = 2.04e-06.
    EXPECT_EQ(lines[1040], "\t\t2,04e-06\r");
    EXPECT_EQ(lines[1050], "\t\t2,05e-06\r");
    EXPECT_EQ(lines[1051], "");
}

// Many columns do not fit the window: each stays as wide as its heading.
TEST_F(GridViewTest, ColumnsAreAtLeastAsWideAsTheirHeadings)
{
    // Three spans give four reactions, so the reaction table has 1 + 4 × 4 = 17 columns. The
    // heading widths are measured with the label window's font.
    m_pView->ShowCriticalValues(samples::BridgeRange(2, kThreeSpan), false);
    wxGrid* pWnd = Grid().GetWnd();
    ASSERT_EQ(pWnd->GetNumberCols(), 17);
    wxClientDC dc(pWnd->GetGridColLabelWindow());
    dc.SetFont(pWnd->GetLabelFont());
    for (int c = 0; c < pWnd->GetNumberCols(); ++c)
    {
        const wxString heading = pWnd->GetColLabelValue(c);
        // The label's border takes 2 pixels on either side.
        EXPECT_GE(pWnd->GetColSize(c) - 4, dc.GetTextExtent(heading).GetWidth()) << heading;
    }
}

namespace
{
// Whether black (or nearly black) ink lies inside the box: text printed in
// the disabled look is grey.
bool HasBlackInk(const wxBitmap& bitmap, const wxRect& box)
{
    // Scans the box with both edges included, takes any pixel whose channels are all below 60 as
    // black, and stops at the first one.
    const wxImage image = bitmap.ConvertToImage();
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
        for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
            if (image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60)
                return true;
    return false;
}
} // namespace

// A table of 206 rows prints over several pages, each with the heading row
// first. Printing happens while the print dialog disables the program's
// windows: headings and row numbers still print in black, and every page's
// ink, heading row included, stays inside the printed area.
TEST_F(GridViewTest, EveryPageRepeatsTheHeadingsInBlackInsideThePage)
{
    m_pView->ShowEnvelopes(samples::MovingLoad({10.0, 12.0}), true);
    // The view's printout has to be a CGridPrintout for its page rows, area and scale to be read.
    std::unique_ptr<wxPrintout> pPrintout(m_pView->OnCreatePrintout());
    auto* pTable = dynamic_cast<CGridPrintout*>(pPrintout.get());
    ASSERT_NE(pTable, nullptr);
    // Disables every top-level window, as the print dialog does, and checks that the grid really
    // is disabled.
    wxWindowDisabler disabler;
    ASSERT_FALSE(Grid().GetWnd()->IsEnabled());
    PrintPage(*pPrintout, 1);
    // The page layout is read after page 1 has been printed once.
    const std::vector<int> pages = pTable->GetPageRows();
    ASSERT_GT(pages.size(), 2u);
    const wxRect area = pTable->GetArea();
    // Label sizes are scaled into printed pixels. Each probe box is inset 2 pixels so that borders
    // do not count as ink.
    const int nHeading = wxRound(Grid().GetWnd()->GetColLabelSize() * pTable->GetScale());
    const int nNumbers = wxRound(Grid().GetWnd()->GetRowLabelSize() * pTable->GetScale());
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page)
    {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const wxBitmap bitmap = PrintPage(*pPrintout, page);
        const wxRect ink = InkOf(bitmap);
        EXPECT_TRUE(area.Contains(ink)) << "ink " << ink.x << ", " << ink.y << ", " << ink.width << " x "
                                        << ink.height << " in the area " << area.x << ", " << area.y << ", "
                                        << area.width << " x " << area.height;
        EXPECT_LE(ink.GetTop(), area.GetTop() + 1) << "the heading row first";
        EXPECT_TRUE(HasBlackInk(bitmap, wxRect(area.x + nNumbers + 2, area.y + 2, area.width - nNumbers - 4,
                                               nHeading - 4)))
            << "headings";
        EXPECT_TRUE(HasBlackInk(bitmap, wxRect(area.x + 2, area.y + nHeading + 2, nNumbers - 4,
                                               ink.GetBottom() - area.y - nHeading - 4)))
            << "row numbers";
    }
}

// Printer contexts that have no device clipping regions (as printing to a
// file has) print the table without a toolkit assertion: the test program's
// handler fails the test on any.
TEST_F(GridViewTest, PrintingToAFileRaisesNoAssertion)
{
    m_pView->ShowCriticalValues(samples::BridgeRange(3, kTwoSpan), false);
    // Prints to a PostScript file in a temporary location. The DC, resolutions, page size and
    // paper rectangle are set by hand, in the order a print run sets them, before
    // OnPreparePrinting and OnPrintPage.
    const wxString path = wxFileName::CreateTempFileName("qel-print");
    wxPrintData data;
    data.SetFilename(path);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    wxPostScriptDC dc(data);
    ASSERT_TRUE(dc.IsOk());
    std::unique_ptr<wxPrintout> pPrintout(m_pView->OnCreatePrintout());
    ASSERT_TRUE(dc.StartDoc("table"));
    dc.StartPage();
    pPrintout->SetDC(&dc);
    pPrintout->SetPPIScreen(96, 96);
    pPrintout->SetPPIPrinter(dc.GetPPI().x, dc.GetPPI().y);
    pPrintout->SetPageSizePixels(dc.GetSize().x, dc.GetSize().y);
    pPrintout->SetPaperRectPixels(wxRect(dc.GetSize()));
    pPrintout->OnPreparePrinting();
    EXPECT_TRUE(pPrintout->OnPrintPage(1));
    pPrintout->SetDC(nullptr);
    dc.EndPage();
    dc.EndDoc();
    // More than 1000 bytes shows that the page was written out; the file is then removed.
    EXPECT_GT(wxFileName(path).GetSize(), 1000u);
    wxRemoveFile(path);
}

namespace
{
// As many rows as asked, all of one number, held in no memory.
class CSameValueColumn : public CValueColumn
{
public:
    // Holds only the row count; GetValue ignores its index.
    explicit CSameValueColumn(std::size_t nCount) : m_nCount(nCount) {}
    std::size_t GetCount() const override { return m_nCount; }
    double GetValue(std::size_t) const override { return 1.0; }

private:
    std::size_t m_nCount;
};
} // namespace

// A table of a long moving load may have many millions of cells: Copy of all
// of them would hold several times their text at once. Copy takes up to its
// bound and refuses a larger selection in words, leaving the clipboard as it was.
TEST_F(GridViewTest, CopyRefusesASelectionOverItsBound)
{
    // Two columns of kMaxCopiedCells / 2 + 1 rows each, so Select All covers 2 × rows cells, just
    // above the bound.
    ResultTable table;
    table.vHeadings = {"x Load Model", "Reaction 1 - Max"};
    table.nRows = CResultGrid::kMaxCopiedCells / 2 + 1;
    table.vColumns = {std::make_shared<CSameValueColumn>(table.nRows),
                      std::make_shared<CSameValueColumn>(table.nRows)};
    m_pView->Fill(table);
    std::vector<wxString> boxes;
    // The handler records each box's text and answers OK without showing a dialog. It is removed
    // right after Copy.
    SetQELMessageBoxHandler([&boxes](const wxString& text, long) {
        boxes.push_back(text);
        return wxOK;
    });
    {
        // The clipboard is seeded with "before" so that finding it unchanged shows Copy wrote
        // nothing. The locker closes the clipboard again at the end of its scope.
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTheClipboard->SetData(new wxTextDataObject("before"));
    }

    Grid().OnEditSelectAll();
    Grid().OnEditCopy();
    SetQELMessageBoxHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // The refusal names the cell count of the selection and the bound.
    EXPECT_TRUE(boxes[0].StartsWith(wxString::Format("The selection holds %zu cells, more than the %zu",
                                                     2 * table.nRows, CResultGrid::kMaxCopiedCells)))
        << boxes[0];
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), "before");

    // At the bound, the block is copied.
    Grid().GetWnd()->SelectBlock(0, 0, static_cast<int>(CResultGrid::kMaxCopiedCells / 2) - 1, 1);
    EXPECT_EQ(Grid().GetSelectedText().Freq('\n'), CResultGrid::kMaxCopiedCells / 2);
}
