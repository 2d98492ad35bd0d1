#pragma once
// What the views share about the window they fill their frame with: the
// window hands its size changes to the view until the view lets it go, and
// the frame is destroyed with the view's window when the view closes.
#include <wx/docview.h>
#include <wx/weakref.h>
#include <wx/window.h>

template <class TView>
class CViewCanvas : public wxWindow
{
public:
    CViewCanvas(wxWindow* pParent, TView* pView)
        : wxWindow(pParent, wxID_ANY, wxDefaultPosition, pParent->GetClientSize()), m_pView(pView)
    {
        Bind(wxEVT_SIZE, &CViewCanvas::OnSize, this);
    }
    void DetachView() { m_pView = nullptr; }

private:
    void OnSize(wxSizeEvent& event)
    {
        if (m_pView)
            m_pView->OnSize(event);
        event.Skip();
    }

    TView* m_pView;
};

// The view no longer hears from its window (it may outlive the view).
template <class TView>
void DetachViewCanvas(wxWindow* pWnd)
{
    if (auto* pCanvas = dynamic_cast<CViewCanvas<TView>*>(pWnd))
        pCanvas->DetachView();
}

// Makes the window fill the frame, unless the frame already lays out its windows.
void FillFrame(wxWindow* pFrame, wxWindow* pWnd);

// Destroys the view's frame when asked to delete the window.
void DestroyViewFrame(wxView& view, bool deleteWindow);

// Closes a canvas view's window only: the document stays open with its other windows.
template <class TView>
bool CloseCanvasView(TView& view, bool deleteWindow)
{
    view.Activate(false);
    DetachViewCanvas<TView>(view.GetViewWindow());
    DestroyViewFrame(view, deleteWindow);
    return true;
}

// A canvas view's window: made once, in pParent; false when there is no
// parent or the window is made already.
template <class TView>
bool MakeViewCanvas(wxWeakRef<wxWindow>& pWnd, wxWindow* pParent, TView* pView)
{
    if (!pParent || pWnd.get())
        return false;
    pWnd = new CViewCanvas<TView>(pParent, pView);
    return true;
}

// A canvas view's creation: the document view's own, then the window filling the frame.
template <class TView>
bool CreateCanvasView(TView& view, wxDocument* doc, long flags)
{
    if (!view.wxView::OnCreate(doc, flags))
        return false;
    wxWindow* pFrame = view.GetFrame();
    if (!pFrame || !view.CreateViewWindow(pFrame))
        return false;
    FillFrame(pFrame, view.GetViewWindow());
    return true;
}
