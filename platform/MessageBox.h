#pragma once
#include <functional>

#include <wx/defs.h>
#include <wx/string.h>

// The program's one way to show a message box: captioned "QEL", by default
// with an error icon and an OK button, shown without an owner window.
// The box fits the screen: it shows text as QELMessageBoxText makes it.
int QELMessageBox(const wxString& text, long style = wxOK | wxICON_ERROR);

// A path quoted for a box: shown whole, as the user must find or type it.
wxString QuotedPath(const wxString& path);

// What the box shows of text: a quoted text of more than a glance (one the
// user typed, or text of a file) cut to its start and end around an
// ellipsis, a path of QuotedPath whole, a run of characters without a blank
// too long for a line broken, and no more lines than a small screen holds.
wxString QELMessageBoxText(const wxString& text);

// Tests answer boxes through a handler instead of a real modal window; the
// handler gets the text as given, paths quoted as any other text.
using QELMessageBoxHandler = std::function<int(const wxString& text, long style)>;
void SetQELMessageBoxHandler(QELMessageBoxHandler handler);
