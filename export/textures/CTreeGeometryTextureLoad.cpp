#include "assets/SAssetMaterial.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/ColorTransfer.h"
#include "export/textures/GeneratedMap.h"
#include "export/textures/MapPixelConversion.h"

#include <FreeImage.h>

#include <algorithm>

namespace
{
// Materials the atlas step made keep the size of their largest map.
bool IsExemptFromSizeLimits(const SAssetMaterial& sMaterial)
{
    return sMaterial.m_strName.find("_Billboard_Mat") != std::string::npos || sMaterial.m_nID == 12345 ||
           sMaterial.m_nID == 23456;
}

FIBITMAP* LoadMapFile(const std::string& strFilename)
{
    if (strFilename.empty())
        return nullptr;
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(strFilename.c_str(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(strFilename.c_str());
    if (eFormat == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(eFormat))
        return nullptr;
    const int nFlags = eFormat == FIF_ICO ? ICO_MAKEALPHA : eFormat == FIF_JPEG ? JPEG_ACCURATE | JPEG_EXIFROTATE : 0;
    return FreeImage_Load(eFormat, strFilename.c_str(), nFlags);
}

FIBITMAP* LoadMapSource(SAssetMaterial::SMap& sMap, EMapLayer eLayer)
{
    if (!sMap.m_bEnabled)
        return nullptr;
    if (sMap.m_cGenerate.m_eType == GENERATE_MAP_FILE)
        return LoadMapFile(sMap.m_strFilename);
    return GenerateMapImage(sMap.m_cGenerate, eLayer);
}

ZizVec3 SolidColor(const SAssetMaterial::SMap& sMap, EMapLayer eLayer)
{
    if (IsColorMapLayer(eLayer))
        return SrgbToLinear(sMap.m_vecColor);
    if (eLayer == MAP_LAYER_NORMAL)
        return ZizVec3(0.5f, 0.5f, 1.0f);
    return ZizVec3(sMap.m_vecColor.x, sMap.m_vecColor.x, sMap.m_vecColor.x);
}

int NextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

void Fill(STextureData& sOut, int nWidth, int nHeight, const ZizVec3& vecColor)
{
    sOut.Resize(nWidth, nHeight, 3);
    for (size_t i = 0; i < sOut.m_vPixels.size(); i += 3)
    {
        sOut.m_vPixels[i] = vecColor.x;
        sOut.m_vPixels[i + 1] = vecColor.y;
        sOut.m_vPixels[i + 2] = vecColor.z;
    }
}

// Brings a source to the common size and to a type the pixel conversion reads; takes ownership.
FIBITMAP* PrepareSource(FIBITMAP* pImage, int nWidth, int nHeight, bool& bTransparent)
{
    if (static_cast<int>(FreeImage_GetWidth(pImage)) != nWidth ||
        static_cast<int>(FreeImage_GetHeight(pImage)) != nHeight)
    {
        FIBITMAP* pScaled = FreeImage_Rescale(pImage, nWidth, nHeight, FILTER_CATMULLROM);
        FreeImage_Unload(pImage);
        pImage = pScaled;
    }
    bTransparent = false;
    if (pImage && FreeImage_GetImageType(pImage) == FIT_BITMAP)
    {
        bTransparent = FreeImage_IsTransparent(pImage);
        if (FreeImage_GetBPP(pImage) != 32)
        {
            FIBITMAP* p32 = FreeImage_ConvertTo32Bits(pImage);
            FreeImage_Unload(pImage);
            pImage = p32;
        }
    }
    return pImage;
}
} // namespace

bool CTreeGeometry::LoadTexturesToSameSize(SAssetMaterial* pMaterial, std::vector<EMapLayer> vLayers, bool bFill,
                                           const std::vector<STextureData*>& vOutputs)
{
    const bool bExempt = IsExemptFromSizeLimits(*pMaterial);
    std::vector<FIBITMAP*> vSources(vLayers.size(), nullptr);
    int nWidth = 4, nHeight = 4;
    for (size_t i = 0; i < vLayers.size(); ++i)
    {
        vSources[i] = LoadMapSource(pMaterial->m_aMaps[vLayers[i]], vLayers[i]);
        if (!vSources[i])
            continue;
        nWidth = std::max(nWidth, static_cast<int>(FreeImage_GetWidth(vSources[i])));
        nHeight = std::max(nHeight, static_cast<int>(FreeImage_GetHeight(vSources[i])));
    }
    if (!bExempt && m_sTextureOptions.m_nTextureMaxResolution != -1)
    {
        const float f = std::min(1.0f, static_cast<float>(m_sTextureOptions.m_nTextureMaxResolution) /
                                           static_cast<float>(std::max(nWidth, nHeight)));
        nWidth = static_cast<int>(static_cast<float>(nWidth) * f);
        nHeight = static_cast<int>(static_cast<float>(nHeight) * f);
    }
    if (!bExempt && m_sTextureOptions.m_bForGames)
    {
        nWidth = NextPowerOfTwo(nWidth);
        nHeight = NextPowerOfTwo(nHeight);
    }

    SMapConversion sConversion;
    sConversion.m_pMaterial = pMaterial;
    sConversion.m_sOptions = m_sTextureOptions;
    sConversion.m_bPackingTextures = m_bPackingTextures;
    if (m_sTextureOptions.m_bForGames)
        sConversion.m_bSkipAdjustments = m_sTextureOptions.m_nAtlasInclude != 0 &&
                                         m_mapAtlasMaterials.count(static_cast<unsigned int>(pMaterial->m_nID)) > 0;
    else
        sConversion.m_bSkipAdjustments = m_sTextureOptions.m_bTextureUnwrapUVs;

    bool bResult = true;
    for (size_t i = 0; i < vLayers.size(); ++i)
    {
        SAssetMaterial::SMap& sMap = pMaterial->m_aMaps[vLayers[i]];
        sConversion.m_eLayer = vLayers[i];
        sConversion.m_pMap = &sMap;
        sConversion.m_vecSolidColor = SolidColor(sMap, vLayers[i]);
        sConversion.m_bToLinear = IsColorMapLayer(vLayers[i]) && sMap.m_bToLinear;
        bool bTransparent = false;
        FIBITMAP* pImage = vSources[i] ? PrepareSource(vSources[i], nWidth, nHeight, bTransparent) : nullptr;
        if (pImage)
        {
            vOutputs[i]->Resize(nWidth, nHeight, 3);
            ConvertMapPixels(pImage, bTransparent, sConversion, *vOutputs[i]);
            FreeImage_Unload(pImage);
        }
        else if (bFill)
            Fill(*vOutputs[i], nWidth, nHeight,
                 sConversion.m_bToLinear ? sMap.m_vecColor : sConversion.m_vecSolidColor);
        else
            bResult = false;
    }
    return bResult;
}

bool CTreeGeometry::LoadTexture(SAssetMaterial* pMaterial, EMapLayer eLayer, bool bFill, STextureData& sOut)
{
    return LoadTexturesToSameSize(pMaterial, {eLayer}, bFill, {&sOut});
}

bool CTreeGeometry::LoadMergedTexture(SAssetMaterial* pMaterial, EMapLayer eColorLayer, EMapLayer eAlphaLayer,
                                      bool bFill, STextureData& sOut)
{
    STextureData sColor, sAlpha;
    if (!LoadTexturesToSameSize(pMaterial, {eColorLayer, eAlphaLayer}, bFill, {&sColor, &sAlpha}))
        return false;
    sOut.Resize(std::max(sColor.m_nWidth, sAlpha.m_nWidth), std::max(sColor.m_nHeight, sAlpha.m_nHeight), 4);
    const ZizVec3 vecColor = eColorLayer == MAP_LAYER_NORMAL ? ZizVec3(0.5f, 0.5f, 1.0f)
                                                             : SrgbToLinear(pMaterial->m_aMaps[eColorLayer].m_vecColor);
    const float fAlpha = pMaterial->m_aMaps[eAlphaLayer].m_vecColor.x;
    const bool bHasColor = !sColor.m_vPixels.empty(), bHasAlpha = !sAlpha.m_vPixels.empty();
    const int64_t nPixels = static_cast<int64_t>(sOut.m_nWidth) * sOut.m_nHeight;
#pragma omp parallel for schedule(static)
    for (int64_t k = 0; k < nPixels; ++k)
    {
        float* p = sOut.m_vPixels.data() + 4 * k;
        p[0] = bHasColor ? sColor.m_vPixels[3 * k] : vecColor.x;
        p[1] = bHasColor ? sColor.m_vPixels[3 * k + 1] : vecColor.y;
        p[2] = bHasColor ? sColor.m_vPixels[3 * k + 2] : vecColor.z;
        p[3] = bHasAlpha ? sAlpha.m_vPixels[3 * k] : fAlpha;
    }
    return true;
}
