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

char* itoa(int nValue, char* pBuffer, int nBase)
{
    if (nBase < 2 || nBase > 36)
    {
        pBuffer[0] = 0;
        return pBuffer;
    }
    // Mirrored digits let a negative remainder pick its digit without negating the value,
    // so the most negative int converts too.
    static constexpr char c_szDigits[] = "zyxwvutsrqponmlkjihgfedcba9876543210123456789abcdefghijklmnopqrstuvwxyz";
    const bool bNegative = nValue < 0;
    char* pEnd = pBuffer;
    do
    {
        *pEnd++ = c_szDigits[35 + nValue % nBase];
        nValue /= nBase;
    } while (nValue != 0);
    if (bNegative)
        *pEnd++ = '-';
    *pEnd = 0;
    std::reverse(pBuffer, pEnd);
    return pBuffer;
}
