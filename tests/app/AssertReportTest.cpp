// The program's assertion handler: one line in the "Diagnostics" pane and on
// stderr; an assertion raised while that line is being written is printed
// only, so reporting never feeds on itself.
#include "tests/app/AppShellFixture.h"

#include <string>

#include <wx/datetime.h>

#include "app/AssertReport.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"

namespace
{
using AssertReportTest = AppShellTest;
} // namespace

TEST_F(AssertReportTest, AnAssertionWhileReportingIsPrintedOnlyOnce)
{
    wxListBox* pList = Frame()->GetOutputWnd()->GetList();
    const unsigned nBefore = pList->GetCount();
    // Writing the line asks the clock for the time: there the assertion
    // repeats, as one raised by the pane itself would. Without a guard each
    // repeat would report again, without end; the count stops that here.
    int nCalls = 0;
    theApp.SetClock([&nCalls] {
        if (++nCalls < 5)
            ReportAssertion("inner.cpp", 2, "Inner", "inner", "raised while reporting");
        return wxDateTime(1, wxDateTime::Jan, 2015, 10, 0, 0);
    });
    testing::internal::CaptureStderr();
    ReportAssertion("outer.cpp", 1, "Outer", "outer", "first");
    const std::string err = testing::internal::GetCapturedStderr();
    theApp.SetClock(nullptr);

    EXPECT_EQ(nCalls, 1);
    ASSERT_EQ(pList->GetCount(), nBefore + 1);
    EXPECT_TRUE(pList->GetString(nBefore).Contains("outer (first)")) << pList->GetString(nBefore);
    EXPECT_NE(err.find("outer (first)"), std::string::npos) << err;
    EXPECT_NE(err.find("inner (raised while reporting)"), std::string::npos) << err;
}
