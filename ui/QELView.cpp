/*
 * Shows the program document's log in a view. OnCreate puts a canvas window into the frame the
 * template made, and the canvas passes paint, context-menu and Copy events on to the view through
 * a pointer. OnUpdate only repaints the canvas. OnClose detaches the canvas before the frame is
 * destroyed, so any event that arrives later reaches no view. The frame's caption follows the
 * document's title through OnInitialUpdate, which OnCreate and OnChangeFilename both call.
 */
#include "ui/QELView.h"

#include <memory>

#include <wx/aui/tabmdi.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "app/QELDoc.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui/ViewWindow.h"

namespace
{
// The window the view draws on; it hands painting and context menus to the view.
class CQELCanvas : public wxWindow
{
public:
    CQELCanvas(wxWindow* parent, CQELView* view)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_pView(view)
    {
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        Bind(wxEVT_PAINT, &CQELCanvas::OnPaint, this);
        Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
            // Once OnClose has detached the view, m_pView is null and the event is dropped.
            if (m_pView)
                m_pView->OnContextMenu(event);
        });
        // Copy chosen from the canvas's own popup menu is sent to the canvas, so it is passed on
        // to the view here.
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (m_pView)
                m_pView->OnEditCopy(event);
        }, ID_EDIT_COPY);
    }

    void DetachView() { m_pView = nullptr; }

private:
    void OnPaint(wxPaintEvent&)
    {
        // The paint DC is made even when there is no view, so the paint event is still handled.
        wxPaintDC dc(this);
        if (m_pView)
            m_pView->OnDraw(&dc);
    }

    CQELView* m_pView;
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CQELView, wxView);

wxBEGIN_EVENT_TABLE(CQELView, wxView)
    EVT_MENU(ID_EDIT_COPY, CQELView::OnEditCopy)
wxEND_EVENT_TABLE()

CQELDoc* CQELView::GetDocument() const
{
    return dynamic_cast<CQELDoc*>(wxView::GetDocument());
}

bool CQELView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    wxWindow* frame = GetFrame();
    if (!frame)
        return false;
    m_pCanvas = new CQELCanvas(frame, this);
    FillFrame(frame, m_pCanvas);
    // Called here directly, so the caption is set as soon as the view exists.
    OnInitialUpdate();
    return true;
}

void CQELView::OnInitialUpdate()
{
    wxWindow* frame = GetFrame();
    wxDocument* doc = wxView::GetDocument();
    if (!frame || !doc)
        return;
    const wxString title = doc->GetUserReadableName();
    // The caption is set according to the kind of frame: an AUI MDI child or a top-level window
    // through SetTitle, and any other window through its label.
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame))
        child->SetTitle(title);
    else if (auto* top = dynamic_cast<wxTopLevelWindow*>(frame))
        top->SetTitle(title);
    else
        frame->SetLabel(title);
}

void CQELView::OnChangeFilename()
{
    OnInitialUpdate();
}

// The log is drawn as one text at (5, 5); each of its lines on a line of its own.
void CQELView::OnDraw(wxDC* dc)
{
    CQELDoc* doc = GetDocument();
    if (!doc || !dc)
        return;
    dc->DrawText(doc->GetLog(), 5, 5);
}

void CQELView::OnUpdate(wxView*, wxObject*)
{
    if (m_pCanvas)
        m_pCanvas->Refresh();
}

bool CQELView::OnClose(bool deleteWindow)
{
    wxDocument* doc = wxView::GetDocument();
    // Only the document's last view closes the document. Close may ask about saving, and a false
    // result keeps the view open with nothing detached.
    if (doc && doc->GetViewsVector().size() <= 1 && !doc->Close())
        return false;
    Activate(false);
    if (m_pCanvas)
    {
        // OnCreate made the canvas as a CQELCanvas. Detaching it before the frame goes stops late
        // paint or menu events from reaching a view that is being destroyed.
        static_cast<CQELCanvas*>(m_pCanvas)->DetachView();
        m_pCanvas = nullptr;
    }
    DestroyViewFrame(*this, deleteWindow);
    return true;
}

wxMenu* CQELView::MakeContextMenu() const
{
    wxMenu* menu = LoadQELPopupMenu(IDR_POPUP_EDIT);
    if (!menu)
        return nullptr;
    // Every item except separators is disabled, apart from Copy, which is enabled only when there
    // is a document whose log is not empty.
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            item->Enable(item->GetId() == ID_EDIT_COPY && GetDocument() && !GetDocument()->GetLog().empty());
    return menu;
}

void CQELView::OnContextMenu(wxContextMenuEvent& event)
{
    // The unique_ptr deletes the menu once PopupMenu has returned.
    std::unique_ptr<wxMenu> menu(MakeContextMenu());
    if (!menu || !m_pCanvas)
        return;
    const wxPoint pt = event.GetPosition();
    // A context menu opened from the keyboard comes with wxDefaultPosition, which PopupMenu takes
    // as the mouse position. Any other point is in screen coordinates and is converted to the
    // canvas's coordinates.
    m_pCanvas->PopupMenu(menu.get(), pt == wxDefaultPosition ? wxDefaultPosition : m_pCanvas->ScreenToClient(pt));
}

void CQELView::OnEditCopy(wxCommandEvent&)
{
    CQELDoc* doc = GetDocument();
    if (!doc)
        return;
    // The clipboard is written only if the locker could open it. SetData takes ownership of the
    // data object.
    wxClipboardLocker lock;
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(doc->GetLog()));
}
