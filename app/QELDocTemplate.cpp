/*
 * Builds views together with their frames: each view is made from the template's class, tied to
 * the document and to a new child frame of the main frame, and shown only once its OnCreate
 * succeeds.
 */
#include "app/QELDocTemplate.h"

#include <memory>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"

CQELDocTemplate::CQELDocTemplate(wxDocManager* manager, const wxString& filter,
                                 const wxString& defaultDir, const wxString& ext,
                                 const wxString& docTypeName, const wxString& viewTypeName,
                                 wxClassInfo* docClass, wxClassInfo* viewClass, long flags)
    // The file dialogs add the pattern to the name: "QEL Files (*.qel)".
    : wxDocTemplate(manager, "QEL Files", filter, defaultDir, ext, docTypeName,
                    viewTypeName, docClass, viewClass, flags)
{
}

wxView* CQELDocTemplate::CreateView(wxDocument* doc, long flags)
{
    CMainFrame* mainFrame = theApp.GetMainFrame();
    // The unique pointer deletes the view on every path that fails.
    std::unique_ptr<wxView> view(DoCreateView());
    if (!view || !mainFrame)
        return nullptr;
    view->SetDocument(doc);
    auto* frame = new CChildFrame(doc, view.get(), mainFrame, doc->GetUserReadableName());
    if (!view->OnCreate(doc, flags))
    {
        // The view and the frame are unlinked first, because the view still belongs to the unique
        // pointer.
        view->SetDocChildFrame(nullptr);
        frame->SetView(nullptr);
        frame->Destroy();
        return nullptr;
    }
    frame->Show();
    return view.release();
}
