#include "platform/usd/UsdaText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pxr::usda
{

size_t Utf8SequenceLength(const std::string& str, size_t i)
{
    const unsigned char c = (unsigned char)str[i];
    if (c < 0x80)
    {
        return 1;
    }
    size_t nLength = 0;
    unsigned char cMin = 0x80, cMax = 0xBF; // bounds of the second byte: no overlongs, no surrogates
    if (c >= 0xC2 && c <= 0xDF)
    {
        nLength = 2;
    }
    else if (c >= 0xE0 && c <= 0xEF)
    {
        nLength = 3;
        cMin = c == 0xE0 ? 0xA0 : 0x80;
        cMax = c == 0xED ? 0x9F : 0xBF;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        nLength = 4;
        cMin = c == 0xF0 ? 0x90 : 0x80;
        cMax = c == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        return 0;
    }
    if (i + nLength > str.size())
    {
        return 0;
    }
    for (size_t k = 1; k < nLength; ++k)
    {
        const unsigned char cNext = (unsigned char)str[i + k];
        const unsigned char cLow = k == 1 ? cMin : 0x80;
        const unsigned char cHigh = k == 1 ? cMax : 0xBF;
        if (cNext < cLow || cNext > cHigh)
        {
            return 0;
        }
    }
    return nLength;
}

namespace
{

std::string HexEscape(unsigned char c)
{
    char a[8];
    std::snprintf(a, sizeof(a), "\\x%02x", c);
    return a;
}

} // namespace

std::string QuoteString(const std::string& str)
{
    const bool bTriple = str.find('\n') != std::string::npos;
    const char cQuote = (str.find('"') != std::string::npos && str.find('\'') == std::string::npos) ? '\'' : '"';
    const std::string strQuote(bTriple ? 3 : 1, cQuote);
    std::string strOut = strQuote;
    size_t i = 0;
    while (i < str.size())
    {
        const unsigned char c = (unsigned char)str[i];
        const size_t nLength = Utf8SequenceLength(str, i);
        if (nLength > 1)
        {
            strOut.append(str, i, nLength);
            i += nLength;
            continue;
        }
        ++i;
        if (c == '\\' || c == (unsigned char)cQuote)
        {
            strOut += '\\';
            strOut += char(c);
        }
        else if (c == '\n')
        {
            strOut += bTriple ? "\n" : "\\n";
        }
        else if (c == '\r')
        {
            strOut += "\\r";
        }
        else if (c == '\t')
        {
            strOut += "\\t";
        }
        else if (c < 32 || c >= 127)
        {
            strOut += HexEscape(c);
        }
        else
        {
            strOut += char(c);
        }
    }
    return strOut + strQuote;
}

std::string QuoteAsset(const std::string& strPath)
{
    if (strPath.find('@') == std::string::npos)
    {
        return "@" + strPath + "@";
    }
    std::string strOut = "@@@";
    for (size_t i = 0; i < strPath.size(); ++i)
    {
        if (strPath.compare(i, 3, "@@@") == 0)
        {
            strOut += "\\@@@";
            i += 2;
        }
        else
        {
            strOut += strPath[i];
        }
    }
    return strOut + "@@@";
}

namespace
{

template <class T> std::string FormatShortest(T value)
{
    if (std::isnan(value))
    {
        return "nan";
    }
    if (std::isinf(value))
    {
        return value < 0 ? "-inf" : "inf";
    }
    char a[64];
    const std::to_chars_result result = std::to_chars(a, a + sizeof(a), value);
    return std::string(a, result.ptr);
}

} // namespace

std::string FormatFloat(float f)
{
    return FormatShortest(f);
}

std::string FormatDouble(double d)
{
    return FormatShortest(d);
}

} // namespace pxr::usda
