#include "ziz/gl/ZizOpenGL.h"

#include "assets/CAssets.h"
#include "generators/legacy/CLeafNode.h"
#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "scene/CFan.h"
#include "scene/ZizCameraDescription.h"
#include "scene/ZizLight.h"
#include "scene/wind/WindModeTable.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace
{

class CTreeModelShadersGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
    }
    void TearDown() override
    {
        CShader::UnBind();
        TestSysApp::Get().m_strExePath.clear();
    }
    GLTestContext m_cContext;
};

int CountLines(const std::string& strText, const std::string& strPrefix)
{
    int nCount = 0;
    for (size_t n = strText.find(strPrefix); n != std::string::npos; n = strText.find(strPrefix, n + 1))
        ++nCount;
    return nCount;
}

} // namespace

TEST_F(CTreeModelShadersGLTest, EveryStageWithGeometryGetsItsThreeProgramsSharedByDefineText)
{
    CTreeModel cModel;
    cModel.m_bReloadShaders = true;
    ASSERT_TRUE(cModel.LoadShaders());
    EXPECT_FALSE(cModel.m_bReloadShaders);
    EXPECT_EQ("Standard.fx", cModel.m_strRenderMode) << "the only render mode installed";
    for (int i = 0; i < CTreeModel::c_nNumRenderStages; ++i)
    {
        const CTreeModel::SRenderStage& s = cModel.m_asRenderStages[i];
        const bool bNone = (i >= 11 && i <= 14) || i == 19;
        EXPECT_EQ(!bNone, s.m_cRenderModeShader.IsValid()) << i;
        EXPECT_EQ(!bNone, s.m_cDepthShader.IsValid()) << i;
        EXPECT_EQ(!bNone, s.m_cSolidShader.IsValid()) << i;
    }
    const CTreeModel::SRenderStage* s = cModel.m_asRenderStages;
    for (ERenderStage e : {RENDER_STAGE_SUBD, RENDER_STAGE_CAP, RENDER_STAGE_SUBD_BLEND, RENDER_STAGE_TARGET})
        EXPECT_EQ(s[RENDER_STAGE_BRANCH].m_cRenderModeShader.m_uiProgram, s[e].m_cRenderModeShader.m_uiProgram) << e;
    EXPECT_EQ(s[RENDER_STAGE_STATIC].m_cRenderModeShader.m_uiProgram,
              s[RENDER_STAGE_PROXY].m_cRenderModeShader.m_uiProgram);
    EXPECT_EQ(s[RENDER_STAGE_BRANCH].m_cSolidShader.m_uiProgram,
              s[RENDER_STAGE_PASS_THROUGH].m_cRenderModeShader.m_uiProgram)
        << "the pass-through stage renders with the solid program";
    EXPECT_NE(s[RENDER_STAGE_BRANCH].m_cRenderModeShader.m_uiProgram,
              s[RENDER_STAGE_BRANCH_BLEND].m_cRenderModeShader.m_uiProgram);
    EXPECT_EQ(s[RENDER_STAGE_ZONE].m_cRenderModeShader.m_uiProgram, s[RENDER_STAGE_ZONE].m_cSolidShader.m_uiProgram);
    for (const CShader* p :
         {&cModel.m_cMeshShader, &cModel.m_cMeshSolidShader, &cModel.m_cGroundShader, &cModel.m_cTexturePreviewShader,
          &cModel.m_cEnvironmentShader, &cModel.m_cMaterialAssetShader})
        EXPECT_TRUE(p->IsValid());

    // A new tone mapper rebuilds the set; the material preview keeps its first program.
    const unsigned int uiMaterialProgram = cModel.m_cMaterialAssetShader.m_uiProgram;
    const unsigned int uiBranchProgram = s[RENDER_STAGE_BRANCH].m_cRenderModeShader.m_uiProgram;
    cModel.m_pLight->GetProperty("Rendering:Tonemapper")->SetAsInt(6);
    ASSERT_TRUE(cModel.LoadShaders());
    EXPECT_NE(uiBranchProgram, s[RENDER_STAGE_BRANCH].m_cRenderModeShader.m_uiProgram);
    EXPECT_EQ(uiMaterialProgram, cModel.m_cMaterialAssetShader.m_uiProgram);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Every wind mode of the wind object (legacy modes with all their options on) builds the whole
// variant set: the wind blocks link into every program.
TEST_F(CTreeModelShadersGLTest, EveryWindModeBuildsTheWholeSet)
{
    CTreeModel cModel;
    for (bool& bOption : cModel.m_cWindStateMgr.m_sConfigLegacy.m_abOptions)
        bOption = true;
    const std::pair<int, int> aSettings[] = {{0, 1},  {1, 1}, {2, 256}, {2, 128}, {2, 64},
                                             {2, 32}, {2, 8}, {2, 1},   {3, 1}};
    for (const auto& [nMode, nStyle] : aSettings)
    {
        cModel.m_pFan->GetProperty("Settings:Mode")->SetAsInt(nMode);
        cModel.m_pFan->GetProperty("Presets:Style")->SetAsInt(nStyle);
        cModel.m_cWindStateMgr.m_eMode = Verdelune::WindModeFromSettings(nMode, nStyle);
        ASSERT_TRUE(cModel.LoadShaders()) << nMode << "/" << nStyle;
        for (ERenderStage e : {RENDER_STAGE_BRANCH, RENDER_STAGE_FROND, RENDER_STAGE_FACING_LEAF_1,
                               RENDER_STAGE_LEAF_MESH_2, RENDER_STAGE_STITCH_BLEND})
        {
            EXPECT_TRUE(cModel.m_asRenderStages[e].m_cRenderModeShader.IsValid()) << nMode << "/" << nStyle << " " << e;
            EXPECT_TRUE(cModel.m_asRenderStages[e].m_cDepthShader.IsValid()) << nMode << "/" << nStyle << " " << e;
        }
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CTreeModelShadersGLTest, TheBaseDefinesNameSamplesLegacyWindOptionsAndScreenshotAssist)
{
    CTreeModel cModel;
    struct SCase
    {
        Verdelune::EWindMode eMode;
        int nLegacyLines;
    };
    for (const SCase& c : {SCase{Verdelune::LEGACY_BEST, 29}, SCase{Verdelune::LEGACY_PALM, 29},
                           SCase{Verdelune::SDK, 0}, SCase{Verdelune::OFF, 0}})
    {
        cModel.m_cWindStateMgr.m_eMode = c.eMode;
        const std::string strBase = cModel.MakeBaseShaderDefines(true);
        EXPECT_EQ(c.nLegacyLines, CountLines(strBase, "#define VQ_WIND_LEGACY_")) << int(c.eMode);
        EXPECT_EQ(0u, strBase.find("#define NUM_SHADOW_SAMPLES 1\n#define VQ_OPENGL 1\n#define VQ_WIND_DAVIDOR 1\n"));
    }
    cModel.m_cWindStateMgr.m_eMode = Verdelune::LEGACY_BEST;
    cModel.m_cWindStateMgr.m_sConfigLegacy.m_abOptions[1] = true;
    const std::string strLegacy = cModel.MakeBaseShaderDefines(true);
    EXPECT_NE(std::string::npos,
              strLegacy.find("#define VQ_WIND_LEGACY_GLOBAL_WIND 0\n#define VQ_WIND_LEGACY_GLOBAL_PRESERVE_SHAPE 1\n"));
    EXPECT_NE(std::string::npos, strLegacy.find("#define VQ_WIND_LEGACY_VFX 0\n"));
    EXPECT_EQ(std::string::npos, strLegacy.find("SCREENSHOT_ASSIST"));
    cModel.m_avecScreenshotAssist[0].x = 1.0f;
    EXPECT_NE(std::string::npos, cModel.MakeBaseShaderDefines(false).find("#define SCREENSHOT_ASSIST true\n"));

    const std::string strModes = cModel.m_pFan->GetAlgorithmDefine();
    EXPECT_EQ(10, CountLines(strModes, "#define VQ_WIND_SHADER_MODE_"));
    EXPECT_EQ(1, CountLines(strModes, " 1\n"));
    EXPECT_EQ('\n', strModes[strModes.size() - 2]);
}

TEST_F(CTreeModelShadersGLTest, BlendMasksAreListedStandardFirstAndBoundByIndex)
{
    QTemporaryDir cDir;
    QDir(cDir.path()).mkpath("bin");
    QDir(cDir.path()).mkpath("blend_masks/standard");
    QDir(cDir.path()).mkpath("blend_masks/custom");
    QImage cMask(4, 4, QImage::Format_RGB32);
    cMask.fill(Qt::white);
    ASSERT_TRUE(cMask.save(cDir.path() + "/blend_masks/standard/Noise.png"));
    ASSERT_TRUE(cMask.save(cDir.path() + "/blend_masks/custom/my.mask.bmp", "BMP"));
    TestSysApp::Get().m_strExePath = cDir.path().toStdString() + "/bin";
    std::vector<std::string>().swap(CTreeModel::m_vBlendMaskNames);
    std::vector<std::string>().swap(CTreeModel::m_vBlendMaskFilenames);
    CTreeModel::InitBlendMasks();
    ASSERT_EQ(2u, CTreeModel::m_vBlendMaskNames.size());
    EXPECT_EQ("Noise", CTreeModel::m_vBlendMaskNames[0]);
    EXPECT_EQ("my.mask", CTreeModel::m_vBlendMaskNames[1]);
    EXPECT_EQ(cDir.path().toStdString() + "/bin/../blend_masks/custom/my.mask.bmp",
              CTreeModel::m_vBlendMaskFilenames[1]);

    CTreeModel cModel;
    for (int nIndex : {-1, 2})
    {
        cModel.BindBlendMask(nIndex, false);
        glActiveTexture(GL_TEXTURE9);
        GLint nBound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
        glActiveTexture(GL_TEXTURE0);
        EXPECT_EQ(0, nBound) << nIndex;
    }
    cModel.BindBlendMask(1, true);
    glActiveTexture(GL_TEXTURE10);
    GLint nBound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_NE(0, nBound);
    std::vector<std::string>().swap(CTreeModel::m_vBlendMaskNames);
    std::vector<std::string>().swap(CTreeModel::m_vBlendMaskFilenames);
}

TEST_F(CTreeModelShadersGLTest, PerFrameVariablesFollowTheCamera)
{
    CTreeModel cModel;
    ZizCameraDescription cCamera;
    cCamera.m_bOrthographic = true;
    cCamera.m_fFarClip = 100.0f;
    cCamera.m_vecCameraPos = ZizVec3(0, 5, 0);
    cCamera.m_vecLookDir = ZizVec3(0, -1, 0);
    cModel.m_cExtents = ZizBox3(ZizVec3(-1, -2, 0), ZizVec3(1, 2, 4));
    cModel.m_fLodTransition = 0.25f;
    cModel.m_fCurrentLodValue = 0.5f;
    g_cShaderConstants.m_vecLightDir = ZizVec4(0, 0, -1, 7);
    cModel.SetupGlobalShaderVariables(&cCamera);
    const CShaderConstants& c = g_cShaderConstants;
    EXPECT_EQ(ZizVec4(0, 105, 0, 1), c.m_vecCameraPos);
    EXPECT_EQ(ZizVec4(0, -1, 0, 0), c.m_vecCameraDir);
    EXPECT_EQ(0.0f, c.m_vecLightDir.w);
    EXPECT_EQ(ZizVec4(0.25f, 0.5f, 0, 0), c.m_vecLod);
    EXPECT_EQ(ZizVec4(0, 0, 2, 2), c.m_vecTreeBounds) << "centre and half the depth along the view";
    EXPECT_EQ(ZizVec4(0, 0, 0, 1), c.m_vecArtDirector);
    EXPECT_EQ(1.0f, c.m_fTransparencyDefault);
    cCamera.m_fBillboardHeightScale = 0.5f;
    cModel.SetupGlobalShaderVariables(&cCamera);
    EXPECT_EQ(ZizVec4(0, 0, 2, 0.5f * std::sqrt(20.0f)), c.m_vecTreeBounds)
        << "billboards: half the height up, half the larger of diagonal and height";

    // Looking along +y faces cards with azimuth 0 and pitch 270; along -y the azimuth is -180.
    cCamera.m_vecLookDir = ZizVec3(0, 1, 0);
    cModel.SetupFacingData(&cCamera);
    ZizMatrix4 matExpected;
    matExpected.Rotate(ZizVec3(1, 0, 0), 270.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(matExpected.m_fData[i], cModel.m_matFacing.m_fData[i], 1e-5f) << i;
    cCamera.m_vecLookDir = ZizVec3(0, -1, 0);
    cModel.SetupFacingData(&cCamera);
    matExpected = ZizMatrix4();
    matExpected.Rotate(ZizVec3(1, 0, 0), 270.0f);
    ZizMatrix4 matAzimuth;
    matAzimuth.Rotate(ZizVec3(0, 0, 1), -180.0f);
    matExpected = matAzimuth * matExpected;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(matExpected.m_fData[i], cModel.m_matFacing.m_fData[i], 1e-5f) << i;
    // Leaf cards turn back by the inverse (the transpose of the rotation) toward the camera.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(matExpected.m_fData[4 * j + i], CLeafNode::m_matCardOrientation.m_fData[4 * i + j], 1e-5f);
    const ZizVec3 vecCorner = CLeafNode::m_matCardOrientation * (cModel.m_matFacing * ZizVec3(1, 2, 3));
    EXPECT_NEAR(1.0f, vecCorner.x, 1e-5f);
    EXPECT_NEAR(2.0f, vecCorner.y, 1e-5f);
    EXPECT_NEAR(3.0f, vecCorner.z, 1e-5f);

    // For the shadow map the light looks along -y, and the cards take the facing as it is.
    cModel.m_bRenderingShadowMap = true;
    cCamera.m_vecLookDir = ZizVec3(0, 1, 0);
    g_cShaderConstants.m_vecLightDir = ZizVec4(0, -1, 0, 0);
    cModel.SetupFacingData(&cCamera);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(matExpected.m_fData[i], cModel.m_matFacing.m_fData[i], 1e-5f) << i;
        EXPECT_EQ(cModel.m_matFacing.m_fData[i], CLeafNode::m_matCardOrientation.m_fData[i]) << i;
    }
    g_cShaderConstants = CShaderConstants();
}

TEST_F(CTreeModelShadersGLTest, TheManualLevelOfDetailPicksTheLevelAndTheBlendInsideIt)
{
    CTreeModel cModel;
    ZizCameraDescription cCamera;
    cModel.m_nNumLods = 3;
    cModel.SetLodStyle(CTreeModel::LOD_STYLE_MANUAL);
    struct SCase
    {
        float fValue;
        int nLod;
        float fTransition;
    };
    for (const SCase& c : {SCase{0.6f, 1, 0.8f}, SCase{0.5f, 1, 1.0f}, SCase{1.0f, 2, 1.0f}, SCase{0.0f, 0, 1.0f}})
    {
        cModel.m_fLodManualValue = c.fValue;
        cModel.SetLodValues(&cCamera);
        EXPECT_EQ(c.nLod, cModel.m_nCurrentLod) << c.fValue;
        EXPECT_NEAR(c.fTransition, cModel.m_fLodTransition, 1e-5f) << c.fValue;
    }
    cModel.SetLodStyle(CTreeModel::LOD_STYLE_AUTO_A);
    cModel.m_cExtents = ZizBox3();
    cModel.SetLodValues(&cCamera);
    EXPECT_EQ(0.0f, cModel.m_fCurrentLodValue) << "an empty box is drawn at full detail";
    cModel.m_bForceCoarsestLod = true;
    cModel.SetLodValues(&cCamera);
    EXPECT_EQ(2, cModel.m_nCurrentLod);
    EXPECT_EQ(1.0f, cModel.m_fCurrentLodValue);
}

TEST_F(CTreeModelShadersGLTest, AWindowOpenedAfterOneSecondWarmsTheWindUpSixTicks)
{
    CTreeModel cModel;
    TestSysApp::Get().m_dTime = 1.0;
    cModel.InitOpenGL();
    EXPECT_TRUE(cModel.m_bReloadShaders);
    EXPECT_FLOAT_EQ(1.0f, cModel.m_cWindStateMgr.m_fLastTime) << "the last of 0, 0.2, ... 1.0";
    TestSysApp::Get().m_dTime = 0.0;
}

// On the timeline the wind of a frame is computed from frame 0 each time, so a frame shows the
// same wind whenever it is visited, whatever the real clock did in between.
TEST_F(CTreeModelShadersGLTest, TimelineWindIsTheSameForTheSameFrame)
{
    CTreeModel cModel;
    cModel.m_pFan->m_pEnabled->SetAsBool(true);
    cModel.m_sTimelineData.m_bWind = true;
    cModel.m_sTimelineData.m_strPlaybackFPS = "";
    cModel.m_sTimelineData.m_uiCurrentFrame = 40;
    cModel.SetupAnimationShaderVariables(false);
    const std::vector<float> vFirst(g_cShaderConstants.m_afWind, g_cShaderConstants.m_afWind + 102);

    TestSysApp::Get().m_dTime = 7.5;
    cModel.m_sTimelineData.m_bWind = false;
    cModel.SetupAnimationShaderVariables(false);
    cModel.m_sTimelineData.m_uiCurrentFrame = 3;
    cModel.m_sTimelineData.m_bWind = true;
    cModel.SetupAnimationShaderVariables(false);
    const std::vector<float> vOther(g_cShaderConstants.m_afWind, g_cShaderConstants.m_afWind + 102);
    cModel.m_sTimelineData.m_uiCurrentFrame = 40;
    cModel.m_sTimelineData.m_strPlaybackFPS = "30";
    cModel.SetupAnimationShaderVariables(false);
    const std::vector<float> vAgain(g_cShaderConstants.m_afWind, g_cShaderConstants.m_afWind + 102);
    EXPECT_EQ(vFirst, vAgain) << "an empty frame rate reads as 30 frames per second";
    EXPECT_NE(vFirst, vOther);
    EXPECT_EQ(7.5f, g_cShaderConstants.m_fTime);
    TestSysApp::Get().m_dTime = 0.0;
    g_cShaderConstants = CShaderConstants();
}

// The material preview gets the aspect of the material's largest map: width over height in the
// second component when it is wider than tall, else height over width in the first; without a
// known size the two stay as the material binding set them (1, 1).
TEST_F(CTreeModelShadersGLTest, TheMaterialPreviewTakesTheAspectOfTheMaterialsMaps)
{
    CTreeModel cModel;
    CAssets& cAssets = *cModel.GetAssets();
    const int nIndex = cAssets.MakeNewMaterial("Bark", -1);
    CAssets::SMaterial& sMaterial = cAssets.m_vMaterials[size_t(nIndex)];
    const int nId = sMaterial.m_nID;
    ASSERT_NE(0, nId);
    struct SCase
    {
        ZizVec2 m_vecColourMap, m_vecNormalMap;
        float m_fFirst, m_fSecond;
    };
    for (const SCase& c :
         {SCase{ZizVec2(512, 256), ZizVec2(0, 0), 1.0f, 2.0f}, SCase{ZizVec2(256, 1024), ZizVec2(0, 0), 4.0f, 1.0f},
          SCase{ZizVec2(300, 300), ZizVec2(0, 0), 1.0f, 1.0f}, SCase{ZizVec2(128, 128), ZizVec2(1024, 256), 1.0f, 4.0f},
          SCase{ZizVec2(0, 0), ZizVec2(0, 0), 1.0f, 1.0f}, SCase{ZizVec2(512, 0), ZizVec2(0, 0), 1.0f, 1.0f}})
    {
        sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = c.m_vecColourMap;
        sMaterial.m_aMaps[MAP_LAYER_NORMAL].m_vecTextureSize = c.m_vecNormalMap;
        g_cShaderConstants.m_vecMaterialSize = ZizVec4(7, 7, 7, 7);
        cModel.StartMaterialAssetShader(nId, false, false, ZizVec3(0, -5, 0));
        EXPECT_EQ(c.m_fFirst, g_cShaderConstants.m_vecMaterialSize.x)
            << c.m_vecColourMap.x << "x" << c.m_vecColourMap.y;
        EXPECT_EQ(c.m_fSecond, g_cShaderConstants.m_vecMaterialSize.y)
            << c.m_vecColourMap.x << "x" << c.m_vecColourMap.y;
    }
    // Material 0 is the library's default material.
    cAssets.GetDefaultMaterial()->m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = ZizVec2(100, 300);
    cModel.StartMaterialAssetShader(0, false, false, ZizVec3(0, -5, 0));
    EXPECT_EQ(3.0f, g_cShaderConstants.m_vecMaterialSize.x);
    EXPECT_EQ(1.0f, g_cShaderConstants.m_vecMaterialSize.y);
    CShader::UnBind();
    g_cShaderConstants = CShaderConstants();
}
