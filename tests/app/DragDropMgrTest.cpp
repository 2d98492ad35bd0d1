// The drag-and-drop manager driven through the mouse events of its controls:
// when a drag starts, which messages the dialog gets with what, and how a
// drag ends.
#include "misc/DragDropMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "tests/app/DialogTestSupport.h"
#include "tests/app/RealInputSupport.h"

namespace
{
// Control IDs of the dialog; the manager reports a source or target by its ID in wParam, which the
// tests compare with these.
enum
{
    kLeftList = 501,
    kRightList = 502,
    kEdit = 503,
    kSourceOnly = 504,
};

// One message as the dialog received it: type, wParam, the point from the drag info, and the
// dragged text, or empty if no data was attached.
struct Message
{
    wxEventType type;
    unsigned wParam;
    wxPoint pt;
    wxString text;
};

// Two lists that are sources and targets, a list that is only a source and
// an edit field that is neither; records every message it gets.
class DragDialog : public wxDialog
{
public:
    DragDialog() : wxDialog(nullptr, wxID_ANY, "Drag", wxPoint(0, 0), wxSize(600, 300))
    {
        // The left list has three lines to press on; the right list starts empty.
        const wxString lines[] = {"1 - First", "2 - Second", "3 - Third"};
        m_pLeft = new wxListBox(this, kLeftList, wxPoint(10, 10), wxSize(150, 200), 3, lines);
        m_pRight = new wxListBox(this, kRightList, wxPoint(200, 10), wxSize(150, 200));
        // The edit field and the source-only list give release points where a drop is not allowed.
        m_pEdit = new wxTextCtrl(this, kEdit, "", wxPoint(400, 10), wxSize(150, 30));
        m_pSourceOnly = new wxListBox(this, kSourceOnly, wxPoint(400, 60), wxSize(150, 150));
        // All four manager messages go to one handler, which records them in the order they
        // arrive.
        Bind(WM_DD_DRAGENTER, &DragDialog::OnDrag, this);
        Bind(WM_DD_DRAGOVER, &DragDialog::OnDrag, this);
        Bind(WM_DD_DRAGDROP, &DragDialog::OnDrag, this);
        Bind(WM_DD_DRAGABORT, &DragDialog::OnDrag, this);
        // Control IDs with their roles, ended by a zero entry; the edit field has no entry, so it
        // is neither source nor target.
        static const DragDropWnd table[] = {
            {kLeftList, kDragSource | kDropTarget},
            {kRightList, kDragSource | kDropTarget},
            {kSourceOnly, kDragSource},
            {0, 0},
        };
        // Under a window manager the window is mapped later: until then it
        // can neither take the mouse nor convert coordinates.
        ShowForInput(this);
        // Installed only after ShowForInput, once the window can take the mouse.
        m_mgr.Install(this, table);
    }

    void OnDrag(CDragDropEvent& event)
    {
        DragDropInfo* pInfo = event.GetInfo();
        // Data is attached only on an accepted drag-enter; each later message of the same drag
        // then carries the text "dragged" through the same info.
        if (event.GetEventType() == WM_DD_DRAGENTER && m_bAccept)
            pInfo->data = std::make_unique<CDragDropText>("dragged");
        // The data of a CDragDropText is read as a wxString; a message with no data is recorded
        // with empty text.
        const wxString text = pInfo->data ? *static_cast<const wxString*>(pInfo->data->OnGetData()) : "";
        m_vMessages.push_back({event.GetEventType(), event.GetWParam(), pInfo->pt, text});
        m_vTargets.push_back(pInfo->hwndTarget);
        // Only an accepted drag-enter returns 1, and every other message returns 0; a 0 on
        // drag-enter ends the drag, as ARefusedDragReturnsToIdle shows.
        event.SetResult(event.GetEventType() == WM_DD_DRAGENTER && m_bAccept ? 1 : 0);
    }

    // Only the types, in order, so that whole sequences can be compared.
    std::vector<wxEventType> Types() const
    {
        std::vector<wxEventType> v;
        for (const Message& m : m_vMessages)
            v.push_back(m.type);
        return v;
    }

    // The first recorded message of the type, or null if there is none.
    const Message* Find(wxEventType type) const
    {
        for (const Message& m : m_vMessages)
            if (m.type == type)
                return &m;
        return nullptr;
    }

    CDragDropMgr m_mgr;
    wxListBox* m_pLeft;
    wxListBox* m_pRight;
    wxTextCtrl* m_pEdit;
    wxListBox* m_pSourceOnly;
    // Set to false before a drag to make the dialog refuse it at drag-enter.
    bool m_bAccept = true;
    std::vector<Message> m_vMessages;
    // The target of each message, in step with m_vMessages; null where the point lies over no
    // target.
    std::vector<wxWindow*> m_vTargets;
};

class DragDropMgrTest : public testing::Test
{
protected:
    // Destroy rather than delete, as for any top-level window; each test gets a fresh dialog from
    // the initialiser of m_pDlg.
    ~DragDropMgrTest() override { m_pDlg->Destroy(); }

    // True when a handler kept the event from the control.
    static bool Mouse(wxWindow* pWnd, wxEventType type, const wxPoint& pt) { return SendMouse(pWnd, type, pt); }

    // A point of pTo, in the client coordinates of pFrom.
    static wxPoint PointOf(wxWindow* pFrom, wxWindow* pTo, const wxPoint& pt)
    {
        // Goes through screen coordinates, so it maps between any two windows, the dialog and its
        // children included.
        return pFrom->ScreenToClient(pTo->ClientToScreen(pt));
    }

    // Presses in the left list and moves past the drag distance.
    void StartDrag()
    {
        Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
        // Moves exactly GetDragSize().x to the right, which is the smallest horizontal move that
        // starts a drag.
        Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + wxSize(CDragDropMgr::GetDragSize().x, 0));
        ASSERT_TRUE(m_pDlg->m_mgr.IsDragging());
    }

    DragDialog* m_pDlg = new DragDialog;
    // A point inside the left list where each press starts.
    const wxPoint m_ptDown{20, 8};
};
} // namespace

TEST_F(DragDropMgrTest, APressWithoutMovingIsAnOrdinaryClick)
{
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragButtonDown);
    // With no move in between, the release is passed on, so the list treats it as an ordinary
    // click and no message is sent.
    EXPECT_FALSE(Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, m_ptDown)) << "the control gets its button-up";
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_TRUE(m_pDlg->m_vMessages.empty());
}

TEST_F(DragDropMgrTest, ADragStartsAtTheSystemDragDistance)
{
    const wxSize drag = CDragDropMgr::GetDragSize();
    struct Case
    {
        wxSize offset;
        bool bDrags;
    };
    // With a drag size of 4 by 4, a move of (3, 0) stays a press while (4, 0) and (-4, 0) drag;
    // vertically (0, 4) stays a press while (0, 5) and (0, -5) drag.
    const Case cases[] = {
        {wxSize(drag.x - 1, 0), false}, {wxSize(drag.x, 0), true},      {wxSize(-drag.x, 0), true},
        {wxSize(0, drag.y), false},     {wxSize(0, drag.y + 1), true}, {wxSize(0, -drag.y - 1), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // Each release returns the manager to idle, so the cases run one after another on the same
        // dialog.
        m_pDlg->m_vMessages.clear();
        Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
        // Even a move that does not start a drag is kept from the control.
        EXPECT_TRUE(Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + c.offset)) << "moves are kept from the control";
        EXPECT_EQ(m_pDlg->m_mgr.IsDragging(), c.bDrags);
        EXPECT_EQ(m_pDlg->HasCapture(), c.bDrags) << "the dialog holds the mouse while dragging";
        Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, m_ptDown + c.offset);
        EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
        if (c.bDrags)
        {
            ASSERT_FALSE(m_pDlg->m_vMessages.empty());
            EXPECT_EQ(m_pDlg->m_vMessages[0].type, WM_DD_DRAGENTER);
            EXPECT_EQ(m_pDlg->m_vMessages[0].wParam, static_cast<unsigned>(kLeftList));
            // The drag-enter carries the point where the button went down, not the point of the
            // move that crossed the distance.
            EXPECT_EQ(m_pDlg->m_vMessages[0].pt, m_ptDown) << "the button-down point in the source";
            // The drag-over follows the drag-enter within the same move event.
            EXPECT_EQ(m_pDlg->m_vMessages[1].type, WM_DD_DRAGOVER) << "sent at once";
        }
        else
            EXPECT_TRUE(m_pDlg->m_vMessages.empty());
    }
}

TEST_F(DragDropMgrTest, ReleaseOverATargetDropsThere)
{
    StartDrag();
    EXPECT_NE(m_pDlg->m_mgr.GetDragImageWindow(), nullptr);
    const wxPoint ptInRight(30, 40);
    // The motion goes to the left list, where the button was pressed, with a point that lies over
    // the right list.
    const wxPoint pt = PointOf(m_pDlg->m_pLeft, m_pDlg->m_pRight, ptInRight);
    Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, pt);
    // The target follows the cursor: the right list, though the events arrive at the left one.
    EXPECT_EQ(m_pDlg->m_vTargets.back(), m_pDlg->m_pRight);
    EXPECT_EQ(m_pDlg->m_vMessages.back().pt, PointOf(m_pDlg, m_pDlg->m_pRight, ptInRight))
        << "a drag-over carries the point in the dialog";
    EXPECT_TRUE(m_pDlg->m_mgr.IsDropCursorShown());

    // The release over the target is kept from the control.
    EXPECT_TRUE(Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, pt));
    const Message* pDrop = m_pDlg->Find(WM_DD_DRAGDROP);
    ASSERT_NE(pDrop, nullptr);
    EXPECT_EQ(pDrop->wParam, static_cast<unsigned>(kRightList));
    EXPECT_EQ(pDrop->pt, ptInRight) << "the release point in the target";
    EXPECT_EQ(pDrop->text, "dragged");
    EXPECT_EQ(m_pDlg->Find(WM_DD_DRAGABORT), nullptr);
    EXPECT_FALSE(m_pDlg->m_mgr.GetInfo().data) << "the data goes with the drag";
    EXPECT_EQ(m_pDlg->m_mgr.GetDragImageWindow(), nullptr);
    EXPECT_FALSE(m_pDlg->HasCapture());
    EXPECT_FALSE(m_pDlg->GetCursor().IsOk()) << "the cursor from before the drag is back";
}

TEST_F(DragDropMgrTest, WhileDraggingTheDialogsMouseEventsDriveTheDrag)
{
    StartDrag();
    ASSERT_TRUE(m_pDlg->HasCapture());
    const wxPoint ptInRight(30, 40);
    // Here the point is in the dialog's coordinates, since the events now go to the dialog, which
    // holds the mouse.
    const wxPoint pt = PointOf(m_pDlg, m_pDlg->m_pRight, ptInRight);
    EXPECT_TRUE(Mouse(m_pDlg, wxEVT_MOTION, pt));
    EXPECT_EQ(m_pDlg->m_vTargets.back(), m_pDlg->m_pRight);
    EXPECT_TRUE(Mouse(m_pDlg, wxEVT_LEFT_UP, pt));
    const Message* pDrop = m_pDlg->Find(WM_DD_DRAGDROP);
    ASSERT_NE(pDrop, nullptr);
    EXPECT_EQ(pDrop->wParam, static_cast<unsigned>(kRightList));
    EXPECT_EQ(pDrop->pt, ptInRight);
    EXPECT_FALSE(m_pDlg->HasCapture());
    EXPECT_FALSE(Mouse(m_pDlg, wxEVT_MOTION, pt)) << "without a drag the dialog's own handling goes on";
}

TEST_F(DragDropMgrTest, TheSourceIsItsOwnTarget)
{
    StartDrag();
    // A point inside the left list, which is also a drop target.
    Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, wxPoint(40, 50));
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, wxPoint(40, 50));
    const Message* pDrop = m_pDlg->Find(WM_DD_DRAGDROP);
    ASSERT_NE(pDrop, nullptr);
    // The drop names the left list.
    EXPECT_EQ(pDrop->wParam, static_cast<unsigned>(kLeftList));
}

TEST_F(DragDropMgrTest, ReleaseElsewhereAborts)
{
    struct Case
    {
        const char* where;
        wxWindow* pOver;
    };
    const Case cases[] = {
        {"an edit field", m_pDlg->m_pEdit},
        {"a list that is no target", m_pDlg->m_pSourceOnly},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        m_pDlg->m_vMessages.clear();
        StartDrag();
        // Five pixels into the window of each case, seen from the left list.
        const wxPoint pt = PointOf(m_pDlg->m_pLeft, c.pOver, wxPoint(5, 5));
        Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, pt);
        // Over a window that is not a target, no drop cursor is shown.
        EXPECT_FALSE(m_pDlg->m_mgr.IsDropCursorShown());
        Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, pt);
        const Message* pAbort = m_pDlg->Find(WM_DD_DRAGABORT);
        ASSERT_NE(pAbort, nullptr);
        // The abort names the source, not the window under the cursor, and still carries the data.
        EXPECT_EQ(pAbort->wParam, static_cast<unsigned>(kLeftList));
        EXPECT_EQ(pAbort->text, "dragged");
        EXPECT_EQ(m_pDlg->Find(WM_DD_DRAGDROP), nullptr);
    }

    // Outside the dialog there is no target at all.
    m_pDlg->m_vMessages.clear();
    StartDrag();
    // Fifty pixels above and left of the dialog's client area, so outside the dialog.
    const wxPoint ptOutside = PointOf(m_pDlg->m_pLeft, m_pDlg, wxPoint(-50, -50));
    Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, ptOutside);
    // Outside the dialog the recorded target is null.
    EXPECT_EQ(m_pDlg->m_vTargets.back(), nullptr);
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, ptOutside);
    EXPECT_NE(m_pDlg->Find(WM_DD_DRAGABORT), nullptr);
}

TEST_F(DragDropMgrTest, EscapeAbortsADragAndOtherwiseReachesTheDialog)
{
    // An Escape while idle; the bound handler records that it arrived and skips, so the dialog's
    // own handling goes on.
    wxKeyEvent idleEscape(wxEVT_CHAR_HOOK);
    idleEscape.m_keyCode = WXK_ESCAPE;
    idleEscape.SetEventObject(m_pDlg);
    bool bDialogSawEscape = false;
    m_pDlg->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
        bDialogSawEscape = true;
        e.Skip();
    });
    m_pDlg->GetEventHandler()->ProcessEvent(idleEscape);
    EXPECT_TRUE(bDialogSawEscape) << "without a drag Escape goes on to the dialog";

    // During a drag the same key aborts it: the manager goes idle, the image window goes away and
    // the mouse is released.
    StartDrag();
    bDialogSawEscape = false;
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(m_pDlg);
    m_pDlg->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(m_pDlg->Types().back(), WM_DD_DRAGABORT);
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_EQ(m_pDlg->m_mgr.GetDragImageWindow(), nullptr);
    EXPECT_FALSE(m_pDlg->HasCapture());
}

// While the dialog holds the mouse, keys go to the focused control only.
TEST_F(DragDropMgrTest, EscapeOnTheFocusedControlAbortsADrag)
{
    // True when a handler kept the key from the control.
    const auto escapeOn = [](wxWindow* pWnd) {
        wxKeyEvent escape(wxEVT_KEY_DOWN);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(pWnd);
        return pWnd->GetEventHandler()->ProcessEvent(escape);
    };
    EXPECT_FALSE(escapeOn(m_pDlg->m_pLeft)) << "without a drag the control has its Escape";
    EXPECT_TRUE(m_pDlg->m_vMessages.empty());

    StartDrag();
    // During a drag the key-down is kept from the list, and the abort carries the data.
    EXPECT_TRUE(escapeOn(m_pDlg->m_pLeft));
    EXPECT_EQ(m_pDlg->Types().back(), WM_DD_DRAGABORT);
    EXPECT_EQ(m_pDlg->m_vMessages.back().text, "dragged");
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_FALSE(m_pDlg->HasCapture());
}

TEST_F(DragDropMgrTest, ARefusedDragReturnsToIdle)
{
    // The dialog returns 0 on drag-enter, so the drag stops after that one message.
    m_pDlg->m_bAccept = false;
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
    Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + wxSize(0, 40));
    // No drag-over follows the refused drag-enter.
    EXPECT_EQ(m_pDlg->Types(), std::vector<wxEventType>{WM_DD_DRAGENTER});
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_FALSE(m_pDlg->HasCapture());
    // Once idle, later moves are no longer kept from the control.
    EXPECT_FALSE(Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + wxSize(0, 60)));
}

TEST_F(DragDropMgrTest, APressEndsWhenTheButtonIsSeenUpOrOnADoubleClick)
{
    // A modal window opened by a double click takes the release: the next
    // move comes without the button.
    const auto moveWithoutButton = [this](wxWindow* pWnd, const wxPoint& pt) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(pt);
        event.SetEventObject(pWnd);
        return pWnd->GetEventHandler()->ProcessEvent(event);
    };
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
    // A motion without m_leftDown means the button is up, so the pending press is dropped and
    // nothing starts.
    EXPECT_FALSE(moveWithoutButton(m_pDlg->m_pLeft, m_ptDown + wxSize(0, 40)));
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_TRUE(m_pDlg->m_vMessages.empty()) << "no drag started";

    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
    // A double click after a press also ends the press; the next move starts nothing.
    Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DCLICK, m_ptDown);
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + wxSize(0, 40));
    EXPECT_TRUE(m_pDlg->m_vMessages.empty());

    // A drag whose release went unseen is aborted, and its line put back.
    StartDrag();
    // A buttonless move during a drag aborts it, even over the right list, rather than dropping.
    moveWithoutButton(m_pDlg, PointOf(m_pDlg, m_pDlg->m_pRight, wxPoint(30, 40)));
    EXPECT_EQ(m_pDlg->Types().back(), WM_DD_DRAGABORT);
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
    EXPECT_FALSE(m_pDlg->HasCapture());
}

// A double click ends a press and never drops: a drag that a double click
// meets is aborted and its data handed back, wherever the cursor is.
TEST_F(DragDropMgrTest, ADoubleClickEndsAPressAndAbortsADrag)
{
    // A point over the right list in the left list's coordinates; in the dragging case this one
    // move both starts the drag and reaches a target.
    const wxPoint ptOverRight = PointOf(m_pDlg->m_pLeft, m_pDlg->m_pRight, wxPoint(30, 40));
    struct Case
    {
        const char* state;
        bool bPress;
        bool bDrag;
        std::vector<wxEventType> after; // messages from the double click on
    };
    const Case cases[] = {
        {"idle", false, false, {}},
        {"button down", true, false, {}},
        {"dragging over a target", true, true, {WM_DD_DRAGABORT}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        if (c.bPress)
            Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DOWN, m_ptDown);
        if (c.bDrag)
        {
            Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, ptOverRight);
            ASSERT_TRUE(m_pDlg->m_mgr.IsDragging());
            ASSERT_TRUE(m_pDlg->m_mgr.IsDropCursorShown());
        }
        // Cleared just before the double click, so that only what the double click causes is
        // compared with after.
        m_pDlg->m_vMessages.clear();
        // Every case passes the double click on to the list.
        EXPECT_FALSE(Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_DCLICK, ptOverRight)) << "the control gets its double click";
        EXPECT_EQ(m_pDlg->Types(), c.after);
        if (!c.after.empty())
            EXPECT_EQ(m_pDlg->m_vMessages.back().text, "dragged") << "with the data to put back";
        EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
        // The data is gone after the abort as well.
        EXPECT_FALSE(m_pDlg->m_mgr.GetInfo().data);
        EXPECT_FALSE(m_pDlg->HasCapture());

        // The button still held, a move starts nothing.
        m_pDlg->m_vMessages.clear();
        EXPECT_FALSE(Mouse(m_pDlg->m_pLeft, wxEVT_MOTION, m_ptDown + wxSize(0, 40)));
        EXPECT_TRUE(m_pDlg->m_vMessages.empty());
        // The release closes the press before the next case.
        Mouse(m_pDlg->m_pLeft, wxEVT_LEFT_UP, m_ptDown + wxSize(0, 40));
    }
}

TEST_F(DragDropMgrTest, LosingTheMouseAbortsTheDrag)
{
    StartDrag();
    // Sent as the system would when another window takes the mouse.
    wxMouseCaptureLostEvent lost(m_pDlg->GetId());
    lost.SetEventObject(m_pDlg);
    m_pDlg->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(m_pDlg->Types().back(), WM_DD_DRAGABORT);
    EXPECT_EQ(m_pDlg->m_mgr.GetState(), kDragIdle);
}

TEST(DragDropText, ImageIsAtMostSixtyFourPixelsWideAndEndsInAnEllipsis)
{
    // The dialog supplies the font that the images are measured with.
    auto* pDlg = new wxDialog(nullptr, wxID_ANY, "Text");
    CDragDropText shortText("1 - A");
    CDragDropText longText("12 - A load model with a rather long description");
    wxRect rcShort;
    wxRect rcLong;
    const wxBitmap shortImage = shortText.CreateDragImage(pDlg, rcShort);
    const wxBitmap longImage = longText.CreateDragImage(pDlg, rcLong);
    EXPECT_LT(rcShort.GetWidth(), CDragDropText::kMaxWidth);
    // The long text is cut to exactly kMaxWidth, both in its rectangle and in its bitmap.
    EXPECT_EQ(rcLong.GetWidth(), CDragDropText::kMaxWidth);
    EXPECT_EQ(longImage.GetWidth(), CDragDropText::kMaxWidth);
    EXPECT_EQ(rcLong.GetHeight(), rcShort.GetHeight()) << "one line high";

    wxMemoryDC dc;
    // The dialog's font, so the shown text is measured as in the image.
    dc.SetFont(pDlg->GetFont());
    const wxString shown = longText.GetShownText(dc, rcLong.GetWidth());
    EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6")) || shown.EndsWith("...")) << shown;
    // A text that fits is shown whole.
    EXPECT_EQ(shortText.GetShownText(dc, rcShort.GetWidth()), "1 - A");
    pDlg->Destroy();
}
