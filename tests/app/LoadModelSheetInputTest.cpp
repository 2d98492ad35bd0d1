// The load-model sheet driven as a user drives it: keys and clicks go through
// the display server (XTest), so the toolkit sends its events in its own order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/NumericEdit.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/LoadModelInputSupport.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMOverview.h"
#include "ui/PropPageLMPartialUDLs.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
const char* const kFrontAxleLabel = "Location of front axle in the loadmodel coordinate system (m)";

class LoadModelSheetInputTest : public LoadModelInputFixture
{
protected:
    // Axles at 0 and -1.2 m and a partial load from -20 m over 10 m.
    static std::shared_ptr<CLoadModel> AxlesAndPartialLoad()
    {
        auto pModel = NewModel();
        pModel->AddPointLoad(100.0, 0.0);
        pModel->AddPointLoad(100.0, -1.2);
        pModel->AddPartialUDL(10.0, -20.0, 10.0);
        return pModel;
    }
};
} // namespace

// A front axle typed on the Vehicle page moves the axles only; visiting the
// Overview page (whose drawing shows the model with its front at 0) and
// pressing OK move nothing else, however often the pages are visited.
TEST_F(LoadModelSheetInputTest, LoadsStayWhereTheUserPutThem)
{
    auto pModel = AxlesAndPartialLoad();
    CPropSheetLM& sheet = OpenForInput(pModel);

    ClickPage(kVehicle);
    CNumericEdit* pFrontAxle = sheet.GetPageVehicle().GetFrontAxleEdit();
    TypeIntoField(pFrontAxle, "5");
    ASSERT_TRUE(YieldUntil([&] { return pFrontAxle->GetValue() == "5"; }));
    PressKey(WXK_TAB); // leaves the field
    ASSERT_TRUE(YieldUntil([&] { return AxleLocation(*pModel, 0) == 5.0; }));

    auto expectPlaces = [&](const char* when) {
        EXPECT_DOUBLE_EQ(AxleLocation(*pModel, 0), 5.0) << when;
        EXPECT_NEAR(AxleLocation(*pModel, 1), 3.8, 1e-12) << when;
        EXPECT_DOUBLE_EQ(PartialStart(*pModel), -20.0) << when;
    };
    ClickPage(kOverview);
    sheet.GetPageOverview().Update(); // the drawing paints
    expectPlaces("after the Overview page");
    for (int nVisit = 0; nVisit < 3; ++nVisit)
    {
        ClickPage(kVehicle);
        EXPECT_EQ(pFrontAxle->GetValue(), "5.000");
        ClickPage(kOverview);
        sheet.GetPageOverview().Update();
        expectPlaces("after a visit");
    }

    ClickWindow(sheet.FindWindow(wxID_OK));
    ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    expectPlaces("after OK");
}

// A model without factors shows its overall factor as its one factor. Tab
// from it appends a row that changes nothing until a factor is typed into
// it: the field shows the factor the analyses use at every step.
TEST_F(LoadModelSheetInputTest, OverallFactorShownIsTheOneAnalysed)
{
    auto pModel = NewModel();
    pModel->SetGamma(9.81);
    CPropSheetLM& sheet = OpenForInput(pModel);
    ClickPage(kFactors);
    CPropPageLMFactors& page = sheet.GetPageFactors();
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "9.81");

    FocusCell(page.GetGrid(), 1, 1);
    PressKey(WXK_TAB);
    ASSERT_TRUE(YieldUntil([&] { return page.GetGrid().GetRowCount() == 3; }));
    EXPECT_TRUE(pModel->GetFactors().empty());
    EXPECT_EQ(pModel->CalcGamma(), 9.81);
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "9.81");

    TypeIntoCell(page.GetGrid(), 2, 1, "2.5");
    ASSERT_TRUE(YieldUntil([&] { return pModel->CalcGamma() == 9.81 * 2.5; }));
    EXPECT_EQ(pModel->GetFactors(), (std::vector<double>{9.81, 2.5}));
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), wxString::Format("%.15g", 9.81 * 2.5));
}

// Two factors of 1e200 would make the overall factor infinite: the second is
// refused with a message, and the cell, the list and the field keep their values.
TEST_F(LoadModelSheetInputTest, FactorMakingTheProductInfiniteIsRefused)
{
    MessageBoxCatcher boxes;
    auto pModel = NewModel();
    pModel->AddFactor(1e200);
    pModel->AddFactor(1.0);
    CPropSheetLM& sheet = OpenForInput(pModel);
    ClickPage(kFactors);
    CPropPageLMFactors& page = sheet.GetPageFactors();

    TypeIntoCell(page.GetGrid(), 2, 1, "1e200");
    ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].Find("overall factor"), wxNOT_FOUND) << boxes.Messages()[0];
    EXPECT_EQ(pModel->GetFactors(), (std::vector<double>{1e200, 1.0}));
    EXPECT_EQ(pModel->CalcGamma(), 1e200);
    EXPECT_EQ(page.GetGammaEdit()->GetValue(), "1e+200");
    EXPECT_EQ(CellNumber(page.GetGrid(), 2, 1), 1.0);
}

// Numbers that are not finite cannot be typed into any numeric cell or field
// of the pages: cells keep their numbers, the front-axle field shows the
// finite position the model holds, and each refusal is told. One text per
// grid and two for the field prove the wiring; the reader's table of texts
// is in LocaleNumberFormatTest.
TEST_F(LoadModelSheetInputTest, NonFiniteNumbersCannotBeTyped)
{
    MessageBoxCatcher boxes;
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -1.2);
    pModel->AddUDL(9.0);
    pModel->AddPartialUDL(10.0, -20.0, 10.0);
    pModel->AddFactor(1.5);
    CPropSheetLM& sheet = OpenForInput(pModel);
    const CLoadModel before = *pModel;

    const struct
    {
        int nPage;
        int nCol;
        const char* text;
    } cells[] = {{kVehicle, 2, "1e400"}, {kUDLs, 1, "inf"}, {kPartialUDLs, 3, "nan"}, {kFactors, 1, "-inf"}};
    for (const auto& c : cells)
    {
        ClickPage(c.nPage);
        CGridCtrl& grid = static_cast<CPropPageWithGridBase*>(sheet.GetPage(c.nPage))->GetGrid();
        const double dOld = CellNumber(grid, 1, c.nCol);
        TypeIntoCell(grid, 1, c.nCol, c.text);
        EXPECT_EQ(CellNumber(grid, 1, c.nCol), dOld) << c.text << " page " << c.nPage;
    }
    ClickPage(kVehicle);
    CNumericEdit* pFrontAxle = sheet.GetPageVehicle().GetFrontAxleEdit();
    for (const char* text : {"inf", "1e400"})
    {
        const size_t nTold = boxes.Messages().size();
        TypeIntoField(pFrontAxle, text);
        PressKey(WXK_TAB);
        ASSERT_TRUE(YieldUntil([&] { return boxes.Messages().size() > nTold; })) << text;
        const double dFront = AxleLocation(*pModel, 0);
        EXPECT_TRUE(std::isfinite(dFront)) << text;
        EXPECT_TRUE(std::isfinite(AxleLocation(*pModel, 1))) << text;
        EXPECT_EQ(pFrontAxle->GetValue(), wxString::Format("%.3f", dFront)) << text;
    }
    // Every refusal is told: four cells and the field twice.
    ASSERT_TRUE(YieldUntil([&] { return boxes.Messages().size() == 6; })) << boxes.Messages().size();
    for (const wxString& strMessage : boxes.Messages())
        EXPECT_NE(strMessage.Find("was not taken"), wxNOT_FOUND) << strMessage;
    EXPECT_EQ(Weight(*pModel, 0), 100.0);
    EXPECT_EQ(AxleLocation(*pModel, 1), -1.2);
    double m = 0.0;
    pModel->GetUDL(0, m);
    EXPECT_EQ(m, 9.0);
    EXPECT_EQ(PartialStart(*pModel), -20.0);
    EXPECT_EQ(pModel->GetFactors(), before.GetFactors());
    EXPECT_EQ(pModel->CalcGamma(), 1.5);
}

// Finite numbers whose sums are not: spacings that put an axle beyond the
// largest number, a partial load as far ahead as the axles are behind, a
// front axle that sends the last axle out of range. Each is refused with a
// message and the model keeps finite positions.
TEST_F(LoadModelSheetInputTest, PositionsTooFarApartAreRefused)
{
    MessageBoxCatcher boxes;
    auto pModel = AxlesAndPartialLoad();
    CPropSheetLM& sheet = OpenForInput(pModel);

    ClickPage(kVehicle);
    CGridCtrl& axles = sheet.GetPageVehicle().GetGrid();
    TypeIntoCell(axles, 2, 2, "1e308");
    EXPECT_EQ(CellNumber(axles, 2, 2), 1e308);
    TypeIntoCell(axles, 1, 2, "1e308");
    ASSERT_TRUE(YieldUntil([&] { return boxes.Messages().size() == 1; }));
    EXPECT_EQ(CellNumber(axles, 1, 2), 0.0);
    ClickPage(kPartialUDLs);
    EXPECT_EQ(AxleLocation(*pModel, 1), -1e308);

    CGridCtrl& partial = sheet.GetPagePartialUDLs().GetGrid();
    TypeIntoCell(partial, 1, 2, "1e308");
    ASSERT_TRUE(YieldUntil([&] { return boxes.Messages().size() == 2; }));
    EXPECT_EQ(CellNumber(partial, 1, 2), -20.0);
    EXPECT_EQ(PartialStart(*pModel), -20.0);

    ClickPage(kVehicle);
    CNumericEdit* pFrontAxle = sheet.GetPageVehicle().GetFrontAxleEdit();
    // A number this long comes from a paste: the field's change event, then
    // a real Tab out of the field.
    pFrontAxle->SetFocus();
    ASSERT_TRUE(YieldUntil([pFrontAxle] { return wxWindow::FindFocus() == pFrontAxle; }));
    pFrontAxle->SetValue("-" + wxString('9', 308));
    PressKey(WXK_TAB);
    ASSERT_TRUE(YieldUntil([&] { return boxes.Messages().size() == 3; }));
    EXPECT_EQ(pFrontAxle->GetValue(), "0.000");
    EXPECT_EQ(AxleLocation(*pModel, 0), 0.0);

    for (const wxString& strMessage : boxes.Messages())
        EXPECT_NE(strMessage.Find("too far apart"), wxNOT_FOUND) << strMessage;
    EXPECT_TRUE(boxes.Messages()[2].StartsWith(wxString(kFrontAxleLabel) + ": ")) << boxes.Messages()[2];
    EXPECT_TRUE(pModel->IsFinite());
}

// A front axle the field refuses ("1,5" under en_US) keeps the sheet open at
// OK, clicked or pressed as Enter in the field: the user is told, the focus
// is in the field, and the loads stay where they were until a number is typed.
TEST_F(LoadModelSheetInputTest, RefusedFrontAxleKeepsTheSheetOpen)
{
    ASSERT_TRUE(RequireLocale("en_US.UTF-8"));
    ScopedUserLocale user("en_US.UTF-8");
    MessageBoxCatcher boxes;
    for (const bool bEnter : {false, true})
    {
        SCOPED_TRACE(bEnter ? "Enter in the field" : "OK clicked");
        boxes.Clear();
        auto pModel = NewModel();
        pModel->AddPointLoad(100.0, 0.0);
        pModel->AddPartialUDL(10.0, -10.0, 4.0);
        CPropSheetLM& sheet = OpenForInput(pModel);
        ClickPage(kVehicle);
        CNumericEdit* pFrontAxle = sheet.GetPageVehicle().GetFrontAxleEdit();
        wxWindow* pOK = sheet.FindWindow(wxID_OK);
        const auto pressOK = [&] {
            if (bEnter)
                PressKey(WXK_RETURN);
            else
                MoveAndClick(ScreenPoint(pOK, wxPoint(10, 10)));
        };

        TypeIntoField(pFrontAxle, "1,5");
        pressOK();
        ASSERT_TRUE(YieldUntil([&] { return !boxes.Messages().empty(); }));
        Settle();
        EXPECT_TRUE(sheet.IsShown()) << "OK closed the sheet over a refused front axle";
        ASSERT_TRUE(YieldUntil([&] { return wxWindow::FindFocus() == pFrontAxle; }));
        ASSERT_EQ(boxes.Messages().size(), 1u);
        // Led by the field's label, as the refusals of other fields are.
        EXPECT_TRUE(boxes.Messages()[0].StartsWith(wxString(kFrontAxleLabel) +
                                                   ": The front axle position \"1,5\" was not taken."))
            << boxes.Messages()[0];
        EXPECT_EQ(AxleLocation(*pModel, 0), 0.0);

        TypeIntoField(pFrontAxle, "1.5");
        pressOK();
        ASSERT_TRUE(YieldUntil([&] { return !sheet.IsShown(); }));
        EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
        EXPECT_EQ(AxleLocation(*pModel, 0), 1.5);
        EXPECT_EQ(PartialStart(*pModel), -10.0);
        EXPECT_EQ(boxes.Messages().size(), 1u);
        m_pSheet->Destroy();
        m_pSheet = nullptr;
    }
}
