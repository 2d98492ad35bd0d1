/*
 * Shows the model's uniform loads as one numeric grid column, following the same pattern as the
 * partial loads page. The base class maps rows to entries and calls these overrides, and m_nUDLs
 * tracks the model's count. Nothing here refuses a value: edits, pastes and removals are written
 * straight to the model.
 */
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
    // StartRows gets the load count, so an empty model still gets one row to type into.
    m_nUDLs = m_pLoadModel->GetNoUDLs();
    StartRows(m_nUDLs);
    m_pLoadModel->Finalize();
}

bool CPropPageLMUDLs::OnInitDialog()
{
    return InitModelGrid(m_pLoadModel.get(), m_bEditable);
}

void CPropPageLMUDLs::FillGrid()
{
    FillRows(m_nUDLs);
}

void CPropPageLMUDLs::FillRow(unsigned nRow, unsigned nEntry)
{
    double dMagnitude = 0.0;
    m_pLoadModel->GetUDL(nEntry, dMagnitude);
    SetCellNumber(nRow, 1, dMagnitude);
}

bool CPropPageLMUDLs::InsertEntry(unsigned nEntry)
{
    // Appends a zero load and then shifts the tail down. With [a, b] and nEntry 0, the append
    // gives [a, b, 0], the copies give [a, b, b] and then [a, a, b], and the last line gives [0,
    // a, b].
    m_pLoadModel->AddUDL(0.0);
    for (unsigned i = m_nUDLs; i > nEntry; --i)
    {
        double dMagnitude = 0.0;
        m_pLoadModel->GetUDL(i - 1, dMagnitude);
        m_pLoadModel->SetUDL(i, dMagnitude);
    }
    m_pLoadModel->SetUDL(nEntry, 0.0);
    ++m_nUDLs;
    return true;
}

CPropPageWithGridBase::CEntry CPropPageLMUDLs::ReadEntry(unsigned nEntry) const
{
    double dMagnitude = 0.0;
    m_pLoadModel->GetUDL(nEntry, dMagnitude);
    return {dMagnitude};
}

bool CPropPageLMUDLs::TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& /*vWas*/,
                                  wxString& /*strWhy*/)
{
    // A magnitude the cells take is finite: nothing to check.
    while (m_pLoadModel->GetNoUDLs() < vEntries.size())
        m_pLoadModel->AddUDL(0.0);
    for (unsigned i = 0; i < vEntries.size(); ++i)
        m_pLoadModel->SetUDL(i, vEntries[i][0]);
    // The paste keeps every earlier entry, so the count only stays the same or grows.
    m_nUDLs = static_cast<std::uint32_t>(vEntries.size());
    return true;
}

bool CPropPageLMUDLs::RemoveEntry(unsigned nEntry)
{
    // Removal always succeeds, so the base class always deletes the row.
    m_pLoadModel->RemoveUDL(nEntry);
    --m_nUDLs;
    return true;
}

void CPropPageLMUDLs::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    // nResult stays 0, so the grid keeps the typed value.
    m_pLoadModel->SetUDL(i, dValue);
}

void CPropPageLMUDLs::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    InitNewRow();
}
