#include "platform/GridCell.h"

#include <cmath>

#include <wx/numformatter.h>

namespace
{
wxString GroupThousands(const wxString& strDigits, const wxString& strSep)
{
    wxString out;
    const size_t n = strDigits.length();
    for (size_t i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            out += strSep;
        out += strDigits[i];
    }
    return out;
}
} // namespace

wxString FormatGridNumber(double dNumber, const wxString& strDecimalSep,
                          const wxString& strThousandsSep)
{
    if (!std::isfinite(dNumber))
        return wxString::FromCDouble(dNumber);
    wxString text = wxString::FromCDouble(std::fabs(dNumber), 2);
    wxString strInt = text.BeforeFirst('.');
    wxString strFrac = text.AfterFirst('.');
    wxString out = GroupThousands(strInt, strThousandsSep) + strDecimalSep + strFrac;
    // A value that rounds to zero shows no sign.
    if (dNumber < 0 && text != "0.00")
        out = "-" + out;
    return out;
}

wxString FormatGridNumber(double dNumber)
{
    wxChar sep = 0;
    wxString strThousands;
    if (wxNumberFormatter::GetThousandsSeparatorIfUsed(&sep))
        strThousands = wxString(sep);
    return FormatGridNumber(dNumber, wxString(wxNumberFormatter::GetDecimalSeparator()),
                            strThousands);
}

bool CGridCellNumeric::ParseNumber(const wxString& strText, unsigned nFlags, double& dNumber)
{
    wxString text = strText;
    text.Trim(true).Trim(false);
    double d = 0.0;
    if (text.empty() || !(wxNumberFormatter::FromString(text, &d) || text.ToCDouble(&d)))
        return false;
    if (!std::isfinite(d))
        return false;
    if (!(nFlags & Negative) && d < 0.0)
        return false;
    if (!(nFlags & Real) && d != std::floor(d))
        return false;
    dNumber = d;
    return true;
}

void CGridCellNumeric::SetNumber(double dNumber)
{
    CGridCellBase::SetText(wxString::Format("%.9f", dNumber));
    m_dNumber = dNumber;
    m_bHasNumber = true;
}

void CGridCellNumeric::SetText(const wxString& strText)
{
    CGridCellBase::SetText(strText);
    double d = 0.0;
    m_bHasNumber = ParseNumber(strText, Real | Negative, d);
    m_dNumber = m_bHasNumber ? d : 0.0;
}

wxString CGridCellNumeric::GetDisplayText() const
{
    return m_bHasNumber ? FormatGridNumber(m_dNumber) : GetText();
}

bool CGridCellNumeric::IsValidText(const wxString& strText) const
{
    double d = 0.0;
    return ParseNumber(strText, m_nFlags, d);
}
