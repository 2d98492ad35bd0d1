#pragma once
#include <wx/app.h>

// The application object the window tests run under.
wxApp* CreateTestApp();
