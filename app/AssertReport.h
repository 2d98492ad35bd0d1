#pragma once
// What becomes of a toolkit assertion in the running program: one line in the
// "Diagnostics" pane and on stderr, and the program goes on. The toolkit's own
// handler would open a modal dialog whose Stop button ends the program with
// the document unsaved.
#include <wx/string.h>

// The line reported for an assertion.
wxString FormatAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);
// The program's assertion handler (wxSetAssertHandler).
void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg);
