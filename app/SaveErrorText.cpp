/*
 * Composes the text for a failed save from the kind of error. It gives a line on what failed, the
 * system's reason, a line on what became of the file, and one line for each kept copy from an
 * earlier save.
 */
#include "app/SaveErrorText.h"

#include "file/SaveFileError.h"
#include "platform/MessageBox.h"

#include <wx/intl.h>

namespace
{
wxString Reason(const CSaveError& error)
{
    const std::string text = error.code().message();
    const wxString reason = wxString::FromUTF8(text);
    // FromUTF8 gives an empty string for text that is not valid UTF-8; the message is then
    // converted as the current locale reads it.
    return reason.empty() ? wxString(text) : reason;
}

// Where copies of earlier saves wait, the file may not hold the document the
// user thinks of, though this save left it as it was.
wxString OldFile(const wxString& path, const CSaveError& error, bool existed)
{
    // There are three outcomes: no file existed, an old file with no kept copies, and an old file
    // with kept copies, whose wording stops short of calling it unchanged.
    if (!existed)
        return wxString::Format(_("No file %s was made."), QuotedPath(path));
    if (error.KeptCopies().empty())
        return wxString::Format(_("The file %s is unchanged."), QuotedPath(path));
    return wxString::Format(_("The file %s is as it was before this save."), QuotedPath(path));
}

wxString KeptCopies(const CSaveError& error)
{
    wxString text;
    for (const std::string& copy : error.KeptCopies())
        text += "\n" + wxString::Format(_("An earlier save of this file kept a whole document in %s."),
                                        QuotedPath(wxString::FromUTF8(copy)));
    return text;
}

wxString Body(const wxString& path, const CSaveError& error, bool existed)
{
    switch (error.Kind())
    {
    case CSaveError::kNotOpened:
        return wxString::Format(_("File %s could not be opened for writing."), QuotedPath(path)) + "\n" +
               wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" +
               OldFile(path, error, existed);
    case CSaveError::kNotRegular:
        // The system would only say "Invalid argument".
        return wxString::Format(_("File %s could not be opened for writing."), QuotedPath(path)) + "\n" +
               _("The document was not saved: it is not a regular file.") + "\n" + OldFile(path, error, existed);
    case CSaveError::kNotWritten:
        return wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" +
               OldFile(path, error, existed);
    // The new text is already in the file here, so no line about the old file follows.
    case CSaveError::kNotConfirmed:
        return wxString::Format(_("The document was written to %s, but the system could not confirm that it "
                                  "is on disk: %s.\nSave it again to be sure."),
                                QuotedPath(path), Reason(error));
    // This breaks to the text after the switch, which also serves any kind not listed; it names
    // the copy that holds the whole document.
    case CSaveError::kDamaged:
        break;
    }
    return wxString::Format(_("The document was not saved: %s."), Reason(error)) + "\n" +
           wxString::Format(_("The file %s could not be put back as it was; the whole document is in %s."),
                            QuotedPath(path), QuotedPath(wxString::FromUTF8(error.CopyPath())));
}
} // namespace

wxString MakeSaveErrorText(const wxString& path, const CSaveError& error, bool existed)
{
    // For example, kNotWritten on an existing file with no kept copies gives two lines: not saved
    // with the reason, then that the file is unchanged.
    return Body(path, error, existed) + KeptCopies(error);
}
