#pragma once

#include <cmath>
#include <cstdlib>

// The decimal reader of the text mesh formats: digits summed in single precision, an optional
// exponent, and anything else after the number ignored (so a face corner 7/8/9 reads as 7).
template <typename T> T ZizAtof(const char* pText)
{
    const char* p = pText;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    bool bNegative = false;
    if (*p == '-' || *p == '+')
        bNegative = (*p++ == '-');
    float fValue = 0.0f;
    while (*p >= '0' && *p <= '9')
        fValue = fValue * 10.0f + float(*p++ - '0');
    if (*p == '.' && p[1] != '\0')
    {
        ++p;
        float fFraction = 0.0f;
        float fStep = 0.1f;
        while (*p >= '0' && *p <= '9')
        {
            fFraction += float(*p++ - '0') * fStep;
            fStep *= 0.1f;
        }
        fValue += fFraction;
    }
    else if (*p == '.')
        ++p;
    if (*p == 'e' || *p == 'E')
    {
        const long nExponent = std::strtol(p + 1, nullptr, 10);
        fValue *= float(std::pow(10.0, double(nExponent)));
    }
    if (bNegative)
        fValue = -fValue;
    return T(fValue);
}
