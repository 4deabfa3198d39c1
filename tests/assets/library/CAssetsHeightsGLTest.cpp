#include "assets/CAssets.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A 2 x 2 RGBA texture whose columns have alphas 51 and 204.
GLuint HeightTexture()
{
    const uint8_t aTexels[] = {10, 20, 30, 51, 40, 50, 60, 204, 10, 20, 30, 51, 40, 50, 60, 204};
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels);
    return uiTexture;
}

} // namespace

TEST(CAssetsHeightsGLTest, DirtyMaterialsReadTheirHeightTextureBackWithTheMapsAdjustments)
{
    TestSysApp::Get().Reset();
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    const GLuint uiTexture = HeightTexture();
    {
        CAssets cAssets(nullptr);
        const int nPlain = cAssets.m_vMaterials[size_t(cAssets.MakeNewMaterial("Plain", -1))].m_nID;
        const int nInverted = cAssets.m_vMaterials[size_t(cAssets.MakeNewMaterial("Inverted", -1))].m_nID;
        const int nClean = cAssets.m_vMaterials[size_t(cAssets.MakeNewMaterial("Clean", -1))].m_nID;
        for (int nId : {nPlain, nInverted, nClean})
            cAssets.GetMaterial(nId)->m_auiGlTextures[GLTEX_CUSTOM2_HEIGHT] = uiTexture;
        // The plain material's Height map scales by 1, the inverted one keeps the map's own value.
        cAssets.GetMaterial(nPlain)->m_aMaps[MAP_LAYER_HEIGHT].m_vecColor = ZizVec3(1.0f, 1.0f, 1.0f);
        const float fValue = cAssets.GetMaterial(nInverted)->m_aMaps[MAP_LAYER_HEIGHT].m_vecColor.x;
        ASSERT_LT(fValue, 1.0f);
        cAssets.GetMaterial(nInverted)->m_aMaps[MAP_LAYER_HEIGHT].m_bInvert = true;
        cAssets.GetMaterial(nClean)->m_bHeightDirty = false;

        cAssets.LoadAllMaterialHeights();
        EXPECT_NEAR(cAssets.GetMaterialRoughness(unsigned(nPlain), 0.0f, 0.0f), 0.2f, 1e-6f);
        EXPECT_NEAR(cAssets.GetMaterialRoughness(unsigned(nPlain), 0.5f, 0.0f), 0.8f, 1e-6f);
        EXPECT_NEAR(cAssets.GetMaterialRoughness(unsigned(nInverted), 0.0f, 0.0f), 0.8f * fValue, 1.0f / 255.0f);
        EXPECT_EQ(cAssets.GetMaterialRoughness(unsigned(nClean), 0.0f, 0.0f), 0.5f) << "not dirty: not read";
        for (int nId : {nPlain, nInverted})
            EXPECT_FALSE(cAssets.GetMaterial(nId)->m_bHeightDirty);

        // In the host-integration mode nothing is read back.
        TestSysApp::Get().m_bBrenvo = true;
        cAssets.GetMaterial(nPlain)->m_aMaps[MAP_LAYER_HEIGHT].m_bInvert = true;
        cAssets.GetMaterial(nPlain)->m_bHeightDirty = true;
        cAssets.LoadAllMaterialHeights();
        EXPECT_NEAR(cAssets.GetMaterialRoughness(unsigned(nPlain), 0.0f, 0.0f), 0.2f, 1e-6f);
        TestSysApp::Get().m_bBrenvo = false;

        // The library does not own a texture it was only shown.
        for (int nId : {nPlain, nInverted, nClean})
            cAssets.GetMaterial(nId)->m_auiGlTextures[GLTEX_CUSTOM2_HEIGHT] = 0;
    }
    glDeleteTextures(1, &uiTexture);
    cContext.DoneCurrent();
    TestSysApp::Get().Reset();
}
