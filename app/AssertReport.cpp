/*
 * Builds one line for a failed assertion, always prints it to stderr and passes it to the
 * application's "Diagnostics" pane. A report from another thread is queued to the user-interface
 * thread, and a report raised while the pane is being written reaches stderr only.
 */
#include "app/AssertReport.h"

#include <cstdio>

#include <wx/thread.h>

#include "app/QELApp.h"

namespace
{
void WriteToPane(const wxString& text)
{
    // The cast yields null when the running application is not a CQELApp, so the line then reaches
    // stderr alone.
    if (auto* pApp = dynamic_cast<CQELApp*>(wxTheApp))
        pApp->WriteOutput(text);
}
} // namespace

wxString FormatAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    wxString text = "Assertion failed: " + cond;
    if (!msg.empty())
        text += " (" + msg + ")";
    return text + wxString::Format(" in %s at %s:%d", func, file, line);
}

void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    // An assertion raised while the pane takes the line is only printed.
    static bool s_bReporting = false;
    const wxString text = FormatAssertion(file, line, func, cond, msg);
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
    if (s_bReporting)
        return;
    if (!wxThread::IsMain())
    {
        // Windows are touched on the user-interface thread only.
        if (wxTheApp)
            wxTheApp->CallAfter([text]() { WriteToPane(text); });
        return;
    }
    s_bReporting = true;
    WriteToPane(text);
    s_bReporting = false;
}
