#include "ui/GridPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/grid.h>

namespace
{
constexpr int kEdgeRoom = 1;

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

    // A printer pixel of room on every side: the outer lines of the table
    // are drawn half on either side of its edge.
    m_dScale = std::min(double(nPpiPrinter) / nPpiScreen,
                        double(m_rcArea.width - 2 * kEdgeRoom) / std::max(TableWidth(*m_pGrid), 1));

    const double dRoom = m_rcArea.height - 2 * kEdgeRoom - m_pGrid->GetColLabelSize() * m_dScale;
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

    // A preview draws the page smaller than the printer would: device pixels
    // per printer pixel.
    int nPageW = 0, nPageH = 0;
    GetPageSizePixels(&nPageW, &nPageH);
    const double dDevice = double(pDC->GetSize().GetWidth()) / nPageW;
    double dOldX = 1.0, dOldY = 1.0;
    pDC->GetUserScale(&dOldX, &dOldY);
    const wxPoint oldOrigin = pDC->GetDeviceOrigin();
    pDC->SetDeviceOrigin(oldOrigin.x + wxRound((m_rcArea.x + kEdgeRoom) * dDevice),
                         oldOrigin.y + wxRound((m_rcArea.y + kEdgeRoom) * dDevice));
    pDC->SetUserScale(m_dScale * dDevice, m_dScale * dDevice);
    DrawTable(*pDC, nFirst, nLast);
    pDC->SetUserScale(dOldX, dOldY);
    pDC->SetDeviceOrigin(oldOrigin.x, oldOrigin.y);
    return true;
}

namespace
{
// A text centred in its cell, shortened with an ellipsis when it is wider.
void DrawCellText(wxDC& dc, const wxString& strText, const wxRect& rect)
{
    const wxString text = wxControl::Ellipsize(strText, dc, wxELLIPSIZE_END, std::max(0, rect.width - 4));
    dc.DrawLabel(text, rect, wxALIGN_CENTRE);
}
} // namespace

void CGridPrintout::DrawTable(wxDC& dc, int nFirst, int nLast) const
{
    const wxGrid& grid = *m_pGrid;
    const int nCols = grid.GetNumberCols();
    const int nLabelW = grid.GetRowLabelSize(), nLabelH = grid.GetColLabelSize();
    std::vector<int> vLeft{nLabelW};  // left edge of each column, then the table's right edge
    for (int c = 0; c < nCols; ++c)
        vLeft.push_back(vLeft.back() + grid.GetColSize(c));
    int nHeight = nLabelH;
    for (int r = nFirst; r <= nLast; ++r)
        nHeight += grid.GetRowSize(r);
    const int nWidth = vLeft.back();

    // The heading row and the row numbers on the label colour, every text in black.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(grid.GetLabelBackgroundColour()));
    dc.DrawRectangle(0, 0, nWidth, nLabelH);
    dc.DrawRectangle(0, nLabelH, nLabelW, nHeight - nLabelH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(grid.GetLabelFont());
    auto& table = const_cast<wxGrid&>(grid);
    for (int c = 0; c < nCols; ++c)
        DrawCellText(dc, table.GetColLabelValue(c), wxRect(vLeft[c], 0, vLeft[c + 1] - vLeft[c], nLabelH));
    int y = nLabelH;
    for (int r = nFirst; r <= nLast; ++r)
    {
        const int h = grid.GetRowSize(r);
        dc.SetFont(grid.GetLabelFont());
        DrawCellText(dc, table.GetRowLabelValue(r), wxRect(0, y, nLabelW, h));
        dc.SetFont(grid.GetDefaultCellFont());
        for (int c = 0; c < nCols; ++c)
            DrawCellText(dc, table.GetCellValue(r, c), wxRect(vLeft[c], y, vLeft[c + 1] - vLeft[c], h));
        y += h;
    }

    // Lines between the cells and round the table.
    // The last line of each kind lies inside the table, as on screen.
    dc.SetPen(wxPen(grid.GetGridLineColour()));
    for (int x : vLeft)
        dc.DrawLine(std::min(x, nWidth - 1), 0, std::min(x, nWidth - 1), nHeight);
    dc.DrawLine(0, 0, 0, nHeight);
    for (int yLine : {0, nLabelH})
        dc.DrawLine(0, yLine, nWidth, yLine);
    y = nLabelH;
    for (int r = nFirst; r <= nLast; ++r)
    {
        y += grid.GetRowSize(r);
        dc.DrawLine(0, std::min(y, nHeight - 1), nWidth, std::min(y, nHeight - 1));
    }
}
