#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "tests/ziz/MaterialOwner.h"
#include "ziz/gl/ZizMaterial.h"
#include "ziz/gl/ZizMaterialInterface.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Fixture(const std::string& strName)
{
    return std::string(VERDELUNE_TEST_DATA_DIR) + "/images/" + strName;
}

ZizVec4 MaterialValue(GLenum eName)
{
    ZizVec4 v;
    glGetMaterialfv(GL_FRONT, eName, v.Data());
    return v;
}

GLint Integer(GLenum eName)
{
    GLint n = 0;
    glGetIntegerv(eName, &n);
    return n;
}

GLint TexParameter(GLenum eName)
{
    GLint n = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, eName, &n);
    return n;
}

GLint TexEnvMode()
{
    GLint n = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &n);
    return n;
}

// The texture matrix of the active unit next to the one glm builds from the same steps.
void ExpectTextureMatrix(float fScaleU, float fScaleV, float fRotation, float fOffsetU, float fOffsetV)
{
    glm::mat4 mExpected = glm::scale(glm::mat4(1.0f), glm::vec3(fScaleU, fScaleV, 1.0f));
    mExpected = glm::rotate(mExpected, glm::radians(-fRotation), glm::vec3(0, 0, 1));
    mExpected = glm::translate(mExpected, glm::vec3(fOffsetU, fOffsetV, 0.0f));
    float aMatrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, aMatrix);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(aMatrix[i], glm::value_ptr(mExpected)[i], 1e-5f) << "element " << i;
}

class ZizMaterialGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        TestSysApp::Get().TakeConsole();
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override
    {
        ZizTexture::FlushCache(true);
        TestSysApp::Get().Reset();
    }

    GLTestContext m_cContext;
};

} // namespace

TEST_F(ZizMaterialGLTest, ActivateSetsTheColoursAsTintedAndScaled)
{
    const ZizMaterial cMaterial;
    cMaterial.Activate(ZizVec4(1, 1, 1, 1), 1, 1, 1, 1);
    EXPECT_EQ(MaterialValue(GL_AMBIENT), ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(MaterialValue(GL_DIFFUSE), ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(MaterialValue(GL_SPECULAR), ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(MaterialValue(GL_EMISSION), ZizVec4(0, 0, 0, 1));
    EXPECT_EQ(MaterialValue(GL_SHININESS).x, 64.0f);

    cMaterial.Activate(ZizVec4(0.5f, 0.5f, 0.5f, 0.5f), 2, 1, 0.5f, 1);
    EXPECT_EQ(MaterialValue(GL_AMBIENT), ZizVec4(1, 1, 1, 0.5f));
    EXPECT_EQ(MaterialValue(GL_DIFFUSE), ZizVec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(MaterialValue(GL_SPECULAR), ZizVec4(0.25f, 0.25f, 0.25f, 0.5f));
    ZizVec4 vecCurrent;
    glGetFloatv(GL_CURRENT_COLOR, vecCurrent.Data());
    EXPECT_EQ(vecCurrent, ZizVec4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(ZizMaterialGLTest, ALayerLoadsOnceAndSetsItsUnitAsStored)
{
    ZizMaterial cMaterial;
    ZizMaterial::STexture& cLayer = cMaterial.m_vTextures.emplace_back();
    cLayer.m_strFilename = Fixture("rgba.png");
    cLayer.m_nFunction = 2;
    cLayer.m_nTile = 2;
    cLayer.m_fTileU = 2.0f;
    cLayer.m_fTileV = 3.0f;
    cLayer.m_fRotation = 90.0f;
    cLayer.m_fOffsetU = 0.25f;
    cLayer.m_fOffsetV = 0.5f;
    cMaterial.Activate(ZizVec4::kOne, 1, 1, 1, 1);

    ASSERT_TRUE(cLayer.m_cTexture.IsValid());
    EXPECT_FALSE(cLayer.m_bReload);
    EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_2D)), cLayer.m_cTexture.GetGlTexture());
    EXPECT_EQ(TexEnvMode(), GL_BLEND);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    glMatrixMode(GL_TEXTURE);
    ExpectTextureMatrix(2.0f, 3.0f, 90.0f, 0.25f, 0.5f); // plus the offsets, unlike the interface
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(Integer(GL_MATRIX_MODE), GL_MODELVIEW);

    cMaterial.Deactivate();
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(TexEnvMode(), GL_BLEND); // the environment mode stays
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ZizMaterialGLTest, CubeMapMismatchesAreSkippedWithAWarning)
{
    ZizMaterial cMaterial;
    ZizMaterial::STexture& cLayer = cMaterial.m_vTextures.emplace_back();
    cLayer.m_strFilename = Fixture("rgba.png");
    cLayer.m_nCoordinates = 4; // normal map needs a cube map
    cMaterial.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> ZizMaterial - Texture is not a cube map");
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);

    cLayer.m_nCoordinates = 0;
    cLayer.m_cTexture.m_pDef->m_sInfo.m_uiFlags |= ZizTextureDef::FLAG_CUBE_MAP;
    glEnable(GL_TEXTURE_2D); // loading a texture leaves 2D texturing off
    cMaterial.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> ZizMaterial - Texture is a cube map");
    cLayer.m_cTexture.m_pDef->m_sInfo.m_uiFlags &= ~ZizTextureDef::FLAG_CUBE_MAP;
}

TEST_F(ZizMaterialGLTest, DisabledLayersKeepTheirUnitsAndDeactivateResetsEveryUnit)
{
    ZizMaterial cMaterial;
    cMaterial.m_vTextures.resize(3);
    for (ZizMaterial::STexture& cLayer : cMaterial.m_vTextures)
        cLayer.m_strFilename = Fixture("opaque.png");
    cMaterial.m_vTextures[0].m_bEnabled = cMaterial.m_vTextures[1].m_bEnabled = false;
    cMaterial.m_vTextures[2].m_nCoordinates = 1;
    cMaterial.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_FALSE(cMaterial.m_vTextures[0].m_cTexture.IsValid());
    const GLuint aExpected[3] = {0, 0, cMaterial.m_vTextures[2].m_cTexture.GetGlTexture()};
    ASSERT_NE(aExpected[2], 0u);
    for (int i = 0; i < 3; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_2D)), aExpected[i]) << i;
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_GEN_S)), i == 2) << i;
    }
    glActiveTexture(GL_TEXTURE0);

    cMaterial.Deactivate();
    for (int i = 0; i < 3; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0) << i;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << i;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << i;
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(Integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(ZizMaterialGLTest, InterfaceSlotsApplyTilingOffsetsRotationAndScaleFactors)
{
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "M", true, false, true, false, false, true, false);
    cOwner.GetProperty("M:Textures:Texture 0:Filename")->SetAsString(Fixture("rgba.png"));
    cOwner.GetProperty("M:Textures:Texture 0:Tile")->SetAsInt(1);
    cOwner.GetProperty("M:Textures:Texture 0:Offset U")->SetAsDouble(0.25);
    cOwner.GetProperty("M:Textures:Texture 0:Rotation")->SetAsDouble(90.0);
    cInterface.SetUScaleFactor(2.0f);
    cInterface.SetVScaleFactor(3.0f);

    glDisable(GL_TEXTURE_2D);
    cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1); // colours only
    EXPECT_EQ(MaterialValue(GL_AMBIENT).x, 127.0f / 255.0f);
    EXPECT_EQ(MaterialValue(GL_SHININESS).x, 30.0f);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);

    glEnable(GL_TEXTURE_2D);
    cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_NE(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(TexEnvMode(), GL_MODULATE);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    glMatrixMode(GL_TEXTURE);
    ExpectTextureMatrix(2.0f, 3.0f, 90.0f, -0.25f, 0.0f);
    glMatrixMode(GL_MODELVIEW);

    // With generated coordinates the scale factors do not apply.
    cOwner.GetProperty("M:Textures:Texture 0:Coordinates")->SetAsInt(GL_SPHERE_MAP);
    cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    GLint nMode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &nMode);
    EXPECT_EQ(nMode, GL_SPHERE_MAP);
    glMatrixMode(GL_TEXTURE);
    ExpectTextureMatrix(1.0f, 1.0f, 90.0f, -0.25f, 0.0f);
    glMatrixMode(GL_MODELVIEW);

    cInterface.Deactivate(true); // a generated unit stays
    EXPECT_NE(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    cInterface.Deactivate(false);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ZizMaterialGLTest, AStandardTextureChoiceDrawsWithThatTexture)
{
    ZizTexture cA, cB;
    ASSERT_TRUE(cA.LoadFromFile(Fixture("rgba.png"), true));
    ASSERT_TRUE(cB.LoadFromFile(Fixture("opaque.png"), true));
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "M", true, true, true, false, false, true, false);
    cInterface.SetStandardTextures({"A", "B"}, {cA, cB});
    cOwner.GetProperty("M:Textures:Texture 0:Texture")->SetAsInt(1);
    glEnable(GL_TEXTURE_2D); // loading a texture leaves 2D texturing off
    cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_2D)), cB.GetGlTexture());
    EXPECT_EQ(ZizTextureDef::m_mapFileTextureCache[Fixture("opaque.png")].m_uiReferenceCount, 3u);

    // Custom takes the file.
    cOwner.GetProperty("M:Textures:Texture 0:Texture")->SetAsInt(2);
    cOwner.GetProperty("M:Textures:Texture 0:Filename")->SetAsString(Fixture("rgba.png"));
    glEnable(GL_TEXTURE_2D);
    cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(GLuint(Integer(GL_TEXTURE_BINDING_2D)), cA.GetGlTexture());
    EXPECT_EQ(ZizTextureDef::m_mapFileTextureCache[Fixture("opaque.png")].m_uiReferenceCount, 2u);
    cInterface.Deactivate(false);
}

TEST_F(ZizMaterialGLTest, ActivatingSlotsBeforeAnyCalculationWarns)
{
    CMaterialOwner cOwner;
    cOwner.m_bForwardCalculate = false;
    cOwner.m_cInterface.CreateProperties(&cOwner, "M", true, false, true, false, false, true, false);
    cOwner.m_cInterface.Activate(ZizVec4::kOne, 1, 1, 1, 1);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> ZizMaterialInterface - Compute must be called on the material interface for textures to "
              "work.\n");
}
