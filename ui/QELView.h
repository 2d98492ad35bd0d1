#pragma once
#include <wx/docview.h>

class CQELDoc;
class wxMenu;
class wxWindow;

// The view of the document's first window: draws the document's log of
// elapsed times. The document template creates its frame; the view fills the
// frame with a plain window that it draws on.
class CQELView : public wxView
{
public:
    CQELView() = default;

    // The view's document as the program's document, or none.
    CQELDoc* GetDocument() const;
    wxWindow* GetCanvas() const { return m_pCanvas; }

    bool OnCreate(wxDocument* doc, long flags) override;
    // The caption of the view's frame is the document's title.
    void OnInitialUpdate();
    void OnChangeFilename() override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    // Closing the document's last window closes the document (save prompt
    // first); closing one of several closes only the window.
    bool OnClose(bool deleteWindow) override;

    // Menu 119 as the context menu shows it: Copy puts the log on the
    // clipboard; the view is read-only, so Cut and Paste are disabled.
    wxMenu* MakeContextMenu() const;
    void OnContextMenu(wxContextMenuEvent& event);
    void OnEditCopy(wxCommandEvent& event);

private:
    wxWindow* m_pCanvas = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CQELView);
    wxDECLARE_EVENT_TABLE();
};
