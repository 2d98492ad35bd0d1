#include "app/BusyStatus.h"

#include <chrono>
#include <future>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include "app/MainFrame.h"
#include "app/QELApp.h"

namespace
{
int s_nRunning = 0;
// What the status bar says while a command runs.
wxString s_strRunning;

CBusyStatus::Observer& TheObserver()
{
    static CBusyStatus::Observer s_observer;
    return s_observer;
}

wxStatusBar* MainStatusBar()
{
    auto* app = dynamic_cast<CQELApp*>(wxTheApp);
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    return frame ? frame->GetStatusBar() : nullptr;
}

// Keys, mouse buttons, the wheel, context menus and menu commands (the
// toolkit's own menu keys among them): what the user asks the program to do.
// Moves of the pointer only change what is highlighted.
bool IsInput(const wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW)
        return false;
    return event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT || type == wxEVT_CONTEXT_MENU ||
           type == wxEVT_MENU || type == wxEVT_DROP_FILES;
}

// Takes input as handled, so that neither the program nor the toolkit's own
// controls act on it.
class CInputDiscard : public wxEventFilter
{
public:
    CInputDiscard() { wxEvtHandler::AddFilter(this); }
    ~CInputDiscard() override { wxEvtHandler::RemoveFilter(this); }
    CInputDiscard(const CInputDiscard&) = delete;
    CInputDiscard& operator=(const CInputDiscard&) = delete;

    int FilterEvent(wxEvent& event) override { return IsInput(event) ? Event_Processed : Event_Skip; }
};

// The menu bar is the toolkit's own: it opens its menus on a click before
// any event of ours, so it takes no clicks meanwhile. Shown greyed, it also
// says that the program is busy.
class CMenuBarAsleep
{
public:
    CMenuBarAsleep()
    {
        auto* app = dynamic_cast<CQELApp*>(wxTheApp);
        CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
        wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
        if (bar && bar->IsEnabled())
        {
            m_pBar = bar;
            bar->Enable(false);
        }
    }
    ~CMenuBarAsleep()
    {
        if (m_pBar)
            m_pBar->Enable(true);
    }
    CMenuBarAsleep(const CMenuBarAsleep&) = delete;
    CMenuBarAsleep& operator=(const CMenuBarAsleep&) = delete;

private:
    // The bar shown may go while the windows are handled.
    wxWeakRef<wxMenuBar> m_pBar;
};

// Drawing, and the input that has arrived, which is dropped. Input is not
// left waiting: the toolkit would deliver what it holds back once the command
// is done, to whatever window is then in front. No timers and none of the
// program's own queued calls run, so no command starts inside another.
void YieldDroppingInput()
{
    const CInputDiscard discard;
    const CMenuBarAsleep asleep;
    const long categories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        loop->YieldFor(categories);
        return;
    }
    // Before the main loop runs (start-up, tests), as wxYield does.
    wxGUIEventLoop loop;
    loop.YieldFor(categories);
}

// A box or dialog that a command opens gets only the input typed after it
// appeared, never keys meant for something else while the command ran.
class CDropInputBeforeDialog : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        YieldDroppingInput();
        return wxID_NONE;
    }
};

CDropInputBeforeDialog s_dialogHook;
} // namespace

CBusyStatus::CBusyStatus(const wxString& strWhat)
{
    // A step of a command that already says the same is no new status.
    const bool bNew = s_nRunning == 0 || strWhat != s_strRunning;
    if (s_nRunning++ == 0)
        s_dialogHook.Register();
    s_strRunning = strWhat;
    if (wxStatusBar* status = MainStatusBar())
    {
        status->SetStatusText(strWhat, 0);
        // Drawn now: the command holds this thread until it is done.
        status->Update();
    }
    if (bNew && TheObserver())
        TheObserver()(strWhat);
}

CBusyStatus::~CBusyStatus()
{
    // Still busy: a close or a drop that arrives with the input is refused.
    try
    {
        YieldDroppingInput();
    }
    catch (...)
    {
        // Nothing was waiting for it: the command's own outcome goes on.
    }
    if (--s_nRunning > 0)
        return;
    s_dialogHook.Unregister();
    s_strRunning.clear();
    if (wxStatusBar* status = MainStatusBar())
        status->SetStatusText(CMainFrame::IdleStatusText(), 0);
}

bool CBusyStatus::IsRunning()
{
    return s_nRunning > 0;
}

void CBusyStatus::SetObserver(Observer observer)
{
    TheObserver() = std::move(observer);
}

void RepaintPending()
{
    YieldDroppingInput();
}

void RunRepainting(const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    do
        RepaintPending();
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    done.get();
}

void RunBusyCommand(const wxString& strWhat, const std::function<void()>& command)
{
    const bool bStep = CBusyStatus::IsRunning();
    const CBusyStatus busy(strWhat);
    if (bStep)
    {
        command();
        return;
    }
    try
    {
        command();
    }
    catch (...)
    {
        CQELApp::ReportCurrentException();
    }
}
