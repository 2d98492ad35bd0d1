/*
 * Builds the About box in code, placing its icon, two lines of text and a default OK button at
 * dialog-unit positions converted to pixels.
 */
#include "app/AboutDlg.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "res/Resources.h"
#include "res/resource.h"

namespace
{
// Converts a position in dialog units to pixels for w, so the layout scales with its font.
wxPoint Dlu(wxWindow* w, int x, int y)
{
    return w->ConvertDialogToPixels(wxPoint(x, y));
}
} // namespace

// Laid out in dialog units, as the box was drawn: 170 by 62.
CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, IDD_ABOUTBOX, "About QEL")
{
    SetClientSize(ConvertDialogToPixels(wxSize(170, 62)));
    new wxStaticBitmap(this, wxID_ANY, LoadQELIcon(IDR_MAINFRAME, 32), Dlu(this, 14, 14));
    new wxStaticText(this, wxID_ANY, "QEL, Version 1.0", Dlu(this, 42, 14));
    new wxStaticText(this, wxID_ANY, "Load effects on continuous bridges", Dlu(this, 42, 26));
    auto* ok = new wxButton(this, wxID_OK, "OK", Dlu(this, 113, 41),
                            ConvertDialogToPixels(wxSize(50, 14)));
    ok->SetDefault();
    CentreOnParent();
}
