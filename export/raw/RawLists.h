#pragma once

#include "ziz/math/ZizVec3.h"

#include <string>

// The list texts of the raw XML format: every value followed by one blank; floats with seven
// significant digits, with a decimal point whatever the locale.
void AppendRawFloat(std::string& strList, float fValue);
void AppendRawInt(std::string& strList, int nValue);

// Three float lists filled together, one per component.
struct SRawVec3Lists
{
    std::string m_astrLists[3];
    void Append(const ZizVec3& v)
    {
        for (int i = 0; i < 3; ++i)
            AppendRawFloat(m_astrLists[i], v[i]);
    }
};

// Packs a unit vector into one float: x in 17 levels in the whole part, y in sixteenths and z
// in 256ths of the fraction. Components outside -1 to 1 are not clamped.
float PackNormalizedFloatSDK(const ZizVec3& v);
