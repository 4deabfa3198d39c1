#include "assets/mesh/RawMeshArrays.h"

#include <cmath>
#include <cstring>

namespace
{

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one number at p (already past separators); returns where reading goes on, or null when the
// text ended inside the number in a way that ends the reading.
const char* ReadFloat(const char* p, const char* pEnd, float& fOut)
{
    bool bNegative = false;
    float fValue = 0.0f;
    fOut = 0.0f;
    if (*p == '-' || *p == '+')
    {
        bNegative = *p == '-';
        if (++p == pEnd)
        {
            fOut = bNegative ? -0.0f : 0.0f;
            return nullptr;
        }
    }
    while (p < pEnd && IsDigit(*p))
        fValue = fValue * 10.0f + float(*p++ - '0');
    if (p < pEnd && *p == '.')
    {
        ++p;
        float fWeight = 0.1f, fFraction = 0.0f;
        while (p < pEnd && IsDigit(*p))
        {
            fFraction += float(*p++ - '0') * fWeight;
            fWeight *= 0.1f;
        }
        fValue += fFraction;
    }
    if (p < pEnd && (*p == 'e' || *p == 'E'))
    {
        ++p;
        while (p < pEnd && IsSeparator(*p))
            ++p;
        bool bNegativeExponent = false;
        // %g writes large magnitudes as 1e+07, so a '+' is the exponent's sign as '-' is.
        if (p < pEnd && (*p == '-' || *p == '+'))
            bNegativeExponent = *p++ == '-';
        int nExponent = 0;
        while (p < pEnd && IsDigit(*p))
            nExponent = std::min(nExponent * 10 + (*p++ - '0'), 100000);
        fValue *= std::pow(10.0f, float(bNegativeExponent ? -nExponent : nExponent));
    }
    fOut = bNegative ? -fValue : fValue;
    return p;
}

bool CanBeginNumber(char c)
{
    return c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E' || IsDigit(c);
}

} // namespace

void RawMeshArrays::LoadFloats(const std::string& strText, void* pFirst, unsigned int uiCount, unsigned int uiStride)
{
    const char* p = strText.data();
    const char* pEnd = p + strText.size();
    char* pDestination = static_cast<char*>(pFirst);
    for (unsigned int i = 0; i < uiCount && p < pEnd; ++i, pDestination += uiStride)
    {
        float fValue = 0.0f;
        while (p < pEnd && IsSeparator(*p))
            ++p;
        if (p < pEnd)
        {
            // A character that cannot begin a number gives 0 and is not passed over, so every
            // element after it stays 0.
            if (CanBeginNumber(*p))
                p = ReadFloat(p, pEnd, fValue);
            if (p == nullptr)
                p = pEnd;
        }
        std::memcpy(pDestination, &fValue, sizeof(float));
        if (p < pEnd && !CanBeginNumber(*p) && !IsSeparator(*p))
        {
            for (++i, pDestination += uiStride; i < uiCount; ++i, pDestination += uiStride)
                std::memset(pDestination, 0, sizeof(float));
            return;
        }
    }
}

void RawMeshArrays::LoadIndices(const std::string& strText, int* pEntries, unsigned int uiCount)
{
    const char* p = strText.data();
    const char* pEnd = p + strText.size();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        while (p < pEnd && IsSeparator(*p))
            ++p;
        if (p >= pEnd)
            return;
        bool bNegative = false;
        if (*p == '-' && p + 1 < pEnd && IsDigit(p[1]))
        {
            bNegative = true;
            ++p;
        }
        else if (!IsDigit(*p))
        {
            pEntries[i] = 0;
            p += (*p == '-' && p + 1 < pEnd) ? 2 : 1;
            continue;
        }
        long long nIndex = 0;
        while (p < pEnd && IsDigit(*p))
            nIndex = std::min(nIndex * 10 + (*p++ - '0'), 1LL << 40);
        if (p < pEnd)
            ++p;
        nIndex = bNegative ? -nIndex : nIndex;
        // Out-of-range values become -1, which the reader rejects like any other bad index.
        pEntries[i] = (nIndex >= -2147483647LL && nIndex <= 2147483647LL) ? int(nIndex) : -1;
    }
}

size_t RawMeshArrays::MaxNumbers(const std::string& strText)
{
    size_t uiWords = 0;
    bool bInWord = false;
    for (char c : strText)
    {
        uiWords += (!bInWord && !IsSeparator(c)) ? 1 : 0;
        bInWord = !IsSeparator(c);
    }
    return uiWords;
}
