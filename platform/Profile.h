#pragma once
// The program's profile: integers, texts, recent files and window layout kept
// under the vendor key "Local AppWizard-Generated Applications" and the
// application name "QEL".
#include <wx/string.h>

class wxFileHistory;

namespace Profile
{
// Opens the profile. An empty path uses the user's own profile file; tests
// pass a file of their own so they never touch it.
void Init(const wxString& localFile = wxString());
// Writes the profile to disk and releases it.
void Close();

int GetInt(const wxString& section, const wxString& entry, int defaultValue);
void WriteInt(const wxString& section, const wxString& entry, int value);
wxString GetString(const wxString& section, const wxString& entry,
                   const wxString& defaultValue = wxString());
void WriteString(const wxString& section, const wxString& entry, const wxString& value);

void LoadFileHistory(wxFileHistory& history);
void SaveFileHistory(wxFileHistory& history);
} // namespace Profile
