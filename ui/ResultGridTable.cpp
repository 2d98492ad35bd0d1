/*
 * Serves a wxGrid from a ResultTable without copying cells. Each value is read from its column
 * only when it is asked for, after IsCell checks the indices, and is then formatted either for
 * display or for Copy. A single reference-counted attribute object is handed out for every cell.
 */
#include "ui/ResultGridTable.h"

#include "platform/GridCell.h"
#include "platform/LocaleNumberFormat.h"

// The new attribute starts with one reference, the table's own, which the destructor releases.
CResultGridTable::CResultGridTable(ResultTable table) : m_table(std::move(table)), m_pAttr(new wxGridCellAttr)
{
    m_pAttr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pAttr->SetReadOnly(true);
    m_pAttr->SetFitMode(wxGridFitMode::Ellipsize());
}

CResultGridTable::~CResultGridTable()
{
    m_pAttr->DecRef();
}

int CResultGridTable::GetNumberRows()
{
    return static_cast<int>(m_table.nRows);
}

int CResultGridTable::GetNumberCols()
{
    return static_cast<int>(m_table.vColumns.size());
}

bool CResultGridTable::IsCell(int row, int col) const
{
    return row >= 0 && col >= 0 && static_cast<std::size_t>(row) < m_table.nRows &&
           static_cast<std::size_t>(col) < m_table.vColumns.size();
}

double CResultGridTable::GetNumber(int row, int col) const
{
    return IsCell(row, col) ? m_table.Value(static_cast<std::size_t>(row), static_cast<std::size_t>(col)) : 0.0;
}

wxString CResultGridTable::GetValue(int row, int col)
{
    return IsCell(row, col) ? FormatGridNumber(GetNumber(row, col)) : wxString();
}

void CResultGridTable::GetNumbers(int first, int count, int col, double* out) const
{
    // Both ends of the run must be cells, so the column is never read past its rows; otherwise out
    // is left as it was.
    if (count > 0 && IsCell(first, col) && IsCell(first + count - 1, col))
        m_table.vColumns[static_cast<std::size_t>(col)]->GetValues(static_cast<std::size_t>(first),
                                                                   static_cast<std::size_t>(count), out);
}

wxString CResultGridTable::GetCopyText(int row, int col) const
{
    return IsCell(row, col) ? UserNumberFormat().FormatForEditing(GetNumber(row, col)) : wxString();
}

void CResultGridTable::SetValue(int, int, const wxString&)
{
    // Results are read-only.
}

bool CResultGridTable::IsEmptyCell(int row, int col)
{
    return !IsCell(row, col);
}

wxString CResultGridTable::GetRowLabelValue(int row)
{
    return wxString::Format("%d", row + 1);
}

wxString CResultGridTable::GetColLabelValue(int col)
{
    // A column without a heading gets an empty label.
    return col >= 0 && static_cast<std::size_t>(col) < m_table.vHeadings.size() ? m_table.vHeadings[col]
                                                                                 : wxString();
}

wxGridCellAttr* CResultGridTable::GetAttr(int, int, wxGridCellAttr::wxAttrKind)
{
    // The grid releases each attribute it is given, so one reference is added per call to keep the
    // shared attribute alive.
    m_pAttr->IncRef();
    return m_pAttr;
}
