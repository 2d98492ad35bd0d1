#pragma once
// The program's own resources: string table, menus, accelerators, toolbar
// images and icons, built in code and looked up by the ids of res/resource.h.
#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/string.h>

// The string with that id, or an empty string when the table has none.
wxString LoadQELString(int id);

// Menus 128 (no document window active) and 130 (a document window active).
wxMenuBar* LoadQELMenuBar(int id);

// The first popup of a context menu: 119, 182, 227, 228, 229, 400, 401.
// Returns nullptr for an unknown id; the caller owns the menu.
wxMenu* LoadQELPopupMenu(int id);

// The File menu's "Recent File" submenu, which the file history fills.
wxMenu* FindRecentFileMenu(wxMenuBar* bar);

// Accelerator table 128 (the frame's keys) and 229 (the Elements pane's keys).
wxAcceleratorTable LoadQELAccelerators(int id);

// Icon 128 (the program) and the pane icons 166 and 232.
wxIcon LoadQELIcon(int id, int size = 16);
