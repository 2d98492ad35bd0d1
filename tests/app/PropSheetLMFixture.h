#pragma once
// A load-model sheet shown without a modal loop, and the keys and typing a
// user would give its grids.
#include <gtest/gtest.h>

#include <memory>

#include "model/LoadModel.h"
#include "platform/GridCtrl.h"
#include "ui/PropSheetLM.h"

// The pages in the order the sheet lists them.
enum PropSheetLMPage
{
    kOverview = 0,
    kVehicle = 1,
    kUDLs = 2,
    kPartialUDLs = 3,
    kFactors = 4,
    kApplicable = 5,
};

class PropSheetLMFixture : public testing::Test
{
protected:
    void TearDown() override
    {
        if (m_pSheet)
            m_pSheet->Destroy();
    }

    // Opens the sheet on the model, the Overview page showing.
    CPropSheetLM& Open(std::shared_ptr<CLoadModel> pModel)
    {
        m_pModel = pModel;
        m_pSheet = new CPropSheetLM();
        if (pModel)
            m_pSheet->SetLoadModel(pModel);
        m_pSheet->Show();
        m_pSheet->InitSheet();
        return *m_pSheet;
    }

    // Types a text into a cell and ends the edit.
    static void Type(CGridCtrl& grid, int nRow, int nCol, const wxString& strText)
    {
        grid.SetFocusCell(nRow, nCol);
        grid.PasteText(strText);
    }

    // Tab (or Shift+Tab) in the last cell of the last row.
    static bool TabInLastCell(CGridCtrl& grid, bool bShift = false)
    {
        grid.SetFocusCell(grid.GetRowCount() - 1, grid.GetColumnCount() - 1);
        return grid.HandleTab(bShift);
    }

    static double CellNumber(CGridCtrl& grid, int nRow, int nCol)
    {
        auto* pCell = dynamic_cast<CGridCellNumeric*>(grid.GetCell(nRow, nCol));
        EXPECT_NE(pCell, nullptr) << nRow << ", " << nCol;
        return pCell ? pCell->GetNumber() : 0.0;
    }

    static std::shared_ptr<CLoadModel> NewModel()
    {
        return std::make_shared<CLoadModel>(7, CString("Test vehicle"));
    }

    std::shared_ptr<CLoadModel> m_pModel;
    CPropSheetLM* m_pSheet = nullptr;
};
