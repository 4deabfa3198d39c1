#include "assets/CAssets.h"

#include "assets/textures/CTextureStreamerAPI.h"
#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <cmath>
#include <cstring>

namespace
{
// Float positions in the shader constant block.
constexpr int c_nTwoSided = 139;
constexpr int c_nMapValues = 140;
constexpr int c_nVariationAmount = 163;
constexpr int c_nVariationColours = 164;
constexpr int c_nTextureScale = 173;
constexpr int c_nColourTextureSize = 175;
constexpr int c_nMapMatrices = 178;
constexpr int c_nPassThroughMarker = 377;
constexpr int c_nVisibilityLookup = 406;
constexpr int c_nAoValues = 407;
constexpr int c_nGroundEffect = 411;
constexpr int c_nFlipBackside = 418;
constexpr int c_nTint = 426;
constexpr int c_nTail = 430;
constexpr int c_nTailCount = 8;

// The map layer packed into matrix slot s: slot 2k is the RGB layer of texture k, 2k + 1 its alpha.
constexpr EMapLayer c_aSlotLayers[MAP_LAYER_COUNT] = {
    MAP_LAYER_COLOR,    MAP_LAYER_OPACITY,  MAP_LAYER_NORMAL,           MAP_LAYER_GLOSS,
    MAP_LAYER_SPECULAR, MAP_LAYER_METALLIC, MAP_LAYER_SUBSURFACE_COLOR, MAP_LAYER_SUBSURFACE_AMOUNT,
    MAP_LAYER_CUSTOM,   MAP_LAYER_AO,       MAP_LAYER_CUSTOM2,          MAP_LAYER_HEIGHT};

float* Constants()
{
    return g_cShaderConstants.Floats();
}

float ToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : powf((c + 0.055f) / 1.055f, 2.4f);
}

void WriteLinear(int nAt, const ZizVec3& v)
{
    Constants()[nAt] = ToLinear(v.x);
    Constants()[nAt + 1] = ToLinear(v.y);
    Constants()[nAt + 2] = ToLinear(v.z);
}

void WriteVec4(int nAt, const ZizVec4& v)
{
    Constants()[nAt] = v.x;
    Constants()[nAt + 1] = v.y;
    Constants()[nAt + 2] = v.z;
    Constants()[nAt + 3] = v.w;
}

void SetMatricesToIdentity()
{
    const ZizMatrix4 mIdentity;
    for (int s = 0; s < MAP_LAYER_COUNT; ++s)
        std::memcpy(Constants() + c_nMapMatrices + 16 * s, mIdentity.Data(), sizeof(float) * 16);
}

void PackMaps(const CAssets::SMaterial& sMaterial)
{
    for (int s = 0; s < MAP_LAYER_COUNT; ++s)
    {
        ZizMatrix4 m;
        CAssets::PackMapToConstant(sMaterial.m_aMaps[c_aSlotLayers[s]], m, false, false);
        std::memcpy(Constants() + c_nMapMatrices + 16 * s, m.Data(), sizeof(float) * 16);
    }
}

bool FullExportMode()
{
    return !ZizSysApp::m_pZizSysApp || ZizSysApp::m_pZizSysApp->BrenvoFullExportMode();
}

ZizLight* LightOf(CTreeModel* pModel)
{
    return pModel ? pModel->m_pLight : nullptr;
}

// The texture size cap a material asks for.
int ResolutionCap(const CAssets::SMaterial& sMaterial)
{
    switch (sMaterial.m_nResolution)
    {
    case 1:
    {
        GLint nMax = 999999;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
        return nMax;
    }
    case 2:
        return 4096;
    case 3:
        return 2048;
    case 4:
        return 1024;
    case 5:
        return 512;
    case 6:
        return 256;
    default:
        return ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetMaxTextureResolution() : 2048;
    }
}

// The placeholder a request of this kind shows while it streams; false when there is none.
bool MakeRequestPlaceholder(const CAssets::SMaterial& sMaterial, STextureLoad& sLoad)
{
    uint32_t uiTexel;
    switch (sLoad.m_eGlTexture)
    {
    case GLTEX_COLOR_OPACITY:
    {
        const float fW = sMaterial.m_vecPlaceholderSize.x, fH = sMaterial.m_vecPlaceholderSize.y;
        // A stored size that its pixels do not cover (from a damaged file) is not used.
        if (!(fW >= 1.0f && fH >= 1.0f && fW <= 65536.0f && fH <= 65536.0f))
            return false;
        const size_t nBytes = 4 * static_cast<size_t>(fW) * static_cast<size_t>(fH);
        if (nBytes > sMaterial.m_vPlaceholderData.size())
            return false;
        sLoad.m_pPixels = new unsigned char[nBytes];
        std::memcpy(sLoad.m_pPixels, sMaterial.m_vPlaceholderData.data(), nBytes);
        sLoad.m_vecSize = ZizVec2(std::floor(fW), std::floor(fH));
        return true;
    }
    case GLTEX_NORMAL_GLOSS:
        uiTexel = sMaterial.m_uiPlaceholderNormalGloss;
        break;
    case GLTEX_SPECULAR_METALLIC:
        uiTexel = sMaterial.m_uiPlaceholderSpecularMetal;
        break;
    case GLTEX_SUBSURFACE:
        uiTexel = sMaterial.m_uiPlaceholderSubsurface;
        break;
    case GLTEX_CUSTOM2_HEIGHT:
        uiTexel = 0x80FFFFFF;
        break;
    default:
        return false;
    }
    sLoad.m_pPixels = new unsigned char[16 * 16 * 4];
    for (int i = 0; i < 256; ++i)
        std::memcpy(sLoad.m_pPixels + 4 * i, &uiTexel, 4);
    sLoad.m_vecSize = ZizVec2(16.0f, 16.0f);
    return true;
}

constexpr EMapLayer c_aPairs[GLTEX_COUNT][2] = {
    {MAP_LAYER_COLOR, MAP_LAYER_OPACITY},     {MAP_LAYER_NORMAL, MAP_LAYER_GLOSS},
    {MAP_LAYER_SPECULAR, MAP_LAYER_METALLIC}, {MAP_LAYER_SUBSURFACE_COLOR, MAP_LAYER_SUBSURFACE_AMOUNT},
    {MAP_LAYER_CUSTOM, MAP_LAYER_AO},         {MAP_LAYER_CUSTOM2, MAP_LAYER_HEIGHT}};
} // namespace

void CAssets::InitOpenGL()
{
    m_uiWhiteTexture = LoadSolidRGBATexture(0xFFFFFFFF);
    m_uiFlatNormalTexture = LoadSolidRGBATexture(0x8080FFFF);
    m_uiClearWhiteTexture = LoadSolidRGBATexture(0xFFFFFF00);
    m_uiClearBlackTexture = LoadSolidRGBATexture(0x00000000);
    m_uiBlackTexture = LoadSolidRGBATexture(0x000000FF);
    m_uiDarkGreyTexture = LoadSolidRGBATexture(0x303030FF);
    m_uiHalfWhiteTexture = LoadSolidRGBATexture(0xFFFFFF80);
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (!pApp || pApp->IsBrenvo())
        return;
    if (m_texLightmapGrid.LoadFromFile(pApp->GetExePath() + "/../app_data/lightmap_grid.tga", true))
    {
        m_texLightmapGrid.Bind();
        GLint nName = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &nName);
        m_uiLightmapGridTexture = static_cast<unsigned int>(nName);
    }
}

unsigned int CAssets::LoadSolidRGBATexture(unsigned int uiColour)
{
    unsigned char aTexels[16 * 4];
    for (int i = 0; i < 16; ++i)
    {
        aTexels[4 * i] = static_cast<unsigned char>(uiColour >> 24);
        aTexels[4 * i + 1] = static_cast<unsigned char>(uiColour >> 16);
        aTexels[4 * i + 2] = static_cast<unsigned char>(uiColour >> 8);
        aTexels[4 * i + 3] = static_cast<unsigned char>(uiColour);
    }
    GLuint uiName = 0;
    glGenTextures(1, &uiName);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, uiName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels);
    return uiName;
}

void CAssets::GenerateGlTexture(SMaterial* pMaterial, EGlTextures eKind, EMapLayer eRgbLayer, EMapLayer eAlphaLayer)
{
    if (!m_pTextureStreamer)
        return;
    const SMaterial::SMap& sRgb = pMaterial->m_aMaps[eRgbLayer];
    const SMaterial::SMap& sAlpha = pMaterial->m_aMaps[eAlphaLayer];
    STextureLoad sLoad;
    sLoad.m_nMaxResolution = ResolutionCap(*pMaterial);
    sLoad.m_nMaterialId = pMaterial->m_nID;
    sLoad.m_eGlTexture = eKind;
    sLoad.m_eRgbLayer = eRgbLayer;
    sLoad.m_eAlphaLayer = eAlphaLayer;
    sLoad.m_eAlphaChannel = sAlpha.m_eChannel;
    if (sRgb.m_bEnabled)
    {
        sLoad.m_strRgbFile = sRgb.m_strFilename;
        sLoad.m_cRgbGenerate = sRgb.m_cGenerate;
    }
    if (sAlpha.m_bEnabled)
    {
        sLoad.m_strAlphaFile = sAlpha.m_strFilename;
        sLoad.m_cAlphaGenerate = sAlpha.m_cGenerate;
    }
    const bool bImmediate = sRgb.m_bLoadImmediately || sAlpha.m_bLoadImmediately;
    if (!bImmediate)
        MakeRequestPlaceholder(*pMaterial, sLoad);
    m_pTextureStreamer->Load(sLoad, bImmediate);
    if (!sLoad.m_pPixels)
        return;
    if (bImmediate || pMaterial->m_auiGlTextures[eKind] == 0)
    {
        StreamInTexture(pMaterial, sLoad);
        if (pMaterial->m_nID != m_sDefaultMaterial.m_nID && eAlphaLayer == MAP_LAYER_HEIGHT)
        {
            pMaterial->m_bHeightDirty = true;
            if (m_pModel)
                m_pModel->RoughnessAssetsChanged(true, true, false);
        }
    }
    delete[] sLoad.m_pPixels;
}

void CAssets::EnsureMaterialMapsLoaded(SMaterial* pMaterial)
{
    if (!FullExportMode())
        return;
    bool bRegenerated = false;
    for (int k = 0; k < GLTEX_COUNT; ++k)
    {
        SMaterial::SMap& sRgb = pMaterial->m_aMaps[c_aPairs[k][0]];
        SMaterial::SMap& sAlpha = pMaterial->m_aMaps[c_aPairs[k][1]];
        if (!sRgb.m_bNeedsReload && !sAlpha.m_bNeedsReload)
            continue;
        // The height texture always loads at once so its alpha can be read back for displacement.
        if (k == GLTEX_CUSTOM2_HEIGHT)
            sAlpha.m_bLoadImmediately = true;
        GenerateGlTexture(pMaterial, static_cast<EGlTextures>(k), c_aPairs[k][0], c_aPairs[k][1]);
        sRgb.m_bNeedsReload = false;
        sAlpha.m_bNeedsReload = false;
        bRegenerated = true;
    }
    if (bRegenerated && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawMaterialPreview();
}

void CAssets::BindSolidTextures()
{
    for (unsigned int uiUnit : {0u, 2u, 3u, 4u})
        CShaderConstants::BindTexture(m_uiWhiteTexture, uiUnit, false, false);
    CShaderConstants::BindTexture(m_uiFlatNormalTexture, 1, false, false);
    CShaderConstants::BindTexture(m_uiHalfWhiteTexture, 5, false, false);
}

void CAssets::WriteLightConstants()
{
    SetMatricesToIdentity();
    if (const ZizLight* pLight = LightOf(m_pModel))
    {
        WriteVec4(c_nAoValues, pLight->GetAoValues());
        WriteVec4(c_nGroundEffect, pLight->GetGroundEffectValues());
    }
}

void CAssets::WriteMaterialConstants(const SMaterial& sMaterial)
{
    const SMaterial::SMap* m = sMaterial.m_aMaps;
    float* f = Constants();
    f[c_nTwoSided] = sMaterial.m_bTwoSided ? 1.0f : 0.0f;
    WriteLinear(c_nMapValues, m[MAP_LAYER_COLOR].m_vecColor);
    f[143] = m[MAP_LAYER_OPACITY].m_vecColor.x;
    const float fNormal = m[MAP_LAYER_NORMAL].m_vecColor.x;
    f[144] = fNormal > 0.001f ? 1.0f / fNormal : 999.99994f;
    f[145] = m[MAP_LAYER_GLOSS].m_vecColor.x;
    WriteLinear(146, m[MAP_LAYER_SPECULAR].m_vecColor);
    f[149] = m[MAP_LAYER_METALLIC].m_vecColor.x;
    WriteLinear(150, m[MAP_LAYER_SUBSURFACE_COLOR].m_vecColor);
    f[153] = m[MAP_LAYER_SUBSURFACE_AMOUNT].m_vecColor.x;
    WriteLinear(154, m[MAP_LAYER_CUSTOM].m_vecColor);
    f[157] = m[MAP_LAYER_AO].m_vecColor.x;
    WriteLinear(158, m[MAP_LAYER_CUSTOM2].m_vecColor);
    f[161] = m[MAP_LAYER_HEIGHT].m_vecColor.x;
    f[c_nVariationAmount] = sMaterial.m_fVariationAmount;
    WriteLinear(c_nVariationColours, sMaterial.m_vecVariationColor1);
    WriteLinear(c_nVariationColours + 3, sMaterial.m_vecVariationColor2);
    WriteLinear(c_nVariationColours + 6, sMaterial.m_vecVariationColor3);
}

void CAssets::WriteCommonTail(const SMaterial& sMaterial)
{
    float* f = Constants();
    f[c_nVisibilityLookup] = m_pModel && m_pModel->m_bRenderingVisibilityLookup ? 1.0f : 0.0f;
    PackMaps(sMaterial);
    f[c_nTextureScale] = 1.0f;
    f[c_nTextureScale + 1] = 1.0f;
    for (int i = 0; i < c_nTailCount; ++i)
        f[c_nTail + i] = 0.0f;
}

ZizVec4 CAssets::ApplyMaterial(unsigned int uiId)
{
    WriteLightConstants();
    const auto it = m_mapMaterialIndices.find(static_cast<int>(uiId));
    SMaterial* pMaterial = &m_sDefaultMaterial;
    if (it == m_mapMaterialIndices.end())
    {
        if (FullExportMode())
            EnsureMaterialMapsLoaded(pMaterial);
        glDisable(GL_CULL_FACE);
        BindSolidTextures();
    }
    else
    {
        pMaterial = &m_vMaterials[it->second];
        if (FullExportMode())
            EnsureMaterialMapsLoaded(pMaterial);
        for (const SMaterial::SMap& sMap : pMaterial->m_aMaps)
            if (sMap.m_bLoadFailed)
            {
                pMaterial = &m_sErrorMaterial;
                if (FullExportMode())
                    EnsureMaterialMapsLoaded(pMaterial);
                break;
            }
        const bool bDisableTwoSided = m_pModel && (m_pModel->m_uiDrawFlags & 0x200000u);
        if (!pMaterial->m_bTwoSided || bDisableTwoSided)
        {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        else
            glDisable(GL_CULL_FACE);
        for (int k = 0; k < GLTEX_COUNT; ++k)
            CShaderConstants::BindTexture(pMaterial->m_auiGlTextures[k], static_cast<unsigned int>(k), false, false);
        Constants()[c_nColourTextureSize] = pMaterial->m_avecGlTextureSizes[0].x;
        Constants()[c_nColourTextureSize + 1] = pMaterial->m_avecGlTextureSizes[0].y;
    }
    WriteMaterialConstants(*pMaterial);
    WriteCommonTail(*pMaterial);
    const ZizLight* pLight = LightOf(m_pModel);
    Constants()[c_nFlipBackside] = pLight && pLight->GetFlipBacksideNormals() ? 1.0f : 0.0f;
    return ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

ZizVec4 CAssets::ApplyBranchPassThroughMaterial(bool bTranslucent)
{
    WriteLightConstants();
    if (FullExportMode())
        EnsureMaterialMapsLoaded(&m_sDefaultMaterial);
    glDisable(GL_CULL_FACE);
    BindSolidTextures();
    WriteMaterialConstants(m_sDefaultMaterial);
    float* f = Constants();
    f[c_nTwoSided] = 1.0f;
    f[c_nVariationAmount] = 0.0f;
    f[140] = 0.21404114f;
    f[141] = 0.0f;
    f[142] = 1.0f;
    const float fOpacity = bTranslucent ? 0.25f : 1.0f;
    f[143] = fOpacity;
    f[157] = 1.0f;
    f[c_nPassThroughMarker] = 0.0f;
    WriteCommonTail(m_sDefaultMaterial);
    WriteVec4(c_nTint, ZizVec4(1.0f, 0.0f, 1.0f, fOpacity));
    const ZizLight* pLight = LightOf(m_pModel);
    f[c_nFlipBackside] = pLight && pLight->GetFlipBacksideNormals() ? 1.0f : 0.0f;
    return ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

void CAssets::PackMapToConstant(const SMaterial::SMap& sMap, ZizMatrix4& mOut, bool bSingleMap, bool bFromAlpha)
{
    mOut.SetIdentity();
    float* e = mOut.Data();
    const bool bActive = sMap.m_bEnabled && !sMap.m_bLoadFailed &&
                         (!sMap.m_strFilename.empty() || sMap.m_cGenerate.m_eType != GENERATE_MAP_FILE);
    if (bActive)
    {
        if (sMap.m_bNormalize && sMap.m_fMaxValue > sMap.m_fMinValue)
        {
            e[0] = 1.0f / (sMap.m_fMaxValue - sMap.m_fMinValue);
            e[4] = -sMap.m_fMinValue;
        }
        e[9] = sMap.m_fBrightness;
        e[5] = sMap.m_fContrast < 0.0f ? 1.0f + sMap.m_fContrast : 1.0f + 4.0f * sMap.m_fContrast;
        e[10] = 1.0f + sMap.m_fSaturation;
        e[3] = sMap.m_fRed;
        e[7] = sMap.m_fGreen;
        e[11] = sMap.m_fBlue;
        e[14] = sMap.m_fMinimum;
        e[15] = sMap.m_fMaximum;
        const int nFlags = ((sMap.m_bInvert != sMap.m_bInvertRed) ? 1 : 0) |
                           ((sMap.m_bInvert != sMap.m_bInvertGreen) ? 2 : 0) |
                           ((sMap.m_bInvert != sMap.m_bInvertBlue) ? 4 : 0) | (sMap.m_bToLinear ? 8 : 0);
        e[12] = static_cast<float>(nFlags);
    }
    if (bSingleMap && bFromAlpha)
        e[8] = 1.0f;
}

void CAssets::ReloadMaterialMaps(unsigned int uiId)
{
    const auto it = m_mapMaterialIndices.find(static_cast<int>(uiId));
    if (it != m_mapMaterialIndices.end())
        for (SMaterial::SMap& sMap : m_vMaterials[it->second].m_aMaps)
            sMap.m_bNeedsReload = true;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
