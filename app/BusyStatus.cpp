#include "app/BusyStatus.h"

#include <chrono>
#include <future>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/statusbr.h>

#include "app/MainFrame.h"
#include "app/QELApp.h"

namespace
{
int s_nRunning = 0;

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
} // namespace

CBusyStatus::CBusyStatus(const wxString& strWhat)
{
    ++s_nRunning;
    if (wxStatusBar* status = MainStatusBar())
    {
        m_strBefore = status->GetStatusText(0);
        status->SetStatusText(strWhat, 0);
        // Drawn now: the command holds this thread until it is done.
        status->Update();
        m_bShown = true;
    }
    if (TheObserver())
        TheObserver()(strWhat);
}

CBusyStatus::~CBusyStatus()
{
    --s_nRunning;
    if (!m_bShown)
        return;
    if (wxStatusBar* status = MainStatusBar())
        status->SetStatusText(m_strBefore, 0);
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
    // Only drawing and the program's own queued calls: no input, no timers,
    // so no command can start inside another.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    // Before the main loop runs (start-up, tests), as wxYield does.
    wxGUIEventLoop loop;
    loop.YieldFor(wxEVT_CATEGORY_UI);
}

void RunRepainting(const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    do
        RepaintPending();
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    done.get();
}
