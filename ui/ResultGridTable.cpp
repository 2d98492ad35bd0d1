#include "ui/ResultGridTable.h"

#include <cmath>

#include "platform/GridCell.h"
#include "platform/LocaleNumberFormat.h"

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

wxString CResultGridTable::GetCopyText(int row, int col) const
{
    if (!IsCell(row, col))
        return wxString();
    const double d = GetNumber(row, col);
    return std::isfinite(d) ? wxString::FromCDouble(d, 9) : NonFiniteText(d);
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
    return col >= 0 && static_cast<std::size_t>(col) < m_table.vHeadings.size() ? m_table.vHeadings[col]
                                                                                 : wxString();
}

wxGridCellAttr* CResultGridTable::GetAttr(int, int, wxGridCellAttr::wxAttrKind)
{
    m_pAttr->IncRef();
    return m_pAttr;
}
