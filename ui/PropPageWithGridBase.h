#pragma once
// Common base of the load-model pages that edit a list in a grid: a table of
// numeric cells under a heading row and beside a column of row numbers. Data
// row r (from 1) shows entry r - 1 of the page's list. A cell edit writes the
// number into the model at once; Tab in the last cell appends a row and a
// neutral entry to the model.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "platform/GridCtrl.h"
#include "platform/PropertyPage.h"

class CLoadModel;

class CPropPageWithGridBase : public CPropertyPage
{
public:
    CPropPageWithGridBase(int nIDTemplate, const wxString& strCaption);

    // The page's set-up, then the grid's; false when the grid could not be sized.
    bool OnInitDialog() override;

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
    // The entry a data cell stands for; false for a header or unknown cell.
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
    // Calls addEntry, counting in nCount, until the list has n entries.
    template <class TAddEntry>
    static void AddEntriesUpTo(std::uint32_t& nCount, unsigned n, TAddEntry addEntry)
    {
        for (; nCount < n; ++nCount)
            addEntry();
    }
    // After the grid appended a row: every row it now has stands for an
    // entry, the placeholder row of an empty list included. ensureEntries(n)
    // lengthens the list, and nCount with it, to n entries.
    template <class TEnsure>
    void AppendEntryRow(const std::uint32_t& nCount, TEnsure ensureEntries)
    {
        ensureEntries(std::max(GetGridDataRows(), nCount + 1));
        InitAppendedRow(m_Grid, nCount, m_nDataCols);
    }

    CGridCtrl m_Grid;
    std::vector<wxString> m_saHeadings;
    std::uint32_t m_nFixedCols = 0;
    std::uint32_t m_nFixedRows = 0;
    std::uint32_t m_nDataCols = 0;
    std::uint32_t m_nDataRows = 0;

private:
    void OnGridEndEditEvent(CGridNotifyEvent& event);
    void OnGridRowAppendedEvent(CGridNotifyEvent& event);
};
