#include "platform/LocaleNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace
{
LocaleNumberFormat ReadEnvironment()
{
    try
    {
        return LocaleNumberFormat::FromLocale(std::locale(""));
    }
    catch (const std::runtime_error&)
    {
        // The environment names a locale the machine does not have.
        return LocaleNumberFormat();
    }
}

LocaleNumberFormat& UserFormat()
{
    static LocaleNumberFormat format = ReadEnvironment();
    return format;
}

bool IsDigit(wxUniChar ch)
{
    return ch >= '0' && ch <= '9';
}

bool AllDigits(const wxString& strText)
{
    for (const wxUniChar ch : strText)
        if (!IsDigit(ch))
            return false;
    return true;
}

// A typed number taken apart at its sign, decimal mark and exponent.
struct NumberParts
{
    wxString strSign;
    wxString strInteger;   // as typed, separators included
    wxString strFraction;  // digits after the decimal mark
    wxString strExponent;  // "e3", "E-2", or empty
};

// The parts of a text made of a sign, digits and separators, a decimal mark
// and digits, and an exponent; false for any other text.
bool SplitNumber(const wxString& strText, const wxString& strDecimal, NumberParts& parts)
{
    wxString text = strText;
    text.Trim(true).Trim(false);
    if (text.StartsWith("-") || text.StartsWith("+"))
        parts.strSign = text.Left(1), text.erase(0, 1);
    if (const size_t nExponent = text.find_first_of("eE"); nExponent != wxString::npos)
    {
        parts.strExponent = text.Mid(nExponent);
        text.erase(nExponent);
        wxString digits = parts.strExponent.Mid(1);
        if (digits.StartsWith("-") || digits.StartsWith("+"))
            digits.erase(0, 1);
        if (digits.empty() || !AllDigits(digits))
            return false;
    }
    parts.strInteger = text;
    if (const size_t nMark = text.find(strDecimal); !strDecimal.empty() && nMark != wxString::npos)
    {
        parts.strInteger = text.Left(nMark);
        parts.strFraction = text.Mid(nMark + strDecimal.length());
        if (!AllDigits(parts.strFraction))
            return false;
    }
    return true;
}

// Characters that group digits in some locale: typed inside a number they are
// refused with their own reason, not as letters.
bool IsGroupingChar(wxUniChar ch, const wxString& strThousands)
{
    switch (ch.GetValue())
    {
    case ',':
    case '.':
    case ' ':
    case '\'':
    case '_':
    case 0x00A0: // no-break space
    case 0x2009: // thin space
    case 0x2019: // right single quotation mark
    case 0x202F: // narrow no-break space
        return true;
    default:
        return !strThousands.empty() && ch == strThousands[0];
    }
}

// "inf", "infinity", "nan" and "nan(...)" after an optional sign: texts that
// the C library would read as numbers that are not finite.
bool NamesNonFinite(const wxString& strText)
{
    wxString text = strText.Lower();
    if (text.StartsWith("-") || text.StartsWith("+"))
        text = text.Mid(1);
    return text.StartsWith("inf") || text.StartsWith("nan");
}

// Room for the longest text ShortestCText writes: 17 significant digits, a
// sign, a mark, zeros after it down to 1e-4, an exponent.
constexpr std::size_t kShortestTextRoom = 48;

// The shortest C text of a finite number that reads back as the same number,
// written into buf (kShortestTextRoom chars) up to the pointer returned:
// fixed from 1e-4 up to 1e15, with two decimals at least ("5.00"); in
// exponent form beyond ("1e+200", "2.5e-07"). Zero shows no sign.
char* ShortestCText(double dNumber, char* buf)
{
    if (dNumber == 0.0)
        dNumber = 0.0; // no sign for a negative zero
    const double a = std::fabs(dNumber);
    const bool bFixed = a == 0.0 || (a >= 1e-4 && a < 1e15);
    // Three chars are kept for the decimals added below.
    char* end = std::to_chars(buf, buf + kShortestTextRoom - 3, dNumber,
                              bFixed ? std::chars_format::fixed : std::chars_format::scientific)
                    .ptr;
    if (!bFixed)
        return end;
    char* const mark = std::find(buf, end, '.');
    if (mark == end)
        *end++ = '.';
    while (end - mark < 3)
        *end++ = '0';
    return end;
}
} // namespace

LocaleNumberFormat LocaleNumberFormat::FromLocale(const std::locale& locale)
{
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
    LocaleNumberFormat format;
    format.strDecimal = wxString(punct.decimal_point());
    format.strGrouping = punct.grouping();
    if (!format.strGrouping.empty())
        format.strThousands = wxString(punct.thousands_sep());
    return format;
}

bool LocaleNumberFormat::FromName(const std::string& strName, LocaleNumberFormat& format)
{
    try
    {
        format = FromLocale(std::locale(strName));
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

wxString LocaleNumberFormat::GroupDigits(const wxString& strDigits) const
{
    if (strThousands.empty() || strGrouping.empty())
        return strDigits;
    wxString out;
    size_t end = strDigits.length();
    size_t g = 0;
    int size = static_cast<unsigned char>(strGrouping[0]);
    // A size of 0 or CHAR_MAX ends the grouping; the last size repeats.
    while (size > 0 && size < CHAR_MAX && end > static_cast<size_t>(size))
    {
        out = strThousands + strDigits.substr(end - size, size) + out;
        end -= size;
        if (g + 1 < strGrouping.size())
            size = static_cast<unsigned char>(strGrouping[++g]);
    }
    return strDigits.substr(0, end) + out;
}

wxString LocaleNumberFormat::Format(double dNumber) const
{
    if (!std::isfinite(dNumber))
        return NonFiniteText(dNumber);
    const wxString text = wxString::FromCDouble(std::fabs(dNumber), 2);
    wxString out = GroupDigits(text.BeforeFirst('.')) + strDecimal + text.AfterFirst('.');
    if (dNumber < 0 && text != "0.00")
        out = "-" + out;
    return out;
}

wxString LocaleNumberFormat::FormatWhole(double dNumber) const
{
    if (!std::isfinite(dNumber))
        return NonFiniteText(dNumber);
    const wxString text = FormatForEditing(dNumber);
    const bool bNegative = text.StartsWith("-");
    const wxString unsigned_ = bNegative ? text.Mid(1) : text;
    // Only the digits before the mark (or the exponent) are grouped.
    size_t nEnd = 0;
    while (nEnd < unsigned_.length() && IsDigit(unsigned_[nEnd]))
        ++nEnd;
    return (bNegative ? "-" : "") + GroupDigits(unsigned_.Left(nEnd)) + unsigned_.Mid(nEnd);
}

wxString LocaleNumberFormat::FormatForEditing(double dNumber) const
{
    std::string text;
    AppendForEditing(text, dNumber);
    return wxString::FromUTF8(text.data(), text.size());
}

void LocaleNumberFormat::AppendForEditing(std::string& strUtf8, double dNumber) const
{
    if (!std::isfinite(dNumber))
    {
        strUtf8 += std::isnan(dNumber) ? "nan" : dNumber < 0 ? "-inf" : "inf";
        return;
    }
    char buf[kShortestTextRoom];
    const char* const end = ShortestCText(dNumber, buf);
    const char* const mark = std::find(static_cast<const char*>(buf), end, '.');
    strUtf8.append(buf, static_cast<std::size_t>(mark - buf));
    if (mark == end)
        return;
    if (strDecimal.length() == 1 && strDecimal[0].IsAscii())
        strUtf8 += static_cast<char>(strDecimal[0].GetValue());
    else
        strUtf8 += strDecimal.utf8_string();
    strUtf8.append(mark + 1, static_cast<std::size_t>(end - mark - 1));
}

wxString LocaleNumberFormat::WithDecimalMark(const wxString& strCText) const
{
    if (strDecimal == ".")
        return strCText;
    wxString text = strCText;
    text.Replace(".", strDecimal);
    return text;
}

bool LocaleNumberFormat::IsGroupedNumber(const wxString& strText) const
{
    if (strThousands.empty() || strGrouping.empty() || strThousands == strDecimal)
        return false;
    NumberParts parts;
    if (!SplitNumber(strText, strDecimal, parts))
        return false;
    wxString digits = parts.strInteger;
    digits.Replace(strThousands, wxString());
    return digits != parts.strInteger && !digits.empty() && AllDigits(digits) && digits[0] != '0' &&
           GroupDigits(digits) == parts.strInteger;
}

ETypedNumberFault LocaleNumberFormat::ReadTyped(const wxString& strText, double& dNumber) const
{
    wxString text = strText;
    text.Trim(true).Trim(false);
    if (text.empty())
        return ETypedNumberFault::Empty;
    // "1.500" under de_DE would be 1.5 as the C form, 1500 as the tables
    // write numbers: neither is guessed.
    if (IsGroupedNumber(text))
        return ETypedNumberFault::Grouped;
    if (NamesNonFinite(text))
        return ETypedNumberFault::NotFinite;
    const auto isMark = [this](wxUniChar ch) {
        return ch == '.' || (strDecimal.length() == 1 && ch == strDecimal[0]);
    };
    std::string c; // the number in the C form
    size_t i = 0;
    const size_t n = text.length();
    if (text[0] == '-' || text[0] == '+')
        c += static_cast<char>(text[i++].GetValue());
    bool bMark = false;
    size_t nDigits = 0;
    for (; i < n; ++i)
    {
        const wxUniChar ch = text[i];
        if (IsDigit(ch))
            c += static_cast<char>(ch.GetValue()), ++nDigits;
        else if (isMark(ch) && !bMark)
            c += '.', bMark = true;
        else
            break;
    }
    if (i < n && IsGroupingChar(text[i], strThousands))
        return ETypedNumberFault::Separator;
    if (nDigits == 0)
        return ETypedNumberFault::NotANumber;
    if (i < n)
    {
        if (text[i] != 'e' && text[i] != 'E')
            return ETypedNumberFault::NotANumber;
        c += 'e';
        if (++i < n && (text[i] == '-' || text[i] == '+'))
            c += static_cast<char>(text[i++].GetValue());
        size_t nExponentDigits = 0;
        for (; i < n && IsDigit(text[i]); ++i)
            c += static_cast<char>(text[i].GetValue()), ++nExponentDigits;
        if (i < n || nExponentDigits == 0)
            return ETypedNumberFault::NotANumber;
    }
    if (c.front() == '+')
        c.erase(0, 1); // from_chars takes no plus sign
    double d = 0.0;
    const auto result = std::from_chars(c.data(), c.data() + c.size(), d);
    if (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && !std::isfinite(d)))
        return ETypedNumberFault::OutOfRange;
    if (result.ec != std::errc() || result.ptr != c.data() + c.size())
        return ETypedNumberFault::NotANumber;
    dNumber = d;
    return ETypedNumberFault::None;
}

wxString LocaleNumberFormat::TypedMarks() const
{
    if (strDecimal.empty() || strDecimal == ".")
        return "\".\"";
    return "\".\" or \"" + strDecimal + "\"";
}

wxString LocaleNumberFormat::GroupedHint(const wxString& strText) const
{
    NumberParts parts;
    if (!IsGroupedNumber(strText) || !SplitNumber(strText, strDecimal, parts))
    {
        // The rule shown on one thousand five hundred.
        return "type \"1500\" rather than \"" + GroupDigits("1500") + "\", and \"1" + strDecimal +
               "5\" for one and a half.";
    }
    wxString digits = parts.strInteger;
    digits.Replace(strThousands, wxString());
    const wxString strFraction = parts.strFraction.empty() ? wxString() : strDecimal + parts.strFraction;
    wxString hint = "type \"" + parts.strSign + digits + strFraction + parts.strExponent + "\"";
    // One separator and no decimals: the user may have meant it as a decimal mark.
    if (parts.strFraction.empty() && parts.strInteger.Freq(strThousands[0]) == 1)
    {
        wxString decimals = parts.strInteger.AfterFirst(strThousands[0]);
        while (decimals.length() > 1 && decimals.EndsWith("0"))
            decimals.RemoveLast();
        hint += ", or \"" + parts.strSign + parts.strInteger.BeforeFirst(strThousands[0]) + strDecimal +
                decimals + parts.strExponent + "\" for a number with decimals";
    }
    return hint + ".";
}

wxString LocaleNumberFormat::FaultText(ETypedNumberFault fault, const wxString& strText) const
{
    switch (fault)
    {
    case ETypedNumberFault::None:
        return wxString();
    case ETypedNumberFault::Empty:
        return "No number was typed.";
    case ETypedNumberFault::NotANumber:
        return "This is not a number.";
    case ETypedNumberFault::NotFinite:
        return "Only finite numbers are taken, not \"inf\" or \"nan\".";
    case ETypedNumberFault::OutOfRange:
        return "The number is too large, or too close to zero, to be held: the range is about "
               "1e-308 to 1e+308.";
    case ETypedNumberFault::Separator:
        return "Numbers are typed without digit grouping and with one decimal mark, " + TypedMarks() +
               ".";
    case ETypedNumberFault::Grouped:
        return "Numbers are typed without digit grouping: " + GroupedHint(strText);
    }
    return wxString();
}

const LocaleNumberFormat& UserNumberFormat()
{
    return UserFormat();
}

void ReloadUserNumberFormat()
{
    UserFormat() = ReadEnvironment();
}

wxString NonFiniteText(double dNumber)
{
    if (std::isnan(dNumber))
        return "nan";
    return dNumber < 0 ? "-inf" : "inf";
}
