#include "ui/GridPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/grid.h>

namespace
{
// Width of the table on screen: the row-number column and every column.
int TableWidth(const wxGrid& grid)
{
    int nWidth = grid.GetRowLabelSize();
    for (int c = 0; c < grid.GetNumberCols(); ++c)
        nWidth += grid.GetColSize(c);
    return nWidth;
}
} // namespace

CGridPrintout::CGridPrintout(wxView* pView, wxGrid* pGrid, const wxString& strTitle)
    : wxDocPrintout(pView, strTitle), m_pGrid(pGrid)
{
}

bool CGridPrintout::HasRows() const
{
    return m_pGrid && m_pGrid->GetNumberRows() > 0 && m_pGrid->GetNumberCols() > 0;
}

void CGridPrintout::OnPreparePrinting()
{
    m_vPageRows.clear();
    Paginate();
}

void CGridPrintout::Paginate()
{
    if (!m_vPageRows.empty())
        return;
    m_vPageRows.push_back(0);
    int nPageW = 0, nPageH = 0, nPpiScreen = 0, nPpiPrinter = 0, nUnused = 0;
    GetPageSizePixels(&nPageW, &nPageH);
    GetPPIScreen(&nPpiScreen, &nUnused);
    GetPPIPrinter(&nPpiPrinter, &nUnused);
    if (!HasRows() || nPageW <= 0 || nPageH <= 0 || nPpiScreen <= 0 || nPpiPrinter <= 0)
        return;
    const int nMargin = std::min(nPpiPrinter / 2, nPageW / 10);
    m_rcArea = wxRect(nMargin, nMargin, nPageW - 2 * nMargin, nPageH - 2 * nMargin);

    m_dScale = std::min(double(nPpiPrinter) / nPpiScreen,
                        double(m_rcArea.width) / std::max(TableWidth(*m_pGrid), 1));

    const double dRoom = m_rcArea.height - m_pGrid->GetColLabelSize() * m_dScale;
    double dUsed = 0.0;
    for (int r = 0; r < m_pGrid->GetNumberRows(); ++r)
    {
        const double dRow = m_pGrid->GetRowSize(r) * m_dScale;
        if (dUsed > 0.0 && dUsed + dRow > dRoom)
        {
            m_vPageRows.push_back(r);
            dUsed = 0.0;
        }
        dUsed += dRow;
    }
}

const std::vector<int>& CGridPrintout::GetPageRows()
{
    Paginate();
    return m_vPageRows;
}

void CGridPrintout::GetPageInfo(int* pMinPage, int* pMaxPage, int* pSelFrom, int* pSelTo)
{
    Paginate();
    *pMinPage = *pSelFrom = 1;
    *pMaxPage = *pSelTo = static_cast<int>(m_vPageRows.size());
}

bool CGridPrintout::HasPage(int nPage)
{
    Paginate();
    return nPage >= 1 && nPage <= static_cast<int>(m_vPageRows.size());
}

bool CGridPrintout::OnPrintPage(int nPage)
{
    wxDC* pDC = GetDC();
    if (!pDC || !HasPage(nPage))
        return false;
    if (!HasRows())
        return true;
    const auto nIndex = static_cast<std::size_t>(nPage - 1);
    const int nFirst = m_vPageRows[nIndex];
    const int nLast = nIndex + 1 < m_vPageRows.size() ? m_vPageRows[nIndex + 1] - 1 : m_pGrid->GetNumberRows() - 1;

    const int nWidth = TableWidth(*m_pGrid);
    int nHeight = m_pGrid->GetColLabelSize();
    for (int r = nFirst; r <= nLast; ++r)
        nHeight += m_pGrid->GetRowSize(r);

    // A preview draws the page smaller than the printer would: device pixels
    // per printer pixel. The table sets its own scale from the size in device pixels.
    int nPageW = 0, nPageH = 0;
    GetPageSizePixels(&nPageW, &nPageH);
    const double dDevice = double(pDC->GetSize().GetWidth()) / nPageW;
    pDC->SetUserScale(dDevice, dDevice);
    const wxSize size(static_cast<int>(std::lround(nWidth * m_dScale * dDevice)),
                      static_cast<int>(std::lround(nHeight * m_dScale * dDevice)));
    m_pGrid->Render(*pDC, m_rcArea.GetTopLeft(), size, wxGridCellCoords(nFirst, 0),
                    wxGridCellCoords(nLast, m_pGrid->GetNumberCols() - 1), wxGRID_DRAW_DEFAULT);
    return true;
}
