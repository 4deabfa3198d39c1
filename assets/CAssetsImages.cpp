// Masks, displacement images and material heights as the float grids the generators sample, with
// the fixed answers their lookups give for ids the library does not hold.
#include "assets/CAssets.h"

#include "assets/images/DefaultRoughness.h"
#include "assets/images/FloatGrid.h"
#include "assets/images/HeightFromTexture.h"
#include "assets/images/RoughnessAdjust.h"
#include "ziz/core/ZizSysApp.h"

namespace
{

// Displacement samples where there is no data: the level that displaces nothing.
constexpr float c_fNoDisplacement = 0.5f;

template <class T> T* FindById(std::vector<T>& vRecords, const std::map<int, int>& mapIndices, unsigned int uiId)
{
    const auto it = mapIndices.find(static_cast<int>(uiId));
    if (it == mapIndices.end() || it->second < 0 || static_cast<size_t>(it->second) >= vRecords.size())
        return nullptr;
    return &vRecords[static_cast<size_t>(it->second)];
}

float SampleOrNeutral(const CAssets::SRoughness* pRecord, float fU, float fV)
{
    if (pRecord == nullptr || pRecord->m_pData == nullptr)
        return c_fNoDisplacement;
    return FloatGrid::BilinearInterpolation(pRecord->m_pData, pRecord->m_uiWidth, pRecord->m_uiHeight, fU, fV);
}

} // namespace

bool CAssets::LoadRoughness(SRoughness& sRoughness)
{
    if (!FloatGrid::LoadImageIntoData(sRoughness.m_pData, sRoughness.m_uiWidth, sRoughness.m_uiHeight,
                                      sRoughness.m_strFilename, sRoughness.m_nChannel, sRoughness.m_fSmooth, nullptr))
        return false;
    SRoughnessAdjust cAdjust;
    cAdjust.m_fBrightness = sRoughness.m_fBrightness;
    cAdjust.m_fContrast = sRoughness.m_fContrast;
    cAdjust.m_bNormalize = sRoughness.m_bNormalize;
    cAdjust.Apply(sRoughness.m_pData, size_t(sRoughness.m_uiWidth) * sRoughness.m_uiHeight);
    return true;
}

bool CAssets::LoadMask(SMask& sMask)
{
    // A mask whose image cannot be read keeps no grid, and sampling it then gives 0.
    return FloatGrid::LoadImageIntoData(sMask.m_pData, sMask.m_uiWidth, sMask.m_uiHeight, sMask.m_strFilename,
                                        sMask.m_nChannel, 0.0f, nullptr);
}

CAssets::SMask* CAssets::GetMask(unsigned int uiId)
{
    return FindById(m_vMasks, m_mapMaskIndices, uiId);
}

float CAssets::GetValueFromMaskImage(const SMask* pMask, float fU, float fV)
{
    if (pMask == nullptr || pMask->m_pData == nullptr)
        return 0.0f;
    return FloatGrid::BilinearInterpolation(pMask->m_pData, pMask->m_uiWidth, pMask->m_uiHeight, fU, fV);
}

CAssets::SRoughness* CAssets::GetRoughness(unsigned int uiId)
{
    return FindById(m_vRoughness, m_mapRoughnessIndices, uiId);
}

float CAssets::GetRoughness(unsigned int uiId, float fU, float fV)
{
    return SampleOrNeutral(GetRoughness(uiId), fU, fV);
}

float CAssets::GetMaterialRoughness(unsigned int uiMaterialId, float fU, float fV)
{
    const SMaterial* pMaterial = FindMaterial(uiMaterialId);
    return SampleOrNeutral(pMaterial != nullptr ? &pMaterial->m_cHeight : nullptr, fU, fV);
}

float CAssets::GetCompositeRoughness(int nSource, int nMaterialId, float fU, float fV)
{
    if (nSource == c_nNoise)
        return GetNoise(fU, fV);
    if (nSource == c_nUseMaterial)
        return GetMaterialRoughness(static_cast<unsigned int>(nMaterialId), fU, fV);
    return GetRoughness(static_cast<unsigned int>(nSource), fU, fV);
}

float CAssets::GetNoise(float fU, float fV)
{
    return DefaultRoughness::GetNoise(fU, fV);
}

bool CAssets::LoadRoughnessFromTexture(unsigned int uiTexture, const SMaterial::SMap& sMap, SRoughness& sRecord)
{
    if (ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsBrenvo())
        return false;
    SHeightMapAdjust cAdjust;
    cAdjust.m_bNormalize = sMap.m_bNormalize;
    cAdjust.m_bInvert = sMap.m_bInvert;
    cAdjust.m_fBrightness = sMap.m_fBrightness;
    cAdjust.m_fContrast = sMap.m_fContrast;
    cAdjust.m_fMinimum = sMap.m_fMinimum;
    cAdjust.m_fMaximum = sMap.m_fMaximum;
    cAdjust.m_fValue = sMap.m_vecColor.x;
    return HeightFromTexture::Load(uiTexture, cAdjust, sRecord.m_fSmooth, sRecord.m_pData, sRecord.m_uiWidth,
                                   sRecord.m_uiHeight);
}

void CAssets::LoadAllMaterialHeights()
{
    for (SMaterial& sMaterial : m_vMaterials)
    {
        if (!sMaterial.m_bHeightDirty)
            continue;
        const SMaterial::SMap& sHeight = sMaterial.m_aMaps[MAP_LAYER_HEIGHT];
        sMaterial.m_cHeight.m_nChannel = 4;
        sMaterial.m_cHeight.m_strFilename = sHeight.m_strFilename;
        // A texture that was never uploaded has no alpha to read; the flag is cleared all the
        // same, so that the next upload, not every compute, asks again.
        if (const unsigned int uiTexture = sMaterial.m_auiGlTextures[GLTEX_CUSTOM2_HEIGHT])
            LoadRoughnessFromTexture(uiTexture, sHeight, sMaterial.m_cHeight);
        sMaterial.m_bHeightDirty = false;
    }
}
