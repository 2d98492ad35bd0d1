/*
 * Wraps a wxGrid over a CResultGridTable and gives callers grid coordinates in which row 0 and
 * column 0 are the heading row and the row-number column. Every call into the table therefore
 * subtracts 1 from each index, and GetFocusCell adds it back. The object owns the table, while the
 * window made by Create belongs to its parent and is held by weak reference, so either may go
 * first. Copy runs from OnCmdMsg to OnEditCopy, which bounds the selection with SelectedBoxCells,
 * then to SelectedTextUtf8, which reads the numbers through the table a block of rows at a time
 * and formats them for editing.
 */
#include "ui/ResultGrid.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/grid.h>

#include "platform/LocaleNumberFormat.h"
#include "platform/MessageBox.h"
#include "platform/StandingScrollBars.h"
#include "platform/Utf8TextDataObject.h"
#include "res/EditIds.h"
#include "ui/ResultGridTable.h"

namespace
{
// Room on either side of a heading: the label's border takes 2 pixels.
constexpr int kLabelPadding = 4;
// What Copy reserves per cell: most numbers of a result take 18 to 22
// bytes with their separator.
constexpr std::size_t kCopiedCellChars = 22;
} // namespace

// An empty table from the start keeps m_pTable non-null, so the counts and cell reads below need
// no test.
CResultGrid::CResultGrid() : m_pTable(std::make_unique<CResultGridTable>(ResultTable()))
{
}

CResultGrid::~CResultGrid()
{
    // The weak reference is null once the parent has destroyed the window, so the window is
    // destroyed here only while it still exists.
    if (wxGrid* pWnd = GetWnd())
        pWnd->Destroy();
}

bool CResultGrid::Create(const wxRect& rect, wxWindow* pParent, int nId, long nStyle)
{
    if (GetWnd() || !pParent)
        return false;
    auto* pWnd = new wxGrid(pParent, nId, rect.GetPosition(), rect.GetSize(), nStyle | wxWANTS_CHARS);
    // With false the grid does not take ownership, and m_pTable deletes the table.
    pWnd->SetTable(m_pTable.get(), false, wxGrid::wxGridSelectCells);
    pWnd->EnableEditing(false);
    pWnd->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    pWnd->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    pWnd->DisableDragRowSize();
    // Tables are often wider than their window: every column within reach of the mouse.
    ShowStandingScrollBars(pWnd);
    m_pWnd = pWnd;
    return true;
}

wxGrid* CResultGrid::GetWnd() const
{
    return m_pWnd.get();
}

void CResultGrid::SetTable(ResultTable table)
{
    auto pTable = std::make_unique<CResultGridTable>(std::move(table));
    if (wxGrid* pWnd = GetWnd())
    {
        pWnd->SetTable(pTable.get(), false, wxGrid::wxGridSelectCells);
        pWnd->EnableEditing(false);
    }
    // The old table goes once the window no longer reads it.
    m_pTable = std::move(pTable);
    // New headings may need wider columns.
    ExpandColumnsToFit();
}

int CResultGrid::GetRowCount() const
{
    return m_pTable->GetNumberRows() + 1;
}

int CResultGrid::GetColumnCount() const
{
    return m_pTable->GetNumberCols() + 1;
}

// Example: grid cell (1, 1) is table cell (0, 0), and grid cell (0, 3) is the heading of table
// column 2.
wxString CResultGrid::GetItemText(int nRow, int nCol) const
{
    if (nRow == 0 && nCol == 0)
        return wxString();
    if (nRow == 0)
        return m_pTable->GetColLabelValue(nCol - 1);
    if (nCol == 0)
        return nRow < GetRowCount() ? m_pTable->GetRowLabelValue(nRow - 1) : wxString();
    return m_pTable->GetValue(nRow - 1, nCol - 1);
}

double CResultGrid::GetNumber(int nRow, int nCol) const
{
    // Cells outside the data, the headings included, give what the table gives outside its cells:
    // 0.0 here, and an empty string for GetCopyText.
    return m_pTable->GetNumber(nRow - 1, nCol - 1);
}

wxString CResultGrid::GetCopyText(int nRow, int nCol) const
{
    return m_pTable->GetCopyText(nRow - 1, nCol - 1);
}

void CResultGrid::FitColumnsToHeadings()
{
    wxGrid* pWnd = GetWnd();
    // Text is measured with the label font in the label window, so the widths match what is drawn,
    // and the multi-line extent allows headings with line breaks; this needs a window, and it is
    // called only from ExpandColumnsToFit after that method's test.
    wxClientDC dc(pWnd->GetGridColLabelWindow());
    dc.SetFont(pWnd->GetLabelFont());
    for (int c = 0; c < pWnd->GetNumberCols(); ++c)
    {
        const int nNeeded = dc.GetMultiLineTextExtent(pWnd->GetColLabelValue(c)).GetWidth() + 2 * kLabelPadding;
        // Columns are only widened here, and wider ones stay as they are.
        if (pWnd->GetColSize(c) < nNeeded)
            pWnd->SetColSize(c, nNeeded);
    }
}

void CResultGrid::ExpandColumnsToFit()
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd)
        return;
    // Batching holds back redraws until every width is set.
    pWnd->BeginBatch();
    FitColumnsToHeadings();
    const int nCols = pWnd->GetNumberCols();
    int nTotal = pWnd->GetRowLabelSize();
    for (int c = 0; c < nCols; ++c)
        nTotal += pWnd->GetColSize(c);
    const int nClient = pWnd->GetClientSize().GetWidth();
    if (nTotal < nClient)
    {
        // The spare width is split evenly among the columns and the row labels, and the remainder
        // goes to the last column, or to the labels when there are no columns. Example: with a
        // client of 503 and 400 used by 3 columns, 103 / 4 gives 25 each with 3 left, so the last
        // column gets 28.
        const int nExtra = (nClient - nTotal) / (nCols + 1);
        const int nLeft = (nClient - nTotal) - nExtra * (nCols + 1);
        pWnd->SetRowLabelSize(pWnd->GetRowLabelSize() + nExtra + (nCols == 0 ? nLeft : 0));
        for (int c = 0; c < nCols; ++c)
            pWnd->SetColSize(c, pWnd->GetColSize(c) + nExtra + (c == nCols - 1 ? nLeft : 0));
    }
    pWnd->EndBatch();
}

void CResultGrid::SetFocusCell(int nRow, int nCol)
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd || !m_pTable->IsCell(nRow - 1, nCol - 1))
        return;
    pWnd->SetGridCursor(nRow - 1, nCol - 1);
    pWnd->MakeCellVisible(nRow - 1, nCol - 1);
}

CCellID CResultGrid::GetFocusCell() const
{
    CCellID id;
    wxGrid* pWnd = GetWnd();
    // With no cursor the result is a default CCellID.
    if (!pWnd || pWnd->GetGridCursorRow() < 0 || pWnd->GetGridCursorCol() < 0)
        return id;
    id.row = pWnd->GetGridCursorRow() + 1;
    id.col = pWnd->GetGridCursorCol() + 1;
    return id;
}

bool CResultGrid::OnCmdMsg(int nId)
{
    if (nId == ID_EDIT_COPY || nId == wxID_COPY)
        OnEditCopy();
    else if (nId == ID_EDIT_SELECT_ALL || nId == wxID_SELECTALL)
        OnEditSelectAll();
    else if (nId == ID_EDIT_CUT || nId == wxID_CUT || nId == ID_EDIT_PASTE || nId == wxID_PASTE)
        return true;  // results cannot be changed
    else
        return false;
    return true;
}

bool CResultGrid::SelectedBox(int& r0, int& r1, int& c0, int& c1) const
{
    wxGrid* pWnd = GetWnd();
    if (!pWnd)
        return false;
    // The box around the selected blocks; cells inside it that are not
    // selected leave their fields empty.
    r0 = r1 = c0 = c1 = -1;
    // r0 and c0 start at -1 so the first block sets them, and r1 and c1 grow by max from -1.
    for (const wxGridBlockCoords& block : pWnd->GetSelectedBlocks())
    {
        r0 = r0 < 0 ? block.GetTopRow() : std::min(r0, block.GetTopRow());
        c0 = c0 < 0 ? block.GetLeftCol() : std::min(c0, block.GetLeftCol());
        r1 = std::max(r1, block.GetBottomRow());
        c1 = std::max(c1, block.GetRightCol());
    }
    const bool bFocusOnly = r0 < 0;
    if (bFocusOnly)
    {
        // With no block, the box is the cursor cell, which is itself -1 when there is no cursor.
        r0 = r1 = pWnd->GetGridCursorRow();
        c0 = c1 = pWnd->GetGridCursorCol();
    }
    r1 = std::min(r1, pWnd->GetNumberRows() - 1);
    c1 = std::min(c1, pWnd->GetNumberCols() - 1);
    return !bFocusOnly;
}

std::size_t CResultGrid::SelectedBoxCells() const
{
    int r0 = -1, r1 = -1, c0 = -1, c1 = -1;
    SelectedBox(r0, r1, c0, c1);
    // Example: rows 2 to 4 and columns 0 to 1 give 3 * 2 = 6 cells, and the product is taken in
    // size_t rather than int.
    if (r0 < 0 || c0 < 0 || r1 < r0 || c1 < c0)
        return 0;
    return static_cast<std::size_t>(r1 - r0 + 1) * static_cast<std::size_t>(c1 - c0 + 1);
}

bool CResultGrid::IsWholeBoxSelected(int r0, int r1, int c0, int c1) const
{
    const wxGridBlocks blocks = GetWnd()->GetSelectedBlocks();
    auto it = blocks.begin();
    if (it == blocks.end())
        return false;
    const wxGridBlockCoords block = *it;
    // True only when exactly one block covers the whole box; with several blocks, SelectedTextUtf8
    // tests each cell.
    return ++it == blocks.end() && block.GetTopRow() <= r0 && block.GetBottomRow() >= r1 &&
           block.GetLeftCol() <= c0 && block.GetRightCol() >= c1;
}

wxString CResultGrid::GetSelectedText() const
{
    const std::string text = SelectedTextUtf8();
    return wxString::FromUTF8(text.data(), text.size());
}

std::string CResultGrid::SelectedTextUtf8() const
{
    std::string text;
    int r0 = -1, r1 = -1, c0 = -1, c1 = -1;
    const bool bFocusOnly = !SelectedBox(r0, r1, c0, c1);
    // With no selection and no cursor, r0 stays at -1 and there is nothing to write.
    if (r0 < 0 || c0 < 0 || r1 < r0 || c1 < c0)
        return text;
    wxGrid* pWnd = GetWnd();
    // One block (a column, a row, a range dragged over) needs no test per cell.
    const bool bEveryCell = bFocusOnly || IsWholeBoxSelected(r0, r1, c0, c1);
    const LocaleNumberFormat& format = UserNumberFormat();
    const int nCols = c1 - c0 + 1;
    text.reserve(static_cast<std::size_t>(r1 - r0 + 1) * static_cast<std::size_t>(nCols) * kCopiedCellChars);
    // The columns are read a block of rows at a time, then written row by row.
    constexpr int kRows = 1024;
    // Values are laid out column by column: cell (first + i, c) is at (c - c0) * kRows + i, so
    // each GetNumbers call fills one contiguous run. Example: 3 columns make 3072 doubles, with
    // column c0 + 2 starting at 2048.
    std::vector<double> values(static_cast<std::size_t>(kRows) * static_cast<std::size_t>(nCols));
    for (int first = r0; first <= r1; first += kRows)
    {
        const int count = std::min(kRows, r1 - first + 1);
        for (int c = c0; c <= c1; ++c)
            m_pTable->GetNumbers(first, count, c, &values[static_cast<std::size_t>(c - c0) * kRows]);
        for (int i = 0; i < count; ++i)
        {
            for (int c = c0; c <= c1; ++c)
            {
                if (c > c0)
                    text += '\t';
                // The tab is written even before an unselected cell, which stays empty so the
                // columns line up.
                if (bEveryCell || pWnd->IsInSelection(first + i, c))
                    format.AppendForEditing(text, values[static_cast<std::size_t>(c - c0) * kRows + i]);
            }
            text += "\r\n";
        }
    }
    return text;
}

void CResultGrid::OnEditCopy()
{
    const std::size_t nCells = SelectedBoxCells();
    // The bound is checked on the box before any text is built; for example, 500000 rows by 3
    // columns is refused.
    if (nCells > kMaxCopiedCells)
    {
        QELMessageBox(wxString::Format("The selection holds %zu cells, more than the %zu that Copy takes at "
                                       "once.\nPlease select fewer rows.",
                                       nCells, kMaxCopiedCells),
                      wxOK | wxICON_EXCLAMATION);
        return;
    }
    std::string text = SelectedTextUtf8();
    if (text.empty())
        return;
    wxClipboardLocker lock;
    // If the clipboard cannot be opened, the copy is dropped without a message.
    if (!lock)
        return;
    // The clipboard takes ownership of the data object.
    wxTheClipboard->SetData(new CUtf8TextDataObject(std::move(text)));
}

void CResultGrid::OnEditSelectAll()
{
    if (wxGrid* pWnd = GetWnd())
        pWnd->SelectAll();
}
