#pragma once

#include "model/SMessageReporterObject.h"

#include <string>

// A mask of the asset library: limits by elevation, slope and texture space, and an optional image.
// The pixel array is allocated with array new; the library releases it, not this record.
struct SAssetMask : SMessageReporterObject
{
    std::string m_strName;
    int m_nId = -1;
    bool m_bExclusive = false;
    float m_fFuzziness = 0.0f;
    int m_nType = 0;
    float m_fMinElevation = 0.0f;
    float m_fMaxElevation = 1.0f;
    float m_fMinSlope = 0.0f;
    float m_fMaxSlope = 1.0f;
    float m_fMinU = 0.0f;
    float m_fMaxU = 1.0f;
    float m_fMinV = 0.0f;
    float m_fMaxV = 1.0f;
    std::string m_strFilename;
    int m_nChannel = 0;
    float m_fAbsMinElevation = 0.0f;
    float m_fAbsMaxElevation = 50.0f;
    bool m_bUseRelative = true;
    int m_nLayer = 0;
    float* m_pData = nullptr;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
};

// A displacement image of the asset library; a material carries one as its height data. The
// pixel array is released by its owner, not by this record.
struct SAssetRoughness : SMessageReporterObject
{
    std::string m_strName;
    int m_nId = -1;
    std::string m_strFilename;
    int m_nChannel = 0;
    float m_fSmooth = 0.0f;
    float m_fBrightness = 0.0f;
    float m_fContrast = 0.0f;
    bool m_bNormalize = true;
    float* m_pData = nullptr;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
};
