/*
 * Declares the uniform-load page's overrides of the grid base's entry hooks. The page holds its
 * own shared model pointer and the number of uniform loads it expects the model to hold.
 */
#pragma once
// The uniform loads of a load model, one magnitude per row.
#include <cstdint>
#include <memory>

#include "ui/PropPageWithGridBase.h"

class CLoadModel;

class CPropPageLMUDLs : public CPropPageWithGridBase
{
public:
    CPropPageLMUDLs();

    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);

    bool OnInitDialog() override;
    void FillGrid() override;
    void OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult) override;
    void OnGridRowAppended(const NM_GRIDVIEW& nmgv, long& nResult) override;

    unsigned GetCount() const { return m_nUDLs; }

protected:
    void CreateControls() override;
    bool InsertEntry(unsigned nEntry) override;
    bool RemoveEntry(unsigned nEntry) override;
    void FillRow(unsigned nRow, unsigned nEntry) override;
    CEntry ReadEntry(unsigned nEntry) const override;
    bool TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& vWas,
                     wxString& strWhy) override;

private:

    std::shared_ptr<CLoadModel> m_pLoadModel;
    // Set by InitModelGrid from the model's IsEditable, and used there to enable the grid.
    bool m_bEditable = false;
    // Kept equal to the model's uniform-load count by each insert, remove and paste.
    std::uint32_t m_nUDLs = 0;
};
