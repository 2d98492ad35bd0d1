// The main frame: screenshot of the started program, commands' states,
// the look kept in the profile, the About box.
#include <cstdlib>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "platform/Profile.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"

TEST_F(AppShellTest, ScreenshotOfStartedProgram)
{
    // Twenty rounds of event pumping with 25 ms sleeps, about half a second, give the frame time
    // to be laid out and drawn before the capture.
    for (int i = 0; i < 20; ++i)
    {
        Pump();
        wxMilliSleep(25);
    }
    const wxString shot = wxString(QEL_TEST_OUTPUT_DIR) + "/qel-started.png";
    // An old file is removed first, so the existence check below cannot pass on a stale
    // screenshot.
    if (wxFileExists(shot))
        wxRemoveFile(shot);
    // ImageMagick's import grabs the whole X root window; a non-zero exit status means no
    // screenshot was taken.
    const wxString command = "import -window root \"" + shot + "\"";
    ASSERT_EQ(std::system(command.utf8_str()), 0);
    ASSERT_TRUE(wxFileExists(shot));
    // More than 1000 bytes rules out an empty or near-empty image file.
    EXPECT_GT(wxFileName(shot).GetSize(), 1000u);
}

TEST_F(AppShellTest, LaterCommandsAreShownDisabledAndFrameCommandsEnabled)
{
    // Nothing handles these yet.
    const int disabled[] = {ID_CONFIG_ADDREFERENCESET, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE,
                            ID_WINDOW_SPLIT};
    for (int id : disabled)
        EXPECT_FALSE(IsCommandEnabled(id)) << QEL_NUMBER(id);
    const int enabled[] = {ID_FILE_NEW,      ID_FILE_OPEN,      ID_FILE_SAVE, ID_VIEW_ELEMENTS,
                           ID_VIEW_OUTPUTWND, ID_CLOSE_ALL_TABS, ID_APP_ABOUT};
    for (int id : enabled)
        EXPECT_TRUE(IsCommandEnabled(id)) << QEL_NUMBER(id);

    // Without a document its commands are off.
    SendCommand(ID_FILE_CLOSE);
    // ID_FILE_SAVE and ID_CLOSE_ALL_TABS were on above and must now be off; ID_FILE_NEW needs no
    // document and stays on.
    ASSERT_EQ(CQELDoc::GetDoc(), nullptr);
    for (int id : {ID_ANALYSIS_RUN, ID_CONFIG_ADDBRIDGE, ID_FILE_SAVE, ID_CLOSE_ALL_TABS})
        EXPECT_FALSE(IsCommandEnabled(id)) << QEL_NUMBER(id);
    EXPECT_TRUE(IsCommandEnabled(ID_FILE_NEW));
}

TEST_F(AppShellTest, ApplicationLookIsKeptInProfile)
{
    // The 0 default would show up if the key were missing, so this checks that the profile was
    // seeded with the VS 2008 look.
    EXPECT_EQ(Profile::GetInt("Workspace", "ApplicationLook", 0), ID_VIEW_APPLOOK_VS_2008);
    SendCommand(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(theApp.m_nAppLook, ID_VIEW_APPLOOK_OFF_2007_BLACK);
    EXPECT_EQ(Profile::GetInt("Workspace", "ApplicationLook", 0), ID_VIEW_APPLOOK_OFF_2007_BLACK);

    // The frame's update handler must mark the chosen look as checked, so the menu shows the look
    // now in use.
    wxUpdateUIEvent update(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    Frame()->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetChecked());
}

TEST_F(AppShellTest, CloseAllTabsKeepsLogWindowAndDocument)
{
    // A second window on the same document gives it two views.
    SendCommand(ID_WINDOW_NEW);
    CQELDoc* doc = CQELDoc::GetDoc();
    ASSERT_EQ(doc->GetViewsVector().size(), 2u);
    SendCommand(ID_CLOSE_ALL_TABS);
    Pump();
    // Both windows show the log, so both stay; the document stays open.
    EXPECT_EQ(CQELDoc::GetDoc(), doc);
    EXPECT_EQ(doc->GetViewsVector().size(), 2u);

    // Closing one tab removes only that view, and Pump lets the deferred close finish before
    // counting.
    SendCommand(ID_CLOSE_TAB);
    Pump();
    EXPECT_EQ(CQELDoc::GetDoc(), doc) << "closing one of two windows keeps the document";
    EXPECT_EQ(doc->GetViewsVector().size(), 1u);
}

TEST_F(AppShellTest, AboutBoxOpensAndCloses)
{
    // Fails unless the About command shows a modal CAboutDlg, which is then dismissed with
    // wxID_OK.
    wxTEST_DIALOG(SendCommand(ID_APP_ABOUT), wxExpectDismissableModal<CAboutDlg>(wxID_OK));
}
