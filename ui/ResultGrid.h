#pragma once
// The read-only grid of a table window: a heading row, a column of row
// numbers and the cells of one result table, read on demand. It takes the
// Edit menu's Copy and Select All; Cut and Paste change nothing.
#include <cstddef>
#include <memory>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "platform/GridCtrl.h"
#include "ui/ResultTables.h"

class wxGrid;
class CResultGridTable;

class CResultGrid
{
public:
    // Copy holds the text of every cell it takes (and the clipboard another
    // copy for each program that takes it): a bound keeps that small beside
    // the results a command may keep.
    static constexpr std::size_t kMaxCopiedCells = 1000000;

    CResultGrid();
    ~CResultGrid();
    CResultGrid(const CResultGrid&) = delete;
    CResultGrid& operator=(const CResultGrid&) = delete;

    // Makes the grid's child window; false when it has one already or there is no parent.
    bool Create(const wxRect& rect, wxWindow* pParent, int nId, long nStyle = 0);
    wxGrid* GetWnd() const;
    bool IsValid() const { return GetWnd() != nullptr; }
    bool IsEditable() const { return false; }

    // Shows a table in place of the one shown.
    void SetTable(ResultTable table);

    // Rows and columns with the heading row and the row-number column.
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const { return 1; }
    int GetFixedColumnCount() const { return 1; }
    // What a cell shows: a heading, a row number or a number in the user's format.
    wxString GetItemText(int nRow, int nCol) const;
    // A data cell's number and the text Copy takes of it.
    double GetNumber(int nRow, int nCol) const;
    wxString GetCopyText(int nRow, int nCol) const;

    // Each column as wide as its heading at least; when they leave room, all
    // columns with the row numbers share the client width.
    void ExpandColumnsToFit();

    void SetFocusCell(int nRow, int nCol);
    CCellID GetFocusCell() const;

    // Copy and Select All (ID_EDIT_COPY, wxID_COPY and so on); Cut and Paste
    // are taken and do nothing. True when the command was the grid's.
    bool OnCmdMsg(int nId);
    void OnEditCopy();
    void OnEditSelectAll();
    // The selected cells (or the focus cell) as lines of tab-separated
    // numbers, each with every digit, the user's decimal mark and no grouping.
    wxString GetSelectedText() const;

private:
    void FitColumnsToHeadings();
    // The box around the selection, or the focus cell (then false);
    // r0 < 0 for none.
    bool SelectedBox(int& r0, int& r1, int& c0, int& c1) const;
    // Cells in that box: those Copy would write.
    std::size_t SelectedBoxCells() const;
    // Whether one selected block holds the whole box.
    bool IsWholeBoxSelected(int r0, int r1, int c0, int c1) const;
    // GetSelectedText in UTF-8, as the clipboard takes it.
    std::string SelectedTextUtf8() const;

    // The window only reads the table: it may go first (with its parent).
    std::unique_ptr<CResultGridTable> m_pTable;
    wxWeakRef<wxGrid> m_pWnd;
};
