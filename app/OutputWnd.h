#pragma once
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/string.h>

class wxMenu;

// The list of diagnostics lines: unsorted, single selection, with its own
// context menu (Copy, Clear, Hide) whose commands it handles itself.
class COutputList : public wxListBox
{
public:
    COutputList(wxWindow* parent, wxWindowID id);

    // Menu 182, as the context menu shows it.
    static wxMenu* MakeContextMenu();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnEditCopy(wxCommandEvent& event);
    void OnEditClear(wxCommandEvent& event);
    void OnViewOutput(wxCommandEvent& event);
    void OnUpdateEditCopy(wxUpdateUIEvent& event);
    void OnUpdateEditClear(wxUpdateUIEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// The "Diagnostics" pane: one line per event of the program, kept for the
// whole run and never saved.
class COutputWnd : public wxPanel
{
public:
    COutputWnd();
    explicit COutputWnd(wxWindow* parent, wxWindowID id = 149);
    bool Create(wxWindow* parent, wxWindowID id = 149);

    // Appends a line and scrolls to it, leaving no line highlighted.
    void AddMessage(wxString text);
    // Takes the current regular user-interface font.
    void UpdateFonts();

    COutputList* GetList() const { return m_wndOutputList; }

private:
    COutputList* m_wndOutputList = nullptr;
};
