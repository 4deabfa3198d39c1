#include "ziz/math/ZizVec4.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Hue in degrees of an RGB colour; 0 for black and greys.
float HueOf(const ZizVec4& vecColor)
{
    float afHsva[4];
    vecColor.ConvertRgbToHsv(afHsva);
    return afHsva[0];
}

// The hue in the middle of the widest gap between the sorted hues, the gap across 360 included.
float HueInWidestGap(std::vector<float> vHues)
{
    std::sort(vHues.begin(), vHues.end());
    const size_t nCount = vHues.size();
    size_t nBest = 0;
    float fBestGap = -1.0f;
    for (size_t i = 0; i < nCount; ++i)
    {
        const float fGap = i + 1 < nCount ? vHues[i + 1] - vHues[i] : 360.0f - vHues[i] + vHues[0];
        if (fGap > fBestGap)
        {
            fBestGap = fGap;
            nBest = i;
        }
    }
    float fHue = vHues[nBest] + 0.5f * fBestGap;
    while (fHue > 360.0f)
        fHue -= 360.0f;
    return fHue;
}

} // namespace

void ZizVec4::ConvertRgbToHsv(float* pHsva) const
{
    pHsva[3] = w;
    const float fMax = std::max(x, std::max(y, z));
    const float fMin = std::min(x, std::min(y, z));
    pHsva[2] = fMax;
    if (fMax == 0.0f)
    {
        pHsva[0] = 0.0f;
        pHsva[1] = 1.0f;
        return;
    }
    const float fDelta = fMax - fMin;
    pHsva[1] = fDelta / fMax;
    if (fDelta == 0.0f)
    {
        pHsva[0] = 0.0f;
        return;
    }
    float fHue;
    if (x == fMax)
        fHue = (y - z) / fDelta;
    else if (y == fMax)
        fHue = (z - x) / fDelta + 2.0f;
    else
        fHue = (x - y) / fDelta + 4.0f;
    fHue *= 60.0f;
    if (fHue < 0.0f)
        fHue += 360.0f;
    pHsva[0] = fHue;
}

void ZizVec4::ConvertHsvToRgb(float* pRgba) const
{
    pRgba[3] = w;
    float fHue = x;
    while (fHue >= 360.0f)
        fHue -= 360.0f;
    while (fHue < 0.0f)
        fHue += 360.0f;
    const float fSat = y;
    const float fVal = z;
    if (fSat == 0.0f)
    {
        pRgba[0] = pRgba[1] = pRgba[2] = fVal;
        return;
    }
    fHue /= 60.0f;
    const int nSector = static_cast<int>(std::floor(fHue));
    const float f = fHue - static_cast<float>(nSector);
    const float p = fVal * (1.0f - fSat);
    const float q = fVal * (1.0f - fSat * f);
    const float t = fVal * (1.0f - fSat * (1.0f - f));
    float fR, fG, fB;
    switch (nSector)
    {
    case 0:
        fR = fVal;
        fG = t;
        fB = p;
        break;
    case 1:
        fR = q;
        fG = fVal;
        fB = p;
        break;
    case 2:
        fR = p;
        fG = fVal;
        fB = t;
        break;
    case 3:
        fR = p;
        fG = q;
        fB = fVal;
        break;
    case 4:
        fR = t;
        fG = p;
        fB = fVal;
        break;
    default:
        fR = fVal;
        fG = p;
        fB = q;
        break;
    }
    pRgba[0] = fR;
    pRgba[1] = fG;
    pRgba[2] = fB;
}

void ZizVec4::MakeBestColor(const std::vector<ZizVec4>& vUsed)
{
    float fHue;
    if (vUsed.empty())
        fHue = static_cast<float>(std::rand()) / 2147483648.0f * 360.0f; // follows the seeded C generator
    else if (vUsed.size() == 1)
        fHue = HueOf(vUsed[0]) + 180.0f;
    else
    {
        std::vector<float> vHues;
        vHues.reserve(vUsed.size());
        for (const ZizVec4& vecColor : vUsed)
            vHues.push_back(HueOf(vecColor));
        fHue = HueInWidestGap(std::move(vHues));
    }
    const ZizVec4 vecHsv(fHue, 1.0f, 1.0f, 1.0f);
    vecHsv.ConvertHsvToRgb(Data());
}
