#pragma once
#include <string>

#include <wx/string.h>

// Checks on the text of a ".qel" file made before the archive reads it, so a
// damaged file fails with an error instead of exhausting memory: every
// collection count must fit the items the file holds, and nothing but the
// archive's end tag may follow the document. Throws an archive exception.
void CheckArchiveText(const std::string& text);

// The box that reports a file that cannot be read or written.
wxString MakeFileErrorText(const std::string& errorText);
