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
// too long for a line broken, and no more lines than a small screen holds,
// a few more for paths whole.
wxString QELMessageBoxText(const wxString& text);

// Where the paths of a box would make it taller than a small screen, the box
// shows its lines up to the first path that does not fit, and the sentence
// that the overflow function returns after it writes the whole text
// elsewhere. Without one, such a box shows every path whole.
using QELMessageBoxOverflow = std::function<wxString(const wxString& text)>;
void SetQELMessageBoxOverflow(QELMessageBoxOverflow overflow);

// Tests answer boxes through a handler instead of a real modal window; the
// handler gets the text as given, paths quoted as any other text.
using QELMessageBoxHandler = std::function<int(const wxString& text, long style)>;
void SetQELMessageBoxHandler(QELMessageBoxHandler handler);
