#pragma once
// The table a result window's grid shows: read from the result table when a
// cell is drawn, never stored cell by cell, so a table costs what its rows
// cost and opening it what is visible. Numbers show in the user's number
// format; what Copy takes is every digit, with the user's decimal mark and
// without grouping (LocaleNumberFormat::FormatForEditing).
#include <wx/grid.h>

#include "ui/ResultTables.h"

class CResultGridTable : public wxGridTableBase
{
public:
    explicit CResultGridTable(ResultTable table);
    ~CResultGridTable() override;

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // Data cells from 0, without the heading row and row-number column.
    bool IsCell(int row, int col) const;
    double GetNumber(int row, int col) const;
    // Rows first to first + count - 1 of a column into out, read in one go.
    void GetNumbers(int first, int count, int col, double* out) const;
    // What Copy writes of a cell ("nan", "inf", "-inf" for what is not finite).
    wxString GetCopyText(int row, int col) const;
    const ResultTable& GetTable() const { return m_table; }

private:
    ResultTable m_table;
    wxGridCellAttr* m_pAttr;  // one for every cell: centred, read-only, ellipsized
};
