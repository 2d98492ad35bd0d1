#pragma once
// The grid's in-place editor: a text field that opens on the cell's whole
// value (its edit text), not on the rounded text the cell shows, so that
// confirming an untouched editor cannot round the number. Delete or Backspace
// on a cell opens it empty: the toolkit would drop one character of the
// number and keep the rest, a number nobody typed.
#include <functional>

#include <wx/grid.h>

class CGridCellEditor : public wxGridCellTextEditor
{
public:
    // Gives the text to open on for a cell of the window (data rows and
    // columns, counted from 0).
    using TextSource = std::function<wxString(int nRow, int nCol)>;

    explicit CGridCellEditor(TextSource source);

    void BeginEdit(int nRow, int nCol, wxGrid* pGrid) override;
    void StartingKey(wxKeyEvent& event) override;
    bool EndEdit(int nRow, int nCol, const wxGrid* pGrid, const wxString& strOld,
                 wxString* pstrNew) override;
    void ApplyEdit(int nRow, int nCol, wxGrid* pGrid) override;
    void Reset() override;
    wxGridCellEditor* Clone() const override;

private:
    TextSource m_source;
    wxString m_strStart;  // the text the editor opened on
    wxString m_strValue;  // the text it ended with
};
