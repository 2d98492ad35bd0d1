#include "ui/PropPageLMPartialUDLs.h"

#include <algorithm>

#include "model/LoadModel.h"
#include "res/LoadModelIds.h"

CPropPageLMPartialUDLs::CPropPageLMPartialUDLs()
    : CPropPageWithGridBase(IDD_LOADMODEL_PARTIALUDLS, wxT("Partial UDLs"))
{
    m_saHeadings = {wxT("No."), wxT("Magnitude"), wxT("Start"), wxT("Cover")};
    m_nFixedCols = 1;
    m_nFixedRows = 1;
    m_nDataCols = 3;
}

void CPropPageLMPartialUDLs::CreateControls()
{
    AddStatic(wxT("Partial Uniformly Distributed Loads"), 7, 7, 144, 8);
    CreateGrid(7, 20, 210, 175);
}

void CPropPageLMPartialUDLs::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    m_pLoadModel = std::move(pLoadModel);
    if (!m_pLoadModel)
        return;
    m_nPartialUDLs = m_pLoadModel->GetNoPartialUDLs();
    m_nDataRows = std::max<std::uint32_t>(m_nPartialUDLs, 1);
    m_pLoadModel->Finalize();
}

bool CPropPageLMPartialUDLs::OnInitDialog()
{
    return InitModelGrid(m_pLoadModel.get(), m_bEditable);
}

void CPropPageLMPartialUDLs::FillGrid()
{
    for (unsigned i = 0; i < m_nPartialUDLs; ++i)
    {
        double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
        m_pLoadModel->GetPartialUDL(i, dMagnitude, dLocation, dCover);
        SetCellNumber(i + 1, 1, dMagnitude);
        SetCellNumber(i + 1, 2, dLocation);
        SetCellNumber(i + 1, 3, dCover);
    }
}

void CPropPageLMPartialUDLs::EnsureEntries(unsigned n)
{
    AddEntriesUpTo(m_nPartialUDLs, n, [this] { m_pLoadModel->AddPartialUDL(0.0, 0.0, 0.0); });
}

void CPropPageLMPartialUDLs::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    EnsureEntries(i + 1);
    double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
    m_pLoadModel->GetPartialUDL(i, dMagnitude, dLocation, dCover);
    const double dOldMagnitude = dMagnitude, dOldLocation = dLocation, dOldCover = dCover;
    const bool bWasFinite = m_pLoadModel->IsFinite();
    switch (nmgv.iColumn)
    {
    case 1:
        dMagnitude = dValue;
        break;
    case 2:
        dLocation = dValue;
        break;
    case 3:
        dCover = dValue;
        break;
    }
    m_pLoadModel->SetPartialUDL(i, dMagnitude, dLocation, dCover);
    if (bWasFinite && !m_pLoadModel->IsFinite())
    {
        m_pLoadModel->SetPartialUDL(i, dOldMagnitude, dOldLocation, dOldCover);
        RefuseEdit(nResult, kLoadsTooFarApart);
    }
}

void CPropPageLMPartialUDLs::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    if (m_pLoadModel)
        AppendEntryRow(m_nPartialUDLs, [this](unsigned n) { EnsureEntries(n); });
}
