// Entry point of the program.
#include <clocale>

#include <wx/app.h>
#include <wx/init.h>

#include "app/QELApp.h"

int main(int argc, char** argv)
{
    // Descriptions with non-ASCII characters need a UTF-8 character type.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    wxApp::SetInstance(new CQELApp);
    return wxEntry(argc, argv);
}
