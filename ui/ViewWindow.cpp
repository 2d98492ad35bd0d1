/*
 * Helpers for views whose window fills their frame: one lays the window out in a vertical sizer,
 * the other destroys the frame when the view closes.
 */
#include "ui/ViewWindow.h"

#include <wx/sizer.h>

void FillFrame(wxWindow* pFrame, wxWindow* pWnd)
{
    // An existing sizer means the frame already lays out its windows.
    if (pFrame->GetSizer())
        return;
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pWnd, 1, wxEXPAND);
    pFrame->SetSizer(pSizer);
    pFrame->Layout();
}

void DestroyViewFrame(wxView& view, bool deleteWindow)
{
    if (deleteWindow && view.GetFrame())
    {
        view.GetFrame()->Destroy();
        // Clearing the pointer keeps the view from holding the frame after Destroy.
        view.SetFrame(nullptr);
    }
}
