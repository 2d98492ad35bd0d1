#pragma once
// Common base of the load-model pages that edit a list in a grid: a table of
// numeric cells under a heading row and beside a column of row numbers. The
// rows show the entries of the page's list in order; a row that nobody has
// typed into (the placeholder row of an empty list, a row appended by Tab)
// stands for no entry, so no load the user did not enter reaches the model.
// A cell edit writes the number into the model at once, giving its row an
// entry first when it has none; removing a row removes its entry. A paste
// is one edit: the page's rules judge the list it would make, and it is
// taken whole or refused whole.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "platform/GridClipboard.h"
#include "platform/GridCtrl.h"
#include "platform/PropertyPage.h"

class CLoadModel;

class CPropPageWithGridBase : public CPropertyPage
{
public:
    CPropPageWithGridBase(int nIDTemplate, const wxString& strCaption);

    // The page's set-up, then the grid's; false when the grid could not be sized.
    bool OnInitDialog() override;
    // A cell still being edited when the page is left or OK is pressed (the
    // mouse on another control) is taken first; a refused text keeps the
    // page, so that its message is seen.
    bool OnKillActive() override;

    virtual void OnGridRowAppended(const NM_GRIDVIEW& nmgv, long& nResult) = 0;
    virtual void OnGridEndEdit(const NM_GRIDVIEW& nmgv, long& nResult) = 0;
    virtual void FillGrid() = 0;

    bool SetupGrid(CGridCtrl& grid, unsigned nRows, unsigned nCols,
                   const std::vector<wxString>& saHeadings);
    void SetGridHeadings(CGridCtrl& grid, unsigned nRows, unsigned nCols,
                         const std::vector<wxString>& saHeadings);
    void SetNumericCells(CGridCtrl& grid, unsigned nRows, unsigned nCols);
    void SetRowNumeric(CGridCtrl& grid, unsigned nRow, unsigned nCols);
    void InitAppendedRow(CGridCtrl& grid, unsigned nRow, unsigned nCols);

    CGridCtrl& GetGrid() { return m_Grid; }

    // Why an edit that would put the loads too far apart is refused.
    static const wxString kLoadsTooFarApart;
    // The same said of the values of a paste.
    static const wxString kWouldPutLoadsTooFarApart;

    // The numbers of one entry, one per data column, as its row shows them.
    using CEntry = std::vector<double>;

    // Placement of the heading cells, row numbers and data cells.
    static constexpr unsigned kCellFormat =
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

protected:
    // The set-up of a page on a model: false without one; otherwise the grid
    // is filled, and takes input only when the model is editable (bEditable).
    bool InitModelGrid(const CLoadModel* pModel, bool& bEditable);
    // Makes the grid's window (control 1039) at a place given in dialog units.
    void CreateGrid(int x, int y, int cx, int cy);
    void SetCellNumber(unsigned nRow, unsigned nCol, double dValue);
    // The number of a numeric cell; false for any other cell.
    bool GetCellNumber(unsigned nRow, unsigned nCol, double& dValue) const;
    // The entry a data cell's row stands for; false for a header or unknown
    // cell, or a row without an entry.
    bool GetEntryIndex(const NM_GRIDVIEW& nmgv, unsigned& nEntry) const;
    // The number of data rows the grid has.
    unsigned GetGridDataRows() const;
    // The entry an edited data cell stands for and its number; false for any other cell.
    bool GetEditedEntry(const NM_GRIDVIEW& nmgv, unsigned& nEntry, double& dValue) const
    {
        return GetEntryIndex(nmgv, nEntry) && GetCellNumber(nmgv.iRow, nmgv.iColumn, dValue);
    }
    // The edited cell gets its old text back (nResult), and the user the
    // message once the grid has ended its edit.
    void RefuseEdit(long& nResult, const wxString& strMessage);
    // The rows the page opens with: one per entry, or the placeholder row
    // of an empty list (m_nDataRows follows).
    void StartRows(unsigned nEntries);
    // Shows the first nEntries entries in their rows.
    void FillRows(unsigned nEntries);
    // The grid row (headers counted) that shows an entry.
    unsigned RowOfEntry(unsigned nEntry) const;
    // Sets up the row the grid has just appended: a row without an entry.
    void InitNewRow();
    // The page's list as its rows gain or lose entries: a neutral entry
    // (a zero load, a factor of 1.0) put in at nEntry; entry nEntry taken
    // out. False when refused (a removal that is refused tells the user).
    virtual bool InsertEntry(unsigned nEntry) = 0;
    virtual bool RemoveEntry(unsigned nEntry) = 0;
    // Shows entry nEntry in grid row nRow.
    virtual void FillRow(unsigned nRow, unsigned nEntry) = 0;
    // The numbers entry nEntry shows.
    virtual CEntry ReadEntry(unsigned nEntry) const = 0;
    // The numbers a row gets with its entry, before it is typed into.
    virtual CEntry NeutralEntry() const { return CEntry(m_nDataCols, 0.0); }
    // Makes the page's list the entries given, as one edit: the entries it
    // has, changed or not, in their order, with new ones among them (a paste
    // adds entries and removes none); vWas gives for each the entry it was,
    // or -1 for a new one. False, with why (what the values would do, as
    // "would ..."), and nothing changed when the page's rules refuse that
    // list.
    virtual bool TakeEntries(const std::vector<CEntry>& vEntries, const std::vector<int>& vWas,
                             wxString& strWhy) = 0;

    CGridCtrl m_Grid;
    std::vector<wxString> m_saHeadings;
    std::uint32_t m_nFixedCols = 0;
    std::uint32_t m_nFixedRows = 0;
    std::uint32_t m_nDataCols = 0;
    std::uint32_t m_nDataRows = 0;

private:
    void OnGridEndEditEvent(CGridNotifyEvent& event);
    void OnGridRowAppendedEvent(CGridNotifyEvent& event);
    void OnGridDeleteRowEvent(CGridNotifyEvent& event);
    // Takes a paste whole, or refuses it whole with the page's rules.
    void OnGridPasteEvent(CGridNotifyEvent& event);
    // The data rows as a paste would leave them, with whether each has an
    // entry: a pasted number gives a row without one an entry.
    std::vector<CEntry> PastedRows(const CGridPaste& paste, std::vector<bool>& vRowHasEntry) const;
    // Why a paste is refused, naming its rows.
    static wxString PasteRefusal(const CGridPaste& paste, const wxString& strWhy);
    // The data row of a grid row, or -1 for a header or unknown row.
    int DataRowOf(int nRow) const;
    // The entry a data row stands for, or would stand for once typed into:
    // the number of rows with an entry above it.
    unsigned EntryOfDataRow(unsigned nDataRow) const;
    // Rows the grid has gained since the page last looked have no entry.
    void SyncRowEntries() const;
    // Writes every row's number into its header cell.
    void NumberRows();

    // Per data row: whether it stands for an entry of the page's list.
    mutable std::vector<bool> m_vRowHasEntry;
};
