#include "ui/PropPageLMFactors.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "model/LoadModel.h"
#include "res/LoadModelIds.h"

CPropPageLMFactors::CPropPageLMFactors() : CPropPageWithGridBase(IDD_LOADMODEL_FACTORS, wxT("Factors"))
{
    m_saHeadings = {wxT("No."), wxT("Value")};
    m_nFixedCols = 1;
    m_nFixedRows = 1;
    m_nDataCols = 1;
}

void CPropPageLMFactors::CreateControls()
{
    AddStatic(wxT("Factors to be applied to the load model"), 7, 7, 134, 8);
    CreateGrid(7, 20, 165, 175);
    AddStatic(wxT("Overall factor:"), 199, 20, 51, 13);
    wxRect rc = DlgRect(253, 20, 39, 12);
    m_pGammaEdit = new wxTextCtrl(this, IDC_LM_GAMMA, wxString(), rc.GetPosition(), rc.GetSize());
    m_pGammaEdit->Enable(false);
    // Wide enough for any factor written with 15 significant digits.
    rc.width = FieldWidthFor(m_pGammaEdit, wxT("-8.88888888888888e-308"), rc.width);
    m_pGammaEdit->SetSize(rc);
}

void CPropPageLMFactors::DoDataExchange(bool bSaveAndValidate)
{
    DDX_Text(bSaveAndValidate, m_pGammaEdit, m_dGamma);
}

void CPropPageLMFactors::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    m_pLoadModel = std::move(pLoadModel);
    if (!m_pLoadModel)
        return;
    m_vFactors = m_pLoadModel->GetFactors();
    m_nFactors = static_cast<std::uint32_t>(m_vFactors.size());
    m_dGamma = m_pLoadModel->CalcGamma();
    m_nDataRows = m_nFactors;
    if (m_vFactors.empty())
    {
        // A placeholder row; the model's list stays empty until it is edited.
        m_nFactors = 1;
        m_nDataRows = 1;
        m_vFactors = {1.0};
    }
}

bool CPropPageLMFactors::OnInitDialog()
{
    if (!m_pLoadModel)
        return false;
    if (CPropPageWithGridBase::OnInitDialog())
        FillGrid();
    UpdateData(false);
    return true;
}

void CPropPageLMFactors::FillGrid()
{
    for (unsigned i = 0; i < m_nFactors && i < m_vFactors.size(); ++i)
        SetCellNumber(i + 1, 1, m_vFactors[i]);
}

bool CPropPageLMFactors::EnsureModelFactors(unsigned n)
{
    // A factor of 1.0 is refused only by a model whose overall factor is not
    // a number already.
    while (m_pLoadModel->GetFactors().size() < n)
        if (!m_pLoadModel->AddFactor(1.0))
            return false;
    return true;
}

void CPropPageLMFactors::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    if (nmgv.iColumn != 1)
        return;
    if (!EnsureModelFactors(i + 1) || !m_pLoadModel->SetFactor(i, dValue))
    {
        RefuseEdit(nResult, wxT("This factor would make the overall factor too large to be a number. "
                                "The factor keeps its previous value."));
        return;
    }
    if (i < m_vFactors.size())
        m_vFactors[i] = dValue;
    ShowGamma();
}

void CPropPageLMFactors::ShowGamma()
{
    // The factor the analyses apply.
    m_dGamma = m_pLoadModel->CalcGamma();
    UpdateData(false);
}

void CPropPageLMFactors::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    if (!m_pLoadModel)
        return;
    ++m_nFactors;
    m_vFactors.push_back(1.0);
    // Every row shown stands for a factor of the model, the placeholder row
    // of an empty list included.
    EnsureModelFactors(m_nFactors);
    InitAppendedRow(m_Grid, m_nFactors, 1);
    ShowGamma();
}
