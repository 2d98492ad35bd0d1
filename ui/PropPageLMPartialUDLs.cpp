/*
 * Shows a load model's partial uniform loads as grid rows of magnitude, start and cover. The row,
 * entry and paste bookkeeping is left to CPropPageWithGridBase, which calls the overrides here.
 * m_nPartialUDLs mirrors the model's count, and every override that adds, removes or pastes loads
 * updates it. An edit or paste that would turn a finite model infinite is refused and leaves the
 * model as it was. Removal is not checked.
 */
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
    // The count is read before StartRows so the grid gets one row with an entry for each load, or
    // a single empty row when there are none.
    m_nPartialUDLs = m_pLoadModel->GetNoPartialUDLs();
    StartRows(m_nPartialUDLs);
    m_pLoadModel->Finalize();
}

bool CPropPageLMPartialUDLs::OnInitDialog()
{
    return InitModelGrid(m_pLoadModel.get(), m_bEditable);
}

void CPropPageLMPartialUDLs::FillGrid()
{
    FillRows(m_nPartialUDLs);
}

void CPropPageLMPartialUDLs::FillRow(unsigned nRow, unsigned nEntry)
{
    double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
    m_pLoadModel->GetPartialUDL(nEntry, dMagnitude, dLocation, dCover);
    SetCellNumber(nRow, 1, dMagnitude);
    SetCellNumber(nRow, 2, dLocation);
    SetCellNumber(nRow, 3, dCover);
}

bool CPropPageLMPartialUDLs::InsertEntry(unsigned nEntry)
{
    // Makes room by appending a zero load and shifting the tail down one place. With three loads
    // and nEntry 1, index 3 is added, then 2 is copied to 3 and 1 to 2, and index 1 is zeroed.
    // When nEntry equals the count, the loop does not run and only the appended load is cleared.
    m_pLoadModel->AddPartialUDL(0.0, 0.0, 0.0);
    for (unsigned i = m_nPartialUDLs; i > nEntry; --i)
    {
        double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
        m_pLoadModel->GetPartialUDL(i - 1, dMagnitude, dLocation, dCover);
        m_pLoadModel->SetPartialUDL(i, dMagnitude, dLocation, dCover);
    }
    m_pLoadModel->SetPartialUDL(nEntry, 0.0, 0.0, 0.0);
    // Keeps the page's count in step with the model after the insert.
    ++m_nPartialUDLs;
    return true;
}

CPropPageWithGridBase::CEntry CPropPageLMPartialUDLs::ReadEntry(unsigned nEntry) const
{
    double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
    m_pLoadModel->GetPartialUDL(nEntry, dMagnitude, dLocation, dCover);
    return {dMagnitude, dLocation, dCover};
}

bool CPropPageLMPartialUDLs::TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& /*vWas*/,
                                         wxString& strWhy)
{
    // The same write is used on a trial copy and then on the model, so both get exactly the same
    // change. Loads are only ever added, because the pasted rows keep every existing entry.
    const auto write = [&vEntries](CLoadModel& model) {
        while (model.GetNoPartialUDLs() < vEntries.size())
            model.AddPartialUDL(0.0, 0.0, 0.0);
        for (unsigned i = 0; i < vEntries.size(); ++i)
            model.SetPartialUDL(i, vEntries[i][0], vEntries[i][1], vEntries[i][2]);
    };
    // The trial copy is judged first, so a refused paste leaves the model untouched.
    CLoadModel trial(*m_pLoadModel);
    write(trial);
    // Only a change from finite to infinite is refused. A model that is already infinite takes any
    // paste.
    if (m_pLoadModel->IsFinite() && !trial.IsFinite())
    {
        strWhy = kWouldPutLoadsTooFarApart;
        return false;
    }
    write(*m_pLoadModel);
    // The count becomes the number of pasted entries, which is at least the old count.
    m_nPartialUDLs = static_cast<std::uint32_t>(vEntries.size());
    return true;
}

bool CPropPageLMPartialUDLs::RemoveEntry(unsigned nEntry)
{
    // Fewer loads never measure longer: nothing to check.
    m_pLoadModel->RemovePartialUDL(nEntry);
    --m_nPartialUDLs;
    return true;
}

void CPropPageLMPartialUDLs::OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult)
{
    nResult = 0;
    unsigned i = 0;
    double dValue = 0.0;
    if (!m_pLoadModel || !GetEditedEntry(nmgv, i, dValue))
        return;
    double dMagnitude = 0.0, dLocation = 0.0, dCover = 0.0;
    m_pLoadModel->GetPartialUDL(i, dMagnitude, dLocation, dCover);
    // The old values and the old finiteness are kept so that a refused edit can be put back
    // exactly.
    const double dOldMagnitude = dMagnitude, dOldLocation = dLocation, dOldCover = dCover;
    const bool bWasFinite = m_pLoadModel->IsFinite();
    // Grid column 1 is the magnitude, column 2 the start and column 3 the cover, after the fixed
    // numbering column.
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
        // Restores the load before refusing, so the model matches the cell value the grid keeps.
        m_pLoadModel->SetPartialUDL(i, dOldMagnitude, dOldLocation, dOldCover);
        RefuseEdit(nResult, kLoadsTooFarApart);
    }
}

void CPropPageLMPartialUDLs::OnGridRowAppended(const NM_GRIDVIEW& /*nmgv*/, long& nResult)
{
    nResult = 0;
    // Gives the row the grid just appended its number and numeric cells.
    InitNewRow();
}
