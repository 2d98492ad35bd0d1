/*
 * Edits a load model's factor list in a one-column grid and shows their product as the overall
 * factor in a read-only field. SetLoadModel copies the factors, InitDialog fills the grid, and
 * every edit, insert, removal or bulk take goes through WriteFactors. WriteFactors applies the new
 * list to a trial copy of the model first, and changes the real model only if that copy succeeds.
 * m_vFactors mirrors the grid rows; m_dGamma is always reread from the model.
 */
#include "ui/PropPageLMFactors.h"

#include <algorithm>

#include <wx/textctrl.h>

#include "model/LoadModel.h"
#include "platform/MessageBox.h"
#include "res/LoadModelIds.h"

CPropPageLMFactors::CPropPageLMFactors() : CPropPageWithGridBase(IDD_LOADMODEL_FACTORS, wxT("Factors"))
{
    // One header row and one fixed numbering column come before the single value column.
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
    // The overall factor is derived from the list, so it cannot be typed into.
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
    // The overall factor is read before the fallback below, so an empty list shows it as its
    // single row.
    m_dGamma = m_pLoadModel->CalcGamma();
    // A model without a list (read from a file, or given its factor whole)
    // applies its overall factor alone: that is its one factor. The model's
    // list stays empty until the user changes a factor.
    if (m_vFactors.empty())
        m_vFactors = {m_dGamma};
    m_nFactors = static_cast<std::uint32_t>(m_vFactors.size());
    StartRows(m_nFactors);
}

bool CPropPageLMFactors::OnInitDialog()
{
    if (!m_pLoadModel)
        return false;
    // The grid is filled only if the base page set up successfully.
    if (CPropPageWithGridBase::OnInitDialog())
        FillGrid();
    UpdateData(false);
    return true;
}

void CPropPageLMFactors::FillGrid()
{
    FillRows(m_nFactors);
}

void CPropPageLMFactors::FillRow(unsigned nRow, unsigned nEntry)
{
    if (nEntry < m_vFactors.size())
        SetCellNumber(nRow, 1, m_vFactors[nEntry]);
}

CPropPageWithGridBase::CEntry CPropPageLMFactors::ReadEntry(unsigned nEntry) const
{
    // An entry past the list reads as 1.0, the neutral factor.
    return {nEntry < m_vFactors.size() ? m_vFactors[nEntry] : 1.0};
}

bool CPropPageLMFactors::TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& /*vWas*/,
                                     wxString& strWhy)
{
    std::vector<double> vFactors;
    for (const CEntry& entry : vEntries)
        vFactors.push_back(entry.empty() ? 1.0 : entry[0]);
    // The whole list is written at once; on failure m_vFactors and the model are left unchanged.
    if (!WriteFactors(vFactors))
    {
        strWhy = wxT("would make the overall factor too large to be a number.");
        return false;
    }
    m_vFactors = std::move(vFactors);
    m_nFactors = static_cast<std::uint32_t>(m_vFactors.size());
    ShowGamma();
    return true;
}

bool CPropPageLMFactors::InsertEntry(unsigned nEntry)
{
    // The model learns of the new factor with its value (a factor of 1.0
    // changes no product).
    m_vFactors.insert(m_vFactors.begin() + std::min<size_t>(nEntry, m_vFactors.size()), 1.0);
    m_nFactors = static_cast<std::uint32_t>(m_vFactors.size());
    return true;
}

bool CPropPageLMFactors::RemoveEntry(unsigned nEntry)
{
    // Works on a copy, so a refused removal leaves the list unchanged.
    std::vector<double> vFactors = m_vFactors;
    if (nEntry < vFactors.size())
        vFactors.erase(vFactors.begin() + nEntry);
    if (!WriteFactors(vFactors))
    {
        // The message is shown after the grid's handler has returned, not while it is still
        // running.
        CallAfter([] {
            QELMessageBox(wxT("Without this factor the overall factor would be too large to be a "
                              "number. The factor is kept."));
        });
        return false;
    }
    m_vFactors = std::move(vFactors);
    m_nFactors = static_cast<std::uint32_t>(m_vFactors.size());
    ShowGamma();
    return true;
}

bool CPropPageLMFactors::WriteFactors(const std::vector<double>& vFactors)
{
    const std::vector<double> vHeld = m_pLoadModel->GetFactors();
    // A model without a list shows its overall factor as its one factor:
    // that factor unchanged is no change.
    if (vHeld.empty() ? vFactors.size() == 1 && vFactors[0] == m_pLoadModel->CalcGamma()
                      : vFactors == vHeld)
        return true;
    const auto write = [&vFactors](CLoadModel& model) {
        // Removing from the last index down keeps the remaining indices valid.
        for (size_t n = model.GetFactors().size(); n > 0; --n)
            model.RemoveFactor(static_cast<unsigned>(n - 1));
        // No factor left applies no factor.
        model.SetGamma(1.0);
        for (double f : vFactors)
            if (!model.AddFactor(f))
                return false;
        model.CalcGamma();
        return true;
    };
    // The trial copy catches an overflow first, such as 1e200 × 1e200, which exceeds the largest
    // double, so the real model is never left half written.
    CLoadModel trial(*m_pLoadModel);
    if (!write(trial))
        return false;
    // This cannot fail, because the same list just succeeded on the copy.
    write(*m_pLoadModel);
    return true;
}

void CPropPageLMFactors::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    // Only column 1 holds values; edits to other columns and rows past the list are ignored.
    if (nmgv.iColumn != 1 || i >= m_vFactors.size())
        return;
    std::vector<double> vFactors = m_vFactors;
    // The change is made on a copy, so a refused edit keeps the old value.
    vFactors[i] = dValue;
    if (!WriteFactors(vFactors))
    {
        // nResult is set to refuse the edit, and the cell keeps its previous value.
        RefuseEdit(nResult, wxT("This factor would make the overall factor too large to be a number. "
                                "The factor keeps its previous value."));
        return;
    }
    m_vFactors = std::move(vFactors);
    ShowGamma();
}

void CPropPageLMFactors::ShowGamma()
{
    // The factor the analyses apply.
    m_dGamma = m_pLoadModel->CalcGamma();
    // Pushes m_dGamma to the read-only field.
    UpdateData(false);
}

void CPropPageLMFactors::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    // The appended row is set up by the base class.
    InitNewRow();
}
