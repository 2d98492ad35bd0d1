/*
 * Keeps one double in a text field and moves it between field and member. SetNumber stores the
 * value and writes its text, and GetNumber reads the text back into the same member. The member
 * therefore always holds the last number written or read whole. DDX_NumericEditValue puts the same
 * two calls behind the dialog data-exchange flag.
 */
#include "platform/NumericEdit.h"

CNumericEdit::CNumericEdit() = default;

CNumericEdit::CNumericEdit(wxWindow* pParent, wxWindowID nId, const wxPoint& pos,
                           const wxSize& size, long nStyle)
{
    // The default constructor makes no window, so a field built with it needs Create before use.
    Create(pParent, nId, pos, size, nStyle);
}

bool CNumericEdit::Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos,
                          const wxSize& size, long nStyle)
{
    if (!wxTextCtrl::Create(pParent, nId, wxString(), pos, size, nStyle))
        return false;
    // A new field shows the stored 0.0 at three decimals, as "0.000".
    SetNumber(m_dValue);
    return true;
}

void CNumericEdit::SetDecimalDigitCount(int nDigits)
{
    // Reads the text first, so a number typed but not yet read survives reformatting: typed 2.5
    // with digits set to 2 shows "2.50". Negative counts become 0.
    GetNumber();
    m_nDecimals = nDigits < 0 ? 0 : nDigits;
    SetNumber(m_dValue);
}

void CNumericEdit::SetNumber(double dValue)
{
    m_dValue = dValue;
    // FromCDouble formats with a dot whatever the locale; WithDecimalMark then puts in the user's
    // mark. ChangeValue raises no text-change event.
    ChangeValue(UserNumberFormat().WithDecimalMark(wxString::FromCDouble(dValue, m_nDecimals)));
}

ETypedNumberFault CNumericEdit::ReadNumber(double& dValue) const
{
    return UserNumberFormat().ReadTyped(GetValue(), dValue);
}

double CNumericEdit::GetNumber()
{
    ReadNumber(m_dValue);
    return m_dValue;
}

bool DDX_NumericEditValue(bool bSaveAndValidate, CNumericEdit& edit, double& dValue)
{
    if (!bSaveAndValidate)
    {
        edit.SetNumber(dValue);
        return true;
    }
    return edit.ReadNumber(dValue) == ETypedNumberFault::None;
}
