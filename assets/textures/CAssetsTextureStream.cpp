#include "assets/CAssets.h"

#include "assets/textures/CTextureStreamerAPI.h"
#include "model/tree/CTreeModel.h"
#include "ziz/gl/ZizOpenGL.h"

#include <cstring>

// Texture k of a material is the texture of kind k.
static_assert(sizeof(CAssets::SMaterial::m_auiGlTextures) / sizeof(uint32_t) == GLTEX_COUNT);

namespace
{
// A texture above 16 x 16 leaves its smallest level with the material, to stand in for it while
// it streams in again.
void RememberPlaceholder(CAssets::SMaterial* pMaterial, EGlTextures eKind, const unsigned char* pLevel, int w, int h)
{
    auto Centre = [&]()
    {
        uint32_t uiTexel;
        std::memcpy(&uiTexel, pLevel + 4 * (static_cast<size_t>(h / 2) * w + w / 2), 4);
        return uiTexel;
    };
    switch (eKind)
    {
    case GLTEX_COLOR_OPACITY:
        pMaterial->m_vecPlaceholderSize = ZizVec2(static_cast<float>(w), static_cast<float>(h));
        pMaterial->m_vPlaceholderData.assign(pLevel, pLevel + 4 * static_cast<size_t>(w) * h);
        break;
    case GLTEX_NORMAL_GLOSS:
        pMaterial->m_uiPlaceholderNormalGloss = Centre();
        break;
    case GLTEX_SPECULAR_METALLIC:
        pMaterial->m_uiPlaceholderSpecularMetal = Centre();
        break;
    case GLTEX_SUBSURFACE:
        pMaterial->m_uiPlaceholderSubsurface = Centre();
        break;
    default:
        break;
    }
}
} // namespace

void StreamInTexture(CAssets::SMaterial* pMaterial, STextureLoad& sLoad)
{
    CAssets::SMaterial::SMap* pRgbMap = sLoad.m_eRgbLayer >= 0 && sLoad.m_eRgbLayer < MAP_LAYER_COUNT
                                            ? &pMaterial->m_aMaps[sLoad.m_eRgbLayer]
                                            : nullptr;
    CAssets::SMaterial::SMap* pAlphaMap = sLoad.m_eAlphaLayer >= 0 && sLoad.m_eAlphaLayer < MAP_LAYER_COUNT
                                              ? &pMaterial->m_aMaps[sLoad.m_eAlphaLayer]
                                              : nullptr;
    if (pRgbMap)
        pRgbMap->m_bLoadFailed = sLoad.m_bRgbFailed;
    if (pAlphaMap)
        pAlphaMap->m_bLoadFailed = sLoad.m_bAlphaFailed;
    const int nKind = sLoad.m_eGlTexture;
    if (nKind < 0 || nKind >= GLTEX_COUNT)
        return;
    if (sLoad.m_bLoaded)
    {
        if (pRgbMap)
            pRgbMap->m_vecTextureSize = sLoad.m_vecRgbSize;
        if (pAlphaMap)
        {
            pAlphaMap->m_vecTextureSize = sLoad.m_vecAlphaSize;
            pAlphaMap->m_fMinValue = sLoad.m_fAlphaMin;
            pAlphaMap->m_fMaxValue = sLoad.m_fAlphaMax;
            pAlphaMap->m_fAverageValue = sLoad.m_fAlphaAverage;
        }
        pMaterial->m_avecGlTextureSizes[nKind] = sLoad.m_vecSize;
    }
    if (sLoad.m_bRgbFailed || sLoad.m_bAlphaFailed || !sLoad.m_pPixels)
        return;

    unsigned int& uiTexture = pMaterial->m_auiGlTextures[nKind];
    if (uiTexture == 0)
        glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    int w = static_cast<int>(sLoad.m_vecSize.x), h = static_cast<int>(sLoad.m_vecSize.y);
    const unsigned char* pData = sLoad.m_pPixels;
    const unsigned char* pLast = nullptr;
    int nLast = -1, nLastW = 0, nLastH = 0;
    // Level 0 is always uploaded: a texture capped to a thin strip (1024 x 4) has no level
    // above 8 x 8, and without one it would stay empty.
    while (nLast < 0 ? (w > 0 && h > 0) : (w > 8 && h > 8))
    {
        ++nLast;
        glTexImage2D(GL_TEXTURE_2D, nLast, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pData);
        pLast = pData;
        nLastW = w;
        nLastH = h;
        pData += 4 * static_cast<size_t>(w) * h;
        w /= 2;
        h /= 2;
    }
    if (sLoad.m_vecSize.x > 16.0f && sLoad.m_vecSize.y > 16.0f && pLast)
        RememberPlaceholder(pMaterial, static_cast<EGlTextures>(nKind), pLast, nLastW, nLastH);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, nLast);
    GLfloat fAnisotropy = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &fAnisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, fAnisotropy);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void CAssets::SetTextureStreamer(std::unique_ptr<CTextureStreamerAPI> pStreamer)
{
    m_pTextureStreamer.swap(pStreamer);
}

bool CAssets::IsLoadingTextures(float* pProgress)
{
    return m_pTextureStreamer && m_pTextureStreamer->IsLoading(pProgress);
}

void CAssets::StreamInTextures()
{
    if (!m_pTextureStreamer)
        return;
    STextureLoad sLocal;
    while (m_pTextureStreamer->CheckLoad(sLocal))
    {
        const auto it = m_mapMaterialIndices.find(sLocal.m_nMaterialId);
        SMaterial* pMaterial = it != m_mapMaterialIndices.end() ? &m_vMaterials[it->second] : nullptr;
        auto Immediate = [pMaterial](EMapLayer eLayer)
        { return eLayer >= 0 && eLayer < MAP_LAYER_COUNT && pMaterial->m_aMaps[eLayer].m_bLoadImmediately; };
        // A result for a deleted material, or for maps since switched to loading at once, is dropped.
        if (pMaterial && !Immediate(sLocal.m_eRgbLayer) && !Immediate(sLocal.m_eAlphaLayer))
        {
            StreamInTexture(pMaterial, sLocal);
            if (sLocal.m_nMaterialId != m_sDefaultMaterial.m_nID && sLocal.m_eAlphaLayer == MAP_LAYER_HEIGHT)
            {
                pMaterial->m_bHeightDirty = true;
                if (m_pModel)
                    m_pModel->RoughnessAssetsChanged(true, true, false);
            }
        }
        delete[] sLocal.m_pPixels;
        sLocal = STextureLoad();
    }
}
