/*
 * Starts the whole program for each test and shuts it down again: SetUp gives it a fresh profile
 * file in the test output directory and routes every message box into m_vBoxes, answered with
 * m_nBoxAnswer, before InitInstance runs, and TearDown undoes these steps in reverse order. The
 * helpers reach the running program only through the main frame's event handler, as menus and the
 * toolbar do.
 */
#include "tests/app/AppShellFixture.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

void AppShellTest::SetUp()
{
    wxFileName::Mkdir(QEL_TEST_OUTPUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString profile = TempPath("profile.ini");
    // TempPath carries the test's name, so deleting the file drops only settings an earlier run of
    // this same test left behind.
    if (wxFileExists(profile))
        wxRemoveFile(profile);
    Profile::Init(profile);
    m_nBoxAnswer = wxOK;
    SetQELMessageBoxHandler([this](const wxString& text, long) {
        m_vBoxes.push_back(text);
        return m_nBoxAnswer;
    });
    ASSERT_TRUE(theApp.InitInstance());
    Pump();
}

void AppShellTest::TearDown()
{
    theApp.SetClock(nullptr);
    theApp.ShutDown();
    SetQELMessageBoxHandler(nullptr);
    Profile::Close();
}

CMainFrame* AppShellTest::Frame()
{
    return theApp.GetMainFrame();
}

void AppShellTest::SendCommand(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame());
    Frame()->GetEventHandler()->ProcessEvent(event);
}

bool AppShellTest::IsCommandEnabled(int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(Frame());
    Frame()->GetEventHandler()->ProcessEvent(event);
    // A handler that never calls Enable leaves the command enabled, as the toolkit does; otherwise
    // the value it set counts.
    return !event.GetSetEnabled() || event.GetEnabled();
}

void AppShellTest::Pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

wxString AppShellTest::TempPath(const wxString& name) const
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return wxString(QEL_TEST_OUTPUT_DIR) + "/" + info->name() + "-" + name;
}
