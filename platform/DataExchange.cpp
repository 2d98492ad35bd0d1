/*
 * Turns dialog field text into members and back: free functions parse and format each kind of
 * value and word the message for refused text, and CDataExchange applies them field by field. A
 * CDataExchange works in one direction: when loading it writes each member into its field, when
 * saving it parses the text and stores the value or calls Fail, which shows a named refusal and
 * stops later calls, or while typing only marks the exchange as not OK.
 */
#include "platform/DataExchange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <wx/textctrl.h>

#include "platform/LocaleNumberFormat.h"
#include "platform/MessageBox.h"

namespace
{
// The number part of the text: blanks around it and one leading '+' removed.
std::string NumberPart(const wxString& text)
{
    // from_chars takes neither blanks nor a '+', so both go here; only one '+' is removed, so
    // "++5" stays refused.
    wxString t = text;
    t.Trim(true).Trim(false);
    std::string s = t.ToStdString(wxConvUTF8);
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    return s;
}

template <class T>
std::optional<T> ParseWhole(const std::string& s, bool* pbOutOfRange = nullptr)
{
    T value{};
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // Out of range only when the whole text is one over-long number: "4294967296" for uint32 is,
    // "99999999999x" is not, since from_chars stops before the x.
    if (pbOutOfRange)
        *pbOutOfRange = !s.empty() && ec == std::errc::result_out_of_range && ptr == end;
    if (s.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Digits only after an optional minus sign (a plus sign is already gone).
bool IsWholeNumberText(const std::string& s)
{
    const size_t nFirst = !s.empty() && s.front() == '-' ? 1 : 0;
    return s.size() > nFirst && s.find_first_not_of("0123456789", nFirst) == std::string::npos;
}
} // namespace

std::optional<double> ParseDialogReal(const wxString& text)
{
    double value = 0.0;
    // Any fault ReadTyped reports refuses the text; DialogRealRefusal reads it again to word the
    // message.
    if (UserNumberFormat().ReadTyped(text, value) != ETypedNumberFault::None)
        return std::nullopt;
    return value;
}

wxString DialogRealRefusal(const wxString& text)
{
    const LocaleNumberFormat& format = UserNumberFormat();
    double value = 0.0;
    switch (const ETypedNumberFault fault = format.ReadTyped(text, value))
    {
    case ETypedNumberFault::None:
        return wxString();
    // Empty or non-numeric text gets the plain request; other faults add the format's own account
    // of what was wrong.
    case ETypedNumberFault::Empty:
    case ETypedNumberFault::NotANumber:
        return "Please enter a number.";
    default:
        return "Please enter a number. " + format.FaultText(fault, text);
    }
}

std::optional<std::uint32_t> ParseDialogUnsigned(const wxString& text)
{
    const std::string s = NumberPart(text);
    // from_chars would take "-0"; an unsigned field takes no sign at all.
    if (s.empty() || s.front() == '-')
        return std::nullopt;
    return ParseWhole<std::uint32_t>(s);
}

wxString DialogUnsignedRefusal(const wxString& text)
{
    const std::string s = NumberPart(text);
    if (!s.empty() && s.front() != '-')
    {
        bool bOutOfRange = false;
        if (ParseWhole<std::uint32_t>(s, &bOutOfRange))
            return wxString();
        // Example: "4294967296" is too large, with the limit 4294967295; "-5" and "12a" get the
        // plain request.
        if (bOutOfRange)
            return wxString::Format("The number %s is too large. Please enter a positive integer no "
                                    "larger than %u.",
                                    wxString::FromUTF8(s), std::numeric_limits<std::uint32_t>::max());
    }
    return "Please enter a positive integer.";
}

std::optional<std::int32_t> ParseDialogInt(const wxString& text)
{
    return ParseWhole<std::int32_t>(NumberPart(text));
}

wxString DialogIntRefusal(const wxString& text)
{
    const std::string s = NumberPart(text);
    bool bOutOfRange = false;
    if (ParseWhole<std::int32_t>(s, &bOutOfRange))
        return wxString();
    // Example: "3000000000" gets the range -2147483648 to 2147483647; "3000000000.5" only the
    // plain request.
    if (bOutOfRange && IsWholeNumberText(s))
        return wxString::Format("The number %s is out of range. Please enter an integer from %d to %d.",
                                wxString::FromUTF8(s), std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max());
    return "Please enter an integer.";
}

wxString FormatDialogReal(double value)
{
    std::ostringstream os;
    // The classic locale makes the stream write a '.' and no grouping whatever the global locale;
    // WithDecimalMark then puts in the user's mark. Precision 15 in the default format counts
    // significant digits and switches to an exponent for large or small values, e.g. 1e20 ->
    // "1e+20".
    os.imbue(std::locale::classic());
    os.precision(15);
    os << value;
    return UserNumberFormat().WithDecimalMark(wxString::FromUTF8(os.str()));
}

void SetFieldName(wxWindow* pField, const wxString& strLabel)
{
    wxString strName = strLabel;
    strName.Trim(true).Trim(false);
    // Example: "Width :" becomes "Width"; an empty label or a null field leaves the name as it is.
    if (strName.EndsWith(":"))
        strName.RemoveLast().Trim(true);
    if (pField && !strName.empty())
        pField->SetName(strName);
}

wxString FieldName(const wxWindow* pField)
{
    // A text field not named by a label keeps the toolkit's name for its kind.
    if (!pField || pField->GetName() == wxTextCtrlNameStr)
        return wxString();
    return dynamic_cast<const wxTextCtrl*>(pField) ? pField->GetName() : wxString();
}

wxString NamedRefusal(const wxWindow* pField, const wxString& strMessage)
{
    // A message that quotes the field's name already says which it is.
    const wxString strName = FieldName(pField);
    if (strName.empty() || strMessage.Contains("\"" + strName + "\""))
        return strMessage;
    return strName + ": " + strMessage;
}

CDataExchange::CDataExchange(wxWindow* pDlg, bool bSaveAndValidate, bool bWhileTyping)
    : m_pDlg(pDlg), m_bSaveAndValidate(bSaveAndValidate), m_bWhileTyping(bWhileTyping)
{
}

wxTextCtrl* CDataExchange::Edit(int nID) const
{
    auto* pEdit = dynamic_cast<wxTextCtrl*>(m_pDlg->FindWindow(nID));
    // A null result, where the assert lets the call go on, is passed over by Skips.
    wxASSERT_MSG(pEdit, wxString::Format("no edit field %d", nID));
    return pEdit;
}

bool CDataExchange::Skips(const wxTextCtrl* pEdit) const
{
    // A greyed field holds nothing the user could change or that is in use.
    return m_bFailed || !pEdit || (m_bSaveAndValidate && !pEdit->IsThisEnabled());
}

void CDataExchange::Fail(wxTextCtrl* pEdit, const wxString& message)
{
    if (m_bWhileTyping)
    {
        // Only m_bPassedOver is set, so later fields are still read and stored while typing, and
        // the focus stays where the user types.
        m_bPassedOver = true;
        return;
    }
    m_bFailed = true;
    QELMessageBox(NamedRefusal(pEdit, message), wxOK | wxICON_EXCLAMATION);
    pEdit->SetFocus();
    pEdit->SelectAll();
}

void CDataExchange::Text(int nID, wxString& value)
{
    Text(nID, value, [](const wxString&) { return wxString(); });
}

void CDataExchange::Text(int nID, wxString& value, const std::function<wxString(const wxString&)>& refusal)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (Skips(pEdit))
        return;
    if (!m_bSaveAndValidate)
    {
        // ChangeValue, unlike SetValue, sends no text event, so loading a field does not start a
        // check while typing.
        pEdit->ChangeValue(value);
        return;
    }
    // The refusal sees the raw text, blanks included, and that same raw text is stored.
    const wxString message = refusal(pEdit->GetValue());
    if (message.empty())
        value = pEdit->GetValue();
    else
        Fail(pEdit, message);
}

void CDataExchange::Real(int nID, double& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (Skips(pEdit))
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(FormatDialogReal(value));
        return;
    }
    if (const auto parsed = ParseDialogReal(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, DialogRealRefusal(pEdit->GetValue()));
}

void CDataExchange::Unsigned(int nID, std::uint32_t& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (Skips(pEdit))
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(wxString::Format("%u", value));
        return;
    }
    if (const auto parsed = ParseDialogUnsigned(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, DialogUnsignedRefusal(pEdit->GetValue()));
}

void CDataExchange::Int(int nID, std::int32_t& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (Skips(pEdit))
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    if (const auto parsed = ParseDialogInt(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, DialogIntRefusal(pEdit->GetValue()));
}
