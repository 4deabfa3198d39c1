#include "export/raw/RawLists.h"

#include "ziz/xml/ZizNumberText.h"

#include <cmath>

void AppendRawFloat(std::string& strList, float fValue)
{
    strList += ZizNumberText(static_cast<double>(fValue), 7);
    strList += ' ';
}

void AppendRawInt(std::string& strList, int nValue)
{
    strList += std::to_string(nValue);
    strList += ' ';
}

float PackNormalizedFloatSDK(const ZizVec3& v)
{
    const float x = std::floor(16.0f * (v.x * 0.5f + 0.5f));
    const float y = std::floor(15.0f * (v.y * 0.5f + 0.5f));
    const float z = std::floor(15.0f * (v.z * 0.5f + 0.5f));
    return (y * (1.0f / 16.0f) + x) + z * (1.0f / 256.0f);
}
