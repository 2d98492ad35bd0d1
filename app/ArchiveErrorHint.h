#pragma once
#include <string>

// A likely cause of an archive error, by the error's exact text, in
// parentheses: "(no local interpretation)" for a text not known here.
std::string GetArchiveErrorHint(const std::string& errorText);
