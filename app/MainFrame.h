#pragma once
#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/docview.h>

class CElementView;
class COutputWnd;
class wxAuiToolBar;

using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

// The one top-level window: tabbed document area, menu bar, "Standard"
// toolbar, status bar, and the "Elements" (133, left) and "Diagnostics"
// (149, bottom) panes. The rest of the program reaches the panes through it.
class CMainFrame : public CMainFrameBase
{
public:
    CMainFrame(wxDocManager* manager, const wxString& title);
    ~CMainFrame() override;

    // Appends one line to the "Diagnostics" pane.
    void AddDiagnostic(wxString text);

    CElementView* GetElementView() const { return m_wndElementView; }
    COutputWnd* GetOutputWnd() const { return m_wndOutput; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    wxAuiToolBar* GetStandardToolBar() const { return m_wndToolBar; }

    // Every document window carries a menu bar of the same menus: the one
    // shown stays while another such window comes to the front, since
    // swapping bars lays out and repaints the whole window.
    void SetMenuBar(wxMenuBar* pMenuBar) override;
    // The bar of a document window that is going: shown no longer, with that
    // of the active document window or this frame's own in its place.
    void ReleaseMenuBar(wxMenuBar* pMenuBar);

    // The caption: active document's title, " - ", then the program's title.
    void UpdateTitle();

    // What the status bar says while input acts: no command runs and no
    // menu shows its prompts.
    static wxString IdleStatusText() { return "Ready"; }
    // A menu's prompts in the status bar, and the text of before once the
    // menu has closed.
    void DoGiveHelp(const wxString& text, bool show) override;

    // Command handlers
    void OnApplicationLook(wxCommandEvent& event);
    void OnUpdateApplicationLook(wxUpdateUIEvent& event);
    void OnViewElements(wxCommandEvent& event);
    void OnViewDiagnostics(wxCommandEvent& event);
    void OnUpdateViewPane(wxUpdateUIEvent& event);
    void OnViewToolbar(wxCommandEvent& event);
    void OnViewStatusBar(wxCommandEvent& event);
    void OnUpdateViewToolbar(wxUpdateUIEvent& event);
    void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
    void OnCloseTab(wxCommandEvent& event);
    void OnCloseAllTabs(wxCommandEvent& event);
    void OnNewHorzTabGroup(wxCommandEvent& event);
    void OnNewVertTabGroup(wxCommandEvent& event);
    void OnUpdateNewTabGroup(wxUpdateUIEvent& event);
    void OnUpdateTabCommand(wxUpdateUIEvent& event);
    void OnFileClose(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);
    void OnFilePrint(wxCommandEvent& event);
    void OnFilePrintPreview(wxCommandEvent& event);
    void OnWindowNew(wxCommandEvent& event);
    void OnAppExit(wxCommandEvent& event);
    void OnNextPane(wxCommandEvent& event);
    void OnUpdateNeedsDocument(wxUpdateUIEvent& event);
    void OnUpdateNotAvailable(wxUpdateUIEvent& event);
    void OnUpdateEditCopy(wxUpdateUIEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTabRightDown(wxAuiNotebookEvent& event);
    void OnTabRightUp(wxAuiNotebookEvent& event);

    // Menu 400 (right-click on a tab) or 401, without the group moves this
    // tab area cannot carry out.
    wxMenu* MakeTabContextMenu(bool tabDrop) const;

    // The view of the active tab, or none.
    wxView* GetActiveTabView() const;

    // Switches the look and keeps it in the profile as "ApplicationLook".
    void SetApplicationLook(int id);

private:
    bool CreateBars();
    bool CreateDockingWindows();
    void SetDockingWindowIcons();
    void UpdateStatusIndicators();
    void SplitActiveTab(int direction);

    // Counts the prompts shown and taken back, so that a menu's closing that
    // was overtaken by another menu's prompt leaves that prompt.
    unsigned m_nHelpChanges = 0;

    wxAuiManager m_auiManager;
    wxAuiToolBar* m_wndToolBar = nullptr;
    CElementView* m_wndElementView = nullptr;
    COutputWnd* m_wndOutput = nullptr;

    wxDECLARE_EVENT_TABLE();
};
