// Results with ratios over zero reference values (not-a-number and infinite
// values) in the running program: charts and tables show them without a
// toolkit assertion, and an assertion that does come is reported, not shown.
#include "tests/app/AppShellFixture.h"

#include <cmath>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>

#include "analysis/CriticalRatioEnsemble.h"
#include "app/AssertReport.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELDoc.h"
#include "platform/ChartCtrl.h"
#include "ui/ResultGrid.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"

namespace
{
class NonFiniteResultsTest : public AppShellTest
{
protected:
    void TearDown() override
    {
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    // A load model against a reference set of itself alone on a short
    // two-span bridge set: the middle support never lifts, so its minimum
    // reaction ratios are 0 / 0.
    static std::shared_ptr<CCriticalRatioEnsemble> RatiosWithZeroReferences(CQELDoc& doc)
    {
        const std::size_t nSet = doc.m_vBridgeSet.size();
        doc.m_vBridgeSet.push_back(
            std::make_shared<CBridgeSet>(++doc.m_nBridgeSets, CString("short"), 10.0, 20.0, 3u, kTwoSpan));
        const std::size_t nEnsemble = doc.m_vLoadModelEnsemble.size();
        auto pEnsemble = std::make_shared<CLoadModelEnsemble>(++doc.m_nLoadModelEnsembles, CString("one"));
        pEnsemble->AddLoadModel(doc.m_vLoadModel[0]);
        doc.m_vLoadModelEnsemble.push_back(pEnsemble);
        EXPECT_TRUE(doc.RunMakeReference(CString("RefSet"), nSet, nEnsemble));
        EXPECT_TRUE(doc.RunBridgeRange(nSet, 0));
        EXPECT_TRUE(doc.MakeCriticalRatios(doc.m_vRefSet.size() - 1));
        return doc.m_pCriticalRatios;
    }
};

void RenderEveryChart(const CPlotView& view)
{
    for (unsigned k = 0; k < view.GetChartCount(); ++k)
    {
        CChartCtrl* pChart = view.GetChart(k);
        ASSERT_NE(pChart, nullptr);
        wxBitmap bitmap(pChart->GetClientSize());
        wxMemoryDC dc(bitmap);
        pChart->Render(dc);
    }
}
} // namespace

// The test program's own assertion handler fails the test on any assertion.
TEST_F(NonFiniteResultsTest, CriticalRatioWindowsShowZeroOverZero)
{
    CQELDoc* pDoc = CQELDoc::GetDoc();
    ASSERT_NE(pDoc, nullptr);
    const auto pRatios = RatiosWithZeroReferences(*pDoc);
    ASSERT_TRUE(pRatios);
    std::vector<double> max, min;
    pRatios->GetReactionSeries(1, max, min);
    ASSERT_FALSE(min.empty());
    ASSERT_TRUE(std::isnan(min[0])) << "the middle support's minimum ratio";

    pDoc->ShowCriticalRatios(pRatios);
    Pump();
    int nPlots = 0;
    bool bNanShown = false;
    for (wxView* pView : pDoc->GetViewsVector())
    {
        if (auto* pPlot = dynamic_cast<CPlotView*>(pView))
        {
            ++nPlots;
            RenderEveryChart(*pPlot);
        }
        else if (auto* pGrid = dynamic_cast<CGridView*>(pView))
        {
            wxGrid* pWnd = pGrid->GetGrid()->GetWnd();
            for (int c = 0; c < pWnd->GetNumberCols(); ++c)
                bNanShown = bNanShown || pWnd->GetCellValue(0, c) == "nan";
        }
    }
    EXPECT_EQ(nPlots, 2);
    EXPECT_TRUE(bNanShown);
}

TEST_F(NonFiniteResultsTest, ProgramReportsAnAssertionAndGoesOn)
{
    const wxAssertHandler_t testHandler = wxSetAssertHandler(ReportAssertion);
    testing::internal::CaptureStderr();
    wxFAIL_MSG("value out of range");
    const std::string err = testing::internal::GetCapturedStderr();
    wxSetAssertHandler(testHandler);

    EXPECT_NE(err.find("Assertion failed"), std::string::npos) << err;
    EXPECT_NE(err.find("value out of range"), std::string::npos) << err;
    const wxArrayString lines = Frame()->GetOutputWnd()->GetList()->GetStrings();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.Last().Contains("Assertion failed")) << lines.Last();
    EXPECT_TRUE(lines.Last().Contains("value out of range")) << lines.Last();
}
