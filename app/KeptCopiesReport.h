#pragma once
#include <vector>

#include <wx/string.h>

// The copies that saves kept of the file at `path` and that hold another text
// than the file: each may be the only whole document there is.
std::vector<wxString> KeptCopiesOf(const wxString& path);

// After an open of `path`: names in a box the copies kept of the file. The
// open failed (`opened` false): the file may be one that a save left half
// written. It succeeded: the document shown is not the one the copy holds; a
// copy already named in a box for this name in this run is named in
// Diagnostics.
void ReportKeptCopies(const wxString& path, bool opened);
