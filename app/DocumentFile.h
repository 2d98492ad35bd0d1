#pragma once
#include "file/ArchiveTextCheck.h"

#include <string>

#include <wx/string.h>

// The box that reports a file that cannot be read or written.
wxString MakeFileErrorText(const std::string& errorText);
