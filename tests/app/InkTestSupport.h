#pragma once
// What a drawing or a printed page put on a white bitmap.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/print.h>

// Bounding box of the pixels that differ from white; empty for a blank bitmap.
inline wxRect InkOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    wxRect ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
    return ink;
}

// Page nPage of a printout on an A4 sheet at 72 dots per inch, on white.
inline wxBitmap PrintPage(wxPrintout& printout, int nPage)
{
    const wxSize page(595, 842);
    wxBitmap bitmap(page, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPaperRectPixels(wxRect(page));
        printout.SetPageSizeMM(210, 297);
        printout.OnPreparePrinting();
        EXPECT_TRUE(printout.HasPage(nPage));
        EXPECT_TRUE(printout.OnPrintPage(nPage));
        printout.SetDC(nullptr);
    }
    return bitmap;
}
