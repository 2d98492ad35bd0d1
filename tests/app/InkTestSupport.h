#pragma once
// What a drawing put on a white bitmap.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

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
