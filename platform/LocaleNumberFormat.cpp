#include "platform/LocaleNumberFormat.h"

#include <climits>
#include <cmath>
#include <stdexcept>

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

bool IsDigits(const wxString& strText)
{
    return !strText.empty() && strText.find_first_not_of("0123456789") == wxString::npos;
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

bool LocaleNumberFormat::Read(const wxString& strText, double& dNumber) const
{
    wxString text = strText;
    wxString sign;
    if (text.StartsWith("-") || text.StartsWith("+"))
        sign = text.Left(1), text = text.Mid(1);
    wxString integer = text, fraction;
    const size_t mark = text.find(strDecimal);
    if (mark != wxString::npos)
    {
        integer = text.Left(mark);
        fraction = text.Mid(mark + strDecimal.length());
        if (!IsDigits(fraction))
            return false;
    }
    wxString digits = integer;
    if (!strThousands.empty())
        digits.Replace(strThousands, wxString());
    if (!IsDigits(digits) || (digits != integer && GroupDigits(digits) != integer))
        return false;
    return (sign + digits + (fraction.empty() ? wxString() : "." + fraction)).ToCDouble(&dNumber);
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
