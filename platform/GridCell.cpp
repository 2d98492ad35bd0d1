/*
 * Formats numbers for grid cells and builds the messages that explain refused cell text. A numeric
 * cell keeps its value in two forms: the C-format text stored in the base cell, which a refused
 * edit puts back, and the number itself, with a flag saying whether the text read as one. The
 * display, edit and copy texts are formatted from the number when the flag is set, and are the raw
 * text otherwise.
 */
#include "platform/GridCell.h"

#include <cmath>

#include "platform/LocaleNumberFormat.h"

wxString FormatGridNumber(double dNumber, const wxString& strDecimalSep,
                          const wxString& strThousandsSep)
{
    LocaleNumberFormat format;
    format.strDecimal = strDecimalSep;
    format.strThousands = strThousandsSep;
    // No separator means no grouping either, so an empty strThousandsSep gives digits with nothing
    // between groups.
    format.strGrouping = strThousandsSep.empty() ? "" : "\3";
    return format.Format(dNumber);
}

wxString FormatGridNumber(double dNumber)
{
    return UserNumberFormat().Format(dNumber);
}

wxString RefusedCellText(const wxString& strHeading, const wxString& strText, const wxString& strRefusal,
                         const wxString& strHow)
{
    const wxString strWhere = strHeading.empty() ? wxString("in a cell")
                                                 : "in the column \"" + strHeading + "\"";
    return "The text \"" + strText + "\" " + strHow + " " + strWhere + " was not taken. " + strRefusal;
}

wxString RefusedCellTextMessage(const wxString& strHeading, const wxString& strText,
                                const wxString& strRefusal, const wxString& strHow)
{
    return RefusedCellText(strHeading, strText, strRefusal, strHow) + " The cell keeps its previous value.";
}

namespace
{
// "%.9f" as the cell's text has always been, unless that loses digits.
wxString CText(double dNumber)
{
    if (!std::isfinite(dNumber))
        return NonFiniteText(dNumber);
    const wxString text = wxString::FromCDouble(dNumber, 9);
    double dBack = 0.0;
    // Kept only when it reads back exactly: 0.1 gives "0.100000000", which reads back as 0.1,
    // while 1e-10 gives "0.000000000", which reads back as 0 and falls through.
    if (text.ToCDouble(&dBack) && dBack == dNumber)
        return text;
    LocaleNumberFormat cFormat;
    return cFormat.FormatForEditing(dNumber);
}
} // namespace

bool CGridCellNumeric::ParseNumber(const wxString& strText, unsigned nFlags, double& dNumber,
                                   wxString* pstrRefusal)
{
    const LocaleNumberFormat& format = UserNumberFormat();
    double d = 0.0;
    wxString refusal;
    // Read faults are checked first, then the sign, then wholeness, so only the first reason that
    // applies is reported.
    if (const ETypedNumberFault fault = format.ReadTyped(strText, d); fault != ETypedNumberFault::None)
        refusal = format.FaultText(fault, strText);
    else if (!(nFlags & Negative) && d < 0.0)
        refusal = "Negative numbers are not taken here.";
    else if (!(nFlags & Real) && d != std::floor(d))
        refusal = "Only whole numbers are taken here.";
    // The reason is written even when empty, clearing any earlier text in pstrRefusal.
    if (pstrRefusal)
        *pstrRefusal = refusal;
    if (!refusal.empty())
        return false;
    dNumber = d;
    return true;
}

void CGridCellNumeric::SetNumber(double dNumber)
{
    // The C format whatever the user's locale: a refused edit puts this text back.
    CGridCellBase::SetText(CText(dNumber));
    m_dNumber = dNumber;
    m_bHasNumber = true;
}

void CGridCellNumeric::SetText(const wxString& strText)
{
    double d = 0.0;
    // Any number is stored here whatever the cell's flags; the flags only decide refusals, through
    // GetRefusal.
    if (ParseNumber(strText, Real | Negative, d))
    {
        SetNumber(d);
        return;
    }
    CGridCellBase::SetText(strText);
    m_bHasNumber = false;
    m_dNumber = 0.0;
}

wxString CGridCellNumeric::GetDisplayText() const
{
    return m_bHasNumber ? FormatGridNumber(m_dNumber) : GetText();
}

wxString CGridCellNumeric::GetWholeDisplayText() const
{
    return m_bHasNumber ? UserNumberFormat().FormatWhole(m_dNumber) : GetText();
}

wxString CGridCellNumeric::GetEditText() const
{
    return m_bHasNumber ? UserNumberFormat().FormatForEditing(m_dNumber) : GetText();
}

wxString CGridCellNumeric::GetCopyText() const
{
    return m_bHasNumber ? UserNumberFormat().FormatForEditing(m_dNumber) : GetText();
}

wxString CGridCellNumeric::GetRefusal(const wxString& strText) const
{
    double d = 0.0;
    wxString refusal;
    ParseNumber(strText, m_nFlags, d, &refusal);
    return refusal;
}
