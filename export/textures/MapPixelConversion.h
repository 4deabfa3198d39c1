#pragma once

#include "assets/SAssetMaterial.h"
#include "export/textures/STextureData.h"
#include "export/textures/STextureOptions.h"

#include <FreeImage.h>

// Everything one map's conversion reads besides the image.
struct SMapConversion
{
    EMapLayer m_eLayer = MAP_LAYER_COLOR;
    SAssetMaterial::SMap* m_pMap = nullptr;
    const SAssetMaterial* m_pMaterial = nullptr;
    // The map's tint and fill colour (linear for colour maps).
    ZizVec3 m_vecSolidColor{1.0f, 1.0f, 1.0f};
    bool m_bToLinear = false;
    // The adjustments are already in the pixels: only the transfer and the flips run.
    bool m_bSkipAdjustments = false;
    STextureOptions m_sOptions;
    // Set while game textures are packed: linearised maps go back to sRGB at the end.
    bool m_bPackingTextures = false;
};

// Whether a layer holds colour (rather than a scalar or a normal).
bool IsColorMapLayer(EMapLayer eLayer);

// Decodes the image (a 32-bit bitmap or one of the 16-bit, 32-bit and float types) into the
// three-channel output, already sized to the image, and applies the map's adjustments.
void ConvertMapPixels(FIBITMAP* pImage, bool bTransparent, const SMapConversion& sConversion, STextureData& sOut);
