/*
 * Converts the text to a wide string, then to a CString, and asks that CString for a character it
 * cannot store. When one is found, the message names the field and the character. Otherwise the
 * result is empty.
 */
#include "ui/DescriptionRefusal.h"

#include "model/String.h"

wxString DescriptionRefusal(const wxString& text, const wxString& field)
{
    const std::string unstorable = CString(text.ToStdWstring()).FindUnstorable();
    if (unstorable.empty())
        return wxString();
    return wxString::Format("The field \"%s\" holds the character %s, which a document file cannot hold. "
                            "Please remove it.",
                            field, wxString::FromUTF8(unstorable));
}
