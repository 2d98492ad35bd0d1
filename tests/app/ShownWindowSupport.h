#pragma once
// Top-level windows as the X server shows them, for what the toolkit draws
// itself (a message box), which the program's own window objects do not
// describe.
#include <cstdio>
#include <string>

#include <wx/gdicmn.h>

// Where the X server shows the viewable top-level window of that title;
// empty when it shows none.
inline wxRect ShownWindow(const char* szTitle)
{
    const std::string command = std::string("xwininfo -name '") + szTitle + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return wxRect();
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    if (out.find("IsViewable") == std::string::npos)
        return wxRect();
    const auto field = [&](const std::string& name) {
        const std::size_t at = out.find(name);
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + name.size()));
    };
    return wxRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                  field("Height:"));
}
