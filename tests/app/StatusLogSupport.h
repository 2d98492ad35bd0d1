#pragma once
// What the user is shown of a command, in order: the texts of the main
// window's status bar and the boxes, with Ctrl+O typed through the X server
// the moment the status bar first says "Ready", as a user who waits for it
// types.
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "platform/MessageBox.h"
#include "tests/app/RealInputSupport.h"
#include "tests/app/ShownWindowSupport.h"

// Every modal dialog and message box the toolkit is asked to show, by class
// and title; none is shown, each is cancelled.
class CShownDialogs : public wxModalDialogHook
{
public:
    CShownDialogs() { Register(); }

    std::vector<std::string> vShown;

protected:
    int Enter(wxDialog* pDialog) override
    {
        const wxString strClass(pDialog->GetClassInfo()->GetClassName());
        vShown.push_back((strClass + " \"" + pDialog->GetTitle() + "\"").utf8_string());
        return wxID_CANCEL;
    }
};

// The main window's status bar, telling each text its first field takes.
class CToldStatusBar : public wxStatusBar
{
public:
    using Told = std::function<void(const wxString& strText)>;

    CToldStatusBar(wxWindow* pParent, Told told) : wxStatusBar(pParent), m_told(std::move(told)) {}
    void StopTelling() { m_told = nullptr; }

protected:
    void DoUpdateStatusText(int nField) override
    {
        wxStatusBar::DoUpdateStatusText(nField);
        if (nField == 0 && m_told)
            m_told(GetStatusText(0));
    }

private:
    Told m_told;
};

// Sends input from a thread of its own, which dispatches nothing: the X
// server has it before the program goes on.
inline void SendInput(const std::function<void(wxUIActionSimulator&)>& send)
{
    std::thread user([&send] {
        wxUIActionSimulator sim;
        send(sim);
    });
    user.join();
}

// How the boxes of a logged command are answered.
enum class LoggedBoxes
{
    // Answered OK unseen, as soon as they are asked for.
    kAnswered,
    // Shown by the toolkit, and answered by Return once they are on the
    // screen, as the user answers them. Any other dialog (the file dialog of
    // Ctrl+O) is noted and cancelled unseen.
    kShown,
};

// Each text of the status bar ("status: ...") and each box ("box: ...") in
// order while a command runs. The moment the status bar takes the text it
// had before the command ("Ready"), Ctrl+O is typed: it should open a file.
class CStatusLog : public wxModalDialogHook
{
public:
    explicit CStatusLog(wxFrame* pFrame, LoggedBoxes boxes = LoggedBoxes::kAnswered)
        : m_pFrame(pFrame), m_boxes(boxes)
    {
        wxStatusBar* pOld = pFrame->GetStatusBar();
        m_strReady = pOld->GetStatusText(0);
        auto* pStatus = new CToldStatusBar(pFrame, [this](const wxString& strText) { OnText(strText); });
        m_pStatus = pStatus;
        std::vector<int> vWidths;
        for (int i = 0; i < pOld->GetFieldsCount(); ++i)
            vWidths.push_back(pOld->GetStatusWidth(i));
        pStatus->SetFieldsCount(pOld->GetFieldsCount(), vWidths.data());
        pStatus->SetStatusText(m_strReady, 0);
        pFrame->SetStatusBar(pStatus);
        pOld->Destroy();
        if (boxes == LoggedBoxes::kShown)
        {
            SetQELMessageBoxHandler(nullptr);
            Register();
            m_answerer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AnswerShownBox(); });
            m_answerer.Start(50);
        }
        else
            SetQELMessageBoxHandler([this](const wxString& text, long) {
                vLines.push_back("box: " + text.utf8_string());
                return wxOK;
            });
    }
    ~CStatusLog() override
    {
        m_answerer.Stop();
        if (m_pStatus)
            m_pStatus->StopTelling();
        SetQELMessageBoxHandler([](const wxString&, long) { return wxOK; });
    }
    CStatusLog(const CStatusLog&) = delete;
    CStatusLog& operator=(const CStatusLog&) = delete;

    // Runs the command as the menu runs it, from the event loop.
    void Run(const std::function<void()>& command)
    {
        Start();
        wxGUIEventLoop loop;
        m_pFrame->CallAfter([&] {
            m_bRunning = true;
            command();
            m_bRunning = false;
            loop.Exit();
        });
        loop.Run();
    }

    // Logs while act gives input as the user does and waits for what it brings.
    void Watch(const std::function<void()>& act)
    {
        Start();
        m_bRunning = true;
        act();
        m_bRunning = false;
    }

    const wxString& Ready() const { return m_strReady; }

    std::vector<std::string> vLines;
    // Dialogs other than boxes, with LoggedBoxes::kShown.
    std::vector<std::string> vDialogs;
    bool bTyped = false;

protected:
    int Enter(wxDialog* pDialog) override
    {
        if (auto* pBox = dynamic_cast<wxMessageDialogBase*>(pDialog))
        {
            if (m_bRunning)
                vLines.push_back("box: " + pBox->GetMessage().utf8_string());
            m_nBoxTicks = 0;
            return wxID_NONE;
        }
        vDialogs.push_back(wxString(pDialog->GetClassInfo()->GetClassName()).utf8_string());
        return wxID_CANCEL;
    }

private:
    void Start()
    {
        vLines.clear();
        vDialogs.clear();
        bTyped = false;
    }

    void OnText(const wxString& strText)
    {
        if (!m_bRunning)
            return;
        vLines.push_back("status: " + strText.utf8_string());
        if (strText != m_strReady || bTyped)
            return;
        bTyped = true;
        SendInput([](wxUIActionSimulator& sim) { sim.Char('o', wxMOD_CONTROL); });
    }

    // Once a box is on the screen, and still there a moment later.
    void AnswerShownBox()
    {
        if (ShownWindow("QEL").IsEmpty())
        {
            m_nBoxTicks = 0;
            return;
        }
        if (++m_nBoxTicks != 3)
            return;
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
    }

    wxFrame* m_pFrame;
    LoggedBoxes m_boxes;
    wxWeakRef<CToldStatusBar> m_pStatus;
    wxString m_strReady;
    bool m_bRunning = false;
    wxTimer m_answerer;
    int m_nBoxTicks = 0;
};

inline std::string Joined(const std::vector<std::string>& vLines)
{
    std::string text;
    for (const std::string& line : vLines)
        text += "\n  " + line;
    return text;
}
