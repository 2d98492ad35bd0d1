#include "ui/PropPageLMUDLs.h"

#include <algorithm>

#include "model/LoadModel.h"
#include "res/LoadModelIds.h"

CPropPageLMUDLs::CPropPageLMUDLs() : CPropPageWithGridBase(IDD_LOADMODEL_UDLS, wxT("UDLs"))
{
    m_saHeadings = {wxT("No."), wxT("Magnitude")};
    m_nFixedCols = 1;
    m_nFixedRows = 1;
    m_nDataCols = 1;
}

void CPropPageLMUDLs::CreateControls()
{
    AddStatic(wxT("Uniformly Distributed Loads"), 7, 7, 90, 8);
    CreateGrid(7, 20, 127, 175);
}

void CPropPageLMUDLs::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    m_pLoadModel = std::move(pLoadModel);
    if (!m_pLoadModel)
        return;
    m_nUDLs = m_pLoadModel->GetNoUDLs();
    m_nDataRows = std::max<std::uint32_t>(m_nUDLs, 1);
    m_pLoadModel->Finalize();
}

bool CPropPageLMUDLs::OnInitDialog()
{
    return InitModelGrid(m_pLoadModel.get(), m_bEditable);
}

void CPropPageLMUDLs::FillGrid()
{
    for (unsigned i = 0; i < m_nUDLs; ++i)
    {
        double dMagnitude = 0.0;
        m_pLoadModel->GetUDL(i, dMagnitude);
        SetCellNumber(i + 1, 1, dMagnitude);
    }
}

void CPropPageLMUDLs::EnsureEntries(unsigned n)
{
    AddEntriesUpTo(m_nUDLs, n, [this] { m_pLoadModel->AddUDL(0.0); });
}

void CPropPageLMUDLs::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    EnsureEntries(i + 1);
    m_pLoadModel->SetUDL(i, dValue);
}

void CPropPageLMUDLs::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    if (m_pLoadModel)
        AppendEntryRow(m_nUDLs, [this](unsigned n) { EnsureEntries(n); });
}
