#pragma once
// A text field for one real number, shown with a fixed number of decimals.
// Keys that cannot be part of a number are refused as they are typed (the
// floating-point validator does that); the text is read back as a double.
#include <wx/textctrl.h>
#include <wx/valnum.h>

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
    // The number in the field. An empty field reads as 0; text that is not a
    // number (a lone sign, say) reads as the last number the field held.
    double GetNumber();

private:
    void InstallValidator();

    int m_nDecimals = 3;
    double m_dValue = 0.0;
};

// Data exchange of a numeric field with a double: saving reads the field into
// dValue, loading writes dValue into the field.
void DDX_NumericEditValue(bool bSaveAndValidate, CNumericEdit& edit, double& dValue);
