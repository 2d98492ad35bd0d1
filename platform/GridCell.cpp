#include "platform/GridCell.h"

#include <cmath>

#include "platform/LocaleNumberFormat.h"

wxString FormatGridNumber(double dNumber, const wxString& strDecimalSep,
                          const wxString& strThousandsSep)
{
    LocaleNumberFormat format;
    format.strDecimal = strDecimalSep;
    format.strThousands = strThousandsSep;
    format.strGrouping = strThousandsSep.empty() ? "" : "\3";
    return format.Format(dNumber);
}

wxString FormatGridNumber(double dNumber)
{
    return UserNumberFormat().Format(dNumber);
}

bool CGridCellNumeric::ParseNumber(const wxString& strText, unsigned nFlags, double& dNumber)
{
    wxString text = strText;
    text.Trim(true).Trim(false);
    double d = 0.0;
    if (text.empty() || !(UserNumberFormat().Read(text, d) || text.ToCDouble(&d)))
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
    // The C format whatever the user's locale: this is the text Copy gives.
    CGridCellBase::SetText(std::isfinite(dNumber) ? wxString::FromCDouble(dNumber, 9)
                                                  : NonFiniteText(dNumber));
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
