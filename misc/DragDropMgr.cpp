#include "misc/DragDropMgr.h"

#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/window.h>

wxDEFINE_EVENT(WM_DD_DRAGENTER, CDragDropEvent);
wxDEFINE_EVENT(WM_DD_DRAGOVER, CDragDropEvent);
wxDEFINE_EVENT(WM_DD_DRAGDROP, CDragDropEvent);
wxDEFINE_EVENT(WM_DD_DRAGABORT, CDragDropEvent);

namespace
{
const char* const kTrace = "dragdrop";
} // namespace

// The drag image: a borderless window that follows the cursor, the cursor at
// its bottom-right corner. A window rather than drawing on the screen, which
// GTK 3 does not allow.
class CDragImageWnd : public wxPopupWindow
{
public:
    CDragImageWnd(wxWindow* pParent, const wxBitmap& bitmap) : wxPopupWindow(pParent), m_bitmap(bitmap)
    {
        SetSize(bitmap.GetWidth(), bitmap.GetHeight());
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.DrawBitmap(m_bitmap, 0, 0, true);
        });
    }

    void MoveTo(const wxPoint& ptScreen)
    {
        Move(ptScreen - wxSize(m_bitmap.GetWidth(), m_bitmap.GetHeight()));
    }

private:
    wxBitmap m_bitmap;
};

CDragDropMgr::CDragDropMgr() : m_hCursorDrop(wxCURSOR_ARROW), m_hCursorNo(wxCURSOR_NO_ENTRY) {}

CDragDropMgr::~CDragDropMgr()
{
    SetState(kDragIdle);
    m_info.data.reset();
    for (wxWindow* pWnd : m_vBound)
    {
        pWnd->Unbind(wxEVT_LEFT_DOWN, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Unbind(wxEVT_MOTION, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Unbind(wxEVT_LEFT_UP, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Unbind(wxEVT_LEFT_DCLICK, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &CDragDropMgr::OnCaptureLostEvent, this);
        pWnd->Unbind(wxEVT_KEY_DOWN, &CDragDropMgr::OnKeyDown, this);
    }
    if (m_pParent)
    {
        m_pParent->Unbind(wxEVT_CHAR_HOOK, &CDragDropMgr::OnCharHook, this);
        m_pParent->Unbind(wxEVT_MOTION, &CDragDropMgr::OnParentMouseEvent, this);
        m_pParent->Unbind(wxEVT_LEFT_UP, &CDragDropMgr::OnParentMouseEvent, this);
        m_pParent->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &CDragDropMgr::OnCaptureLostEvent, this);
    }
}

bool CDragDropMgr::Install(wxWindow* pParent, const DragDropWnd* pTable)
{
    m_pParent = pParent;
    for (const DragDropWnd* p = pTable; p->flags != 0; ++p)
    {
        wxWindow* pWnd = pParent->FindWindow(static_cast<wxWindowID>(p->id));
        wxCHECK_MSG(pWnd, false, wxString::Format("no control %u for drag and drop", p->id));
        wxLogTrace(kTrace, "hwnd: %p = %04x", static_cast<void*>(pWnd), p->flags);
        m_mapHwnd[pWnd] = p->flags;
    }
    for (const auto& [pWnd, flags] : m_mapHwnd)
    {
        pWnd->Bind(wxEVT_LEFT_DOWN, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Bind(wxEVT_MOTION, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Bind(wxEVT_LEFT_UP, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Bind(wxEVT_LEFT_DCLICK, &CDragDropMgr::OnMouseEvent, this);
        pWnd->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragDropMgr::OnCaptureLostEvent, this);
        // While the dialog holds the mouse, GTK sends keys to the focused
        // control (the source of the drag) without the dialog's key hook.
        pWnd->Bind(wxEVT_KEY_DOWN, &CDragDropMgr::OnKeyDown, this);
        m_vBound.push_back(pWnd);
    }
    // Without a capture, Escape reaches the dialog's key hook before any
    // control, which would otherwise close the dialog in the middle of a press.
    pParent->Bind(wxEVT_CHAR_HOOK, &CDragDropMgr::OnCharHook, this);
    pParent->Bind(wxEVT_MOTION, &CDragDropMgr::OnParentMouseEvent, this);
    pParent->Bind(wxEVT_LEFT_UP, &CDragDropMgr::OnParentMouseEvent, this);
    pParent->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragDropMgr::OnCaptureLostEvent, this);
    return true;
}

std::uint32_t CDragDropMgr::GetFlags(wxWindow* pWnd) const
{
    const auto it = m_mapHwnd.find(pWnd);
    return it == m_mapHwnd.end() ? 0 : it->second;
}

wxSize CDragDropMgr::GetDragSize()
{
    static const wxSize size = [] {
        const int cx = wxSystemSettings::GetMetric(wxSYS_DRAG_X);
        const int cy = wxSystemSettings::GetMetric(wxSYS_DRAG_Y);
        return wxSize(cx > 0 ? cx : 4, cy > 0 ? cy : 4);
    }();
    return size;
}

wxWindow* CDragDropMgr::GetDragImageWindow() const
{
    return m_pDragImage;
}

void CDragDropMgr::SetState(unsigned iState)
{
    wxLogTrace(kTrace, "CDragDropMgr::SetState %u", iState);
    if (iState == m_iState)
        return;
    switch (iState)
    {
    case kDragButtonDown:
        // The press itself keeps the mouse with the control until release. A
        // capture by the control now would break that grab, and GTK would
        // report the capture lost at once.
        break;
    case kDragDragging:
        // The dialog, not the control, takes the mouse: the control's press
        // grab then ends without being reported as a lost capture, and the
        // dialog's capture lasts until the drag ends.
        if (!m_pParent->HasCapture())
            m_pParent->CaptureMouse();
        m_hCursorSave = m_hwndTracking ? m_hwndTracking->GetCursor() : wxNullCursor;
        m_hParentCursorSave = m_pParent->GetCursor();
        break;
    default:
        if (m_pParent && m_pParent->HasCapture())
            m_pParent->ReleaseMouse();
        if (m_iState == kDragDragging)
        {
            if (m_hwndTracking)
                m_hwndTracking->SetCursor(m_hCursorSave);
            m_pParent->SetCursor(m_hParentCursorSave);
        }
        if (m_pDragImage)
        {
            m_pDragImage->Hide();
            m_pDragImage->Destroy();
            m_pDragImage = nullptr;
        }
        m_hwndTracking = nullptr;
        m_bDropCursor = false;
        break;
    }
    m_iState = iState;
}

void CDragDropMgr::OnMouseEvent(wxMouseEvent& event)
{
    auto* pWnd = static_cast<wxWindow*>(event.GetEventObject());
    bool bConsumed = false;
    if (IsSource(pWnd) && !EndsPress(event))
    {
        if (event.GetEventType() == wxEVT_LEFT_DOWN)
            OnLButtonDown(pWnd, event.GetPosition());
        else if (event.GetEventType() == wxEVT_MOTION)
            bConsumed = OnMouseMove(pWnd, event.GetPosition());
        else
            bConsumed = OnLButtonUp(pWnd, event.GetPosition());
    }
    // The button-down always goes on to the control, which selects the item
    // under the cursor as after any click.
    if (!bConsumed)
        event.Skip();
}

// A double click is no start of a drag and never a drop: it ends a press,
// and a drag it meets is aborted so that the dialog puts the item back. A
// press also ends once the button is up, even when its release went
// elsewhere: a modal window opened by the double click takes the release,
// and the next move, without a button, must not start a drag. True when the
// event ended the press or the drag.
bool CDragDropMgr::EndsPress(const wxMouseEvent& event)
{
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
    {
        OnCaptureLost();
        return true;
    }
    if (event.GetEventType() != wxEVT_MOTION || event.LeftIsDown() || m_iState == kDragIdle)
        return false;
    OnCaptureLost();
    return true;
}

void CDragDropMgr::OnParentMouseEvent(wxMouseEvent& event)
{
    // While dragging the dialog holds the mouse; the manager works in the
    // source control's coordinates.
    if (m_iState != kDragDragging || !m_hwndTracking || EndsPress(event))
    {
        event.Skip();
        return;
    }
    const wxPoint pt = m_hwndTracking->ScreenToClient(m_pParent->ClientToScreen(event.GetPosition()));
    if (event.GetEventType() == wxEVT_MOTION)
        OnMouseMove(m_hwndTracking, pt);
    else
        OnLButtonUp(m_hwndTracking, pt);
}

bool CDragDropMgr::OnLButtonDown(wxWindow* pWnd, const wxPoint& pt)
{
    SetState(kDragIdle);
    m_hwndTracking = pWnd;
    m_ptOrigin = pt;
    SetState(kDragButtonDown);
    return true;
}

bool CDragDropMgr::OnMouseMove(wxWindow* pWnd, const wxPoint& pt)
{
    if (m_iState == kDragIdle)
        return false;
    if (m_iState == kDragButtonDown)
    {
        const wxSize drag = GetDragSize();
        if (std::abs(pt.x - m_ptOrigin.x) >= drag.x || std::abs(pt.y - m_ptOrigin.y) > drag.y)
            BeginDrag(pWnd, pt);
        return true;
    }

    const wxPoint ptScreen = pWnd->ClientToScreen(pt);
    if (m_pDragImage)
        m_pDragImage->MoveTo(ptScreen);
    m_info.pt = m_pParent->ScreenToClient(ptScreen);
    m_info.hwndTarget = ChildWindowFromPoint(m_info.pt);
    SendDragMessage(WM_DD_DRAGOVER, 0);
    ShowCursor(m_info.hwndTarget && IsTarget(m_info.hwndTarget));
    return true;
}

void CDragDropMgr::BeginDrag(wxWindow* pWnd, const wxPoint& pt)
{
    m_info.hwndSource = m_hwndTracking;
    m_info.hwndTarget = nullptr;
    m_info.data.reset();
    m_info.pt = m_ptOrigin;
    const long nAnswer = SendDragMessage(WM_DD_DRAGENTER, static_cast<unsigned>(m_hwndTracking->GetId()));
    if (nAnswer == 0 || !m_info.data)
    {
        m_info.data.reset();
        SetState(kDragIdle);
        return;
    }
    SetState(kDragDragging);
    OnMouseMove(pWnd, pt);

    wxRect rc;
    const wxBitmap bitmap = m_info.data->CreateDragImage(pWnd, rc);
    m_pDragImage = new CDragImageWnd(m_pParent, bitmap);
    m_pDragImage->MoveTo(pWnd->ClientToScreen(pt));
    m_pDragImage->Show();
}

bool CDragDropMgr::OnLButtonUp(wxWindow* pWnd, const wxPoint& pt)
{
    if (m_iState != kDragDragging)
    {
        SetState(kDragIdle);
        return false;
    }
    wxWindow* pTarget = m_info.hwndTarget;
    if (pTarget && IsTarget(pTarget))
    {
        m_info.pt = pTarget->ScreenToClient(pWnd->ClientToScreen(pt));
        EndDrag(WM_DD_DRAGDROP, static_cast<unsigned>(pTarget->GetId()));
    }
    else
        EndDrag(WM_DD_DRAGABORT, static_cast<unsigned>(m_info.hwndSource->GetId()));
    return true;
}

void CDragDropMgr::EndDrag(wxEventType type, unsigned wParam)
{
    SendDragMessage(type, wParam);
    m_info.data.reset();
    SetState(kDragIdle);
}

bool CDragDropMgr::OnEscape()
{
    if (m_iState == kDragIdle)
        return false;
    // Before the drag began there is nothing to put back: the press just ends.
    if (m_iState == kDragDragging)
        EndDrag(WM_DD_DRAGABORT, static_cast<unsigned>(m_info.hwndSource->GetId()));
    else
        SetState(kDragIdle);
    return true;
}

void CDragDropMgr::OnCaptureLost()
{
    if (m_iState == kDragDragging)
        EndDrag(WM_DD_DRAGABORT, static_cast<unsigned>(m_info.hwndSource->GetId()));
    else
        SetState(kDragIdle);
}

void CDragDropMgr::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || !OnEscape())
        event.Skip();
}

void CDragDropMgr::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || !OnEscape())
        event.Skip();
}

void CDragDropMgr::OnCaptureLostEvent(wxMouseCaptureLostEvent& /*event*/)
{
    OnCaptureLost();
}

long CDragDropMgr::SendDragMessage(wxEventType type, unsigned wParam)
{
    CDragDropEvent event(type, wParam, &m_info);
    event.SetEventObject(m_pParent);
    m_pParent->GetEventHandler()->ProcessEvent(event);
    return event.GetResult();
}

void CDragDropMgr::ShowCursor(bool bDrop)
{
    m_bDropCursor = bDrop;
    // The control shows its own cursor while the mouse is over it, the
    // dialog, which holds the mouse, everywhere else.
    const wxCursor& cursor = bDrop ? m_hCursorDrop : m_hCursorNo;
    if (m_hwndTracking)
        m_hwndTracking->SetCursor(cursor);
    m_pParent->SetCursor(cursor);
}

wxWindow* CDragDropMgr::ChildWindowFromPoint(const wxPoint& pt) const
{
    if (!wxRect(m_pParent->GetClientSize()).Contains(pt))
        return nullptr;
    // A group box encloses other controls: the control inside it is the one meant.
    wxWindow* pBox = nullptr;
    for (wxWindow* pChild : m_pParent->GetChildren())
    {
        if (pChild->IsTopLevel() || !pChild->GetRect().Contains(pt))
            continue;
        if (!pChild->IsKindOf(wxCLASSINFO(wxStaticBox)))
            return pChild;
        if (!pBox)
            pBox = pChild;
    }
    return pBox ? pBox : m_pParent;
}
