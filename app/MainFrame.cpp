#include "app/MainFrame.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/dnd.h>
#include <wx/filehistory.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "app/BusyStatus.h"
#include "app/ChildFrame.h"
#include "app/ElementView.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui/QELView.h"

namespace
{
const wxString kWorkspace = "Workspace";

// Commands of the menus that nothing handles: shown, but disabled, so that no
// enabled command does nothing. Reference sets come from Analysis, Make
// Reference, so "Add Reference Set" has no handler.
const int kNotAvailable[] = {
    ID_CONFIG_ADDREFERENCESET,
    // No undo history, no clipboard in the log view, no split windows, no
    // moving of tabs between groups in this tab area.
    ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_WINDOW_SPLIT,
    ID_MDI_MOVE_TO_NEXT_GROUP, ID_MDI_MOVE_TO_PREV_GROUP, ID_MDI_CANCEL};

// The document's commands: the document enables them while one of its
// windows is active; without a document they are off.
const int kDocumentCommands[] = {
    ID_CONFIG_ADDBRIDGE, ID_CONFIG_ADDBRIDGESET, ID_CONFIG_ADDLOADMODEL,
    ID_CONFIG_ADDLOADMODELENSEMBLE, ID_CONFIG_ADDREFCOLLECTION,
    ID_ANALYSIS_RUN, ID_ANALYSIS_SINGLEPOSITION, ID_ANALYSIS_MOVINGLOAD,
    ID_ANALYSIS_BRIDGERANGE, ID_ANALYSIS_MAKEREFERENCE, ID_ANALYSIS_REFCOLLECTION,
    ID_VIEW_SINGLEPOSITIONRESULTS, ID_VIEW_MOVINGLOADRESULTS, ID_VIEW_BRIDGERANGERESULTS,
    ID_VIEW_REFERENCESETVALUES, ID_VIEW_CRITICALRATIOS};

bool IsClassicLook(int id)
{
    return id == ID_VIEW_APPLOOK_WIN_2000 || id == ID_VIEW_APPLOOK_OFF_XP ||
           id == ID_VIEW_APPLOOK_WIN_XP;
}

// Files dropped on the frame open as documents, as the toolkit's own drop
// target would do, except while a command runs: the drop is then refused, so
// the pointer says so, the files are not even fetched, and nothing opens
// when the command is done.
class CDocumentDropTarget : public wxFileDropTarget
{
public:
    explicit CDocumentDropTarget(wxWindow* pFrame) : m_pFrame(pFrame) {}

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override
    {
        return CBusyStatus::IsRunning() ? wxDragNone : wxFileDropTarget::OnDragOver(x, y, def);
    }

    bool OnDrop(wxCoord x, wxCoord y) override
    {
        return !CBusyStatus::IsRunning() && wxFileDropTarget::OnDrop(x, y);
    }

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override
    {
        wxDropFilesEvent event(wxEVT_DROP_FILES, static_cast<int>(files.size()), wxCArrayString(files).Release());
        event.SetEventObject(m_pFrame);
        event.m_pos = wxPoint(x, y);
        return m_pFrame->GetEventHandler()->ProcessEvent(event);
    }

private:
    wxWindow* m_pFrame;
};

} // namespace

wxBEGIN_EVENT_TABLE(CMainFrame, CMainFrameBase)
    EVT_MENU_RANGE(ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7, CMainFrame::OnApplicationLook)
    EVT_UPDATE_UI_RANGE(ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_WINDOWS_7,
                        CMainFrame::OnUpdateApplicationLook)
    EVT_MENU(ID_MDI_NEW_HORZ_TAB_GROUP, CMainFrame::OnNewHorzTabGroup)
    EVT_MENU(ID_MDI_NEW_VERT_TAB_GROUP, CMainFrame::OnNewVertTabGroup)
    EVT_UPDATE_UI(ID_MDI_NEW_HORZ_TAB_GROUP, CMainFrame::OnUpdateNewTabGroup)
    EVT_UPDATE_UI(ID_MDI_NEW_VERT_TAB_GROUP, CMainFrame::OnUpdateNewTabGroup)
    EVT_MENU(ID_VIEW_ELEMENTS, CMainFrame::OnViewElements)
    EVT_MENU(ID_CLOSE_TAB, CMainFrame::OnCloseTab)
    EVT_MENU(ID_CLOSE_ALL_TABS, CMainFrame::OnCloseAllTabs)
    EVT_UPDATE_UI(ID_CLOSE_TAB, CMainFrame::OnUpdateTabCommand)
    EVT_UPDATE_UI(ID_CLOSE_ALL_TABS, CMainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_VIEW_ELEMENTS, CMainFrame::OnUpdateViewPane)
    EVT_MENU(ID_VIEW_OUTPUTWND, CMainFrame::OnViewDiagnostics)
    EVT_UPDATE_UI(ID_VIEW_OUTPUTWND, CMainFrame::OnUpdateViewPane)
    EVT_MENU(ID_VIEW_TOOLBAR, CMainFrame::OnViewToolbar)
    EVT_UPDATE_UI(ID_VIEW_TOOLBAR, CMainFrame::OnUpdateViewToolbar)
    EVT_MENU(ID_VIEW_STATUS_BAR, CMainFrame::OnViewStatusBar)
    EVT_UPDATE_UI(ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateViewStatusBar)
    EVT_MENU(ID_FILE_CLOSE, CMainFrame::OnFileClose)
    EVT_MENU(ID_FILE_SAVE, CMainFrame::OnFileSave)
    EVT_MENU(ID_FILE_SAVE_AS, CMainFrame::OnFileSaveAs)
    EVT_MENU(ID_FILE_PRINT, CMainFrame::OnFilePrint)
    EVT_MENU(ID_FILE_PRINT_PREVIEW, CMainFrame::OnFilePrintPreview)
    EVT_MENU(ID_WINDOW_NEW, CMainFrame::OnWindowNew)
    EVT_UPDATE_UI(ID_FILE_CLOSE, CMainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_FILE_SAVE, CMainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_FILE_SAVE_AS, CMainFrame::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_FILE_PRINT, CMainFrame::OnUpdateTabCommand)
    EVT_UPDATE_UI(ID_FILE_PRINT_PREVIEW, CMainFrame::OnUpdateTabCommand)
    EVT_UPDATE_UI(ID_WINDOW_NEW, CMainFrame::OnUpdateNeedsDocument)
    EVT_MENU(ID_APP_EXIT, CMainFrame::OnAppExit)
    EVT_UPDATE_UI(ID_EDIT_COPY, CMainFrame::OnUpdateEditCopy)
    EVT_MENU(ID_NEXT_PANE, CMainFrame::OnNextPane)
    EVT_MENU(ID_PREV_PANE, CMainFrame::OnNextPane)
    EVT_DROP_FILES(CMainFrame::OnDropFiles)
    EVT_IDLE(CMainFrame::OnIdle)
wxEND_EVENT_TABLE()

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title)
    : CMainFrameBase(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1200, 800),
                     wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU)
{
#ifdef __WXGTK__
    // Under a window manager the toolkit would hold back the first show until
    // the manager says how wide its borders are, and then show the frame at
    // the 2 pixels wide it was made while waiting: narrower than the menu
    // bar, which GTK reports as an error. The frame is maximised as it shows,
    // so its borders need not be known first.
    // No documented way serves: wxTopLevelWindow has no option for it, and
    // the GTK Show decides alone whether to wait, from border sizes cached
    // from earlier windows and from a flag that SetClientSize clears and
    // SetSize sets again, neither documented to do so. m_deferShow, a
    // protected member of the GTK top-level window (wx/gtk/toplevel.h, not in
    // the documentation), is what that Show reads first. Checked against
    // wxWidgets 3.2.2 for GTK 3, the version the program is built with; the
    // test of the start under a window manager fails when a version no longer
    // heeds it.
    m_deferShow = false;
#endif
    // Bound here so it runs before the document manager's own close handling.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuHighlight, this);
    for (int id : kNotAvailable)
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateNotAvailable, this, id);
    for (int id : kDocumentCommands)
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateNeedsDocument, this, id);

    theApp.m_nAppLook = Profile::GetInt(kWorkspace, "ApplicationLook", ID_VIEW_APPLOOK_VS_2008);
    SetIcon(LoadQELIcon(IDR_MAINFRAME, 32));
    m_auiManager.SetManagedWindow(this);
    CreateBars();
    CreateDockingWindows();

    const wxString layout = Profile::GetString(kWorkspace, "Layout");
    if (!layout.empty())
        m_auiManager.LoadPerspective(layout, false);
    SetDockingWindowIcons();
    m_auiManager.Update();
    if (wxAuiMDIClientWindow* client = GetClientWindow())
    {
        client->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_DOWN, &CMainFrame::OnTabRightDown, this);
        client->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, &CMainFrame::OnTabRightUp, this);
    }
    SetApplicationLook(theApp.m_nAppLook);
    UpdateTitle();
    SetDropTarget(new CDocumentDropTarget(this));
    // A box whose paths would not fit the screen leaves its whole text here.
    SetQELMessageBoxOverflow([this](const wxString& text) {
        for (const wxString& line : wxSplit(text, '\n', '\0'))
            AddDiagnostic(line);
        return _("The whole message is in the Diagnostics pane.");
    });
}

CMainFrame::~CMainFrame()
{
    SetQELMessageBoxOverflow(nullptr);
    // Document windows still open go with the base class, which knows only
    // the bar of the active one: that is the one to show then.
    if (wxAuiMDIChildFrame* pActive = GetActiveChild())
        if (m_pMyMenuBar && pActive->GetMenuBar() && pActive->GetMenuBar() != GetMenuBar())
            CMainFrameBase::SetMenuBar(pActive->GetMenuBar());
    m_auiManager.UnInit();
}

namespace
{
bool SameMenus(const wxMenuBar& a, const wxMenuBar& b)
{
    if (a.GetMenuCount() != b.GetMenuCount())
        return false;
    for (std::size_t i = 0; i < a.GetMenuCount(); ++i)
        if (a.GetMenuLabel(i) != b.GetMenuLabel(i))
            return false;
    return true;
}
} // namespace

void CMainFrame::SetMenuBar(wxMenuBar* pMenuBar)
{
    // Menu commands and their states go to the active window whichever bar shows them.
    const wxMenuBar* pShown = GetMenuBar();
    if (pMenuBar && pShown && pMenuBar != pShown && m_pMyMenuBar && pShown != m_pMyMenuBar &&
        SameMenus(*pShown, *pMenuBar))
        return;
    CMainFrameBase::SetMenuBar(pMenuBar);
}

void CMainFrame::ReleaseMenuBar(wxMenuBar* pMenuBar)
{
    if (!pMenuBar || GetMenuBar() != pMenuBar)
        return;
    wxAuiMDIChildFrame* pActive = GetActiveChild();
    wxMenuBar* pNext = pActive && pActive->GetMenuBar() != pMenuBar ? pActive->GetMenuBar() : nullptr;
    if (!pNext)
    {
        pNext = m_pMyMenuBar;
        m_pMyMenuBar = nullptr;
    }
    CMainFrameBase::SetMenuBar(pNext);
}

bool CMainFrame::CreateBars()
{
    wxMenuBar* bar = LoadQELMenuBar(IDR_MAINFRAME);
    SetMenuBar(bar);
    if (wxFileHistory* history = theApp.GetFileHistory())
        if (wxMenu* recent = FindRecentFileMenu(bar))
        {
            history->UseMenu(recent);
            history->AddFilesToMenu(recent);
        }
    SetAcceleratorTable(LoadQELAccelerators(IDR_MAINFRAME));

    m_wndToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    const wxSize size(16, 16);
    auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, size); };
    m_wndToolBar->AddTool(ID_FILE_NEW, "New", art(wxART_NEW), "New");
    m_wndToolBar->AddTool(ID_FILE_OPEN, "Open", art(wxART_FILE_OPEN), "Open");
    m_wndToolBar->AddTool(ID_FILE_SAVE, "Save", art(wxART_FILE_SAVE), "Save");
    m_wndToolBar->AddSeparator();
    m_wndToolBar->AddTool(ID_EDIT_CUT, "Cut", art(wxART_CUT), "Cut");
    m_wndToolBar->AddTool(ID_EDIT_COPY, "Copy", art(wxART_COPY), "Copy");
    m_wndToolBar->AddTool(ID_EDIT_PASTE, "Paste", art(wxART_PASTE), "Paste");
    m_wndToolBar->AddSeparator();
    m_wndToolBar->AddTool(ID_FILE_PRINT, "Print", art(wxART_PRINT), "Print");
    m_wndToolBar->AddTool(ID_APP_ABOUT, "About", art(wxART_HELP), "About");
    m_wndToolBar->SetName(LoadQELString(IDS_TOOLBAR_STANDARD));
    m_wndToolBar->Realize();
    m_auiManager.AddPane(m_wndToolBar, wxAuiPaneInfo()
                                           .Name("Standard")
                                           .Caption(LoadQELString(IDS_TOOLBAR_STANDARD))
                                           .ToolbarPane()
                                           .Top());

    wxStatusBar* status = CreateStatusBar(4);
    const int widths[] = {-1, 50, 50, 50};
    status->SetStatusWidths(4, widths);
    SetStatusText(IdleStatusText());
    return true;
}

bool CMainFrame::CreateDockingWindows()
{
    m_wndElementView = new CElementView(this, ID_VIEW_ELEMENTS);
    m_auiManager.AddPane(m_wndElementView, wxAuiPaneInfo()
                                               .Name("Elements")
                                               .Caption(LoadQELString(IDS_ELEMENT_VIEW))
                                               .Left()
                                               .BestSize(260, 400)
                                               .MinSize(120, 100)
                                               .CloseButton(true));

    m_wndOutput = new COutputWnd(this, ID_VIEW_OUTPUTWND);
    wxAuiPaneInfo output;
    output.Name("Diagnostics")
        .Caption(LoadQELString(IDS_OUTPUT_WND))
        .Bottom()
        .BestSize(600, 160)
        .MinSize(100, 60)
        .CloseButton(true);
    m_auiManager.AddPane(m_wndOutput, output);
    return true;
}

// A saved layout holds no icons, so they are set after it is restored.
void CMainFrame::SetDockingWindowIcons()
{
    const wxIcon icon = LoadQELIcon(IDI_OUTPUT_WND_HC);
    if (!icon.IsOk())
        return;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    m_auiManager.GetPane(m_wndOutput).Icon(bitmap);
}

void CMainFrame::AddDiagnostic(wxString text)
{
    if (m_wndOutput)
        m_wndOutput->AddMessage(std::move(text));
}

void CMainFrame::UpdateTitle()
{
    wxString title = LoadQELString(IDR_MAINFRAME);
    if (wxDocument* doc = m_docManager ? m_docManager->GetCurrentDocument() : nullptr)
        title = doc->GetUserReadableName() + " - " + title;
    if (GetTitle() != title)
        SetTitle(title);
}

void CMainFrame::SetApplicationLook(int id)
{
    wxBusyCursor wait;
    theApp.m_nAppLook = id;
    // The tab area's art stands in for the look: a plain one for the classic
    // looks, the shaded one for the others.
    if (IsClassicLook(id))
        SetArtProvider(new wxAuiSimpleTabArt);
    else
        SetArtProvider(new wxAuiGenericTabArt);
    if (m_wndOutput)
        m_wndOutput->UpdateFonts();
    Refresh();
    Profile::WriteInt(kWorkspace, "ApplicationLook", id);
}

void CMainFrame::OnApplicationLook(wxCommandEvent& event)
{
    SetApplicationLook(event.GetId());
}

void CMainFrame::OnUpdateApplicationLook(wxUpdateUIEvent& event)
{
    event.Check(theApp.m_nAppLook == event.GetId());
}

void CMainFrame::OnViewElements(wxCommandEvent&)
{
    m_auiManager.GetPane(m_wndElementView).Show();
    m_auiManager.Update();
    m_wndElementView->SetFocus();
}

void CMainFrame::OnViewDiagnostics(wxCommandEvent&)
{
    m_auiManager.GetPane(m_wndOutput).Show();
    m_auiManager.Update();
    m_wndOutput->SetFocus();
}

void CMainFrame::OnUpdateViewPane(wxUpdateUIEvent& event)
{
    wxWindow* pane = event.GetId() == ID_VIEW_ELEMENTS ? static_cast<wxWindow*>(m_wndElementView)
                                                       : static_cast<wxWindow*>(m_wndOutput);
    event.Enable(true);
    event.Check(pane && m_auiManager.GetPane(pane).IsShown());
}

void CMainFrame::OnViewToolbar(wxCommandEvent&)
{
    wxAuiPaneInfo& pane = m_auiManager.GetPane(m_wndToolBar);
    pane.Show(!pane.IsShown());
    m_auiManager.Update();
}

void CMainFrame::OnUpdateViewToolbar(wxUpdateUIEvent& event)
{
    event.Check(m_auiManager.GetPane(m_wndToolBar).IsShown());
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    GetStatusBar()->Show(!GetStatusBar()->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event)
{
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnCloseTab(wxCommandEvent&)
{
    if (wxAuiMDIChildFrame* child = GetActiveChild())
        child->Close();
}

void CMainFrame::OnCloseAllTabs(wxCommandEvent&)
{
    CQELDoc* doc = CQELDoc::GetDoc();
    if (!doc)
        return;
    // Collect the frames first: closing a frame changes the document's views.
    std::vector<wxWindow*> frames;
    for (wxView* view : doc->GetViewsVector())
        if (view->GetFrame() && !view->IsKindOf(wxCLASSINFO(CQELView)))
            frames.push_back(view->GetFrame());
    for (wxWindow* frame : frames)
        frame->Close();
}

void CMainFrame::SplitActiveTab(int direction)
{
    wxAuiMDIClientWindow* client = GetClientWindow();
    wxAuiMDIChildFrame* child = GetActiveChild();
    if (!client || !child)
        return;
    const int page = client->GetPageIndex(child);
    if (page != wxNOT_FOUND)
        client->Split(static_cast<size_t>(page), direction);
}

void CMainFrame::OnNewHorzTabGroup(wxCommandEvent&)
{
    SplitActiveTab(wxBOTTOM);
}

void CMainFrame::OnNewVertTabGroup(wxCommandEvent&)
{
    SplitActiveTab(wxRIGHT);
}

// A new group takes the active tab from its group, so the group must keep another.
void CMainFrame::OnUpdateNewTabGroup(wxUpdateUIEvent& event)
{
    wxAuiMDIClientWindow* client = GetClientWindow();
    wxAuiMDIChildFrame* child = GetActiveChild();
    wxAuiTabCtrl* tabs = nullptr;
    int index = wxNOT_FOUND;
    event.Enable(client && child && client->FindTab(child, &tabs, &index) && tabs->GetPageCount() > 1);
}

void CMainFrame::OnUpdateTabCommand(wxUpdateUIEvent& event)
{
    event.Enable(GetActiveChild() != nullptr);
}

// A command that runs holds the document: it is closed or saved afterwards.
void CMainFrame::OnFileClose(wxCommandEvent&)
{
    if (CQELDoc* doc = CQELDoc::GetDoc(); doc && !CBusyStatus::IsRunning())
        doc->CloseIfSaved();
}

void CMainFrame::OnFileSave(wxCommandEvent&)
{
    if (CQELDoc* doc = CQELDoc::GetDoc(); doc && !CBusyStatus::IsRunning())
        doc->Save();
}

void CMainFrame::OnFileSaveAs(wxCommandEvent&)
{
    if (CQELDoc* doc = CQELDoc::GetDoc(); doc && !CBusyStatus::IsRunning())
        doc->SaveAs();
}

wxView* CMainFrame::GetActiveTabView() const
{
    auto* child = dynamic_cast<CChildFrame*>(GetActiveChild());
    return child ? child->GetView() : nullptr;
}

// The document manager prints its current view: every new window's view
// becomes it as the window opens, and a tab's as the tab comes to the front.
void CMainFrame::OnFilePrint(wxCommandEvent& event)
{
    m_docManager->OnPrint(event);
}

void CMainFrame::OnFilePrintPreview(wxCommandEvent& event)
{
    m_docManager->OnPreview(event);
}

// The new tab came to the front before its view was attached to it, so the
// document manager is told which view is current.
void CMainFrame::OnWindowNew(wxCommandEvent&)
{
    if (CQELDoc* doc = CQELDoc::GetDoc())
        if (wxDocTemplate* docTemplate = theApp.GetDocTemplate())
            if (wxView* view = docTemplate->CreateView(doc))
                view->Activate(true);
}

void CMainFrame::OnAppExit(wxCommandEvent&)
{
    Close();
}

void CMainFrame::OnNextPane(wxCommandEvent& event)
{
    wxWindow* panes[] = {m_wndElementView, m_wndOutput, GetActiveChild()};
    wxWindow* focus = FindFocus();
    auto current = std::find_if(std::begin(panes), std::end(panes), [&](wxWindow* w) {
        return w && focus && (w == focus || w->IsDescendant(focus));
    });
    const int n = static_cast<int>(std::size(panes));
    int index = current == std::end(panes) ? -1 : static_cast<int>(current - std::begin(panes));
    const int step = event.GetId() == ID_PREV_PANE ? n - 1 : 1;
    for (int tries = 0; tries < n; ++tries)
    {
        index = (index + step + n) % n;
        if (panes[index] && panes[index]->IsShownOnScreen())
        {
            panes[index]->SetFocus();
            return;
        }
    }
}

void CMainFrame::OnUpdateNeedsDocument(wxUpdateUIEvent& event)
{
    event.Enable(CQELDoc::GetDoc() != nullptr);
}

// Reached when the current view says nothing about Copy: the log view
// copies its text, a chart window nothing. (A table enables it itself.)
void CMainFrame::OnUpdateEditCopy(wxUpdateUIEvent& event)
{
    wxView* view = GetActiveTabView();
    event.Enable(view && view->IsKindOf(wxCLASSINFO(CQELView)));
}

void CMainFrame::OnUpdateNotAvailable(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    // A command that runs holds the document: the drop is refused.
    if (CBusyStatus::IsRunning())
        return;
    // Each open closes the document before it, so the last file stays open.
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        theApp.OpenDocumentFile(event.GetFiles()[i]);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // A command still runs on the document: closing waits until it is done.
    if (CBusyStatus::IsRunning() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    Profile::WriteString(kWorkspace, "Layout", m_auiManager.SavePerspective());
    if (wxFileHistory* history = theApp.GetFileHistory())
    {
        Profile::SaveFileHistory(*history);
        if (wxMenu* recent = FindRecentFileMenu(GetMenuBar()))
            history->RemoveMenu(recent);
    }
    event.Skip();
}

void CMainFrame::UpdateStatusIndicators()
{
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    const struct
    {
        int field;
        wxKeyCode key;
        int text;
    } indicators[] = {{1, WXK_CAPITAL, ID_INDICATOR_CAPS},
                      {2, WXK_NUMLOCK, ID_INDICATOR_NUM},
                      {3, WXK_SCROLL, ID_INDICATOR_SCRL}};
    for (const auto& indicator : indicators)
    {
        const wxString text = wxGetKeyState(indicator.key) ? LoadQELString(indicator.text) : wxString();
        if (status->GetStatusText(indicator.field) != text)
            status->SetStatusText(text, indicator.field);
    }
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show)
{
    const unsigned nChange = ++m_nHelpChanges;
    if (show)
    {
        CMainFrameBase::DoGiveHelp(text, true);
        return;
    }
    // GTK closes a menu before it runs the command chosen in it. The text of
    // before ("Ready") comes back once that command has started, so that a
    // command that shows that it runs is not preceded by a "Ready" that says
    // input acts; a command that runs puts back "Ready" itself when it is
    // done, which this then leaves.
    CallAfter([this, nChange] {
        if (nChange == m_nHelpChanges)
            CMainFrameBase::DoGiveHelp(wxString(), false);
    });
}

// The frame finds prompts in its menu bar only; a context menu brings its own.
void CMainFrame::OnMenuHighlight(wxMenuEvent& event)
{
    wxMenu* menu = event.GetMenu();
    const wxMenuItem* item = menu && event.GetMenuId() >= 0 ? menu->FindItem(event.GetMenuId()) : nullptr;
    if (item && !item->GetHelp().empty() && !FindItemInMenuBar(event.GetMenuId()))
        DoGiveHelp(item->GetHelp(), true);
    else
        event.Skip();
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    UpdateTitle();
    UpdateStatusIndicators();
    event.Skip();
}

// The menu's commands act on the active tab, so the clicked tab becomes it.
// The event comes straight from the tab row that was clicked, so its index
// counts the tabs of that group only; after a split that is not the index of
// the page in the whole tab area.
void CMainFrame::OnTabRightDown(wxAuiNotebookEvent& event)
{
    wxAuiMDIClientWindow* client = GetClientWindow();
    if (!client || event.GetSelection() == wxNOT_FOUND)
        return;
    wxWindow* page = nullptr;
    if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject()))
        page = tabs->GetWindowFromIdx(static_cast<size_t>(event.GetSelection()));
    else
        page = client->GetPage(static_cast<size_t>(event.GetSelection()));
    const int index = page ? client->GetPageIndex(page) : wxNOT_FOUND;
    if (index != wxNOT_FOUND && page != GetActiveChild())
        client->SetSelection(static_cast<size_t>(index));
}

// Handled here only: passed on, the event would show the menu a second time.
void CMainFrame::OnTabRightUp(wxAuiNotebookEvent&)
{
    std::unique_ptr<wxMenu> menu(MakeTabContextMenu(false));
    if (menu)
        PopupMenu(menu.get());
}

wxMenu* CMainFrame::MakeTabContextMenu(bool tabDrop) const
{
    wxMenu* menu = LoadQELPopupMenu(tabDrop ? IDR_POPUP_DROP_MDITABS : IDR_POPUP_MDITABS);
    // This tab area cannot move a tab from one group to another.
    menu->Destroy(ID_MDI_MOVE_TO_NEXT_GROUP);
    menu->Destroy(ID_MDI_MOVE_TO_PREV_GROUP);
    return menu;
}
