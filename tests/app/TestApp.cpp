/*
 * Builds the wx application object the tests run under: CQELApp with its OnInit reduced to
 * reporting success.
 */
#include "tests/app/TestApp.h"

#include "app/QELApp.h"

namespace
{
class CTestApp : public CQELApp
{
public:
    // Replaces CQELApp's start-up with plain success, so CallOnInit in main lets the tests run.
    bool OnInit() override { return true; }
};
} // namespace

wxApp* CreateTestApp()
{
    return new CTestApp;
}
