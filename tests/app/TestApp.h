#pragma once
#include <wx/app.h>

// The application object the window tests run under: the program's own,
// without its start-up, which the tests run themselves when they need it.
wxApp* CreateTestApp();
