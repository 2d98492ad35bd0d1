#include "platform/GridCtrl.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "platform/GridCellEditor.h"
#include "platform/GridClipboard.h"
#include "platform/MessageBox.h"
#include "res/EditIds.h"

namespace
{
// Room on either side of a heading: the label's border takes 2 pixels.
constexpr int kLabelPadding = 4;

// The controls under pWnd that Tab can reach, in tab (creation) order; pGrid
// is listed in its place whatever its state.
void CollectTabStops(wxWindow* pWnd, const wxWindow* pGrid, std::vector<wxWindow*>& vStops)
{
    if (!pWnd)
        return;
    for (wxWindow* pChild : pWnd->GetChildren())
    {
        if (pChild == pGrid)
            vStops.push_back(pChild);
        else if (pChild->IsTopLevel() || !pChild->IsShown())
            continue;
        else if (!pChild->GetChildren().empty() && !dynamic_cast<wxGrid*>(pChild))
            CollectTabStops(pChild, pGrid, vStops);
        else if (pChild->IsEnabled() && pChild->AcceptsFocusFromKeyboard())
            vStops.push_back(pChild);
    }
}
} // namespace

wxDEFINE_EVENT(QEL_EVT_GVN_ENDLABELEDIT, CGridNotifyEvent);
wxDEFINE_EVENT(QEL_EVT_GVN_ROWAPPENDED, CGridNotifyEvent);
wxDEFINE_EVENT(QEL_EVT_GVN_DELETEROW, CGridNotifyEvent);
wxDEFINE_EVENT(QEL_EVT_GVN_PASTE, CGridNotifyEvent);

CGridNotifyEvent::CGridNotifyEvent(wxEventType type, int nId, int nCode, int nRow, int nColumn)
    : wxCommandEvent(type, nId), m_nCode(nCode)
{
    m_nmgv.iRow = nRow;
    m_nmgv.iColumn = nColumn;
}

// ---------------------------------------------------------------------------
// The table wxGrid shows: the data cells, with the header cells as labels.

class CGridTable : public wxGridTableBase
{
public:
    explicit CGridTable(CGridCtrl& grid) : m_grid(grid) {}

    int GetNumberRows() override { return std::max(0, m_grid.GetRowCount() - m_grid.m_nFixedRows); }
    int GetNumberCols() override { return std::max(0, m_grid.m_nCols - m_grid.m_nFixedCols); }

    // A grid that takes typed numbers shows them whole; a read-only table of
    // results rounds them.
    wxString GetValue(int row, int col) override
    {
        const CGridCellBase* pCell = Cell(row, col);
        if (!pCell)
            return wxString();
        return m_grid.m_bEditable ? pCell->GetWholeDisplayText() : pCell->GetDisplayText();
    }
    void SetValue(int row, int col, const wxString& value) override
    {
        if (CGridCellBase* pCell = Cell(row, col))
            pCell->SetText(value);
    }
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }

    wxString GetRowLabelValue(int row) override
    {
        return m_grid.m_nFixedCols > 0 ? m_grid.GetItemText(row + m_grid.m_nFixedRows, 0) : wxString();
    }
    wxString GetColLabelValue(int col) override
    {
        return m_grid.m_nFixedRows > 0 ? m_grid.GetItemText(0, col + m_grid.m_nFixedCols) : wxString();
    }
    wxString GetCornerLabelValue() const override
    {
        return m_grid.m_nFixedRows > 0 && m_grid.m_nFixedCols > 0 ? m_grid.GetItemText(0, 0)
                                                                    : wxString();
    }

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override
    {
        const CGridCellBase* pCell = Cell(row, col);
        if (!pCell)
            return nullptr;
        auto* pAttr = new wxGridCellAttr;
        const unsigned f = pCell->GetFormat();
        const int h = (f & DT_CENTER) ? wxALIGN_CENTRE : (f & DT_RIGHT) ? wxALIGN_RIGHT : wxALIGN_LEFT;
        const int v = (f & DT_VCENTER) ? wxALIGN_CENTRE : (f & DT_BOTTOM) ? wxALIGN_BOTTOM : wxALIGN_TOP;
        pAttr->SetAlignment(h, v);
        pAttr->SetReadOnly(!m_grid.m_bEditable);
        if (f & DT_END_ELLIPSIS)
            pAttr->SetFitMode(wxGridFitMode::Ellipsize());
        return pAttr;
    }

    CGridCellBase* Cell(int row, int col) const
    {
        return m_grid.GetCell(row + m_grid.m_nFixedRows, col + m_grid.m_nFixedCols);
    }

private:
    CGridCtrl& m_grid;
};

// The grid's window: passes Tab, the keys it keeps from the dialog, the
// context menu and finished edits to its grid object.
class CGridWnd : public wxGrid
{
public:
    CGridWnd(CGridCtrl& grid, wxWindow* pParent, int nId, const wxRect& rect, long nStyle)
        : wxGrid(pParent, nId, rect.GetPosition(), rect.GetSize(), nStyle), m_grid(grid)
    {
        // Tab goes on to the next row; at either end of an editable grid it
        // leaves (HandleTabAtEnds).
        SetTabBehaviour(Tab_Wrap);
        Bind(wxEVT_CHAR_HOOK, &CGridWnd::OnCharHook, this);
        Bind(wxEVT_GRID_TABBING, &CGridWnd::OnTabbing, this);
        Bind(wxEVT_GRID_CELL_CHANGING, &CGridWnd::OnCellChanging, this);
        Bind(wxEVT_GRID_CELL_CHANGED, &CGridWnd::OnCellChanged, this);
        Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CGridWnd::OnRightClick, this);
        Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CGridWnd::OnRightClick, this);
        Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CGridWnd::OnLabelClick, this);
        Bind(wxEVT_GRID_RANGE_SELECTED, &CGridWnd::OnRangeSelected, this);
        WatchRowNumbers();
    }

private:
    // Whether the button is down on the row numbers, for the selection the
    // toolkit makes while it is (these handlers run before its own).
    void WatchRowNumbers()
    {
        GetGridRowLabelWindow()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            m_bOnRowNumbers = true;
            event.Skip();
        });
        // The toolkit ends a drag over the numbers with the button up: the
        // row numbers are let go once it has.
        GetGridRowLabelWindow()->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
            CallAfter([this] { m_bOnRowNumbers = false; });
            event.Skip();
        });
        for (wxWindow* pPart : {GetGridWindow(), GetGridColLabelWindow(), GetGridCornerLabelWindow()})
        {
            pPart->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
                m_bOnRowNumbers = false;
                event.Skip();
            });
        }
    }

    // The dialog sees every key before the grid: Escape would close it as
    // Cancel in the middle of an edit, and Ctrl+Tab never reach the grid.
    void OnCharHook(wxKeyEvent& event)
    {
        const int nKey = event.GetKeyCode();
        if (nKey == WXK_ESCAPE && IsCellEditControlEnabled())
        {
            m_grid.CancelEditing();
            return;
        }
        if (nKey == WXK_TAB && event.ControlDown() && m_grid.IsEditable())
        {
            m_grid.LeaveGrid(!event.ShiftDown());
            return;
        }
        // Copy and Paste of the cells themselves; in an open editor the
        // keys are its text's, but for cells pasted into it.
        if (event.GetModifiers() == wxMOD_CONTROL && m_grid.IsEditable() &&
            !IsCellEditControlEnabled() && (nKey == 'C' || nKey == 'V'))
        {
            if (nKey == 'C')
                m_grid.OnEditCopy();
            else
                m_grid.OnEditPaste();
            return;
        }
        if (event.GetModifiers() == wxMOD_CONTROL && m_grid.IsEditable() && IsCellEditControlEnabled() &&
            nKey == 'V' && PasteCellsOverEditor())
            return;
        if (nKey == WXK_DELETE && !IsCellEditControlEnabled() &&
            m_grid.RequestDeleteRows(m_grid.GetChosenRows()))
            return;
        event.Skip();
    }
    // Cells on the clipboard go into the cells from the edited one on, as
    // they would with no editor open, not as one text into the editor; the
    // paste takes the place of what was being typed. A refused paste gives
    // it back: the editor opens again as it was, once the user has read why
    // (a box shown over an open editor would end its edit). False for a
    // text of one cell: the editor takes it.
    bool PasteCellsOverEditor()
    {
        const wxString strText = CGridCtrl::GetClipboardText();
        if (!CGridCtrl::HoldsSeveralCells(strText))
            return false;
        const int nRow = GetGridCursorRow();
        const int nCol = GetGridCursorCol();
        wxTextCtrl* pEdit = EditorText(nRow, nCol);
        const wxString strTyped = pEdit ? pEdit->GetValue() : wxString();
        long nFrom = 0, nTo = 0;
        if (pEdit)
            pEdit->GetSelection(&nFrom, &nTo);
        const long nCaret = pEdit ? pEdit->GetInsertionPoint() : 0;
        m_grid.CancelEditing();
        if (m_grid.PasteText(strText) || !pEdit)
            return true;
        // Once the editor's loss of the focus has been seen: the toolkit
        // ends an edit after its editor lost the focus, whichever it is.
        CallAfter([this, nRow, nCol, strTyped, nFrom, nTo, nCaret] {
            if (!IsEnabled() || nRow >= GetNumberRows() || nCol >= GetNumberCols())
                return;
            SetGridCursor(nRow, nCol);
            EnableCellEditControl();
            if (wxTextCtrl* pReopened = IsCellEditControlShown() ? EditorText(nRow, nCol) : nullptr)
            {
                pReopened->ChangeValue(strTyped);
                pReopened->SetInsertionPoint(nCaret);
                if (nFrom != nTo)
                    pReopened->SetSelection(nFrom, nTo);
            }
        });
        return true;
    }
    // The text field of the editor of a cell (data row and column).
    wxTextCtrl* EditorText(int nRow, int nCol)
    {
        wxGridCellEditorPtr pEditor(GetCellEditor(nRow, nCol));
        return pEditor && pEditor->IsCreated() ? dynamic_cast<wxTextCtrl*>(pEditor->GetWindow()) : nullptr;
    }
    void OnTabbing(wxGridEvent& event)
    {

        if (!m_grid.HandleTab(event.ShiftDown()) && !m_grid.HandleTabAtEnds(event.ShiftDown()))
            event.Skip();
    }
    // A row selected by its number takes Delete: the keys must come here.
    void OnLabelClick(wxGridEvent& event)
    {
        SetFocus();
        event.Skip();
    }
    // The toolkit tells a block of cells that spans every column as it tells
    // rows: what chose it is a click on the row numbers, or a drag over them.
    // Shift (with an arrow, or a click) extends the choice it started from:
    // rows chosen by their numbers stay chosen as long as the block, shown as
    // rows are, spans every column.
    void OnRangeSelected(wxGridRangeSelectEvent& event)
    {
        event.Skip();
        const bool bRows = event.Selecting() && event.GetLeftCol() == 0 &&
                           event.GetRightCol() == GetNumberCols() - 1;
        const bool bExtendsRows = bRows && event.ShiftDown() && !m_grid.m_setChosenRows.empty();
        const bool bByNumbers = m_bOnRowNumbers || bExtendsRows;
        m_grid.OnSelectionChanged(bByNumbers, bRows, event.GetTopRow() + m_grid.m_nFixedRows,
                                  event.GetBottomRow() + m_grid.m_nFixedRows);
    }
    void OnRightClick(wxGridEvent& event)
    {
        // Row labels report column -1; column labels and the corner have no row.
        const int row = event.GetRow();
        if (row < 0 || !m_grid.GetRowsRemovable() || !m_grid.IsEditable() || !IsEnabled())
        {
            event.Skip();
            return;
        }
        SetGridCursor(row, std::max(event.GetCol(), 0));
        wxMenu menu;
        menu.Append(wxID_DELETE, wxT("Delete Row"));
        if (GetPopupMenuSelectionFromUser(menu) == wxID_DELETE)
            m_grid.RequestDeleteRows({row + m_grid.m_nFixedRows});
    }
    void OnCellChanging(wxGridEvent& event)
    {
        if (m_grid.m_bCancellingEdit)
        {
            event.Veto();
            return;
        }
        const int row = event.GetRow() + m_grid.m_nFixedRows;
        const int col = event.GetCol() + m_grid.m_nFixedCols;
        const CGridCellBase* pCell = m_grid.GetCell(row, col);
        const wxString strRefusal = pCell ? pCell->GetRefusal(event.GetString()) : wxString();
        if (!pCell || !strRefusal.empty())
        {
            event.Veto();
            m_grid.m_bEditRefused = true;
            if (pCell)
                ReportRefusal(col, event.GetString(), strRefusal);
            return;
        }
        m_strOldText = pCell->GetText();
    }
    // After the edit has ended: a box shown from inside the grid's end of
    // edit would take the focus change that is ending it.
    void ReportRefusal(int nCol, const wxString& strText, const wxString& strRefusal)
    {
        const wxString strHeading = m_grid.m_nFixedRows > 0 ? m_grid.GetItemText(0, nCol) : wxString();
        const wxString strMessage = RefusedCellTextMessage(strHeading, strText, strRefusal);
        CallAfter([strMessage] { QELMessageBox(strMessage, wxOK | wxICON_EXCLAMATION); });
    }
    void OnCellChanged(wxGridEvent& event)
    {
        m_grid.OnCellEdited(event.GetRow() + m_grid.m_nFixedRows,
                            event.GetCol() + m_grid.m_nFixedCols, m_strOldText);
    }

    CGridCtrl& m_grid;
    wxString m_strOldText;
    // The mouse button went down on the row numbers and is not up yet.
    bool m_bOnRowNumbers = false;
};

// ---------------------------------------------------------------------------

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_pTable(std::make_unique<CGridTable>(*this))
{
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl()
{
    // The window reads the cells: it goes before them.
    if (wxGrid* pWnd = GetWnd())
        pWnd->Destroy();
}

bool CGridCtrl::Create(const wxRect& rect, wxWindow* pParent, int nId, long nStyle)
{
    if (GetWnd() || !pParent)
        return false;
    auto* pWnd = new CGridWnd(*this, pParent, nId, rect, nStyle | wxWANTS_CHARS);
    m_nId = pWnd->GetId();
    m_nColLabelHeight = pWnd->GetColLabelSize();
    m_nRowLabelWidth = pWnd->GetRowLabelSize();
    pWnd->SetTable(m_pTable.get(), false, wxGrid::wxGridSelectCells);
    pWnd->RegisterDataType(wxGRID_VALUE_STRING, new wxGridCellStringRenderer,
                           new CGridCellEditor([this](int nRow, int nCol) {
                               const CGridCellBase* pCell = GetCell(nRow + m_nFixedRows, nCol + m_nFixedCols);
                               return pCell ? pCell->GetEditText() : wxString();
                           }));
    pWnd->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    pWnd->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    pWnd->SetCornerLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    pWnd->DisableDragRowSize();
    m_pWnd = pWnd;
    m_nShownRows = m_pTable->GetNumberRows();
    m_nShownCols = m_pTable->GetNumberCols();
    ApplyEditable();
    ApplyHeaderSizes();
    return true;
}

wxGrid* CGridCtrl::GetWnd() const
{
    return m_pWnd.get();
}

void CGridCtrl::SetEditable(bool bEditable)
{
    m_bEditable = bEditable;
    ApplyEditable();
}

void CGridCtrl::ApplyEditable()
{
    if (wxGrid* pWnd = GetWnd())
    {
        if (!m_bEditable && pWnd->IsCellEditControlEnabled())
            pWnd->DisableCellEditControl();
        pWnd->EnableEditing(m_bEditable);
    }
}

void CGridCtrl::ApplyHeaderSizes()
{
    if (wxGrid* pWnd = GetWnd())
    {
        pWnd->SetColLabelSize(m_nFixedRows > 0 ? m_nColLabelHeight : 0);
        pWnd->SetRowLabelSize(m_nFixedCols > 0 ? m_nRowLabelWidth : 0);
    }
}

int CGridCtrl::GetRowCount() const
{
    return static_cast<int>(m_vCells.size());
}

int CGridCtrl::GetColumnCount() const
{
    return m_nCols;
}

bool CGridCtrl::SetRowCount(int nRows)
{
    if (nRows < 0)
        return false;
    const size_t nOld = m_vCells.size();
    m_vCells.resize(static_cast<size_t>(nRows));
    for (size_t r = nOld; r < m_vCells.size(); ++r)
    {
        m_vCells[r].resize(static_cast<size_t>(m_nCols));
        for (auto& pCell : m_vCells[r])
            pCell = std::make_unique<CGridCell>();
    }
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    SyncWindow();
    return true;
}

bool CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols < 0)
        return false;
    for (auto& row : m_vCells)
    {
        const size_t nOld = row.size();
        row.resize(static_cast<size_t>(nCols));
        for (size_t c = nOld; c < row.size(); ++c)
            row[c] = std::make_unique<CGridCell>();
    }
    m_nCols = nCols;
    m_nFixedCols = std::min(m_nFixedCols, nCols);
    SyncWindow();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0 || nFixedRows > 1)
        return false;
    if (nFixedRows > GetRowCount())
        SetRowCount(nFixedRows);
    m_nFixedRows = nFixedRows;
    SyncWindow();
    ApplyHeaderSizes();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0 || nFixedCols > 1)
        return false;
    if (nFixedCols > m_nCols)
        SetColumnCount(nFixedCols);
    m_nFixedCols = nFixedCols;
    SyncWindow();
    ApplyHeaderSizes();
    return true;
}

// Tells the window how many data rows and columns the cells now give it.
void CGridCtrl::SyncWindow()
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd)
        return;
    if (pWnd->IsCellEditControlEnabled())
        pWnd->DisableCellEditControl();
    const int nRows = m_pTable->GetNumberRows();
    const int nCols = m_pTable->GetNumberCols();
    if (nRows > m_nShownRows)
    {
        wxGridTableMessage msg(m_pTable.get(), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, nRows - m_nShownRows);
        pWnd->ProcessTableMessage(msg);
    }
    else if (nRows < m_nShownRows)
    {
        wxGridTableMessage msg(m_pTable.get(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, nRows,
                               m_nShownRows - nRows);
        pWnd->ProcessTableMessage(msg);
    }
    m_nShownRows = nRows;
    if (nCols > m_nShownCols)
    {
        wxGridTableMessage msg(m_pTable.get(), wxGRIDTABLE_NOTIFY_COLS_APPENDED, nCols - m_nShownCols);
        pWnd->ProcessTableMessage(msg);
    }
    else if (nCols < m_nShownCols)
    {
        wxGridTableMessage msg(m_pTable.get(), wxGRIDTABLE_NOTIFY_COLS_DELETED, nCols,
                               m_nShownCols - nCols);
        pWnd->ProcessTableMessage(msg);
    }
    m_nShownCols = nCols;
    pWnd->Refresh();
}

bool CGridCtrl::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nCol >= 0 && nRow < GetRowCount() && nCol < m_nCols;
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) ? m_vCells[nRow][nCol].get() : nullptr;
}

bool CGridCtrl::ReplaceCell(int nRow, int nCol, std::unique_ptr<CGridCellBase> pCell)
{
    CGridCellBase* pOld = GetCell(nRow, nCol);
    if (!pOld)
        return false;
    pCell->SetFormat(pOld->GetFormat());
    pCell->SetText(pOld->GetText());
    m_vCells[nRow][nCol] = std::move(pCell);
    RefreshCell(nRow, nCol);
    return true;
}

bool CGridCtrl::SetItemText(int nRow, int nCol, const wxString& strText)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetText(strText);
    RefreshCell(nRow, nCol);
    return true;
}

wxString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetDisplayText() : wxString();
}

bool CGridCtrl::SetItemFormat(int nRow, int nCol, unsigned nFormat)
{
    CGridCellBase* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return false;
    pCell->SetFormat(nFormat);
    RefreshCell(nRow, nCol);
    return true;
}

unsigned CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    const CGridCellBase* pCell = GetCell(nRow, nCol);
    return pCell ? pCell->GetFormat() : 0;
}

void CGridCtrl::RefreshCell(int /*nRow*/, int /*nCol*/)
{
    // Only invalidates: many cells are usually set in a row.
    if (wxGrid* pWnd = GetWnd())
        pWnd->Refresh();
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || nCol < 0 || nCol >= m_nCols)
        return 0;
    if (nCol < m_nFixedCols)
        return pWnd->GetRowLabelSize();
    return pWnd->GetColSize(nCol - m_nFixedCols);
}

void CGridCtrl::FitColumnsToHeadings()
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || m_nFixedRows == 0)
        return;
    wxClientDC dc(pWnd->GetGridColLabelWindow());
    dc.SetFont(pWnd->GetLabelFont());
    for (int c = m_nFixedCols; c < m_nCols; ++c)
    {
        const int nNeeded = dc.GetMultiLineTextExtent(GetItemText(0, c)).GetWidth() + 2 * kLabelPadding;
        if (pWnd->GetColSize(c - m_nFixedCols) < nNeeded)
            pWnd->SetColSize(c - m_nFixedCols, nNeeded);
    }
}

void CGridCtrl::ExpandColumnsToFit(bool bExpandFixed)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || m_nCols == 0)
        return;
    pWnd->BeginBatch();
    FitColumnsToHeadings();
    pWnd->EndBatch();
    const int nFirst = bExpandFixed ? 0 : m_nFixedCols;
    const int nCount = m_nCols - nFirst;
    if (nCount <= 0)
        return;
    int nTotal = 0;
    for (int c = 0; c < m_nCols; ++c)
        nTotal += GetColumnWidth(c);
    const int nClient = pWnd->GetClientSize().GetWidth();
    if (nTotal >= nClient)
        return;
    const int nExtra = (nClient - nTotal) / nCount;
    const int nLeft = (nClient - nTotal) - nExtra * nCount;
    pWnd->BeginBatch();
    for (int c = nFirst; c < m_nCols; ++c)
    {
        const int nWidth = GetColumnWidth(c) + nExtra + (c == m_nCols - 1 ? nLeft : 0);
        if (c < m_nFixedCols)
        {
            // A header column shown as row labels: keep its auto-size width as the base.
            pWnd->SetRowLabelSize(nWidth);
            m_nRowLabelWidth = nWidth;
        }
        else
            pWnd->SetColSize(c - m_nFixedCols, nWidth);
    }
    pWnd->EndBatch();
}

bool CGridCtrl::AutoSizeColumn(int nCol, unsigned /*nAutoSizeStyle*/, bool /*bResetScroll*/)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || nCol < 0 || nCol >= m_nCols)
        return false;
    if (nCol < m_nFixedCols)
    {
        pWnd->SetRowLabelSize(wxGRID_AUTOSIZE);
        m_nRowLabelWidth = pWnd->GetRowLabelSize();
    }
    else
        pWnd->AutoSizeColumn(nCol - m_nFixedCols, false);
    return true;
}

void CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || !IsValid(nRow, nCol) || nRow < m_nFixedRows || nCol < m_nFixedCols)
        return;
    pWnd->SetGridCursor(nRow - m_nFixedRows, nCol - m_nFixedCols);
    pWnd->MakeCellVisible(nRow - m_nFixedRows, nCol - m_nFixedCols);
}

CCellID CGridCtrl::GetFocusCell() const
{
    CCellID id;
    wxGrid* pWnd = GetWnd();
    if (!pWnd || pWnd->GetGridCursorRow() < 0 || pWnd->GetGridCursorCol() < 0)
        return id;
    id.row = pWnd->GetGridCursorRow() + m_nFixedRows;
    id.col = pWnd->GetGridCursorCol() + m_nFixedCols;
    return id;
}

bool CGridCtrl::EndEditing()
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || !pWnd->IsCellEditControlEnabled())
        return true;
    m_bEditRefused = false;
    pWnd->DisableCellEditControl();
    return !m_bEditRefused;
}

void CGridCtrl::CancelEditing()
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || !pWnd->IsCellEditControlEnabled())
        return;
    m_bCancellingEdit = true;
    pWnd->DisableCellEditControl();
    m_bCancellingEdit = false;
    pWnd->SetFocus();
}

void CGridCtrl::LeaveGrid(bool bForward)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd)
        return;
    EndEditing();
    // The toolkit moves the focus itself on Tab, so there is no navigation
    // event to send: the grid finds its neighbour in the dialog's tab order.
    std::vector<wxWindow*> vStops;
    CollectTabStops(wxGetTopLevelParent(pWnd), pWnd, vStops);
    const auto it = std::find(vStops.begin(), vStops.end(), pWnd);
    if (vStops.size() < 2 || it == vStops.end())
        return;
    const size_t n = vStops.size();
    const size_t i = static_cast<size_t>(it - vStops.begin());
    vStops[bForward ? (i + 1) % n : (i + n - 1) % n]->SetFocus();
}

bool CGridCtrl::HandleTabAtEnds(bool bShift)
{
    const CCellID focus = GetFocusCell();
    if (focus.row < 0 || !m_bEditable)
        return false;
    const bool bAtStart = focus.row == m_nFixedRows && focus.col == m_nFixedCols;
    const bool bAtEnd = focus.row == GetRowCount() - 1 && focus.col == m_nCols - 1;
    if (bShift ? !bAtStart : !bAtEnd)
        return false;
    LeaveGrid(!bShift);
    return true;
}

bool CGridCtrl::HandleTab(bool bShift)
{
    wxGrid* pWnd = GetWnd();
    if (!m_bAutoAddRow || bShift || !pWnd)
        return false;
    const CCellID focus = GetFocusCell();
    const int nLastRow = GetRowCount() - 1;
    if (focus.row != nLastRow || focus.col != m_nCols - 1 || nLastRow < m_nFixedRows)
        return false;
    // The typed text of the last cell counts before the row is added; a
    // refused one keeps the user in the cell, without a new row.
    if (!EndEditing())
        return true;
    AppendRow();
    SetFocusCell(nLastRow + 1, m_nFixedCols);
    return true;
}

void CGridCtrl::AppendRow()
{
    const int nLastRow = GetRowCount() - 1;
    SetRowCount(nLastRow + 2);
    NotifyParent(QEL_EVT_GVN_ROWAPPENDED, GVN_ROWAPPENDED, nLastRow, m_nCols);
}

bool CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < m_nFixedRows || nRow >= GetRowCount())
        return false;
    wxGrid* pWnd = GetWnd();
    if (pWnd && pWnd->IsCellEditControlEnabled())
        pWnd->DisableCellEditControl();
    m_vCells.erase(m_vCells.begin() + nRow);
    // The rows below have new numbers.
    m_setChosenRows.clear();
    if (!pWnd)
        return true;
    wxGridTableMessage msg(m_pTable.get(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, nRow - m_nFixedRows, 1);
    pWnd->ProcessTableMessage(msg);
    m_nShownRows = m_pTable->GetNumberRows();
    pWnd->Refresh();
    return true;
}

void CGridCtrl::OnSelectionChanged(bool bByNumbers, bool bSelecting, int nTop, int nBottom)
{
    if (!bByNumbers)
    {
        m_setChosenRows.clear();
        return;
    }
    for (int r = nTop; bSelecting && r <= nBottom; ++r)
        m_setChosenRows.insert(r);
}

std::vector<int> CGridCtrl::GetChosenRows() const
{
    std::vector<int> vRows;
    const wxGrid* pWnd = GetWnd();
    if (!pWnd || m_nCols <= m_nFixedCols)
        return vRows;
    for (const int r : m_setChosenRows)
    {
        if (r < m_nFixedRows || r >= GetRowCount())
            continue;
        bool bWhole = true;
        for (int c = m_nFixedCols; c < m_nCols && bWhole; ++c)
            bWhole = pWnd->IsInSelection(r - m_nFixedRows, c - m_nFixedCols);
        if (bWhole)
            vRows.push_back(r);
    }
    return vRows;
}

bool CGridCtrl::RequestDeleteRows(const std::vector<int>& vRows)
{
    wxGrid* pWnd = GetWnd();
    if (!m_bRowsRemovable || !m_bEditable || vRows.empty() || !pWnd || !pWnd->IsEnabled())
        return false;
    // What was being typed counts before any row goes.
    EndEditing();
    pWnd->ClearSelection();
    m_setChosenRows.clear();
    // The last first: the rows above keep their numbers.
    for (auto it = vRows.rbegin(); it != vRows.rend(); ++it)
        NotifyParent(QEL_EVT_GVN_DELETEROW, GVN_DELETEROW, *it, -1);
    return true;
}

void CGridCtrl::NotifyParent(wxEventType type, int nCode, int nRow, int nCol)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd)
        return;
    CGridNotifyEvent event(type, m_nId, nCode, nRow, nCol);
    event.SetEventObject(pWnd);
    // Not the grid's own handler: the event starts at the parent.
    if (wxWindow* pParent = pWnd->GetParent())
        pParent->HandleWindowEvent(event);
    m_nLastResult = event.GetResult();
}

bool CGridCtrl::OnCellEdited(int nRow, int nCol, const wxString& strOld)
{
    NotifyParent(QEL_EVT_GVN_ENDLABELEDIT, GVN_ENDLABELEDIT, nRow, nCol);
    if (m_nLastResult >= 0)
        return true;
    m_bEditRefused = true;
    if (CGridCellBase* pCell = GetCell(nRow, nCol))
        pCell->SetText(strOld);
    RefreshCell(nRow, nCol);
    return false;
}

// ---------------------------------------------------------------------------
// Edit commands

bool CGridCtrl::OnCmdMsg(int nId)
{
    if (nId == ID_EDIT_COPY || nId == wxID_COPY)
        OnEditCopy();
    else if (nId == ID_EDIT_CUT || nId == wxID_CUT)
        OnEditCut();
    else if (nId == ID_EDIT_PASTE || nId == wxID_PASTE)
        OnEditPaste();
    else if (nId == ID_EDIT_SELECT_ALL || nId == wxID_SELECTALL)
        OnEditSelectAll();
    else
        return false;
    return true;
}

wxString CGridCtrl::GetSelectedText() const
{
    return CGridClipboard::SelectedText(*this);
}

void CGridCtrl::OnEditCopy()
{
    CGridClipboard::PutText(GetSelectedText());
}

void CGridCtrl::OnEditCut()
{
    if (!m_bEditable)
        return;
    OnEditCopy();
    for (const CCellID& id : CGridClipboard::SelectedCells(*this))
    {
        const wxString strOld = GetCell(id.row, id.col)->GetText();
        SetItemText(id.row, id.col, wxString());
        OnCellEdited(id.row, id.col, strOld);
    }
}

void CGridCtrl::OnEditPaste()
{
    if (!m_bEditable)
        return;
    const wxString text = GetClipboardText();
    if (!text.empty())
        PasteText(text);
}

wxString CGridCtrl::GetClipboardText()
{
    return CGridClipboard::GetText();
}

bool CGridCtrl::HoldsSeveralCells(const wxString& strText)
{
    return CGridClipboard::HoldsSeveralCells(strText);
}

bool CGridCtrl::PasteText(const wxString& strText)
{
    const CCellID focus = GetFocusCell();
    if (!m_bEditable || focus.row < 0)
        return false;
    EndEditing();
    CGridPaste paste;
    wxString strRefusal = CGridClipboard::ReadPaste(*this, focus, strText, paste);
    const long nAnswer = strRefusal.empty() ? OfferPaste(paste, strRefusal) : 0;
    if (!strRefusal.empty())
    {
        QELMessageBox(strRefusal, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (nAnswer > 0)
    {
        RefreshCell(focus.row, focus.col);
        return true;
    }
    while (GetRowCount() < paste.nRows)
        AppendRow();
    for (const CPastedCell& cell : paste.vCells)
    {
        CGridCellBase* pCell = GetCell(cell.nRow, cell.nCol);
        if (!pCell || pCell->GetText() == cell.strText)
            continue;
        const wxString strOld = pCell->GetText();
        SetItemText(cell.nRow, cell.nCol, cell.strText);
        OnCellEdited(cell.nRow, cell.nCol, strOld);
    }
    return true;
}

long CGridCtrl::OfferPaste(const CGridPaste& paste, wxString& strRefusal)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || !pWnd->GetParent())
        return 0;
    CGridNotifyEvent event(QEL_EVT_GVN_PASTE, m_nId, GVN_PASTE, GetFocusCell().row, GetFocusCell().col);
    event.SetEventObject(pWnd);
    event.SetPaste(&paste);
    pWnd->GetParent()->HandleWindowEvent(event);
    if (event.GetResult() < 0)
        strRefusal = (event.GetRefusal().empty() ? wxString("The cells were not taken.") : event.GetRefusal()) +
                     "\nNothing was pasted.";
    return event.GetResult();
}

void CGridCtrl::OnEditSelectAll()
{
    if (wxGrid* pWnd = GetWnd())
        pWnd->SelectAll();
}
