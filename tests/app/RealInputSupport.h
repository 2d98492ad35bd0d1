#pragma once
// Real mouse and keyboard input through the X server, for faults that live in
// the order in which the toolkit delivers events (a modal window opened in the
// middle of a double click, a message box that takes the next keystroke).
#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Runs the event loop until bDone holds or the input has long been delivered;
// returns bDone().
inline bool YieldUntil(const std::function<bool()>& bDone)
{
    for (int i = 0; i < 300 && !bDone(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return bDone();
}

// Lets the X server deliver what was sent and the program handle it.
inline void Settle()
{
    for (int i = 0; i < 15; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The window is on the screen where its coordinates say, and has the keyboard.
inline void ShowForInput(wxTopLevelWindow* pWnd)
{
    pWnd->Move(0, 0);
    pWnd->Show();
    pWnd->Raise();
    YieldUntil([pWnd] { return pWnd->IsShownOnScreen(); });
    Settle();
}

// A point of pWnd in screen coordinates, for the simulator.
inline wxPoint ScreenPoint(wxWindow* pWnd, const wxPoint& ptClient)
{
    return pWnd->ClientToScreen(ptClient);
}

inline void TypeKeys(wxUIActionSimulator& sim, const wxString& text)
{
    for (const wxUniChar ch : text)
    {
        sim.Char(static_cast<int>(ch.GetValue()));
        wxTheApp->Yield(true);
    }
}

// Ends the modal dialog that is open at the time, as its Cancel would; the
// timer keeps it open until the input sent meanwhile has been delivered.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* pWnd : wxTopLevelWindows)
            {
                auto* pDlg = dynamic_cast<wxDialog*>(pWnd);
                if (pDlg && pDlg->IsModal())
                {
                    ++m_nClosed;
                    pDlg->EndModal(wxID_CANCEL);
                    return;
                }
            }
            m_timer.StartOnce(50);
        });
    }

    void CloseSoon() { m_timer.StartOnce(300); }
    int Closed() const { return m_nClosed; }

private:
    wxTimer m_timer;
    int m_nClosed = 0;
};
