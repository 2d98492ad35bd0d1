/*
 * A diagnostics pane made of a panel holding one list box that fills it within a one-pixel border.
 * The list handles its own context menu: Copy puts the selected line on the clipboard, Clear
 * empties the list, and the third command hides the docking pane that holds the panel. Copy is
 * enabled only while a line is selected, and Clear only while the list has lines. Create must run
 * before AddMessage or UpdateFonts, since the list pointer is null until then.
 */
#include "app/OutputWnd.h"

#include <wx/aui/framemanager.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "res/Resources.h"
#include "res/resource.h"

wxBEGIN_EVENT_TABLE(COutputList, wxListBox)
    EVT_CONTEXT_MENU(COutputList::OnContextMenu)
    EVT_MENU(ID_EDIT_COPY, COutputList::OnEditCopy)
    EVT_MENU(ID_EDIT_CLEAR, COutputList::OnEditClear)
    EVT_MENU(ID_VIEW_OUTPUTWND, COutputList::OnViewOutput)
    EVT_UPDATE_UI(ID_EDIT_COPY, COutputList::OnUpdateEditCopy)
    EVT_UPDATE_UI(ID_EDIT_CLEAR, COutputList::OnUpdateEditClear)
wxEND_EVENT_TABLE()

COutputList::COutputList(wxWindow* parent, wxWindowID id)
    : wxListBox(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                wxLB_SINGLE | wxLB_HSCROLL | wxLB_ALWAYS_SB)
{
}

wxMenu* COutputList::MakeContextMenu()
{
    return LoadQELPopupMenu(IDR_OUTPUT_POPUP);
}

void COutputList::OnContextMenu(wxContextMenuEvent& event)
{
    wxMenu* menu = MakeContextMenu();
    if (!menu)
        return;
    // Our own update pass: the popup's commands are the list's, whatever the frame offers.
    menu->UpdateUI(GetEventHandler());
    wxPoint pt = event.GetPosition();
    // A position of wxDefaultPosition, as for a menu opened from the keyboard, is passed on
    // unchanged so the menu opens at the default place; any other point is converted from screen
    // to client coordinates.
    PopupMenu(menu, pt == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(pt));
    delete menu;
    SetFocus();
}

void COutputList::OnEditCopy(wxCommandEvent&)
{
    int n = GetSelection();
    if (n == wxNOT_FOUND)
        return;
    wxClipboardLocker lock;
    // If the clipboard cannot be opened, nothing is copied.
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(GetString(n)));
}

void COutputList::OnEditClear(wxCommandEvent&)
{
    Clear();
}

void COutputList::OnViewOutput(wxCommandEvent&)
{
    wxAuiManager* manager = wxAuiManager::GetManager(GetParent());
    if (!manager)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(GetParent());
    if (!pane.IsOk())
        return;
    // Focus moves to the managed frame first, so it does not stay on a window that is being
    // hidden.
    if (wxWindow* frame = manager->GetManagedWindow())
        frame->SetFocus();
    pane.Hide();
    manager->Update();
}

void COutputList::OnUpdateEditCopy(wxUpdateUIEvent& event)
{
    event.Enable(GetSelection() != wxNOT_FOUND);
}

void COutputList::OnUpdateEditClear(wxUpdateUIEvent& event)
{
    event.Enable(GetCount() > 0);
}

COutputWnd::COutputWnd() = default;

COutputWnd::COutputWnd(wxWindow* parent, wxWindowID id)
{
    Create(parent, id);
}

bool COutputWnd::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(100, 100), wxTAB_TRAVERSAL | wxCLIP_CHILDREN))
        return false;
    m_wndOutputList = new COutputList(this, IDC_OUTPUT_LIST);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndOutputList, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    UpdateFonts();
    AddMessage("Program output information will be displayed here");
    return true;
}

void COutputWnd::AddMessage(wxString text)
{
    int n = m_wndOutputList->Append(text);
    m_wndOutputList->SetSelection(n);
    m_wndOutputList->EnsureVisible(n);
    // Clearing the selection leaves Copy disabled until the user picks a line.
    m_wndOutputList->SetSelection(wxNOT_FOUND);
}

void COutputWnd::UpdateFonts()
{
    m_wndOutputList->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    m_wndOutputList->Refresh();
}
