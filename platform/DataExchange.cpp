#include "platform/DataExchange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <wx/textctrl.h>

#include "platform/MessageBox.h"

namespace
{
// The number part of the text: blanks around it and one leading '+' removed.
std::string NumberPart(const wxString& text)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    std::string s = t.ToStdString(wxConvUTF8);
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    return s;
}

template <class T>
std::optional<T> ParseWhole(const std::string& s)
{
    T value{};
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<double> ParseDialogReal(const wxString& text)
{
    const std::optional<double> value = ParseWhole<double>(NumberPart(text));
    // "inf" and "nan" parse, but no field of the program means them.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseDialogUnsigned(const wxString& text)
{
    const std::string s = NumberPart(text);
    // from_chars would take "-0"; an unsigned field takes no sign at all.
    if (s.empty() || s.front() == '-')
        return std::nullopt;
    return ParseWhole<std::uint32_t>(s);
}

std::optional<std::int32_t> ParseDialogInt(const wxString& text)
{
    return ParseWhole<std::int32_t>(NumberPart(text));
}

wxString FormatDialogReal(double value)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.precision(15);
    os << value;
    return wxString::FromUTF8(os.str());
}

CDataExchange::CDataExchange(wxWindow* pDlg, bool bSaveAndValidate, bool bWhileTyping)
    : m_pDlg(pDlg), m_bSaveAndValidate(bSaveAndValidate), m_bWhileTyping(bWhileTyping)
{
}

wxTextCtrl* CDataExchange::Edit(int nID) const
{
    auto* pEdit = dynamic_cast<wxTextCtrl*>(m_pDlg->FindWindow(nID));
    wxASSERT_MSG(pEdit, wxString::Format("no edit field %d", nID));
    return pEdit;
}

void CDataExchange::Fail(wxTextCtrl* pEdit, const wxString& message)
{
    if (m_bWhileTyping)
    {
        m_bPassedOver = true;
        return;
    }
    m_bFailed = true;
    QELMessageBox(message, wxOK | wxICON_EXCLAMATION);
    pEdit->SetFocus();
    pEdit->SelectAll();
}

void CDataExchange::Text(int nID, wxString& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (m_bFailed || !pEdit)
        return;
    if (m_bSaveAndValidate)
        value = pEdit->GetValue();
    else
        pEdit->ChangeValue(value);
}

void CDataExchange::Real(int nID, double& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (m_bFailed || !pEdit)
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(FormatDialogReal(value));
        return;
    }
    if (const auto parsed = ParseDialogReal(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, "Please enter a number.");
}

void CDataExchange::Unsigned(int nID, std::uint32_t& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (m_bFailed || !pEdit)
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(wxString::Format("%u", value));
        return;
    }
    if (const auto parsed = ParseDialogUnsigned(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, "Please enter a positive integer.");
}

void CDataExchange::Int(int nID, std::int32_t& value)
{
    wxTextCtrl* pEdit = Edit(nID);
    if (m_bFailed || !pEdit)
        return;
    if (!m_bSaveAndValidate)
    {
        pEdit->ChangeValue(wxString::Format("%d", value));
        return;
    }
    if (const auto parsed = ParseDialogInt(pEdit->GetValue()))
        value = *parsed;
    else
        Fail(pEdit, "Please enter an integer.");
}
