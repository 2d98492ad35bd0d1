/*
 * Hosts a numeric grid for a load-model page and turns its notifications into calls on the derived
 * page's entry hooks: InsertEntry, RemoveEntry, FillRow, ReadEntry, TakeEntries and OnGridEndEdit.
 * m_vRowHasEntry holds one flag per data row, and the n-th true flag stands for model entry n. A
 * row that is typed into, pasted or deleted is therefore mapped to its entry by counting flags,
 * and rows the user appends start without one. StartRows must run before OnInitDialog sizes the
 * grid, and SyncRowEntries brings the flags to the grid's row count before each lookup.
 */
#include "ui/PropPageWithGridBase.h"

#include <algorithm>
#include <new>

#include <wx/grid.h>

#include "model/LoadModel.h"
#include "platform/MessageBox.h"
#include "res/LoadModelIds.h"

// The tail of a paste refusal, which PasteRefusal puts after the rows it names.
const wxString CPropPageWithGridBase::kWouldPutLoadsTooFarApart =
    wxT("would put the loads too far apart to be measured.");
// The full message for one refused value, built from the paste tail.
const wxString CPropPageWithGridBase::kLoadsTooFarApart =
    wxT("This value ") + kWouldPutLoadsTooFarApart + wxT(" The previous value is kept.");

CPropPageWithGridBase::CPropPageWithGridBase(int nIDTemplate, const wxString& strCaption)
    : CPropertyPage(nIDTemplate, strCaption), m_Grid(0, 0, 0, 0)
{
}

void CPropPageWithGridBase::CreateGrid(int x, int y, int cx, int cy)
{
    // All four notifications are bound to IDC_LM_GRID, so only this grid's events reach the
    // handlers.
    m_Grid.Create(DlgRect(x, y, cx, cy), this, IDC_LM_GRID);
    Bind(QEL_EVT_GVN_ENDLABELEDIT, &CPropPageWithGridBase::OnGridEndEditEvent, this, IDC_LM_GRID);
    Bind(QEL_EVT_GVN_ROWAPPENDED, &CPropPageWithGridBase::OnGridRowAppendedEvent, this, IDC_LM_GRID);
    Bind(QEL_EVT_GVN_DELETEROW, &CPropPageWithGridBase::OnGridDeleteRowEvent, this, IDC_LM_GRID);
    Bind(QEL_EVT_GVN_PASTE, &CPropPageWithGridBase::OnGridPasteEvent, this, IDC_LM_GRID);
}

bool CPropPageWithGridBase::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return SetupGrid(m_Grid, m_nDataRows, m_nDataCols, m_saHeadings);
}

bool CPropPageWithGridBase::OnKillActive()
{
    // The toolkit ends the edit only after the click that took the focus.
    if (!m_Grid.EndEditing())
        return false;
    // Runs only once any open cell edit has ended and been accepted, so a refused value keeps the
    // page.
    return CPropertyPage::OnKillActive();
}

bool CPropPageWithGridBase::InitModelGrid(const CLoadModel* pModel, bool& bEditable)
{
    if (!pModel)
        return false;
    // The grid is filled only when setup succeeded. Editability is read and applied either way.
    if (CPropPageWithGridBase::OnInitDialog())
        FillGrid();
    bEditable = pModel->IsEditable();
    if (wxGrid* pWnd = m_Grid.GetWnd())
        pWnd->Enable(bEditable);
    return true;
}

bool CPropPageWithGridBase::SetupGrid(CGridCtrl& grid, unsigned nRows, unsigned nCols,
                                      const std::vector<wxString>& saHeadings)
{
    try
    {
        // The counts include the fixed header row and column. Three data rows and two data
        // columns, with one fixed row and one fixed column, make a 4 by 3 grid.
        grid.SetRowCount(static_cast<int>(nRows + m_nFixedRows));
        grid.SetColumnCount(static_cast<int>(nCols + m_nFixedCols));
        grid.SetFixedRowCount(static_cast<int>(m_nFixedRows));
        grid.SetFixedColumnCount(static_cast<int>(m_nFixedCols));
        // Lets the grid add and remove rows. The page hears about this through the notifications
        // bound in CreateGrid.
        grid.SetAutoAddRow(true);
        grid.SetRowsRemovable(true);
    }
    catch (const std::bad_alloc&)
    {
        QELMessageBox(wxT("Out of memory."));
        return false;
    }
    SetGridHeadings(grid, nRows, nCols, saHeadings);
    SetNumericCells(grid, nRows, nCols);
    grid.ExpandColumnsToFit(true);
    return true;
}

void CPropPageWithGridBase::SetGridHeadings(CGridCtrl& grid, unsigned nRows, unsigned nCols,
                                            const std::vector<wxString>& saHeadings)
{
    // Row 0 holds the headings across every column. Columns with no heading get empty text.
    for (unsigned j = 0; j < nCols + m_nFixedCols; ++j)
    {
        grid.SetItemFormat(0, static_cast<int>(j), kCellFormat);
        grid.SetItemText(0, static_cast<int>(j), j < saHeadings.size() ? saHeadings[j] : wxString());
    }
    for (unsigned i = m_nFixedRows; i < nRows + m_nFixedRows; ++i)
    {
        grid.SetItemFormat(static_cast<int>(i), 0, kCellFormat);
        // Each data row is labelled with its grid row index, so with one fixed row the first data
        // row shows 1.
        grid.SetItemText(static_cast<int>(i), 0, wxString::Format("%d", static_cast<int>(i)));
    }
    // The numbering column is sized to fit its widest label.
    grid.AutoSizeColumn(0, GVS_DEFAULT, true);
}

void CPropPageWithGridBase::SetNumericCells(CGridCtrl& grid, unsigned nRows, unsigned nCols)
{
    for (unsigned i = m_nFixedRows; i < nRows + m_nFixedRows; ++i)
        SetRowNumeric(grid, i, nCols);
}

void CPropPageWithGridBase::SetRowNumeric(CGridCtrl& grid, unsigned nRow, unsigned nCols)
{
    for (unsigned j = m_nFixedCols; j < nCols + m_nFixedCols; ++j)
    {
        const int r = static_cast<int>(nRow), c = static_cast<int>(j);
        // Each data cell becomes a numeric cell that takes real and negative numbers.
        grid.SetCellType<CGridCellNumeric>(r, c);
        grid.SetItemFormat(r, c, kCellFormat);
        if (auto* pCell = dynamic_cast<CGridCellNumeric*>(grid.GetCell(r, c)))
            pCell->SetFlags(CGridCellNumeric::Real | CGridCellNumeric::Negative);
    }
}

void CPropPageWithGridBase::InitAppendedRow(CGridCtrl& grid, unsigned nRow, unsigned nCols)
{
    // Numbers the appended row in the same way SetGridHeadings numbers the first rows.
    for (unsigned j = 0; j < m_nFixedCols; ++j)
    {
        grid.SetItemFormat(static_cast<int>(nRow), static_cast<int>(j), kCellFormat);
        grid.SetItemText(static_cast<int>(nRow), static_cast<int>(j),
                         wxString::Format("%d", static_cast<int>(nRow)));
    }
    SetRowNumeric(grid, nRow, nCols);
    grid.ExpandColumnsToFit(true);
}

void CPropPageWithGridBase::SetCellNumber(unsigned nRow, unsigned nCol, double dValue)
{
    // Cells that are missing or not numeric are skipped without writing anything.
    if (auto* pCell = dynamic_cast<CGridCellNumeric*>(m_Grid.GetCell(static_cast<int>(nRow),
                                                                      static_cast<int>(nCol))))
    {
        pCell->SetNumber(dValue);
        if (wxGrid* pWnd = m_Grid.GetWnd())
            pWnd->Refresh();
    }
}

bool CPropPageWithGridBase::GetCellNumber(unsigned nRow, unsigned nCol, double& dValue) const
{
    const auto* pCell = dynamic_cast<const CGridCellNumeric*>(
        m_Grid.GetCell(static_cast<int>(nRow), static_cast<int>(nCol)));
    if (!pCell)
        return false;
    // Returns false and leaves dValue untouched when the cell is not numeric.
    dValue = pCell->GetNumber();
    return true;
}

bool CPropPageWithGridBase::GetEntryIndex(const NM_GRIDVIEW& nmgv, unsigned& nEntry) const
{
    const int nDataRow = DataRowOf(nmgv.iRow);
    // Fixed rows, columns outside the data columns and rows with no entry give no entry index.
    if (nDataRow < 0 || nmgv.iColumn < static_cast<int>(m_nFixedCols) ||
        nmgv.iColumn >= static_cast<int>(m_nFixedCols + m_nDataCols) || !m_vRowHasEntry[nDataRow])
        return false;
    nEntry = EntryOfDataRow(static_cast<unsigned>(nDataRow));
    return true;
}

int CPropPageWithGridBase::DataRowOf(int nRow) const
{
    SyncRowEntries();
    const int nDataRow = nRow - static_cast<int>(m_nFixedRows);
    return nDataRow >= 0 && nDataRow < static_cast<int>(m_vRowHasEntry.size()) ? nDataRow : -1;
}

unsigned CPropPageWithGridBase::EntryOfDataRow(unsigned nDataRow) const
{
    // The entry of a data row is the number of rows above it that have an entry. With flags [true,
    // false, true], data row 2 is entry 1.
    return static_cast<unsigned>(
        std::count(m_vRowHasEntry.begin(), m_vRowHasEntry.begin() + nDataRow, true));
}

unsigned CPropPageWithGridBase::RowOfEntry(unsigned nEntry) const
{
    SyncRowEntries();
    unsigned nDataRow = 0;
    // Finds the data row whose flag is the nEntry-th true one. With flags [true, false, true],
    // entry 1 is data row 2, which is grid row 3 with one fixed row. If there is no such flag, the
    // row just past the last data row is returned.
    for (unsigned nSeen = 0; nDataRow < m_vRowHasEntry.size(); ++nDataRow)
        if (m_vRowHasEntry[nDataRow] && nSeen++ == nEntry)
            break;
    return nDataRow + m_nFixedRows;
}

void CPropPageWithGridBase::SyncRowEntries() const
{
    // Matches the flags to the grid's data rows. New rows get no entry, and flags for rows the
    // grid no longer has are dropped.
    m_vRowHasEntry.resize(GetGridDataRows(), false);
}

void CPropPageWithGridBase::StartRows(unsigned nEntries)
{
    // There is always at least one row. With no entries, that single row is flagged empty; with
    // three entries, three rows are flagged as holding one.
    m_nDataRows = std::max(nEntries, 1u);
    m_vRowHasEntry.assign(m_nDataRows, nEntries > 0);
}

void CPropPageWithGridBase::FillRows(unsigned nEntries)
{
    for (unsigned i = 0; i < nEntries; ++i)
        FillRow(RowOfEntry(i), i);
}

void CPropPageWithGridBase::InitNewRow()
{
    SyncRowEntries();
    // The grid appends at the bottom, so the new row is the last one.
    InitAppendedRow(m_Grid, static_cast<unsigned>(m_Grid.GetRowCount() - 1), m_nDataCols);
}

void CPropPageWithGridBase::NumberRows()
{
    // Renumbers every data row after a deletion, so the labels stay equal to the grid row indices.
    for (int r = static_cast<int>(m_nFixedRows); r < m_Grid.GetRowCount(); ++r)
        for (unsigned j = 0; j < m_nFixedCols; ++j)
            m_Grid.SetItemText(r, static_cast<int>(j), wxString::Format("%d", r));
}

unsigned CPropPageWithGridBase::GetGridDataRows() const
{
    const int nRows = m_Grid.GetRowCount() - static_cast<int>(m_nFixedRows);
    return nRows > 0 ? static_cast<unsigned>(nRows) : 0;
}

void CPropPageWithGridBase::RefuseEdit(long& nResult, const wxString& strMessage)
{
    // A result of -1 makes the grid drop the edit. The message is shown through CallAfter, after
    // the notification has returned.
    nResult = -1;
    CallAfter([strMessage] { QELMessageBox(strMessage); });
}

void CPropPageWithGridBase::OnGridEndEditEvent(CGridNotifyEvent& event)
{
    const NM_GRIDVIEW& nmgv = event.GetRecord();
    const int nDataRow = DataRowOf(nmgv.iRow);
    bool bNewEntry = false;
    // Typing into a row that has no entry creates one first, at the index given by the entries
    // above it, so that OnGridEndEdit finds an entry to change.
    if (nDataRow >= 0 && !m_vRowHasEntry[nDataRow])
    {
        // An empty text in a row without an entry leaves it without one.
        if (m_Grid.GetItemText(nmgv.iRow, nmgv.iColumn).empty())
            return;
        if (!InsertEntry(EntryOfDataRow(static_cast<unsigned>(nDataRow))))
        {
            // If the page will not insert, the edit is refused and the row stays empty.
            event.SetResult(-1);
            return;
        }
        m_vRowHasEntry[nDataRow] = true;
        bNewEntry = true;
    }
    long nResult = 0;
    // The derived page judges the value. A negative nResult refuses it.
    OnGridEndEdit(nmgv, nResult);
    event.SetResult(nResult);
    if (!bNewEntry)
        return;
    // This is the same index that InsertEntry was given, since the flags above the row have not
    // changed.
    const unsigned nEntry = EntryOfDataRow(static_cast<unsigned>(nDataRow));
    if (nResult < 0)
    {
        // The row stays as it was: without an entry.
        RemoveEntry(nEntry);
        m_vRowHasEntry[nDataRow] = false;
    }
    else
        FillRow(static_cast<unsigned>(nmgv.iRow), nEntry); // the row's other cells show their neutral values
}

void CPropPageWithGridBase::OnGridRowAppendedEvent(CGridNotifyEvent& event)
{
    // The grid has already added the row, so its flag is padded in as having no entry before the
    // page formats it.
    SyncRowEntries();
    long nResult = 0;
    OnGridRowAppended(event.GetRecord(), nResult);
    event.SetResult(nResult);
}

void CPropPageWithGridBase::OnGridDeleteRowEvent(CGridNotifyEvent& event)
{
    const int nDataRow = DataRowOf(event.GetRow());
    if (nDataRow < 0)
        return;
    // A row without an entry is deleted without touching the model. If the page refuses to remove
    // the entry, the row is kept.
    if (m_vRowHasEntry[nDataRow] && !RemoveEntry(EntryOfDataRow(static_cast<unsigned>(nDataRow))))
    {
        event.SetResult(-1);
        return;
    }
    // The flag is erased together with the row, so the flags stay aligned with the grid's rows.
    m_vRowHasEntry.erase(m_vRowHasEntry.begin() + nDataRow);
    m_Grid.DeleteRow(event.GetRow());
    // Deleting the last row puts back one empty row to type into.
    if (GetGridDataRows() == 0)
    {
        // The grid keeps one row to type into.
        m_Grid.SetRowCount(static_cast<int>(m_nFixedRows) + 1);
        InitNewRow();
    }
    NumberRows();
    m_Grid.ExpandColumnsToFit(true);
}

std::vector<CPropPageWithGridBase::CEntry> CPropPageWithGridBase::PastedRows(const CGridPaste& paste,
                                                                            std::vector<bool>& vRowHasEntry) const
{
    // paste.nRows counts the grid rows once the paste is done. Subtracting the fixed rows, and
    // never going below 0, gives the data rows the paste reaches.
    const size_t nDataRows = static_cast<size_t>(std::max(0, paste.nRows - static_cast<int>(m_nFixedRows)));
    vRowHasEntry = m_vRowHasEntry;
    vRowHasEntry.resize(std::max(nDataRows, vRowHasEntry.size()), false);
    std::vector<CEntry> vRows(vRowHasEntry.size());
    // Each row starts from its current entry, or from a neutral entry when it has none, so
    // uncovered cells keep their values.
    for (size_t d = 0; d < vRows.size(); ++d)
        vRows[d] = vRowHasEntry[d] ? ReadEntry(EntryOfDataRow(static_cast<unsigned>(d))) : NeutralEntry();
    for (const CPastedCell& cell : paste.vCells)
    {
        const int d = cell.nRow - static_cast<int>(m_nFixedRows);
        const int j = cell.nCol - static_cast<int>(m_nFixedCols);
        // Cells that fall on fixed rows or columns, or outside the data area, are ignored.
        if (d < 0 || d >= static_cast<int>(vRows.size()) || j < 0 || j >= static_cast<int>(m_nDataCols))
            continue;
        // Read as the cell reads it: the grid has checked that it takes the text.
        CGridCellNumeric reader;
        reader.SetText(cell.strText);
        vRows[d][j] = reader.GetNumber();
        // Any pasted cell gives its row an entry.
        vRowHasEntry[d] = true;
    }
    return vRows;
}

void CPropPageWithGridBase::OnGridPasteEvent(CGridNotifyEvent& event)
{
    const CGridPaste* pPaste = event.GetPaste();
    if (!pPaste)
        return;
    SyncRowEntries();
    // The rows as the paste would leave them are judged whole: the page's
    // entries, changed or new, each with the entry it was.
    std::vector<bool> vRowHasEntry;
    const std::vector<CEntry> vRows = PastedRows(*pPaste, vRowHasEntry);
    std::vector<CEntry> vEntries;
    std::vector<int> vWas;
    for (size_t d = 0; d < vRows.size(); ++d)
    {
        // Rows left without an entry contribute nothing, so entry order follows row order.
        if (!vRowHasEntry[d])
            continue;
        vEntries.push_back(vRows[d]);
        const bool bHad = d < m_vRowHasEntry.size() && m_vRowHasEntry[d];
        // vWas pairs each resulting entry with the entry it was before, or -1 when it is new, so
        // TakeEntries can keep the old data.
        vWas.push_back(bHad ? static_cast<int>(EntryOfDataRow(static_cast<unsigned>(d))) : -1);
    }
    wxString strWhy;
    // TakeEntries sees the whole result at once and can refuse all of it. When it refuses, the
    // grid and the flags stay as they were.
    if (!TakeEntries(vEntries, vWas, strWhy))
    {
        event.SetResult(-1);
        event.SetRefusal(PasteRefusal(*pPaste, strWhy));
        return;
    }
    // The grid is grown only after the paste is accepted, with each added row formatted like a row
    // the user appended.
    while (m_Grid.GetRowCount() < pPaste->nRows)
    {
        m_Grid.SetRowCount(m_Grid.GetRowCount() + 1);
        InitAppendedRow(m_Grid, static_cast<unsigned>(m_Grid.GetRowCount() - 1), m_nDataCols);
    }
    // The flags are replaced before FillRows, so each entry is drawn into the row that now holds
    // it.
    m_vRowHasEntry = vRowHasEntry;
    FillRows(static_cast<unsigned>(vEntries.size()));
    event.SetResult(1);
}

wxString CPropPageWithGridBase::PasteRefusal(const CGridPaste& paste, const wxString& strWhy)
{
    int nFirst = -1, nLast = -1;
    for (const CPastedCell& cell : paste.vCells)
    {
        // Finds the lowest and highest pasted rows. Cells in rows 2 and 5 give "The values pasted
        // in rows 2 to 5 would put the loads too far apart to be measured."
        nFirst = nFirst < 0 ? cell.nRow : std::min(nFirst, cell.nRow);
        nLast = std::max(nLast, cell.nRow);
    }
    // The numbers are grid row indices, which match the labels in the numbering column.
    const wxString strRows = nFirst == nLast ? wxString::Format("row %d", nFirst)
                                             : wxString::Format("rows %d to %d", nFirst, nLast);
    return "The values pasted in " + strRows + " " + strWhy;
}
