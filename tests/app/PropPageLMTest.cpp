/*
 * Drives the load-model property sheet through PropSheetLMFixture. Each test builds a CLoadModel,
 * opens the sheet on it, switches pages, types into grid cells or edit fields, and then reads the
 * model back. The named tests cover the vehicle spacings and front axle, the placeholder rows, the
 * overall factor, the description and locked library models. GridPageTest runs one set of row
 * checks on every grid page, using kGridPages to say how each page's entries are added, counted
 * and read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/grid.h>
#include <wx/textctrl.h>

#include "platform/NumericEdit.h"
#include "tests/app/PropSheetLMFixture.h"
#include "ui/DrawLoadModelCtrl.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMOverview.h"
#include "ui/PropPageLMPartialUDLs.h"
#include "ui/PropPageLMUDLs.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
// Returns only the position of point load i; the magnitude read alongside it is dropped.
double Location(const CLoadModel& model, unsigned i)
{
    double m = 0.0, x = 0.0;
    model.GetPointLoad(i, m, x);
    return x;
}

double UDL(const CLoadModel& model, unsigned i)
{
    double m = 0.0;
    model.GetUDL(i, m);
    return m;
}

// Each grid page: what it edits and how many entries the model has of it.
struct GridPageCase
{
    const char* name;
    int nPage;
    std::function<void(CLoadModel&)> addEntry;
    std::function<unsigned(const CLoadModel&)> count;
    // The entry's first column, which a new entry has neutral.
    std::function<double(const CLoadModel&, unsigned)> first;
    double dNeutral;
    // Entries a new model's first row stands for once a later row is typed
    // into: the Factors page shows the model's overall factor there.
    unsigned nFirstRowEntries = 0;
};

// The Vehicle case places each new axle at minus the current load count, so at 0, -1, -2 and so
// on. Factors is the only case with a neutral value of 1.0 and one entry behind its first row.
const GridPageCase kGridPages[] = {
    {"Vehicle", kVehicle, [](CLoadModel& m) { m.AddPointLoad(100.0, -1.0 * m.GetNoPointLoads()); },
     [](const CLoadModel& m) { return m.GetNoPointLoads(); },
     [](const CLoadModel& m, unsigned i) {
         double v = 0.0, x = 0.0;
         m.GetPointLoad(i, v, x);
         return v;
     },
     0.0},
    {"UDLs", kUDLs, [](CLoadModel& m) { m.AddUDL(9.0); }, [](const CLoadModel& m) { return m.GetNoUDLs(); },
     UDL, 0.0},
    {"PartialUDLs", kPartialUDLs, [](CLoadModel& m) { m.AddPartialUDL(5.0, -10.0, 4.0); },
     [](const CLoadModel& m) { return m.GetNoPartialUDLs(); },
     [](const CLoadModel& m, unsigned i) {
         double v = 0.0, x = 0.0, c = 0.0;
         m.GetPartialUDL(i, v, x, c);
         return v;
     },
     0.0},
    {"Factors", kFactors, [](CLoadModel& m) { m.AddFactor(1.5); },
     [](const CLoadModel& m) { return static_cast<unsigned>(m.GetFactors().size()); },
     [](const CLoadModel& m, unsigned i) { return m.GetFactors().at(i); }, 1.0, 1},
};

class GridPageTest : public PropSheetLMFixture, public testing::WithParamInterface<GridPageCase>
{
protected:
    // Activating the page first creates it. EXPECT rather than ASSERT lets the grid still be
    // returned so the test can go on.
    CGridCtrl& ShowPage(int nPage)
    {
        EXPECT_TRUE(m_pSheet->SetActivePage(nPage));
        return static_cast<CPropPageWithGridBase*>(m_pSheet->GetPage(nPage))->GetGrid();
    }
};

// Names each instantiated test after its page, for example "Vehicle".
std::string CaseName(const testing::TestParamInfo<GridPageCase>& info)
{
    return info.param.name;
}
} // namespace

using LoadModelPagesTest = PropSheetLMFixture;

TEST_F(LoadModelPagesTest, VehicleShowsSpacingsAndMovesAxlesWhenLeft)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(120.0, -1.793);
    pModel->AddPointLoad(140.0, -4.3);
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kVehicle));
    CPropPageLMVehicle& page = m_pSheet->GetPageVehicle();
    CGridCtrl& grid = page.GetGrid();

    ASSERT_EQ(grid.GetRowCount(), 4);
    ASSERT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 0), "No.");
    EXPECT_EQ(grid.GetItemText(0, 1), "Weight");
    EXPECT_EQ(grid.GetItemText(0, 2), "Spacing");
    // Axles at 0, -1.793 and -4.3 show spacings to the previous axle of 0, 1.793 and 2.507. Grid
    // row 0 is the header, so axle i is in row i + 1.
    const double spacings[] = {0.0, 1.793, 2.507};
    const double weights[] = {100.0, 120.0, 140.0};
    for (int r = 1; r <= 3; ++r)
    {
        EXPECT_EQ(grid.GetItemText(r, 0), wxString::Format("%d", r));
        EXPECT_EQ(grid.GetItemFormat(r, 1), CPropPageWithGridBase::kCellFormat);
        EXPECT_DOUBLE_EQ(CellNumber(grid, r, 1), weights[r - 1]);
        // 4.3 - 1.793 is 2.5069999999999997: the spacing shown is the 2.507
        // the positions were made from.
        EXPECT_EQ(CellNumber(grid, r, 2), spacings[r - 1]);
    }
    EXPECT_EQ(grid.GetWnd()->GetCellValue(2, 1), "2.507");
    EXPECT_EQ(page.GetFrontAxleEdit()->GetValue(), "0.000");

    // A spacing moves the model's axle only once the page is left.
    Type(grid, 3, 2, "2.0");
    EXPECT_NEAR(Location(*pModel, 2), -4.3, 1e-12);
    ASSERT_TRUE(m_pSheet->SetActivePage(kOverview));
    EXPECT_NEAR(Location(*pModel, 2), -3.793, 1e-12);
    EXPECT_NEAR(Location(*pModel, 1), -1.793, 1e-12);

    // A weight goes into the model at once.
    ASSERT_TRUE(m_pSheet->SetActivePage(kVehicle));
    Type(grid, 2, 1, "125");
    double m = 0.0, x = 0.0;
    pModel->GetPointLoad(1, m, x);
    EXPECT_DOUBLE_EQ(m, 125.0);
}

TEST_F(LoadModelPagesTest, FrontAxleFieldMovesEveryAxleWhenItLosesTheFocus)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -1.2);
    pModel->AddPointLoad(100.0, -4.2);
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kVehicle));
    CPropPageLMVehicle& page = m_pSheet->GetPageVehicle();

    // Leaving the field shifts every axle by the front-axle value: 0 becomes 1.5, -1.2 becomes 0.3
    // and -4.2 becomes -2.7.
    page.GetFrontAxleEdit()->SetValue("1.5"); // raises the change event
    EXPECT_DOUBLE_EQ(page.GetFrontAxle(), 1.5);
    page.OnEnKillfocusFrontAxle();
    const double expected[] = {1.5, 0.3, -2.7};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(Location(*pModel, i), expected[i], 1e-12);

    // A spacing typed into row 1 moves the front axle back; the page then
    // shows the front axle where axle 1 now stands and spacing 0 again.
    Type(page.GetGrid(), 1, 2, "0.5");
    // The whole vehicle moves back by 0.5: axle 0 goes from 1.5 to 1.0 and axle 2 from -2.7 to
    // -3.2. Axles 1 and 2 are still 3.0 apart.
    page.OnEnKillfocusFrontAxle();
    EXPECT_NEAR(Location(*pModel, 0), 1.0, 1e-12);
    EXPECT_NEAR(Location(*pModel, 2), -3.2, 1e-12);
    EXPECT_EQ(page.GetFrontAxleEdit()->GetValue(), "1.000");
    EXPECT_DOUBLE_EQ(CellNumber(page.GetGrid(), 1, 2), 0.0);
    EXPECT_NEAR(CellNumber(page.GetGrid(), 3, 2), 3.0, 1e-12);
}

TEST_F(LoadModelPagesTest, EmptyUDLListOpensWithOnePlaceholderRow)
{
    auto pModel = NewModel();
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kUDLs));
    CGridCtrl& grid = m_pSheet->GetPageUDLs().GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(0, 1), "Magnitude");
    EXPECT_EQ(grid.GetItemText(1, 0), "1");
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(pModel->GetNoUDLs(), 0u);

    // The placeholder row becomes the first UDL only once something is typed into it. Typing into
    // it again replaces that UDL rather than adding another.
    Type(grid, 1, 1, "9.0");
    ASSERT_EQ(pModel->GetNoUDLs(), 1u);
    EXPECT_DOUBLE_EQ(UDL(*pModel, 0), 9.0);
    Type(grid, 1, 1, "7");
    ASSERT_EQ(pModel->GetNoUDLs(), 1u);
    EXPECT_DOUBLE_EQ(UDL(*pModel, 0), 7.0);
}

TEST_F(LoadModelPagesTest, PartialUDLColumnsChangeOneFieldEach)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPartialUDL(10.0, -20.0, 10.0);
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kPartialUDLs));
    CGridCtrl& grid = m_pSheet->GetPagePartialUDLs().GetGrid();
    EXPECT_EQ(grid.GetItemText(0, 2), "Start");
    EXPECT_EQ(grid.GetItemText(0, 3), "Cover");

    // Column 1 is the magnitude, column 2 the start and column 3 the cover. Each edit changes only
    // its own field.
    const struct
    {
        int col;
        const char* text;
        double magnitude, location, cover;
    } steps[] = {
        {2, "-15", 10.0, -15.0, 10.0},
        {1, "12.5", 12.5, -15.0, 10.0},
        {3, "4", 12.5, -15.0, 4.0},
    };
    for (const auto& s : steps)
    {
        Type(grid, 1, s.col, s.text);
        double m = 0.0, x = 0.0, c = 0.0;
        pModel->GetPartialUDL(0, m, x, c);
        EXPECT_DOUBLE_EQ(m, s.magnitude) << s.text;
        EXPECT_DOUBLE_EQ(x, s.location) << s.text;
        EXPECT_DOUBLE_EQ(c, s.cover) << s.text;
    }
}

TEST_F(LoadModelPagesTest, FirstFactorEditStartsTheList)
{
    auto pModel = NewModel();
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kFactors));
    CPropPageLMFactors& page = m_pSheet->GetPageFactors();
    CGridCtrl& grid = page.GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(CellNumber(grid, 1, 1), 1.0);

    // The first edit turns the 1.0 placeholder into the factor list {1.35}. The overall factor and
    // its field follow, and a second edit replaces that factor rather than adding one.
    Type(grid, 1, 1, "1.35");
    EXPECT_EQ(pModel->GetFactors(), std::vector<double>{1.35});
    EXPECT_DOUBLE_EQ(pModel->CalcGamma(), 1.35);
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "1.35");
    Type(grid, 1, 1, "1.4");
    EXPECT_EQ(pModel->GetFactors(), std::vector<double>{1.4});
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "1.4");
}

TEST_F(LoadModelPagesTest, OverallFactorWithoutFactorsKeptUntilARowIsEdited)
{
    auto pModel = NewModel();
    pModel->SetGamma(9.81);
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kFactors));
    CPropPageLMFactors& page = m_pSheet->GetPageFactors();
    // With no factors, the disabled overall field and the first row both show the model's 9.81.
    // Typing into the row gives the model a factor list, which then sets the overall factor.
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "9.81");
    EXPECT_FALSE(page.GetGammaEdit()->IsEnabled());
    // The factor the model applies, not a placeholder of 1.0.
    EXPECT_EQ(CellNumber(page.GetGrid(), 1, 1), 9.81);
    EXPECT_TRUE(pModel->GetFactors().empty());
    EXPECT_DOUBLE_EQ(pModel->CalcGamma(), 9.81);

    Type(page.GetGrid(), 1, 1, "1.35");
    EXPECT_DOUBLE_EQ(pModel->CalcGamma(), 1.35);
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "1.35");
}

TEST_F(LoadModelPagesTest, DescriptionFollowsEveryKeystroke)
{
    auto pModel = NewModel();
    Open(pModel);
    CPropPageLMOverview& page = m_pSheet->GetPageOverview();
    EXPECT_EQ(page.GetDescriptionEdit()->GetValue(), "Test vehicle");
    EXPECT_EQ(page.GetIDEdit()->GetValue(), "7");
    EXPECT_FALSE(page.GetIDEdit()->IsEnabled());
    EXPECT_EQ(page.GetLoadModelCtrl()->GetLoadModel(), pModel);
    EXPECT_EQ(page.GetLoadModelCtrl()->GetBkColor(), wxColour(255, 255, 255));

    for (const char* text : {"T", "Tr", "Tru", "Truck \xC3\xA9"})
    {
        // Each SetValue raises a change event, so the model takes every partial text. The UTF-8
        // bytes are decoded for the control and compared as the same bytes in a CString.
        page.GetDescriptionEdit()->SetValue(wxString::FromUTF8(text));
        EXPECT_EQ(pModel->GetDescription(), CString(text));
    }
}

TEST_F(LoadModelPagesTest, LibraryModelLocksTheLoadsButNotDescriptionOrFactors)
{
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->SetIsEditable(false);
    Open(pModel);
    // Every page is activated so that it exists before its controls are checked.
    for (int nPage : {kVehicle, kUDLs, kPartialUDLs, kFactors})
        ASSERT_TRUE(m_pSheet->SetActivePage(nPage));
    EXPECT_FALSE(m_pSheet->GetPageVehicle().GetGrid().GetWnd()->IsEnabled());
    EXPECT_FALSE(m_pSheet->GetPageVehicle().GetFrontAxleEdit()->IsEnabled());
    EXPECT_FALSE(m_pSheet->GetPageUDLs().GetGrid().GetWnd()->IsEnabled());
    EXPECT_FALSE(m_pSheet->GetPagePartialUDLs().GetGrid().GetWnd()->IsEnabled());
    EXPECT_TRUE(m_pSheet->GetPageFactors().GetGrid().GetWnd()->IsEnabled());
    EXPECT_TRUE(m_pSheet->GetPageOverview().GetDescriptionEdit()->IsEnabled());
}

TEST_F(LoadModelPagesTest, PagesWithoutAModelSetNothingUp)
{
    // With no model, every page still activates, the init calls report false, the vehicle grid
    // stays empty, and OK is still accepted.
    Open(nullptr);
    for (int nPage = 0; nPage < m_pSheet->GetPageCount(); ++nPage)
        ASSERT_TRUE(m_pSheet->SetActivePage(nPage));
    EXPECT_FALSE(m_pSheet->GetPageUDLs().OnInitDialog());
    EXPECT_FALSE(m_pSheet->GetPageOverview().OnInitDialog());
    EXPECT_EQ(m_pSheet->GetPageVehicle().GetGrid().GetRowCount(), 0);
    EXPECT_TRUE(m_pSheet->PressOK());
}

// Tab in the last cell of the last of n rows: row n + 1, numbered, with
// numeric cells and no entry behind it until something is typed into it.
TEST_P(GridPageTest, TabInLastCellAppendsARowThatIsNoEntryUntilTyped)
{
    // Two entries and a header make three rows. Shift+Tab appends nothing, while Tab appends row 3
    // without creating an entry.
    const GridPageCase& c = GetParam();
    auto pModel = NewModel();
    c.addEntry(*pModel);
    c.addEntry(*pModel);
    Open(pModel);
    CGridCtrl& grid = ShowPage(c.nPage);
    ASSERT_EQ(grid.GetRowCount(), 3);

    EXPECT_FALSE(TabInLastCell(grid, true));
    EXPECT_EQ(grid.GetRowCount(), 3);

    ASSERT_TRUE(TabInLastCell(grid));
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(3, 0), "3");
    EXPECT_EQ(c.count(*pModel), 2u);
    for (int col = 1; col < grid.GetColumnCount(); ++col)
    {
        EXPECT_NE(dynamic_cast<CGridCellNumeric*>(grid.GetCell(3, col)), nullptr);
        EXPECT_EQ(grid.GetItemText(3, col), "");
    }

    Type(grid, 3, 1, "2.5");
    ASSERT_EQ(c.count(*pModel), 3u);
    EXPECT_DOUBLE_EQ(c.first(*pModel, 2), 2.5);
    // The row's other cells show what the entry holds.
    for (int col = 2; col < grid.GetColumnCount(); ++col)
        EXPECT_EQ(CellNumber(grid, 3, col), 0.0) << col;
}

// Tab from the first row of an empty list: the new row is the model's first
// load (the Factors page's first row shows the factor 1.0 the model applies).
TEST_P(GridPageTest, TabFromPlaceholderRowKeepsRowsAndEntriesInStep)
{
    // For Factors, typing into row 2 makes the placeholder row's 1.0 into entry 0 and puts 3.25 at
    // index 1. On the other pages, 3.25 becomes entry 0.
    const GridPageCase& c = GetParam();
    auto pModel = NewModel();
    Open(pModel);
    CGridCtrl& grid = ShowPage(c.nPage);
    ASSERT_EQ(grid.GetRowCount(), 2);

    ASSERT_TRUE(TabInLastCell(grid));
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(2, 0), "2");
    EXPECT_EQ(c.count(*pModel), 0u);

    Type(grid, 2, 1, "3.25");
    ASSERT_EQ(c.count(*pModel), c.nFirstRowEntries + 1);
    EXPECT_DOUBLE_EQ(c.first(*pModel, c.nFirstRowEntries), 3.25);
    if (c.nFirstRowEntries > 0)
    {
        EXPECT_DOUBLE_EQ(c.first(*pModel, 0), c.dNeutral);
    }
}

// Rows left blank between typed ones hold no entry; typed later, they take
// their place in the list. A removed row takes its entry with it, and the
// last one removed leaves a blank row to type into.
TEST_P(GridPageTest, EntriesFollowTheRowsTypedIntoAndRemoved)
{
    const GridPageCase& c = GetParam();
    auto pModel = NewModel();
    c.addEntry(*pModel);
    Open(pModel);
    CGridCtrl& grid = ShowPage(c.nPage);
    ASSERT_TRUE(TabInLastCell(grid));
    ASSERT_TRUE(TabInLastCell(grid));
    ASSERT_EQ(grid.GetRowCount(), 4);

    // Row 2 is still blank, so typing into row 3 creates only entry 1. Typing into row 2
    // afterwards inserts a new entry at index 1 and pushes the 7 to index 2.
    Type(grid, 3, 1, "7");
    ASSERT_EQ(c.count(*pModel), 2u);
    EXPECT_DOUBLE_EQ(c.first(*pModel, 1), 7.0);
    Type(grid, 2, 1, "5");
    ASSERT_EQ(c.count(*pModel), 3u);
    EXPECT_DOUBLE_EQ(c.first(*pModel, 1), 5.0);
    EXPECT_DOUBLE_EQ(c.first(*pModel, 2), 7.0);

    // Deleting row 1 removes entry 0 and renumbers the rows below. Deleting the last two rows
    // leaves one blank numbered row, and the overall factor returns to 1.0.
    ASSERT_TRUE(grid.RequestDeleteRows({1}));
    ASSERT_EQ(grid.GetRowCount(), 3);
    ASSERT_EQ(c.count(*pModel), 2u);
    EXPECT_DOUBLE_EQ(c.first(*pModel, 0), 5.0);
    EXPECT_EQ(grid.GetItemText(1, 0), "1");
    EXPECT_EQ(grid.GetItemText(2, 0), "2");
    EXPECT_DOUBLE_EQ(CellNumber(grid, 2, 1), 7.0);

    ASSERT_TRUE(grid.RequestDeleteRows({1, 2}));
    EXPECT_EQ(c.count(*pModel), 0u);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 0), "1");
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(pModel->CalcGamma(), 1.0);
}

// Runs every GridPageTest once for each of the four page cases, named by CaseName.
INSTANTIATE_TEST_SUITE_P(LoadModelPages, GridPageTest, testing::ValuesIn(kGridPages), CaseName);
