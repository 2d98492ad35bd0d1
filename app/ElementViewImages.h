#pragma once
#include <wx/bitmap.h>

class wxImageList;

// Item images of the "Elements" tree, 16 pixels square: 0 root, 1 result
// entry, 2 spare, 3 reference set or collection, 4 bridge or bridge set,
// 5 load model or ensemble.
wxImageList* MakeElementImages();

// The pane toolbar's one button, Expand All.
wxBitmap MakeExpandAllBitmap();
