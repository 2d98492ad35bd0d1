// The program started as a user starts it, under a window manager: GTK
// reports no error while the main frame first shows. The test display has
// no window manager, so the start runs in a program of its own on a display
// of its own with one.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/MainFrame.h"
#include "tests/app/AppShellFixture.h"
#include "tests/app/RealInputSupport.h"

// Run by the test below on its own display, where a window manager runs.
TEST_F(AppShellTest, DISABLED_MainFrameShowsMaximisedUnderAWindowManager)
{
    // Only a window manager maximises the frame: once it has, the frame has
    // been shown.
    EXPECT_TRUE(YieldUntil([] { return Frame()->IsMaximized(); })) << "no window manager maximised the frame";
    Settle();
}

TEST(ProgramStart, ShowsItsFrameUnderAWindowManagerWithoutGtkErrors)
{
    ASSERT_EQ(std::system("command -v openbox >/dev/null"), 0) << "the window manager openbox is not installed";
    const std::string self = wxStandardPaths::Get().GetExecutablePath().ToStdString();
    const std::string output = std::string(QEL_TEST_OUTPUT_DIR) + "/start-under-window-manager.txt";
    // The manager has taken the display once it names its check window (the
    // script goes in single quotes: it holds none).
    const std::string script =
        "openbox >/dev/null 2>&1 & wm=$!; "
        "for i in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q \"window id\" && break; "
        "sleep 0.1; done; "
        "\"$0\" --gtest_also_run_disabled_tests "
        "--gtest_filter=AppShellTest.DISABLED_MainFrameShowsMaximisedUnderAWindowManager; rc=$?; "
        "kill $wm; exit $rc";
    // The child's leak report (under the address sanitizer) would list only
    // the toolkit's own start-up leaks.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '" +
                                script + "' '" + self + "' >'" + output + "' 2>&1";
    wxFileName::Mkdir(QEL_TEST_OUTPUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const int rc = std::system(command.c_str());
    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(rc, 0) << text.str();
    EXPECT_NE(text.str().find("[  PASSED  ] 1 test"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("CRITICAL"), std::string::npos) << text.str();
}
