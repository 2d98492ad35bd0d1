#include "app/SaveErrorText.h"

#include "app/SaveFileError.h"

#include <wx/intl.h>

namespace
{
wxString Reason(const CSaveError& error)
{
    const std::string text = error.code().message();
    const wxString reason = wxString::FromUTF8(text);
    return reason.empty() ? wxString(text) : reason;
}

wxString OldFile(const wxString& path, bool existed)
{
    return existed ? wxString::Format(_("The file \"%s\" is unchanged."), path)
                   : wxString::Format(_("No file \"%s\" was made."), path);
}
} // namespace

wxString MakeSaveErrorText(const wxString& path, const CSaveError& error, bool existed)
{
    switch (error.Kind())
    {
    case CSaveError::kNotOpened:
        return wxString::Format(_("File \"%s\" could not be opened for writing."), path) + "\n" +
               wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" + OldFile(path, existed);
    case CSaveError::kNotRegular:
        // The system would only say "Invalid argument".
        return wxString::Format(_("File \"%s\" could not be opened for writing."), path) + "\n" +
               _("The document was not saved: it is not a regular file.") + "\n" + OldFile(path, existed);
    case CSaveError::kNotWritten:
        return wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" + OldFile(path, existed);
    case CSaveError::kNotConfirmed:
        return wxString::Format(_("The document was written to \"%s\", but the system could not confirm that it "
                                  "is on disk: %s.\nSave it again to be sure."),
                                path, Reason(error));
    case CSaveError::kDamaged:
        break;
    }
    return wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" +
           wxString::Format(_("The file \"%s\" could not be put back as it was; the whole document is in \"%s\"."),
                            path, wxString::FromUTF8(error.CopyPath()));
}
