#include "res/Resources.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

#include "res/resource.h"

namespace
{
// The program's icon: a white "Q" on a blue square.
wxIcon MakeProgramIcon(int size)
{
    wxBitmap bitmap(size, size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(0, 70, 140)));
        dc.Clear();
        dc.SetTextForeground(*wxWHITE);
        wxFont font(wxFontInfo(size * 2 / 3).Bold());
        dc.SetFont(font);
        const wxSize text = dc.GetTextExtent("Q");
        dc.DrawText("Q", (size - text.x) / 2, (size - text.y) / 2);
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}
} // namespace

wxIcon LoadQELIcon(int id, int size)
{
    switch (id)
    {
    case IDR_MAINFRAME:
        return MakeProgramIcon(size);
    case IDI_OUTPUT_WND:
    case IDI_OUTPUT_WND_HC:
        return wxArtProvider::GetIcon(wxART_REPORT_VIEW, wxART_MENU, wxSize(size, size));
    default:
        // Icons 231 and 232 of the Elements pane do not exist: it shows none.
        return wxIcon();
    }
}
