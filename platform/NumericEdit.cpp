#include "platform/NumericEdit.h"

#include <wx/numformatter.h>

CNumericEdit::CNumericEdit() = default;

CNumericEdit::CNumericEdit(wxWindow* pParent, wxWindowID nId, const wxPoint& pos,
                           const wxSize& size, long nStyle)
{
    Create(pParent, nId, pos, size, nStyle);
}

bool CNumericEdit::Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos,
                          const wxSize& size, long nStyle)
{
    if (!wxTextCtrl::Create(pParent, nId, wxString(), pos, size, nStyle))
        return false;
    InstallValidator();
    SetNumber(m_dValue);
    return true;
}

void CNumericEdit::InstallValidator()
{
    SetValidator(wxFloatingPointValidator<double>(m_nDecimals, &m_dValue, wxNUM_VAL_DEFAULT));
}

void CNumericEdit::SetDecimalDigitCount(int nDigits)
{
    GetNumber();
    m_nDecimals = nDigits < 0 ? 0 : nDigits;
    InstallValidator();
    SetNumber(m_dValue);
}

void CNumericEdit::SetNumber(double dValue)
{
    m_dValue = dValue;
    // The validator's own transfer would use SetValue and raise a change
    // event; the number is written the way the validator shows it instead.
    ChangeValue(wxNumberFormatter::ToString(dValue, m_nDecimals, wxNumberFormatter::Style_None));
}

double CNumericEdit::GetNumber()
{
    if (GetValue().Strip(wxString::both).empty())
        m_dValue = 0.0;
    else if (wxValidator* pValidator = GetValidator())
        pValidator->TransferFromWindow(); // leaves m_dValue alone when it fails
    return m_dValue;
}

void DDX_NumericEditValue(bool bSaveAndValidate, CNumericEdit& edit, double& dValue)
{
    if (bSaveAndValidate)
        dValue = edit.GetNumber();
    else
        edit.SetNumber(dValue);
}
