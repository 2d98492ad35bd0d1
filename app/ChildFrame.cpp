#include "app/ChildFrame.h"

#include "app/BusyStatus.h"
#include "app/MainFrame.h"
#include "app/QELDoc.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <wx/filehistory.h>

#include "app/QELApp.h"

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent,
                         const wxString& title)
{
    // Created here rather than by the base class's constructor, so that the
    // window's set-up on creation already reaches this class's overrides.
    Create(doc, view, parent, wxID_ANY, title);
    // Bound after the base class's handlers, so these run first.
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnMDIActivate, this);

    wxMenuBar* bar = LoadQELMenuBar(IDR_QELTYPE);
    SetMenuBar(bar);
    if (wxFileHistory* history = theApp.GetFileHistory())
        if (wxMenu* recent = FindRecentFileMenu(bar))
        {
            history->UseMenu(recent);
            history->AddFilesToMenu(recent);
        }
}

CChildFrame::~CChildFrame()
{
    // This window's bar may be showing for another document window.
    if (auto* parent = dynamic_cast<CMainFrame*>(GetMDIParentFrame()))
        if (parent->GetActiveChild() != this)
            parent->ReleaseMenuBar(GetMenuBar());
    if (wxFileHistory* history = theApp.GetFileHistory())
        if (wxMenu* recent = FindRecentFileMenu(GetMenuBar()))
            history->RemoveMenu(recent);
}

// Closing one of several windows of the document closes only that window;
// closing its last window closes the document, after the save prompt.
void CChildFrame::OnClose(wxCloseEvent& event)
{
    // A command still runs on the document (it may be filling this window).
    if (CBusyStatus::IsRunning() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    wxView* view = GetView();
    if (view)
    {
        wxDocument* doc = view->GetDocument();
        const bool lastWindow = !doc || doc->GetViewsVector().size() <= 1;
        if (lastWindow && !view->Close(false) && event.CanVeto())
        {
            event.Veto();
            return;
        }
        if (auto* qelDoc = dynamic_cast<CQELDoc*>(doc))
            qelDoc->DecrementWindowCount();
        view->Activate(false);
        view->SetDocChildFrame(nullptr);
        SetView(nullptr);
        delete view;
    }
    Destroy();
}

void CChildFrame::OnMDIActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    if (wxView* view = GetView())
        if (auto* doc = dynamic_cast<CQELDoc*>(view->GetDocument()))
            doc->UpdateElementTree();
}

#ifdef __WXGTK__
void CChildFrame::GTKHandleRealized()
{
    // The top-level window's own steps (window-manager hints, modality,
    // resize grip) would act on a GTK window that this tab does not have.
    wxWindow::GTKHandleRealized();
}
#endif
