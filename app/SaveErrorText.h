#pragma once
#include <wx/string.h>

class CSaveError;

// The box that reports a failed save: that the document was not saved, why in
// the system's words, and what became of the file on disk.
wxString MakeSaveErrorText(const wxString& path, const CSaveError& error, bool existed);
