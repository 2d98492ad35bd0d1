#include "app/KeptCopiesReport.h"

#include "file/SaveCopies.h"
#include "platform/MessageBox.h"

#include <wx/intl.h>

std::vector<wxString> KeptCopiesOf(const wxString& path)
{
    std::vector<wxString> copies;
    for (const std::string& copy : FindKeptCopies(std::string(path.fn_str())))
        copies.emplace_back(copy.c_str(), *wxConvFileName);
    return copies;
}

void ReportKeptCopies(const wxString& path, bool opened)
{
    const std::vector<wxString> copies = KeptCopiesOf(path);
    if (copies.empty())
        return;
    wxString text;
    for (const wxString& copy : copies)
        text += wxString::Format(opened ? _("A save of %s kept another whole document than the file holds in %s.")
                                        : _("A save of %s kept a whole document in %s."),
                                 QuotedPath(path), QuotedPath(copy)) +
                "\n";
    QELMessageBox(text + _("Open it to take that document up again; Save then asks where to save it."),
                  opened ? wxOK | wxICON_WARNING : wxOK | wxICON_ERROR);
}
