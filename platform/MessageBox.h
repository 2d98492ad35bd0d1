#pragma once
#include <functional>

#include <wx/defs.h>
#include <wx/string.h>

// The program's one way to show a message box: captioned "QEL", by default
// with an error icon and an OK button, shown without an owner window.
int QELMessageBox(const wxString& text, long style = wxOK | wxICON_ERROR);

// Tests answer boxes through a handler instead of a real modal window.
using QELMessageBoxHandler = std::function<int(const wxString& text, long style)>;
void SetQELMessageBoxHandler(QELMessageBoxHandler handler);
