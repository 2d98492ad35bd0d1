#pragma once
// The factors of a load model, one per row, and the overall factor they make.
// A model without a factor list shows its overall factor as its one factor and
// keeps it (and its empty list) until the user changes a factor. The field
// always shows the factor the analyses apply; a factor that would make it
// infinite is refused.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/PropPageWithGridBase.h"

class CLoadModel;
class wxTextCtrl;

class CPropPageLMFactors : public CPropPageWithGridBase
{
public:
    CPropPageLMFactors();

    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);

    bool OnInitDialog() override;
    void FillGrid() override;
    void OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult) override;
    void OnGridRowAppended(const NM_GRIDVIEW& nmgv, long& nResult) override;

    unsigned GetCount() const { return m_nFactors; }
    double GetGamma() const { return m_dGamma; }
    wxTextCtrl* GetGammaEdit() const { return m_pGammaEdit; }

protected:
    void CreateControls() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool InsertEntry(unsigned nEntry) override;
    bool RemoveEntry(unsigned nEntry) override;
    void FillRow(unsigned nRow, unsigned nEntry) override;
    CEntry ReadEntry(unsigned nEntry) const override;
    bool TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& vWas,
                     wxString& strWhy) override;
    CEntry NeutralEntry() const override { return {1.0}; }

private:
    // Makes the model's factor list the one given and its overall factor
    // their product (1.0 for none); false, and nothing changed, when that
    // product would not be a finite number.
    bool WriteFactors(const std::vector<double>& vFactors);
    void ShowGamma();

    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::uint32_t m_nFactors = 0;
    std::vector<double> m_vFactors;
    double m_dGamma = 1.0;
    wxTextCtrl* m_pGammaEdit = nullptr;
};
