#pragma once

#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizVec2.h"

#include <cstdlib>

// The twelve map layers of a material; the six GL textures pack them in pairs.
enum EMapLayer : int
{
    MAP_LAYER_COLOR = 0,
    MAP_LAYER_OPACITY,
    MAP_LAYER_NORMAL,
    MAP_LAYER_GLOSS,
    MAP_LAYER_SPECULAR,
    MAP_LAYER_METALLIC,
    MAP_LAYER_SUBSURFACE_COLOR,
    MAP_LAYER_SUBSURFACE_AMOUNT,
    MAP_LAYER_AO,
    MAP_LAYER_HEIGHT,
    MAP_LAYER_CUSTOM,
    MAP_LAYER_CUSTOM2,
    MAP_LAYER_COUNT
};

// What a map reads from its image.
enum EMapChannel : int
{
    MAP_CHANNEL_RGB = 0,
    MAP_CHANNEL_RED,
    MAP_CHANNEL_GREEN,
    MAP_CHANNEL_BLUE,
    MAP_CHANNEL_ALPHA,
    MAP_CHANNEL_GRAY
};

enum EGenerateMapType : int
{
    GENERATE_MAP_FILE = 0,
    GENERATE_MAP_LINEAR,
    GENERATE_MAP_RADIAL,
    GENERATE_MAP_NOISE
};

// How a map's image is made: its file (optionally recoloured), a gradient or noise. Colours are
// 0xAARRGGBB. Only the settings texture loading reads exist here; saving and loading them
// belongs to the material record.
struct SGenerateMap
{
    EGenerateMapType m_eType = GENERATE_MAP_FILE;
    float m_fRemap = 0.0f;
    unsigned int m_uiFileColorLow = 0xff000000;
    unsigned int m_uiFileColorHigh = 0xffffffff;
    ZizBezierSpline m_cFileCurve = ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f);
    ZizVec2 m_vecLinearCenter = ZizVec2(0.0f, 0.0f);
    float m_fLinearDistance = 1.0f;
    float m_fLinearAngle = 90.0f;
    unsigned int m_uiLinearColorLow = 0xff000000;
    unsigned int m_uiLinearColorHigh = 0xffffffff;
    ZizBezierSpline m_cLinearCurve = ZizBezierSpline::Curve(0.0f, 0.45f, 1.0f, 0.45f);
    ZizVec2 m_vecRadialCenter = ZizVec2(0.5f, 0.5f);
    float m_fRadialDistance = 0.5f;
    unsigned int m_uiRadialColorLow = 0xff000000;
    unsigned int m_uiRadialColorHigh = 0xffffffff;
    ZizBezierSpline m_cRadialCurve = ZizBezierSpline::Curve(0.0f, 0.45f, 1.0f, 0.45f);
    ZizVec2 m_vecNoiseCenter = ZizVec2(0.5f, 0.5f);
    float m_fNoiseScale = 1.0f;
    int m_nNoiseSeed = rand() % 1000;
    unsigned int m_uiNoiseColorLow = 0xff000000;
    unsigned int m_uiNoiseColorHigh = 0xffffffff;
    ZizBezierSpline m_cNoiseCurve = ZizBezierSpline::Curve(0.0f, 0.45f, 1.0f, 0.45f);
};
