#pragma once
// Cells as the clipboard carries them: lines of tab-separated texts, as
// spreadsheets exchange them. What is copied of a grid, and what a text to
// paste would put into which of its cells, or why it does not fit. The grid
// is read through its public face; writing the cells is the grid's.
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "platform/GridCtrl.h"

// A text to go into a cell (row and column counted with the headers).
struct CPastedCell
{
    int nRow = -1;
    int nCol = -1;
    wxString strText;
};

// A paste read against a grid.
struct CGridPaste
{
    // The rows the grid has once the paste is in, headers counted: more
    // than it has when rows are to be appended for it.
    int nRows = 0;
    // The texts in the order of the lines and, in a line, of the columns.
    // An empty field leaves its cell as it is, so it is not among them.
    std::vector<CPastedCell> vCells;
};

class CGridClipboard
{
public:
    // The data cells of the selection, or the focus cell when nothing is
    // selected: what Copy and Cut take.
    static std::vector<CCellID> SelectedCells(const CGridCtrl& grid);
    // The selected cells as lines of tab-separated texts, each line ended.
    static wxString SelectedText(const CGridCtrl& grid);
    // Puts a text on the clipboard; nothing when it is empty.
    static void PutText(const wxString& strText);
    // The text of the clipboard; empty when it holds none.
    static wxString GetText();
    // Whether a text to paste fills more than one cell (it has a tab, or a
    // line end before its last line).
    static bool HoldsSeveralCells(const wxString& strText);
    // Reads a text to paste into the grid from the focus cell on: line ends
    // after the last line add no row. Returns why it is refused (lines wider
    // than the columns from the focus cell on, rows beyond the last of a grid
    // that appends none, or texts their cells refuse, each told), ending in
    // "Nothing was pasted."; empty when paste holds what it would write.
    static wxString ReadPaste(const CGridCtrl& grid, const CCellID& focus, const wxString& strText,
                              CGridPaste& paste);

private:
    // The lines of a text to paste.
    static wxArrayString PastedLines(const wxString& strText);
    // Why the lines do not fit from the focus cell on; empty when they do.
    static wxString FitRefusal(const CGridCtrl& grid, const CCellID& focus, const wxArrayString& lines);
    // The texts of the lines that their cells refuse, told; empty when every
    // cell takes its text.
    static wxString CellRefusals(const CGridCtrl& grid, const CCellID& focus, const wxArrayString& lines);
};
