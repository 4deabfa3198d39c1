#include "ziz/gl/ZizOpenGL.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizMaterial.h"
#include "ziz/gl/ZizMaterialState.h"

#include <algorithm>

ZizMaterial::ZizMaterial() : m_fShininess(0.0f), m_nRenderLayer(0)
{
    Reset();
}

void ZizMaterial::Reset()
{
    m_strName.clear();
    m_vecAmbient = ZizVec4::kOne;
    m_vecDiffuse = ZizVec4::kOne;
    m_vecSpecular = ZizVec4::kOne;
    m_vecEmissive = ZizVec4::kUnitW;
    m_fShininess = 64.0f;
    m_nRenderLayer = 0;
    m_vTextures.clear();
}

int ZizMaterial::FunctionToGL(int nFunction)
{
    static const int c_aModes[] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE, GL_ADD};
    return (nFunction >= 0 && nFunction <= 4) ? c_aModes[nFunction] : GL_MODULATE;
}

int ZizMaterial::CoordinatesToGL(int nCoordinates)
{
    static const int c_aModes[] = {0, GL_SPHERE_MAP, GL_OBJECT_LINEAR, GL_ZIZ_LINEAR, GL_NORMAL_MAP, GL_REFLECTION_MAP};
    return (nCoordinates >= 0 && nCoordinates <= 5) ? c_aModes[nCoordinates] : 0;
}

int ZizMaterial::FunctionFromGL(int nGLValue)
{
    for (int i = 1; i <= 4; ++i)
        if (FunctionToGL(i) == nGLValue)
            return i;
    return 0;
}

int ZizMaterial::CoordinatesFromGL(int nGLValue)
{
    for (int i = 1; i <= 5; ++i)
        if (CoordinatesToGL(i) == nGLValue)
            return i;
    return 0;
}

void ZizMaterial::Activate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale, float fSpecularScale,
                           float fEmissiveScale) const
{
    ZizApplyMaterialColors(vecTint, m_vecAmbient, fAmbientScale, m_vecDiffuse, fDiffuseScale, m_vecSpecular,
                           fSpecularScale, m_vecEmissive, fEmissiveScale, m_fShininess);
    if (!glIsEnabled(GL_TEXTURE_2D))
        return;

    const int nUnits = std::min(int(m_vTextures.size()), ZizTextureUnitCount());
    for (int i = 0; i < nUnits; ++i)
    {
        STexture& cLayer = m_vTextures[size_t(i)];
        if (!cLayer.m_bEnabled)
            continue;
        ZizSelectTextureUnit(i);
        ActivateLayer(cLayer);
        if (!ZizHasMultitexture())
            break;
    }
    ZizSelectTextureUnit(0);
}

void ZizMaterial::ActivateLayer(STexture& cLayer) const
{
    if (cLayer.m_bReload && !cLayer.m_cTexture.IsValid() && !cLayer.m_strFilename.empty())
        cLayer.m_cTexture.LoadFromFile(cLayer.m_strFilename, true);
    cLayer.m_bReload = false;
    if (!cLayer.m_cTexture.IsValid())
        return;

    const int nGeneration = CoordinatesToGL(cLayer.m_nCoordinates);
    const bool bNeedsCube = cLayer.m_nCoordinates == 4 || cLayer.m_nCoordinates == 5;
    const bool bIsCube = cLayer.m_cTexture.IsCubeMap();
    if (bNeedsCube != bIsCube)
    {
        ZizPrintToConsole(bNeedsCube ? "<warning> ZizMaterial - Texture is not a cube map"
                                     : "<warning> ZizMaterial - Texture is a cube map");
        return;
    }

    ZizBindTextureUnit(cLayer.m_cTexture, FunctionToGL(cLayer.m_nFunction), nGeneration);

    const GLint nClamp = glewIsSupported("GL_EXT_texture_edge_clamp") ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                    (cLayer.m_nTile == 1 || cLayer.m_nTile == 3) ? GL_REPEAT : nClamp);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                    (cLayer.m_nTile == 2 || cLayer.m_nTile == 3) ? GL_REPEAT : nClamp);
    ZizLoadTextureMatrix(cLayer.m_fTileU, cLayer.m_fTileV, cLayer.m_fRotation, cLayer.m_fOffsetU, cLayer.m_fOffsetV);
}

void ZizMaterial::Deactivate() const
{
    const int nUnits = std::min(int(m_vTextures.size()), ZizTextureUnitCount());
    for (int i = 0; i < nUnits; ++i)
    {
        ZizSelectTextureUnit(i);
        ZizResetTextureUnit();
        if (!ZizHasMultitexture())
            break;
    }
    ZizSelectTextureUnit(0);
}

void ZizMaterial::Modulate(const ZizVec4& vecTint, float fAmbientScale, float fDiffuseScale, float fSpecularScale,
                           float fEmissiveScale)
{
    auto Apply = [&](ZizVec4& vecColor, float fScale)
    {
        const float* p = ZizScaledMaterialColor(vecColor, vecTint, fScale);
        vecColor = ZizVec4(p[0], p[1], p[2], p[3]);
    };
    Apply(m_vecAmbient, fAmbientScale);
    Apply(m_vecDiffuse, fDiffuseScale);
    Apply(m_vecSpecular, fSpecularScale);
    Apply(m_vecEmissive, fEmissiveScale);
}
