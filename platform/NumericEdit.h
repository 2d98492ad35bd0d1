#pragma once
// A text field for one real number, shown with a fixed number of decimals and
// the user's decimal mark, without grouping. What the user types is kept as typed and read as every typed
// number is (LocaleNumberFormat::ReadTyped): no key is dropped on the way, so
// a text the reader cannot take is refused whole, never read with characters
// missing.
#include <wx/textctrl.h>

#include "platform/LocaleNumberFormat.h"

class CNumericEdit : public wxTextCtrl
{
public:
    CNumericEdit();
    CNumericEdit(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long nStyle = 0);

    bool Create(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long nStyle = 0);

    // Digits shown after the decimal point (3 unless set).
    void SetDecimalDigitCount(int nDigits);
    int GetDecimalDigitCount() const { return m_nDecimals; }

    // Writes the number into the field without raising a text-change event.
    void SetNumber(double dValue);
    // Reads the field's text into dValue; on a fault dValue is left alone.
    ETypedNumberFault ReadNumber(double& dValue) const;
    // The number in the field; text that is not a number (a lone sign, say)
    // reads as the last number the field held.
    double GetNumber();

private:
    int m_nDecimals = 3;
    double m_dValue = 0.0;
};

// Data exchange of a numeric field with a double: saving reads the field into
// dValue (false, dValue unchanged, when the text is no number), loading
// writes dValue into the field.
bool DDX_NumericEditValue(bool bSaveAndValidate, CNumericEdit& edit, double& dValue);
