#pragma once
// A table of cells with header rows and columns, over wxGrid.
//
// The grid object holds its cells whether or not it has a window: it is
// constructed empty, set up, and shown once Create gives it a child window.
// Rows and columns are counted with the headers included; row 0 and column 0
// are the headers when the fixed counts are 1 (the only header layout the
// program uses: a fixed count is 0 or 1). The header cells are drawn as
// wxGrid's labels, so they stay in view while the data scrolls.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/grid.h>
#include <wx/weakref.h>

#include "platform/GridCell.h"

class wxWindow;
class CGridCtrl;
class CGridTable;
struct CGridPaste;

// A cell's place: row and column, headers included; (-1, -1) for none.
struct CCellID
{
    int row = -1;
    int col = -1;
};

// The record of a grid notification: the cell it concerns.
struct NM_GRIDVIEW
{
    int iRow = -1;
    int iColumn = -1;
};

// Notification codes.
enum : int
{
    GVN_ENDLABELEDIT = 0xFF50,  // an in-place edit changed a cell's text
    GVN_ROWAPPENDED = 0x120,    // Tab in the last cell appended a row
    GVN_DELETEROW = 0x121,      // the user asked for a row to be removed
    GVN_PASTE = 0x122,          // a paste is about to change cells
};

// Sent to the grid's parent (it travels up like a command event) with the
// grid's control id. A handler that sets a negative result refuses an edit:
// the cell gets back its former text. GVN_PASTE carries the whole paste,
// before any cell or row changes: see CGridCtrl::PasteText for the answers.
class CGridNotifyEvent : public wxCommandEvent
{
public:
    CGridNotifyEvent(wxEventType type = wxEVT_NULL, int nId = 0, int nCode = 0, int nRow = -1,
                     int nColumn = -1);

    int GetCode() const { return m_nCode; }
    int GetRow() const { return m_nmgv.iRow; }
    int GetColumn() const { return m_nmgv.iColumn; }
    const NM_GRIDVIEW& GetRecord() const { return m_nmgv; }
    void SetResult(long nResult) { m_nResult = nResult; }
    long GetResult() const { return m_nResult; }
    // The paste that GVN_PASTE offers; none for other notifications.
    void SetPaste(const CGridPaste* pPaste) { m_pPaste = pPaste; }
    const CGridPaste* GetPaste() const { return m_pPaste; }
    // Why the parent refuses a paste, in a sentence.
    void SetRefusal(const wxString& strRefusal) { m_strRefusal = strRefusal; }
    const wxString& GetRefusal() const { return m_strRefusal; }

    wxEvent* Clone() const override { return new CGridNotifyEvent(*this); }

private:
    int m_nCode;
    NM_GRIDVIEW m_nmgv;
    long m_nResult = 0;
    const CGridPaste* m_pPaste = nullptr;
    wxString m_strRefusal;
};

wxDECLARE_EVENT(QEL_EVT_GVN_ENDLABELEDIT, CGridNotifyEvent);
wxDECLARE_EVENT(QEL_EVT_GVN_ROWAPPENDED, CGridNotifyEvent);
wxDECLARE_EVENT(QEL_EVT_GVN_DELETEROW, CGridNotifyEvent);
wxDECLARE_EVENT(QEL_EVT_GVN_PASTE, CGridNotifyEvent);

typedef void (wxEvtHandler::*CGridNotifyEventFunction)(CGridNotifyEvent&);
#define CGridNotifyEventHandler(func) wxEVENT_HANDLER_CAST(CGridNotifyEventFunction, func)
#define EVT_GVN_ENDLABELEDIT(id, func) \
    wx__DECLARE_EVT1(QEL_EVT_GVN_ENDLABELEDIT, id, CGridNotifyEventHandler(func))
#define EVT_GVN_ROWAPPENDED(id, func) \
    wx__DECLARE_EVT1(QEL_EVT_GVN_ROWAPPENDED, id, CGridNotifyEventHandler(func))
#define EVT_GVN_DELETEROW(id, func) \
    wx__DECLARE_EVT1(QEL_EVT_GVN_DELETEROW, id, CGridNotifyEventHandler(func))
#define EVT_GVN_PASTE(id, func) \
    wx__DECLARE_EVT1(QEL_EVT_GVN_PASTE, id, CGridNotifyEventHandler(func))

class CGridCtrl
{
public:
    CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl();
    CGridCtrl(const CGridCtrl&) = delete;
    CGridCtrl& operator=(const CGridCtrl&) = delete;

    // Makes the grid's child window; false when it already has one or the
    // window cannot be made.
    bool Create(const wxRect& rect, wxWindow* pParent, int nId, long nStyle = 0);
    // The grid's window, or none (before Create, or after its parent closed).
    wxGrid* GetWnd() const;
    bool IsValid() const { return GetWnd() != nullptr; }
    int GetDlgCtrlID() const { return m_nId; }

    void SetEditable(bool bEditable = true);
    bool IsEditable() const { return m_bEditable; }

    bool SetRowCount(int nRows);
    bool SetColumnCount(int nCols);
    bool SetFixedRowCount(int nFixedRows);
    bool SetFixedColumnCount(int nFixedCols);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }

    bool SetItemText(int nRow, int nCol, const wxString& strText);
    wxString GetItemText(int nRow, int nCol) const;
    bool SetItemFormat(int nRow, int nCol, unsigned nFormat);
    unsigned GetItemFormat(int nRow, int nCol) const;

    // Makes the cell one of the given kind (CGridCell or CGridCellNumeric);
    // the cell keeps its text and format.
    template <class TCell>
    bool SetCellType(int nRow, int nCol)
    {
        return ReplaceCell(nRow, nCol, std::make_unique<TCell>());
    }
    CGridCellBase* GetCell(int nRow, int nCol) const;
    bool IsValid(int nRow, int nCol) const;

    // Widens the columns (with the header column when bExpandFixed) to share
    // the client width; columns already wider than it are left alone. Every
    // column is first made as wide as its heading.
    void ExpandColumnsToFit(bool bExpandFixed = true);
    // Sizes a column to its texts.
    bool AutoSizeColumn(int nCol, unsigned nAutoSizeStyle = GVS_DEFAULT, bool bResetScroll = true);
    int GetColumnWidth(int nCol) const;

    // With the option on, Tab without Shift in the last cell of the last row
    // appends a row, tells the parent (GVN_ROWAPPENDED, row = former last row,
    // column = column count) and moves to the first data cell of the new row.
    void SetAutoAddRow(bool bAutoAdd = true) { m_bAutoAddRow = bAutoAdd; }
    bool GetAutoAddRow() const { return m_bAutoAddRow; }

    // With the option on, the user of an editable grid can ask for rows to
    // be removed: Delete while rows chosen by their numbers (clicked, or
    // dragged over, and extended from there with Shift and an arrow or a
    // click while they still span every column) are selected, or "Delete
    // Row" in the context menu of a row or cell. A block of cells chosen
    // otherwise is never a choice of rows, however wide: Delete on it is
    // Delete on a cell. The parent is told of each row
    // (GVN_DELETEROW, the last first) and removes it with DeleteRow, or
    // keeps it.
    void SetRowsRemovable(bool bRemovable = true) { m_bRowsRemovable = bRemovable; }
    bool GetRowsRemovable() const { return m_bRowsRemovable; }
    // Removes a data row; the rows below move up.
    bool DeleteRow(int nRow);
    // The data rows chosen by their numbers and selected still, top first.
    std::vector<int> GetChosenRows() const;
    // Asks the parent to remove the rows; false when the option is off or
    // the grid cannot be edited.
    bool RequestDeleteRows(const std::vector<int>& vRows);

    // The cell with the keyboard focus, or (-1, -1).
    void SetFocusCell(int nRow, int nCol);
    CCellID GetFocusCell() const;

    // Copy, Cut, Paste and Select All of the Edit menu (ID_EDIT_COPY and so
    // on, or wxID_COPY and so on); true when the command was the grid's.
    // Cut and Paste change only an editable grid, and tell the parent of each
    // changed cell as an edit would.
    bool OnCmdMsg(int nId);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditSelectAll();
    // The selected cells as lines of tab-separated texts; what Copy puts on
    // the clipboard.
    wxString GetSelectedText() const;
    // Writes tab-separated lines into the cells from the focus cell on; an
    // empty field leaves its cell as it is, and line ends after the last
    // line add no row. Rows the lines need beyond the last are appended
    // (with the row-append option; without it such a paste is refused). A
    // paste is taken whole or not at all: lines wider than the columns from
    // the focus cell on, or a text a cell refuses, are told and nothing is
    // pasted. What the cells take is then offered to the parent whole
    // (GVN_PASTE, with the paste), before anything changes. Its answer:
    // - positive: it has taken the paste as one edit and written its cells
    //   and rows itself;
    // - negative: it refuses the paste, why in the event's refusal; the
    //   user is told, and nothing is pasted;
    // - zero (or no handler): the grid appends the rows as Tab appends them
    //   and writes each cell as an edit, told to the parent; a parent whose
    //   rules may refuse an edit takes or refuses pastes whole instead.
    // False when the paste was refused (or the grid takes no input).
    bool PasteText(const wxString& strText);
    // The text of the clipboard; empty when it holds none.
    static wxString GetClipboardText();
    // Whether a text to paste fills more than one cell (it has a tab, or a
    // line end before its last line).
    static bool HoldsSeveralCells(const wxString& strText);

    // Ends an in-place edit, keeping what was typed; false when the text
    // was refused (the cell keeps its value and the user is told).
    bool EndEditing();
    // Ends an in-place edit, dropping what was typed: the cell keeps its
    // value (Escape in the editor).
    void CancelEditing();
    // Keeps what was typed and gives the keyboard focus to the next (or the
    // previous) control of the grid's parent.
    void LeaveGrid(bool bForward);

    // What Tab does when the option is on; true when it appended a row, or
    // kept the focus in the last cell because its typed text was refused.
    bool HandleTab(bool bShift);
    // In an editable grid, Tab past the last data cell or Shift+Tab before
    // the first leave the grid (as Ctrl+Tab and Ctrl+Shift+Tab do anywhere
    // in it); true when it left. A read-only table leaves Ctrl+Tab to its
    // frame.
    bool HandleTabAtEnds(bool bShift);

private:
    friend class CGridTable;
    friend class CGridWnd;

    bool ReplaceCell(int nRow, int nCol, std::unique_ptr<CGridCellBase> pCell);
    // Adds a row at the end and tells the parent (GVN_ROWAPPENDED).
    void AppendRow();
    // A selection made or changed by the user: with bByNumbers, of the row
    // numbers (rows nTop to nBottom chosen when bSelecting).
    void OnSelectionChanged(bool bByNumbers, bool bSelecting, int nTop, int nBottom);
    void SyncWindow();
    void ApplyEditable();
    void ApplyHeaderSizes();
    // Widens each column whose heading would be cut; none is narrowed.
    void FitColumnsToHeadings();
    void NotifyParent(wxEventType type, int nCode, int nRow, int nCol);
    // Offers a paste to the parent (GVN_PASTE); its answer, and why it
    // refuses.
    long OfferPaste(const CGridPaste& paste, wxString& strRefusal);
    // A typed text has reached a cell; false when the parent refused it.
    bool OnCellEdited(int nRow, int nCol, const wxString& strOld);
    void RefreshCell(int nRow, int nCol);

    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> m_vCells;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    bool m_bEditable = true;
    bool m_bAutoAddRow = false;
    bool m_bRowsRemovable = false;
    // The rows chosen by their numbers since the selection was last made or
    // changed otherwise.
    std::set<int> m_setChosenRows;
    // An in-place edit is being cancelled: its text is not taken.
    bool m_bCancellingEdit = false;
    // The last edit ended was refused, by the cell or by the parent.
    bool m_bEditRefused = false;
    int m_nId = wxID_ANY;
    int m_nColLabelHeight = 0;   // header row height while shown
    int m_nRowLabelWidth = 0;    // header column width while shown
    int m_nShownRows = 0;        // data rows and columns the window knows of
    int m_nShownCols = 0;
    long m_nLastResult = 0;      // the parent's answer to the last notification
    std::unique_ptr<CGridTable> m_pTable;
    wxWeakRef<wxGrid> m_pWnd;
};
