#pragma once
// Drag and drop of items between the controls of one dialog, without the
// system's drag and drop. The manager watches the mouse in the controls it is
// given, turns a press-and-move past the system drag distance into a drag,
// shows a drag image and a drop or no-drop cursor, and tells the dialog what
// happens with four events sent synchronously to it:
//   WM_DD_DRAGENTER  a drag may start; the dialog answers by storing the data
//                    in the information and setting a nonzero result, or
//                    refuses with 0. wParam: the source control's id.
//   WM_DD_DRAGOVER   every mouse move while dragging (wParam 0).
//   WM_DD_DRAGDROP   release over a drop target; wParam: the target's id.
//   WM_DD_DRAGABORT  release anywhere else, Escape, the mouse capture lost, a
//                    double click, or a move without the button (its release
//                    went elsewhere); wParam: the source control's id.
// The information is valid only while the handler runs; the manager owns the
// data and deletes it when the drag ends.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include "misc/DragDropData.h"

class wxWindow;
class CDragImageWnd;

enum DragDropFlags : std::uint32_t
{
    kDragSource = 1,
    kDropTarget = 2,
};

enum DragDropState : unsigned
{
    kDragIdle = 0,
    kDragButtonDown = 1,
    kDragDragging = 2,
};

// One control of the table given to Install; a table ends with flags 0.
struct DragDropWnd
{
    std::uint32_t id;
    std::uint32_t flags;
};

struct DragDropInfo
{
    wxWindow* hwndSource = nullptr;
    wxWindow* hwndTarget = nullptr;
    std::unique_ptr<CDragDropData> data;
    // DRAGENTER: the button-down point in the source's client coordinates;
    // DRAGOVER: the cursor in the dialog's; DRAGDROP: the release point in the
    // target's; DRAGABORT: as at the last DRAGOVER.
    wxPoint pt;
};

class CDragDropEvent : public wxEvent
{
public:
    CDragDropEvent(wxEventType type, unsigned wParam, DragDropInfo* pInfo)
        : wxEvent(0, type), m_wParam(wParam), m_pInfo(pInfo)
    {
    }

    unsigned GetWParam() const { return m_wParam; }
    DragDropInfo* GetInfo() const { return m_pInfo; }
    long GetResult() const { return m_nResult; }
    void SetResult(long nResult) { m_nResult = nResult; }

    wxEvent* Clone() const override { return new CDragDropEvent(*this); }

private:
    unsigned m_wParam;
    DragDropInfo* m_pInfo;
    long m_nResult = 0;
};

wxDECLARE_EVENT(WM_DD_DRAGENTER, CDragDropEvent);
wxDECLARE_EVENT(WM_DD_DRAGOVER, CDragDropEvent);
wxDECLARE_EVENT(WM_DD_DRAGDROP, CDragDropEvent);
wxDECLARE_EVENT(WM_DD_DRAGABORT, CDragDropEvent);

class CDragDropMgr
{
public:
    CDragDropMgr();
    CDragDropMgr(const CDragDropMgr&) = delete;
    CDragDropMgr& operator=(const CDragDropMgr&) = delete;
    virtual ~CDragDropMgr();

    // Watches the controls of the table (looked up by id in pParent, which
    // receives the events). Called once, after the controls exist.
    bool Install(wxWindow* pParent, const DragDropWnd* pTable);

    bool IsSource(wxWindow* pWnd) const { return (GetFlags(pWnd) & kDragSource) != 0; }
    bool IsTarget(wxWindow* pWnd) const { return (GetFlags(pWnd) & kDropTarget) != 0; }
    std::uint32_t GetFlags(wxWindow* pWnd) const;
    bool IsDragging() const { return m_iState > kDragButtonDown; }
    unsigned GetState() const { return m_iState; }
    void SetState(unsigned iState);

    // Mouse messages of a source control, in its client coordinates; each
    // returns whether it consumed the message (the control then never sees it).
    virtual bool OnLButtonDown(wxWindow* pWnd, const wxPoint& pt);
    virtual bool OnMouseMove(wxWindow* pWnd, const wxPoint& pt);
    virtual bool OnLButtonUp(wxWindow* pWnd, const wxPoint& pt);
    // Escape ends a drag with WM_DD_DRAGABORT; true when it was consumed. It
    // comes from the dialog's key hook, or from a registered control while the
    // dialog holds the mouse (GTK then sends keys to the focused control only).
    bool OnEscape();
    // Another window took the mouse, or the button came up unseen: a press
    // ends, a drag ends as if aborted.
    void OnCaptureLost();

    // The system drag distances, read once.
    static wxSize GetDragSize();
    // Whether the drop cursor (not the no-drop cursor) shows.
    bool IsDropCursorShown() const { return m_bDropCursor; }
    const DragDropInfo& GetInfo() const { return m_info; }
    // The drag image window while dragging, else nullptr.
    wxWindow* GetDragImageWindow() const;

private:
    void OnMouseEvent(wxMouseEvent& event);
    void OnParentMouseEvent(wxMouseEvent& event);
    bool EndsPress(const wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLostEvent(wxMouseCaptureLostEvent& event);
    long SendDragMessage(wxEventType type, unsigned wParam);
    void BeginDrag(wxWindow* pWnd, const wxPoint& pt);
    void EndDrag(wxEventType type, unsigned wParam);
    void ShowCursor(bool bDrop);
    wxWindow* ChildWindowFromPoint(const wxPoint& pt) const;

    wxWindow* m_pParent = nullptr;
    std::unordered_map<wxWindow*, std::uint32_t> m_mapHwnd;
    wxCursor m_hCursorDrop;
    wxCursor m_hCursorNo;
    DragDropInfo m_info;
    unsigned m_iState = kDragIdle;
    wxWindow* m_hwndTracking = nullptr;
    wxPoint m_ptOrigin;
    CDragImageWnd* m_pDragImage = nullptr;
    wxCursor m_hCursorSave;
    wxCursor m_hParentCursorSave;
    bool m_bDropCursor = false;
    std::vector<wxWindow*> m_vBound;
};
