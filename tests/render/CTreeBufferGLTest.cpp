#include "ziz/gl/ZizOpenGL.h"

#include "render/CShaderConstants.h"
#include "render/CTreeBuffer.h"
#include "scene/ZizCameraDescription.h"
#include "tests/render/RenderTestKinds.h"
#include "tests/render/ShaderTestFolders.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

// Draws tree buffers with the model's programs into a 128 x 128 target looking down on the
// square from -1 to 1, and reads the pixels back.
class CTreeBufferGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = ShippedExePath();
        TestSysApp::Get().m_bVBOsActive = true;
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        ASSERT_TRUE(m_pModel->LoadShaders());
        ClearToTopView(1.0f);
        m_cCamera.CollectFromOpenGL(128, 128);
        g_cShaderConstants.m_matModelViewProj = m_cCamera.m_matProjection * m_cCamera.m_matModelview;
    }
    void TearDown() override
    {
        CShader::UnBind();
        TestSysApp::Get().m_strExePath.clear();
        TestSysApp::Get().m_bVBOsActive = false;
    }
    int CountPixels(const QImage& cImage, QRgb uiColor)
    {
        int nCount = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                nCount += (cImage.pixel(x, y) & 0xFFFFFFu) == (uiColor & 0xFFFFFFu) ? 1 : 0;
        return nCount;
    }

    GLTestContext m_cContext;
    std::unique_ptr<CSquareModel> m_pSquares = std::make_unique<CSquareModel>();
    CTreeModel* m_pModel = &m_pSquares->m_cModel;
    ZizCameraDescription m_cCamera;
};

} // namespace

TEST_F(CTreeBufferGLTest, ASquareDrawnInASolidColourCoversItsPixelsWithAndWithoutBufferObjects)
{
    CSkin cSkin;
    MakeSquareSkin(cSkin, -0.5f, -0.5f, 0.5f, 0.5f);
    for (bool bVBOs : {true, false})
    {
        TestSysApp::Get().m_bVBOsActive = bVBOs;
        CTreeBuffer cBuffer(1024, 1024);
        cBuffer.Add(&cSkin, 0, false);
        cBuffer.Finish();
        EXPECT_EQ(bVBOs, cBuffer.m_uiVertexBuffer != 0);
        ClearToTopView(1.0f);
        m_pModel->SetSolidColor(ZizVec4(1.0f, 0.0f, 0.0f, 1.0f));
        m_pModel->StartShader(RENDER_STAGE_BRANCH, false, true, false);
        EXPECT_TRUE(cBuffer.DrawIndexed());
        CShader::UnBind();
        const QImage cImage = m_cContext.Grab();
        EXPECT_EQ(qRgb(255, 0, 0), cImage.pixel(64, 64) | 0xFF000000u) << "VBOs " << bVBOs;
        EXPECT_EQ(qRgb(0, 0, 0), cImage.pixel(20, 20) | 0xFF000000u);
        EXPECT_EQ(64 * 64, CountPixels(cImage, qRgb(255, 0, 0))) << "VBOs " << bVBOs;
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
}

TEST_F(CTreeBufferGLTest, TheWireframeHasThreeEdgesPerTriangleAndFourPerQuad)
{
    CSkin cSkin;
    MakeSquareSkin(cSkin, -0.5f, -0.5f, 0.5f, 0.5f);
    CTreeBuffer cBuffer;
    cBuffer.Add(&cSkin, 0, false);
    cBuffer.FinishVBOs();
    m_pModel->SetSolidColor(ZizVec4(0.0f, 1.0f, 0.0f, 1.0f));
    m_pModel->StartShader(RENDER_STAGE_BRANCH, false, true, false);
    EXPECT_TRUE(cBuffer.DrawAsLines());
    EXPECT_EQ(std::vector<uint32_t>({0, 1, 1, 2, 0, 2, 0, 2, 2, 3, 0, 3}), cBuffer.m_vLineIndices);
    const QImage cImage = m_cContext.Grab();
    EXPECT_EQ(qRgb(0, 0, 0), cImage.pixel(50, 80) | 0xFF000000u) << "inside a triangle, off every edge";
    EXPECT_GT(CountPixels(cImage, qRgb(0, 255, 0)), 4 * 60) << "the outline and the diagonal";

    CSkin cQuads;
    MakeSquareSkin(cQuads, -0.5f, -0.5f, 0.5f, 0.5f);
    cQuads.CopyQuadIndices(std::vector<uint32_t>{0, 1, 2, 3}, true);
    CTreeBuffer cQuadBuffer;
    cQuadBuffer.Add(&cQuads, 0, false);
    cQuadBuffer.FinishVBOs();
    EXPECT_TRUE(cQuadBuffer.DrawAsLines());
    EXPECT_EQ(std::vector<uint32_t>({0, 1, 1, 2, 2, 3, 3, 0}), cQuadBuffer.m_vLineIndices);

    // A line buffer is drawn with lines and never as a wireframe.
    cBuffer.m_bLines = true;
    cBuffer.m_vLineIndices.clear();
    cBuffer.m_bLineIndicesValid = false;
    EXPECT_TRUE(cBuffer.DrawAsLines());
    EXPECT_TRUE(cBuffer.m_vLineIndices.empty());
    CShader::UnBind();
}

TEST_F(CTreeBufferGLTest, TheDepthProgramWritesThePickColourOrTheVertexPickIndex)
{
    CSkin cSkin;
    MakeSquareSkin(cSkin, -0.5f, -0.5f, 0.5f, 0.5f);
    CTreeBuffer cBuffer;
    cBuffer.Add(&cSkin, 0x030201u, false);
    cBuffer.FinishVBOs();
    g_cShaderConstants.m_vecPickColor = ZizVec4(10.0f / 255.0f, 20.0f / 255.0f, 30.0f / 255.0f, 0.0f);
    m_pModel->StartShader(RENDER_STAGE_BRANCH, true, false, false);
    cBuffer.DrawIndexed();
    EXPECT_EQ(qRgb(10, 20, 30), m_cContext.Grab().pixel(64, 64) | 0xFF000000u);
    g_cShaderConstants.m_vecPickColor = ZizVec4(0.0f, 0.0f, 0.0f, -1.0f);
    m_pModel->StartShader(RENDER_STAGE_BRANCH, true, false, false);
    cBuffer.DrawIndexed();
    EXPECT_EQ(qRgb(1, 2, 3), m_cContext.Grab().pixel(64, 64) | 0xFF000000u);
    g_cShaderConstants.m_vecPickColor = ZizVec4();
    CShader::UnBind();
}

// Occlusion refreshes every buffer it collected, uploaded or not: one never uploaded has no GPU
// buffer to refresh, and must not report a failure that would turn buffer objects off for good.
TEST_F(CTreeBufferGLTest, RefreshingABufferNeverUploadedLeavesBufferObjectsOn)
{
    CSkin cSkin;
    MakeSquareSkin(cSkin, -0.5f, -0.5f, 0.5f, 0.5f);
    CTreeBuffer cDirect;
    cDirect.AddAndUseDirectly(&cSkin, false);
    CTreeBuffer cAppended;
    cAppended.Add(&cSkin, 0, false);
    cDirect.RefreshVB();
    cAppended.RefreshVB();
    EXPECT_TRUE(TestSysApp::Get().m_vVBOFailures.empty());
    EXPECT_TRUE(TestSysApp::Get().VBOsActive());

    // Once uploaded, a refresh sends the changed records.
    cDirect.FinishVBOs();
    cSkin.m_pVertices[0].m_fAmbientOcclusion = 0.5f;
    cDirect.RefreshVB();
    glBindBuffer(GL_ARRAY_BUFFER, cDirect.m_uiVertexBuffer);
    float fRead = 0.0f;
    glGetBufferSubData(GL_ARRAY_BUFFER, 12, 4, &fRead);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(0.5f, fRead);
    EXPECT_TRUE(TestSysApp::Get().m_vVBOFailures.empty());
}
