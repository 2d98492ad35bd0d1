/*
 * Draws the element tree's item images and the Expand All button by hand, 16 pixels square, on
 * memory bitmaps. MakeImage clears each bitmap to magenta, lets one drawing function paint it,
 * then masks magenta out. MakeElementImages adds six tree images in a fixed order, and their
 * positions are the indices the header lists.
 */
#include "app/ElementViewImages.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

namespace
{
constexpr int kSize = 16;
// Magenta marks transparency, so no drawing function may paint with it, or those pixels would
// vanish too.
const wxColour kMask(255, 0, 255);

// Draws one image on the magenta mask colour, so its background is transparent.
template <class Draw>
wxBitmap MakeImage(Draw draw)
{
    wxBitmap bitmap(kSize, kSize, 24);
    {
        // The DC lives in an inner scope so the bitmap is released from it before the mask is
        // built from its pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kMask));
        dc.Clear();
        draw(dc);
    }
    bitmap.SetMask(new wxMask(bitmap, kMask));
    return bitmap;
}

void DrawFolder(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(128, 96, 0)));
    dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
    dc.DrawRectangle(1, 3, 6, 3);
    dc.DrawRectangle(1, 5, 14, 9);
}

void DrawResult(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(0, 0, 128)));
    dc.SetBrush(wxBrush(wxColour(80, 120, 220)));
    dc.DrawRectangle(2, 9, 3, 6);
    dc.DrawRectangle(7, 4, 3, 11);
    dc.DrawRectangle(12, 7, 3, 8);
}

void DrawSpare(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(96, 96, 96)));
    dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
    dc.DrawRectangle(3, 2, 10, 12);
}

void DrawReference(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(0, 100, 0)));
    dc.SetBrush(wxBrush(wxColour(90, 190, 90)));
    dc.DrawRectangle(2, 2, 12, 12);
    dc.SetPen(wxPen(*wxWHITE));
    dc.DrawLine(4, 6, 12, 6);
    dc.DrawLine(4, 9, 12, 9);
}

void DrawBridge(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(90, 60, 30), 2));
    dc.DrawLine(1, 6, 15, 6);
    dc.SetBrush(wxBrush(wxColour(150, 110, 70)));
    dc.SetPen(wxPen(wxColour(90, 60, 30)));
    dc.DrawRectangle(2, 7, 2, 8);
    dc.DrawRectangle(7, 7, 2, 8);
    dc.DrawRectangle(12, 7, 2, 8);
}

void DrawLoad(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(128, 0, 0)));
    dc.SetBrush(wxBrush(wxColour(220, 70, 60)));
    dc.DrawRectangle(1, 4, 14, 7);
    dc.SetBrush(wxBrush(*wxBLACK));
    dc.DrawCircle(4, 12, 2);
    dc.DrawCircle(12, 12, 2);
}

void DrawExpandAll(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(64, 64, 64)));
    dc.SetBrush(wxBrush(*wxWHITE));
    dc.DrawRectangle(2, 2, 12, 12);
    dc.DrawLine(5, 8, 11, 8);
    dc.DrawLine(8, 5, 8, 11);
}
} // namespace

wxImageList* MakeElementImages()
{
    // The true argument makes the list use each bitmap's mask.
    auto* images = new wxImageList(kSize, kSize, true);
    // This order sets each image's index, so reordering changes which icon each tree item shows.
    for (auto draw : {DrawFolder, DrawResult, DrawSpare, DrawReference, DrawBridge, DrawLoad})
        images->Add(MakeImage(draw));
    return images;
}

wxBitmap MakeExpandAllBitmap()
{
    return MakeImage(DrawExpandAll);
}
