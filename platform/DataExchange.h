#pragma once
// Data exchange between a dialog's members and its edit fields. Reading stops
// at the first field whose text is not a value of its type: the user is told
// which field and why, the field gets the focus with its text selected, and
// that member and every later one keep their values. While the user types,
// such a field is only passed over: "-", "." or an empty field are steps on
// the way to a number, and a message box would take the next keystroke. A
// greyed field is not read: its member keeps its value, which is not in use.
// Real numbers are written with the user's decimal mark and no digit
// grouping, as the grids' cells show them, and read as every typed number is
// (LocaleNumberFormat::ReadTyped: the C form, or the user's decimal mark,
// never digit grouping); whole numbers are written and read as plain digits.
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// Whole text, surrounding blanks allowed; nothing else may follow the number.
std::optional<double> ParseDialogReal(const wxString& text);
// The message for a real-number field whose text is refused; empty when the
// text is a number.
wxString DialogRealRefusal(const wxString& text);
// The messages for whole-number fields: the text is no number of the kind, or
// it is one but out of range (then the message gives the range).
wxString DialogUnsignedRefusal(const wxString& text);
wxString DialogIntRefusal(const wxString& text);
std::optional<std::uint32_t> ParseDialogUnsigned(const wxString& text);
std::optional<std::int32_t> ParseDialogInt(const wxString& text);
// 15 significant digits, no trailing zeros, the user's decimal mark: 30 ->
// "30", 2.5 -> "2.5" ("2,5" under de_DE).
wxString FormatDialogReal(double value);

// A field is named by its label, without the closing colon; its refusals
// lead with that name, so that the user knows which field is meant, unless
// they quote it already.
void SetFieldName(wxWindow* pField, const wxString& strLabel);
// Empty for a window that was given no name.
wxString FieldName(const wxWindow* pField);
wxString NamedRefusal(const wxWindow* pField, const wxString& strMessage);

class CDataExchange
{
public:
    CDataExchange(wxWindow* pDlg, bool bSaveAndValidate, bool bWhileTyping = false);

    bool IsSaving() const { return m_bSaveAndValidate; }
    // False once a field was refused (later exchanges then do nothing) or,
    // while typing, passed over.
    bool IsOk() const { return !m_bFailed && !m_bPassedOver; }

    void Text(int nID, wxString& value);
    // A text field whose text `refusal` turns into a message is refused like
    // a field that holds no number (an empty message takes the text).
    void Text(int nID, wxString& value, const std::function<wxString(const wxString&)>& refusal);
    void Real(int nID, double& value);
    void Unsigned(int nID, std::uint32_t& value);
    void Int(int nID, std::int32_t& value);

private:
    wxTextCtrl* Edit(int nID) const;
    // Nothing more is read after a refusal, and a disabled field is not read.
    bool Skips(const wxTextCtrl* pEdit) const;
    void Fail(wxTextCtrl* pEdit, const wxString& message);

    wxWindow* m_pDlg;
    bool m_bSaveAndValidate;
    bool m_bWhileTyping;
    bool m_bFailed = false;
    bool m_bPassedOver = false;
};
