#pragma once
// The user's way of writing numbers (decimal mark, digit grouping), read from
// the locale the environment names without touching the process's locale:
// files, diagnostics lines and descriptions keep the C format.
//
// Typed numbers. Every number the user types (grid cells, dialog fields, the
// front-axle field) is read by LocaleNumberFormat::ReadTyped, by these rules:
// - Blanks around the number are ignored. A number is an optional sign,
//   digits with at most one decimal mark, and an optional exponent ("e" or
//   "E", an optional sign, digits): "2.5", "-.5", "1e3", "+7".
// - "." is a decimal mark everywhere: it is the mark of the C form, which
//   files and diagnostics lines use and users of any locale type.
// - The user's decimal mark is one too where it is not "." ("," under
//   de_DE): there "2,5" and "2.5" are both 2.5.
// - Digit grouping is never typed. A text that is a well-formed grouped
//   number in the user's locale is refused with a message that says how to
//   type it: under de_DE, which groups with ".", "1.500", "12.345" and
//   "1.234.567,5" are refused (tables show 1500 as "1.500,00", so the user
//   may mean 1500), while "0.125" stays 0.125 (a first group of 0 is no
//   grouping) and "1.5" or "1.500000" are the C form. Under en_US "1,500" is
//   refused alike. Any other "," that is not the user's decimal mark is
//   refused too: under en_US or C, "0,125" would be 125 to a reader who
//   takes it for grouping and 0.125 to one who takes it for a decimal comma,
//   so it is not guessed. Blanks, apostrophes and the locale's own grouping
//   character inside a number are refused alike.
// - "inf", "nan" and numbers beyond the range of a double are refused.
// Under these rules no text reads as two different numbers: a text holds at
// most one mark, both marks mean the decimal point, and a text the user's
// tables could have written as a grouped number is not read at all.
#include <locale>
#include <string>

#include <wx/string.h>

// Why a typed text is not a number; None when it is.
enum class ETypedNumberFault
{
    None,
    Empty,       // nothing but blanks
    NotANumber,  // letters, a lone sign or mark, a misplaced sign or exponent
    NotFinite,   // "inf", "nan" and their kin
    OutOfRange,  // too large (or too close to zero) for a double: "1e400"
    Separator,   // a second mark, or a separator that is no decimal mark here
    Grouped,     // digits grouped as the user's locale groups them: "1.500" under de_DE
};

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
    // The shortest text that reads back as the same number, with at least two
    // decimals and digits grouped; very large or small numbers in exponent
    // form ("1e+200"). Zero shows no sign.
    wxString FormatWhole(double dNumber) const;
    // FormatWhole without grouping: a text ReadTyped takes back unchanged.
    // "nan", "inf" or "-inf" for a value that is not finite. This is also
    // what Copy writes of a number: a spreadsheet of the same locale reads it
    // as the same number.
    wxString FormatForEditing(double dNumber) const;
    // FormatForEditing appended to UTF-8 text: Copy writes a million numbers
    // this way without a string of its own for each.
    void AppendForEditing(std::string& strUtf8, double dNumber) const;
    // A number in the C form (such as wxString::FromCDouble writes) with the
    // user's decimal mark in place of ".": how dialog fields show numbers.
    wxString WithDecimalMark(const wxString& strCText) const;
    // Reads a number the user typed, by the rules above; dNumber is left
    // alone on a fault.
    ETypedNumberFault ReadTyped(const wxString& strText, double& dNumber) const;
    // True when the text, after an optional sign and before an optional
    // exponent, is digits grouped as this format groups them, with at least
    // one separator and a first group other than 0, and then optionally the
    // decimal mark and digits: "1.500" or "1.234.567,5" under de_DE.
    bool IsGroupedNumber(const wxString& strText) const;
    // The decimal marks a typed number may use: "\".\"", or "\".\" or \",\"".
    wxString TypedMarks() const;
    // Why a text was refused, in one or two sentences; given the text, a
    // grouped number is told how it is typed ("1500", or "1,5").
    wxString FaultText(ETypedNumberFault fault, const wxString& strText = wxString()) const;
    // How a grouped text is typed: "type "1500", or "1,5" for a number with
    // decimals." (the rule shown on 1500 when the text is not grouped).
    wxString GroupedHint(const wxString& strText) const;
};

// The format of the user's locale (LC_ALL, LC_NUMERIC, LANG), read once; the
// C format where the environment names no installed locale.
const LocaleNumberFormat& UserNumberFormat();
// Reads the environment again (after it changed).
void ReloadUserNumberFormat();

// A number that is not finite as C writes it, without the sign of a NaN.
wxString NonFiniteText(double dNumber);
