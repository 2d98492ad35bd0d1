/*
 * Converts between grid selections and tab-separated clipboard text, and checks a text to paste
 * against a grid before anything is written. Copy lays the copy texts of the selected data cells
 * out in the rectangle that bounds them. Paste splits the text into lines and fields, checks first
 * that it fits from the focus cell and then that every changed cell takes its text, and only then
 * lists the cells to write. Grid rows and columns here count the header cells, while the window's
 * selection counts data cells only, so each lookup subtracts the fixed counts.
 */
#include "platform/GridClipboard.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

std::vector<CCellID> CGridClipboard::SelectedCells(const CGridCtrl& grid)
{
    std::vector<CCellID> cells;
    const wxGrid* pWnd = grid.GetWnd();
    if (!pWnd)
        return cells;
    const int fr = grid.GetFixedRowCount();
    const int fc = grid.GetFixedColumnCount();
    for (int r = fr; r < grid.GetRowCount(); ++r)
        for (int c = fc; c < grid.GetColumnCount(); ++c)
            if (pWnd->IsInSelection(r - fr, c - fc))
                cells.push_back({r, c});
    // With nothing selected, the focus cell is taken when the cursor is on a data cell.
    if (cells.empty() && grid.GetFocusCell().row >= 0)
        cells.push_back(grid.GetFocusCell());
    return cells;
}

wxString CGridClipboard::SelectedText(const CGridCtrl& grid)
{
    const std::vector<CCellID> cells = SelectedCells(grid);
    if (cells.empty())
        return wxString();
    int r0 = cells.front().row, r1 = r0, c0 = cells.front().col, c1 = c0;
    for (const CCellID& id : cells)
    {
        r0 = std::min(r0, id.row);
        r1 = std::max(r1, id.row);
        c0 = std::min(c0, id.col);
        c1 = std::max(c1, id.col);
    }
    const wxGrid* pWnd = grid.GetWnd();
    const int fr = grid.GetFixedRowCount();
    const int fc = grid.GetFixedColumnCount();
    wxString text;
    for (int r = r0; r <= r1; ++r)
    {
        for (int c = c0; c <= c1; ++c)
        {
            if (c > c0)
                text += '\t';
            // Unselected cells inside the rectangle give empty fields but keep their tabs, so the
            // columns line up: selected cells (1,1) holding A and (2,3) holding B, with one header
            // row and column, give the lines A, tab, tab and tab, tab, B. A lone cell is copied
            // even when it is the focus cell and not selected.
            if (pWnd->IsInSelection(r - fr, c - fc) || cells.size() == 1)
                text += grid.GetCell(r, c)->GetCopyText();
        }
        text += "\r\n";
    }
    return text;
}

void CGridClipboard::PutText(const wxString& strText)
{
    if (strText.empty())
        return;
    // The text is dropped when the clipboard cannot be opened.
    wxClipboardLocker lock;
    if (!lock)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(strText));
}

wxString CGridClipboard::GetText()
{
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data))
        return wxString();
    return data.GetText();
}

// Copied cells end in a line end, and more may follow (a blank line): none
// of them is a row to paste.
wxArrayString CGridClipboard::PastedLines(const wxString& strText)
{
    wxString text = strText;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    while (text.EndsWith("\n"))
        text.RemoveLast();
    // "1\t2\r\n3\t4\r\n\r\n" becomes "1\t2\n3\t4", two lines; a text of only line ends gives no
    // lines. The null escape character turns off escaping in wxSplit.
    return text.empty() ? wxArrayString() : wxSplit(text, '\n', '\0');
}

bool CGridClipboard::HoldsSeveralCells(const wxString& strText)
{
    const wxArrayString lines = PastedLines(strText);
    return lines.size() > 1 || (lines.size() == 1 && lines[0].Contains('\t'));
}

wxString CGridClipboard::ReadPaste(const CGridCtrl& grid, const CCellID& focus, const wxString& strText,
                                   CGridPaste& paste)
{
    const wxArrayString lines = PastedLines(strText);
    // The whole paste is taken or none of it: cells beyond the grid are never
    // dropped, nor texts a cell refuses, without a word.
    wxString strRefusal = FitRefusal(grid, focus, lines);
    if (strRefusal.empty())
        strRefusal = CellRefusals(grid, focus, lines);
    if (!strRefusal.empty())
        return strRefusal;
    // A grid of 5 rows, headers counted, with focus row 3 and 4 lines gives max(5, 7) = 7, so two
    // rows are to be appended.
    paste.nRows = std::max(grid.GetRowCount(), focus.row + static_cast<int>(lines.size()));
    paste.vCells.clear();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const wxArrayString fields = wxSplit(lines[i], '\t', '\0');
        for (size_t j = 0; j < fields.size(); ++j)
        {
            // An empty field (a blank cell copied) leaves its cell as it is.
            if (!fields[j].empty())
                paste.vCells.push_back({focus.row + static_cast<int>(i), focus.col + static_cast<int>(j), fields[j]});
        }
    }
    return wxString();
}

wxString CGridClipboard::CellRefusals(const CGridCtrl& grid, const CCellID& focus, const wxArrayString& lines)
{
    // Rows still to be appended get cells as the last row has: its cells
    // judge their texts.
    const int nLastRow = grid.GetRowCount() - 1;
    wxString strRefused;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const wxArrayString fields = wxSplit(lines[i], '\t', '\0');
        for (size_t j = 0; j < fields.size(); ++j)
        {
            const int r = focus.row + static_cast<int>(i);
            const int c = focus.col + static_cast<int>(j);
            // Beyond the last row, the last row's cell stands in; a column past the grid gives no
            // cell and is skipped.
            const CGridCellBase* pCell = grid.GetCell(std::min(r, nLastRow), c);
            // Text equal to what an existing cell already holds is not judged, since writing it
            // changes nothing.
            if (!pCell || fields[j].empty() || (r <= nLastRow && pCell->GetText() == fields[j]))
                continue;
            if (const wxString strWhy = pCell->GetRefusal(fields[j]); !strWhy.empty())
            {
                const wxString strHeading = grid.GetFixedRowCount() > 0 ? grid.GetItemText(0, c) : wxString();
                strRefused += RefusedCellText(strHeading, fields[j], strWhy, "pasted") + "\n";
            }
        }
    }
    // The closing sentence is added only when at least one text was refused.
    return strRefused.empty() ? strRefused : strRefused + "Nothing was pasted.";
}

wxString CGridClipboard::FitRefusal(const CGridCtrl& grid, const CCellID& focus, const wxArrayString& lines)
{
    size_t nWidth = 0;
    for (const wxString& line : lines)
        nWidth = std::max(nWidth, wxSplit(line, '\t', '\0').size());
    const auto count = [](size_t n, const char* what) {
        return wxString::Format("%zu %s%s", n, what, n == 1 ? "" : "s");
    };
    // 5 columns with focus column 3 leave 2, so a paste 3 fields wide is refused.
    const size_t nColsLeft = static_cast<size_t>(grid.GetColumnCount() - focus.col);
    if (nWidth > nColsLeft)
    {
        const wxString strFrom = grid.GetFixedRowCount() > 0
                                     ? "from the column \"" + grid.GetItemText(0, focus.col) + "\" on"
                                     : wxString("from the selected cell on");
        return "The cells to paste are " + count(nWidth, "column") + " wide, and the table has " +
               count(nColsLeft, "column") + " " + strFrom + ". Nothing was pasted.";
    }
    const size_t nRowsLeft = static_cast<size_t>(grid.GetRowCount() - focus.row);
    // Too many rows is a refusal only when the grid does not append rows itself.
    if (lines.size() > nRowsLeft && !grid.GetAutoAddRow())
    {
        return "The cells to paste are " + count(lines.size(), "row") + " high, and the table has " +
               count(nRowsLeft, "row") + " from the selected cell on. Nothing was pasted.";
    }
    return wxString();
}
