#pragma once
// The printout of a table window: the table with its heading row and row
// numbers, at its size on screen or narrowed to the page width, over as many
// pages as its rows need; the heading row is repeated on every page. The
// printout draws the table itself, in black on white whatever the window
// looks like at the time (the print dialog disables it), and with no clipping
// region, which printer contexts do not all have.
#include <vector>

#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

class wxDC;

class wxGrid;

class CGridPrintout : public wxDocPrintout
{
public:
    CGridPrintout(wxView* pView, wxGrid* pGrid, const wxString& strTitle);

    // Lays the pages out for the page size and resolutions now set.
    void OnPreparePrinting() override;
    void GetPageInfo(int* pMinPage, int* pMaxPage, int* pSelFrom, int* pSelTo) override;
    bool HasPage(int nPage) override;
    bool OnPrintPage(int nPage) override;

    // The pages' first rows; one page without rows for an empty table.
    const std::vector<int>& GetPageRows();
    // Where the table goes on a page, in printer pixels, and printer pixels
    // per pixel of the table on screen.
    const wxRect& GetArea() const { return m_rcArea; }
    double GetScale() const { return m_dScale; }

private:
    void Paginate();
    bool HasRows() const;
    // Draws rows nFirst to nLast under the heading row, in pixels of the table on screen.
    void DrawTable(wxDC& dc, int nFirst, int nLast) const;

    wxWeakRef<wxGrid> m_pGrid;
    std::vector<int> m_vPageRows;
    wxRect m_rcArea;       // the printed area, in printer pixels
    double m_dScale = 1.0; // printer pixels per pixel of the table on screen
};
