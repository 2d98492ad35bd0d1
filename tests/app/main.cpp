// Entry of the window tests: starts wxWidgets on the (virtual) display, makes
// every wx assertion a test failure instead of a modal dialog, runs the tests.
#include <gtest/gtest.h>

#include <clocale>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "tests/app/TestApp.h"

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}
} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(CreateTestApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxSetAssertHandler(FailOnAssert);
    // Logged errors go to the output: a log window would be a modal dialog.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int rc = 1;
    if (wxTheApp->CallOnInit())
    {
        rc = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
