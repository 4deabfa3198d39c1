#include "ziz/gl/ZizOpenGL.h"

#include "render/CShaderConstants.h"
#include "scene/ZizCameraDescription.h"
#include "tests/render/RenderTestKinds.h"
#include "tests/render/ShaderTestFolders.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "view/CNodeManipulator.h"

#include <gtest/gtest.h>

namespace
{

const QRgb c_uiBlack = qRgb(0, 0, 0);

// A model with a generator of square nodes, computed, its buffers built and drawn through the
// model's passes into a 128 x 128 target looking down on -1..1.
class CGeneratorDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = ShippedExePath();
        TestSysApp::Get().m_bVBOsActive = true;
        TestSysApp::Get().m_nEditMode = 1;
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        // What the tree window does when it gets its context: the asset library's textures.
        m_cModel.InitOpenGL();
        ASSERT_TRUE(m_cModel.LoadShaders());
        m_cModel.m_eTransparencyStyle = CTreeModel::TRANSPARENCY_NONE;
        // The light values the tree window writes every frame: a sun from above and a grey sky.
        const ZizVec4 vecSky(0.5f, 0.5f, 0.5f, 1.0f);
        m_cModel.SetLightAmbient(vecSky, vecSky, vecSky, 1.0f);
        g_cShaderConstants.m_vecLightDir = ZizVec4(0.0f, 0.0f, -1.0f, 0.0f);
        g_cShaderConstants.m_vecLightColor = ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    void TearDown() override
    {
        CShader::UnBind();
        g_cShaderConstants = CShaderConstants();
        TestSysApp::Get().m_strExePath.clear();
        TestSysApp::Get().m_bVBOsActive = false;
    }
    void BuildBuffers()
    {
        m_cModel.ClearDisplayListsNow();
        m_cModel.CreateVertexBuffers(0, false);
    }
    QRgb Pixel(const QImage& cImage, int x, int y) { return cImage.pixel(x, y) | 0xFF000000u; }
    // The first call of the scene graph's two, with the view's description filled from GL.
    void DrawFirstPass(float fGrey = 0.0f)
    {
        ClearToTopView(1.0f);
        glClearColor(fGrey, fGrey, fGrey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        m_cCamera.CollectFromOpenGL(128, 128);
        m_cModel.Draw3D(10000000, false, &m_cCamera, false);
    }

    GLTestContext m_cContext;
    CSquareModel m_cSquares;
    CTreeModel& m_cModel = m_cSquares.m_cModel;
    CGenerator& m_cGenerator = *m_cSquares.m_pGenerator;
    ZizCameraDescription m_cCamera;
};

} // namespace

TEST_F(CGeneratorDrawGLTest, NodesFillOneBufferPerStageAndMaterialAndRefillOnlyWhenAsked)
{
    CSquareNode* pA = m_cSquares.AddSquare(-0.9f, -0.9f, -0.1f, -0.1f);
    CSquareNode* pB = m_cSquares.AddSquare(0.1f, 0.1f, 0.9f, 0.9f);
    BuildBuffers();
    ASSERT_EQ(1u, m_cGenerator.m_vRenderData.size());
    ASSERT_EQ(1u, m_cGenerator.m_vRenderData[0].size());
    const CGenerator::RenderBucket& mapBucket = m_cGenerator.m_vRenderData[0][0];
    ASSERT_EQ(1u, mapBucket.size());
    const CGenerator::SRenderData& sData = *mapBucket.begin()->second;
    EXPECT_EQ(RENDER_STAGE_BRANCH, sData.m_eRenderStage);
    EXPECT_EQ(8u, sData.NumVertices());
    EXPECT_EQ(12u, sData.m_uiUploadedIndexCount);
    EXPECT_NE(0u, sData.m_uiVertexBuffer);
    EXPECT_EQ(1u, sData.m_vVertices[4].m_uiPickIndex) << "the node index is the vertex pick index";
    EXPECT_FALSE(m_cGenerator.m_bBuffersChanged);
    EXPECT_EQ(&sData, pB->m_cSkin.m_pTreeBuffer);

    // An incremental build of a generator that was not invalidated adds no node twice.
    m_cGenerator.m_bBuffersChanged = true;
    m_cGenerator.CreateVertexBuffers(0, 1, true);
    EXPECT_EQ(1, pA->m_nFills);
    EXPECT_EQ(8u, sData.NumVertices());
    // Another stage is another buffer.
    m_cSquares.AddSquare(-0.9f, 0.1f, -0.1f, 0.9f, RENDER_STAGE_FROND);
    BuildBuffers();
    EXPECT_EQ(2u, m_cGenerator.m_vRenderData[0][0].size());
    EXPECT_EQ(2, pA->m_nFills);
}

TEST_F(CGeneratorDrawGLTest, TheOpaquePassDrawsVisibleStagesAndTheDrawFlagsHideThem)
{
    m_cSquares.AddSquare(-0.5f, -0.5f, 0.5f, 0.5f);
    BuildBuffers();
    DrawFirstPass();
    QImage cImage = m_cContext.Grab();
    EXPECT_NE(c_uiBlack, Pixel(cImage, 64, 64)) << "the render mode shaded the square";
    EXPECT_EQ(c_uiBlack, Pixel(cImage, 10, 10));
    EXPECT_TRUE(m_cGenerator.m_bDrawComplete);

    m_cModel.SetDrawFlags(m_cModel.m_uiDrawFlags & ~4u);
    DrawFirstPass();
    cImage = m_cContext.Grab();
    EXPECT_EQ(c_uiBlack, Pixel(cImage, 64, 64));
    EXPECT_FALSE(m_cGenerator.m_bDrawComplete) << "a stage was left out by the draw flags";
}

TEST_F(CGeneratorDrawGLTest, LaterPassStagesWaitForTheSecondPassAndTranslucentStagesForTheSecondCall)
{
    m_cSquares.AddSquare(-0.9f, -0.9f, -0.1f, -0.1f, RENDER_STAGE_BRANCH_BLEND);
    m_cSquares.AddSquare(0.1f, 0.1f, 0.9f, 0.9f, RENDER_STAGE_ZONE_OVERLAY);
    BuildBuffers();
    unsigned int uiCounter = 0;
    ClearToTopView(1.0f);
    m_cCamera.CollectFromOpenGL(128, 128);
    m_cModel.SetupGlobalShaderVariables(&m_cCamera);
    EXPECT_TRUE(m_cGenerator.Draw(DRAW_RENDER_MODE, 0, 0, uiCounter, false)) << "stage 1 waits for pass 1";
    EXPECT_EQ(c_uiBlack, Pixel(m_cContext.Grab(), 32, 96));
    EXPECT_FALSE(m_cGenerator.Draw(DRAW_RENDER_MODE, 0, 1, uiCounter, false));
    EXPECT_NE(c_uiBlack, Pixel(m_cContext.Grab(), 32, 96));

    // The overlay stage shows only in the translucent call, blended over what is there.
    DrawFirstPass(0.5f);
    QImage cImage = m_cContext.Grab();
    const QRgb uiGrey = Pixel(cImage, 64, 64);
    EXPECT_NE(uiGrey, Pixel(cImage, 32, 96)) << "the blended stage drew in the first call";
    EXPECT_EQ(uiGrey, Pixel(cImage, 96, 32)) << "the overlay waits for the second call";
    m_cModel.Draw3D(10000000, false, &m_cCamera, true);
    cImage = m_cContext.Grab();
    EXPECT_LT(qRed(Pixel(cImage, 96, 32)), qRed(uiGrey)) << "a tenth of black over grey";
    EXPECT_GT(qRed(Pixel(cImage, 96, 32)), qRed(uiGrey) - 30);
}

TEST_F(CGeneratorDrawGLTest, TheSelectionAndHoverOutlinesRingTheGeometryThroughTheStencil)
{
    m_cSquares.AddSquare(-0.5f, -0.5f, 0.5f, 0.5f);
    BuildBuffers();
    DrawFirstPass();
    const QRgb uiInside = Pixel(m_cContext.Grab(), 64, 64);
    TestSysApp::Get().m_nEditMode = 0;
    m_cGenerator.Select(true);
    m_cModel.m_bHighlighting = true;
    CTreeModel::m_eSelectStyle = CTreeModel::ESelectStyle(0);
    m_cModel.m_bSelectionBuffersDirty = true;
    m_cModel.Draw3D(10000000, false, &m_cCamera, true);
    QImage cImage = m_cContext.Grab();
    EXPECT_EQ(uiInside, Pixel(cImage, 64, 64)) << "the fill is masked by the stencil";
    EXPECT_EQ(qRgb(255, 255, 0), Pixel(cImage, 31, 64)) << "just outside the left edge";
    EXPECT_EQ(qRgb(255, 255, 0), Pixel(cImage, 64, 96)) << "just outside the top edge";
    EXPECT_EQ(c_uiBlack, Pixel(cImage, 10, 64));
    EXPECT_FALSE(m_cModel.m_bSelectionBuffersDirty);

    // Hovering the generator outlines it in white.
    m_cGenerator.Select(false);
    m_cModel.m_bHighlighting = false;
    m_cModel.m_pHoverObject = &m_cGenerator;
    DrawFirstPass();
    m_cModel.Draw3D(10000000, false, &m_cCamera, true);
    cImage = m_cContext.Grab();
    EXPECT_EQ(qRgb(255, 255, 255), Pixel(cImage, 31, 64));
    EXPECT_EQ(uiInside, Pixel(cImage, 64, 64));
    EXPECT_TRUE(m_cGenerator.m_bHoveredWhole);
    m_cModel.m_pHoverObject = nullptr;
}

TEST_F(CGeneratorDrawGLTest, PickingFindsTheBufferAndThenTheNodeUnderThePixel)
{
    m_cSquares.AddSquare(-0.9f, -0.9f, -0.1f, -0.1f);
    CSquareNode* pSecond = m_cSquares.AddSquare(0.1f, 0.1f, 0.9f, 0.9f);
    BuildBuffers();
    ClearToTopView(1.0f);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_cCamera.CollectFromOpenGL(128, 128);
    m_cModel.SetupGlobalShaderVariables(&m_cCamera);
    unsigned int uiNextId = 5;
    m_cGenerator.Draw(DRAW_PICK, 0, 0, uiNextId, false);
    EXPECT_EQ(6u, uiNextId);
    // The pixel at (96, 96) from the bottom holds the buffer's id in its colour.
    unsigned char aucPixel[4] = {};
    glReadPixels(96, 96, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, aucPixel);
    const unsigned int uiId = aucPixel[0] | (aucPixel[1] << 8) | (aucPixel[2] << 16);
    EXPECT_EQ(5u, uiId);
    unsigned int uiMaterial = 99;
    int nProperty = 99;
    EXPECT_TRUE(m_cGenerator.UsedBufferIndex(0, uiId, uiMaterial, nProperty));
    EXPECT_EQ(0u, uiMaterial);
    EXPECT_EQ(-1, nProperty);
    EXPECT_FALSE(m_cGenerator.UsedBufferIndex(0, 4, uiMaterial, nProperty));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_cShaderConstants.m_vecPickColor = ZizVec4(0.0f, 0.0f, 0.0f, -1.0f);
    EXPECT_EQ(pSecond, m_cGenerator.PickNode(0, uiId, 96, 96));
    EXPECT_EQ(m_cSquares.m_vNodes[0].get(), m_cGenerator.PickNode(0, uiId, 32, 32));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(nullptr, m_cGenerator.PickNode(0, uiId, 64, 64)) << "an empty pixel names no node";
    EXPECT_EQ(nullptr, m_cGenerator.PickNode(0, 4, 96, 96));
    g_cShaderConstants.m_vecPickColor = ZizVec4();
}

// While trimming with the action key held, the branches within the gizmo's level range get a
// pale 2-pixel outline through the stencil; anything else leaves the picture as it was.
TEST_F(CGeneratorDrawGLTest, TrimmingOutlinesTheBranchesOfTheTrimLevels)
{
    m_cSquares.m_cTemplate.m_bBranchKind = true;
    m_cSquares.AddSquare(-0.5f, -0.5f, 0.5f, 0.5f);
    BuildBuffers();
    CNodeManipulator cManipulator;
    TestDisplaySystem cView;
    cView.m_pNodeManipulator = &cManipulator;
    TestSysApp::Get().m_pActiveDisplaySystem = &cView;
    const QRgb uiTrim = qRgb(246, 246, 238);
    struct SCase
    {
        const char* m_pName;
        bool m_bActionKey, m_bOption, m_bBranch;
        CNodeManipulator::EEditingMode m_eMode;
        int m_nFreeHandMode, m_nLowest, m_nHighest;
        bool m_bOutlined;
    };
    const CNodeManipulator::EEditingMode eFreeHand = CNodeManipulator::EDITING_FREEHAND;
    for (const SCase& c : {SCase{"trimming level 1", true, true, true, eFreeHand, 5, 1, 1, true},
                           SCase{"levels 0 to 3", true, true, true, eFreeHand, 5, 0, 3, true},
                           SCase{"levels 2 to 3", true, true, true, eFreeHand, 5, 2, 3, false},
                           SCase{"key up", false, true, true, eFreeHand, 5, 1, 1, false},
                           SCase{"option off", true, false, true, eFreeHand, 5, 1, 1, false},
                           SCase{"node editing", true, true, true, CNodeManipulator::EDITING_NODES, 5, 1, 1, false},
                           SCase{"another freehand mode", true, true, true, eFreeHand, 2, 1, 1, false},
                           SCase{"not a branch", true, true, false, eFreeHand, 5, 1, 1, false}})
    {
        TestSysApp::Get().m_bActionKeyDown = c.m_bActionKey;
        cManipulator.SetTrimLevels(c.m_bOption);
        cManipulator.SetEditingMode(c.m_eMode);
        cManipulator.SetFreeHandMode(c.m_nFreeHandMode);
        cManipulator.SetTrimLevelRange(c.m_nLowest, c.m_nHighest);
        m_cSquares.m_cTemplate.m_bBranchKind = c.m_bBranch;
        DrawFirstPass();
        const QRgb uiInside = Pixel(m_cContext.Grab(), 64, 64);
        glClear(GL_STENCIL_BUFFER_BIT);
        m_cModel.Draw3D(10000000, false, &m_cCamera, true);
        const QImage cImage = m_cContext.Grab();
        EXPECT_EQ(c.m_bOutlined ? uiTrim : c_uiBlack, Pixel(cImage, 31, 64)) << c.m_pName << ": left of the edge";
        EXPECT_EQ(c.m_bOutlined ? uiTrim : c_uiBlack, Pixel(cImage, 64, 96)) << c.m_pName << ": above the edge";
        EXPECT_EQ(uiInside, Pixel(cImage, 64, 64)) << c.m_pName << ": the stencil keeps the inside";
        EXPECT_EQ(c_uiBlack, Pixel(cImage, 10, 64)) << c.m_pName;
    }
    TestSysApp::Get().m_pActiveDisplaySystem = nullptr;
    TestSysApp::Get().m_bActionKeyDown = false;
}

// The pass-through material tints its buffer through the solid colour; the colour the model set
// for its own draws is back once the buffer is drawn, so the wireframe that follows keeps it.
TEST_F(CGeneratorDrawGLTest, ThePassThroughTintHoldsOnlyForItsOwnBuffer)
{
    m_cSquares.AddSquare(-0.5f, -0.5f, 0.5f, 0.5f, RENDER_STAGE_PASS_THROUGH);
    BuildBuffers();
    DrawFirstPass();
    const ZizVec4 vecGreen(0.0f, 1.0f, 0.0f, 1.0f);
    m_cModel.SetSolidColor(vecGreen);
    unsigned int uiCounter = 0;
    m_cGenerator.Draw(DRAW_RENDER_MODE, 0, 0, uiCounter, true);
    EXPECT_NE(c_uiBlack, Pixel(m_cContext.Grab(), 64, 64)) << "the pass-through buffer drew";
    EXPECT_EQ(vecGreen, g_cShaderConstants.m_vecSolidColor);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_cGenerator.Draw(DRAW_LINES, 0, 0, uiCounter, false);
    CShader::UnBind();
    const QImage cImage = m_cContext.Grab();
    bool bGreenEdge = false;
    for (int x = 30; x <= 33; ++x)
        bGreenEdge = bGreenEdge || Pixel(cImage, x, 64) == qRgb(0, 255, 0);
    EXPECT_TRUE(bGreenEdge) << "the left edge in the model's colour";
}
