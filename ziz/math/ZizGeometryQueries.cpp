#include "ziz/math/ZizGeometryQueries.h"

#include <algorithm>

bool IntersectsTriangle(float* pOrigin, float* pDirection, float* pCorner0, float* pCorner1, float* pCorner2, float* pT,
                        float* pU, float* pV)
{
    return IntersectsTriangle(ZizVec3(pOrigin), ZizVec3(pDirection), ZizVec3(pCorner0), ZizVec3(pCorner1),
                              ZizVec3(pCorner2), *pT, *pU, *pV);
}

float DistanceToLineSegment(ZizVec3 vecPoint, ZizVec3 a, ZizVec3 b, ZizVec3& vecClosest)
{
    const ZizVec3 d = b - a;
    const float s = (vecPoint - a).Dot(d);
    const float fLengthSquared = d.Dot(d);
    if (s <= 0.0f)
        vecClosest = a;
    else if (s >= fLengthSquared)
        vecClosest = b;
    else
        vecClosest = a + d * (s / fLengthSquared);
    return (vecPoint - vecClosest).Length();
}

ZizVec3 ClosestPointOnTriangle(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, const ZizVec3& vecPoint)
{
    return ClosestPointOnTriangle(a, b, c, b - a, c - a, vecPoint);
}

char* itoa(int nValue, char* pBuffer, size_t nBufferSize, int nBase)
{
    if (nBufferSize == 0)
        return pBuffer;
    pBuffer[0] = 0;
    if (nBase < 2 || nBase > 36)
        return pBuffer;
    // Mirrored digits let a negative remainder pick its digit without negating the value,
    // so the most negative int converts too.
    static constexpr char c_szDigits[] = "zyxwvutsrqponmlkjihgfedcba9876543210123456789abcdefghijklmnopqrstuvwxyz";
    // Built in a buffer large enough for any int, so a short caller buffer gets nothing rather
    // than a cut number.
    char szText[34];
    const bool bNegative = nValue < 0;
    char* pEnd = szText;
    do
    {
        *pEnd++ = c_szDigits[35 + nValue % nBase];
        nValue /= nBase;
    } while (nValue != 0);
    if (bNegative)
        *pEnd++ = '-';
    const size_t nLength = static_cast<size_t>(pEnd - szText);
    if (nLength + 1 > nBufferSize)
        return pBuffer;
    std::reverse_copy(szText, pEnd, pBuffer);
    pBuffer[nLength] = 0;
    return pBuffer;
}
