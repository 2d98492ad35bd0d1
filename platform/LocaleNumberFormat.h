#pragma once
// The user's way of writing numbers (decimal mark, digit grouping), read from
// the locale the environment names without touching the process's locale:
// files, diagnostics lines and descriptions keep the C format.
#include <locale>
#include <string>

#include <wx/string.h>

struct LocaleNumberFormat
{
    wxString strDecimal = ".";
    wxString strThousands;     // empty: digits are not grouped
    std::string strGrouping;   // group sizes from the right, as std::numpunct gives them

    // The format of a locale; the C locale writes 1234.5 as 1234.5.
    static LocaleNumberFormat FromLocale(const std::locale& locale);
    // The format of a locale name such as "de_DE.UTF-8"; false when the
    // machine has no such locale.
    static bool FromName(const std::string& strName, LocaleNumberFormat& format);

    // The integer digits with the separator between the groups.
    wxString GroupDigits(const wxString& strDigits) const;
    // Two decimals, digits grouped; "nan", "inf" or "-inf" for a value that is
    // not finite. A value that rounds to zero shows no sign.
    wxString Format(double dNumber) const;
    // Reads a number written in this format, grouping separators in their
    // places only; false for any other text.
    bool Read(const wxString& strText, double& dNumber) const;
};

// The format of the user's locale (LC_ALL, LC_NUMERIC, LANG), read once; the
// C format where the environment names no installed locale.
const LocaleNumberFormat& UserNumberFormat();
// Reads the environment again (after it changed).
void ReloadUserNumberFormat();

// A number that is not finite as C writes it, without the sign of a NaN.
wxString NonFiniteText(double dNumber);
