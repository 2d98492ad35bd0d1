#include "app/KeptCopiesReport.h"

#include "app/DocumentEvents.h"
#include "file/SaveCopies.h"
#include "platform/MessageBox.h"

#include <set>
#include <utility>

#include <wx/intl.h>

namespace
{
// The copies named in a box in this run, each with the name opened.
std::set<std::pair<wxString, wxString>>& ShownCopies()
{
    static std::set<std::pair<wxString, wxString>> copies;
    return copies;
}
} // namespace

std::vector<wxString> KeptCopiesOf(const wxString& path)
{
    std::vector<wxString> copies;
    for (const std::string& copy : FindKeptCopies(std::string(path.fn_str())))
        copies.emplace_back(copy.c_str(), *wxConvFileName);
    return copies;
}

// A refused open always names the copies: the file may hold no document. A
// document that opened names each in a box once a run for each name opened,
// then in Diagnostics.
void ReportKeptCopies(const wxString& path, bool opened)
{
    wxString text;
    for (const wxString& copy : KeptCopiesOf(path))
    {
        if (opened && ShownCopies().count({path, copy}) != 0)
        {
            WriteDocumentOutput(wxString::Format(
                _("A save of \"%s\" left a different version of the document in \"%s\"; it stays there."), path,
                copy));
            continue;
        }
        ShownCopies().insert({path, copy});
        text += wxString::Format(opened ? _("A save of %s left a different version of the document in %s.")
                                        : _("A save of %s kept a whole document in %s."),
                                 QuotedPath(path), QuotedPath(copy)) +
                "\n";
    }
    if (text.empty())
        return;
    QELMessageBox(text + _("Open it to take that document up again; Save then asks where to save it."),
                  opened ? wxOK | wxICON_WARNING : wxOK | wxICON_ERROR);
}
