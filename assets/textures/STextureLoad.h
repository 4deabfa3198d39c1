#pragma once

#include "assets/SAssetMaterial.h"
#include "assets/textures/EGlTextures.h"
#include "ziz/math/ZizVec2.h"

#include <string>

// One texture request and, once loaded, its result. Copies share m_pPixels as a plain pointer
// and destroying a request never frees it: whoever holds the request that owns the buffer frees
// it with delete[]. The buffer holds every level, 4 bytes per pixel (blue, green, red, alpha),
// rows from the bottom of the image up.
struct STextureLoad
{
    int m_nMaterialId = 0;
    EGlTextures m_eGlTexture = GLTEX_COLOR_OPACITY;
    int m_nMaxResolution = 0;
    EMapLayer m_eRgbLayer = static_cast<EMapLayer>(-1);
    std::string m_strRgbFile;
    ZizVec2 m_vecRgbSize = ZizVec2(0.0f, 0.0f);
    bool m_bRgbFailed = false;
    SGenerateMap m_cRgbGenerate;
    EMapLayer m_eAlphaLayer = static_cast<EMapLayer>(-1);
    std::string m_strAlphaFile;
    EMapChannel m_eAlphaChannel = MAP_CHANNEL_RED;
    ZizVec2 m_vecAlphaSize = ZizVec2(0.0f, 0.0f);
    float m_fAlphaMin = 0.0f;
    float m_fAlphaMax = 0.0f;
    float m_fAlphaAverage = 0.0f;
    bool m_bAlphaFailed = false;
    SGenerateMap m_cAlphaGenerate;
    ZizVec2 m_vecSize = ZizVec2(0.0f, 0.0f);
    unsigned char* m_pPixels = nullptr;
    bool m_bLoaded = false;

    // Smaller texture kinds first; within a kind, requests naming fewer files first.
    bool operator<(const STextureLoad& sOther) const;

    int FileCount() const { return (m_strRgbFile.empty() ? 0 : 1) + (m_strAlphaFile.empty() ? 0 : 1); }
    // Whether a map is generated or names a file, so the request has anything to load.
    bool HasSomethingToLoad() const;
};
