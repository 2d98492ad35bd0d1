#include "tests/app/TestApp.h"

wxApp* CreateTestApp()
{
    return new wxApp;
}
