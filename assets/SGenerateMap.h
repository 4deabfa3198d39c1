#pragma once

#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizVec2.h"

#include <cstdint>
#include <string>

class ZizXMLInterface;

// The kind of image a material map produces.
enum EGenerateMapType : int32_t
{
    GENERATE_MAP_FILE = 0,
    GENERATE_MAP_LINEAR = 1,
    GENERATE_MAP_RADIAL = 2,
    GENERATE_MAP_NOISE = 3
};

// How a material map recolours its file or replaces it by a gradient or noise. Colours are
// 0xAARRGGBB values.
struct SGenerateMap
{
    SGenerateMap();
    ~SGenerateMap() = default;

    // Writes one "Generate" element under the cursor and returns the cursor where it was.
    void Save(ZizXMLInterface* pXml);
    // False, and nothing changed, when the cursor has no "Generate" child.
    bool Load(ZizXMLInterface* pXml);

    EGenerateMapType m_eType = GENERATE_MAP_FILE;
    float m_fRemap = 0.0f;
    uint32_t m_uiFileColorLow = 0xff000000;
    uint32_t m_uiFileColorHigh = 0xffffffff;
    ZizBezierSpline m_cFileCurve;
    ZizVec2 m_vecLinearCenter{0.0f, 0.0f};
    float m_fLinearDistance = 1.0f;
    float m_fLinearAngle = 90.0f;
    uint32_t m_uiLinearColorLow = 0xff000000;
    uint32_t m_uiLinearColorHigh = 0xffffffff;
    ZizBezierSpline m_cLinearCurve;
    ZizVec2 m_vecRadialCenter{0.5f, 0.5f};
    float m_fRadialDistance = 0.5f;
    uint32_t m_uiRadialColorLow = 0xff000000;
    uint32_t m_uiRadialColorHigh = 0xffffffff;
    ZizBezierSpline m_cRadialCurve;
    ZizVec2 m_vecNoiseCenter{0.5f, 0.5f};
    float m_fNoiseScale = 1.0f;
    int32_t m_nNoiseSeed = 0;
    uint32_t m_uiNoiseColorLow = 0xff000000;
    uint32_t m_uiNoiseColorHigh = 0xffffffff;
    ZizBezierSpline m_cNoiseCurve;
};

// Reads hexadecimal digits; any other character counts as 0, and only the last eight digits stay.
unsigned int ColorFromString(std::string strText);
