#pragma once
// What the status bar says while a command runs, where a command and the
// step it is made of say the same: the step then shows no new status (see
// CBusyStatus).
#include <wx/string.h>

inline wxString OpeningDocumentText(const wxString& path)
{
    return "Opening " + path + "...";
}

inline wxString OpeningResultWindowsText()
{
    return "Opening the result windows...";
}

inline wxString OpeningResultWindowText()
{
    return "Opening the result window...";
}
