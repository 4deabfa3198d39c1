#pragma once

#include <charconv>
#include <string>
#include <system_error>

// Number texts of the XML files, always with a decimal point: the C library's printf and strtod
// follow the C locale, which Qt sets from the desktop's language (a comma in German).

// A float with 9 significant digits and a double with 17, in printf's %g form: enough for every
// value to read back exactly.
inline std::string ZizNumberText(double dValue, int nDigits = 17)
{
    char acBuffer[64];
    const auto sResult =
        std::to_chars(acBuffer, acBuffer + sizeof(acBuffer), dValue, std::chars_format::general, nDigits);
    return std::string(acBuffer, sResult.ec == std::errc() ? sResult.ptr : acBuffer);
}

inline std::string ZizNumberText(float fValue)
{
    return ZizNumberText(static_cast<double>(fValue), 9);
}

// The number at the start of szText after blanks and one plus sign, as strtod reads it; 0 when the
// text starts with no number or one out of the type's range.
template <class T> T ZizParseNumber(const char* szText)
{
    if (!szText)
        return T(0);
    while (*szText == ' ' || *szText == '\t' || *szText == '\n' || *szText == '\r')
        ++szText;
    if (*szText == '+')
        ++szText;
    const char* pEnd = szText;
    while (*pEnd)
        ++pEnd;
    T tValue = T(0);
    const auto sResult = std::from_chars(szText, pEnd, tValue);
    return sResult.ec == std::errc() ? tValue : T(0);
}
