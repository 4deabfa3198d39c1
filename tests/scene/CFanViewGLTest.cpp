#include "ziz/gl/ZizOpenGL.h"

#include "assets/mesh/CVqmMeshFile.h"
#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr int c_nSide = 320;

class CFanViewGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cFan.InitOpenGL();
        // The view looks down the wind, at the front of the fan.
        m_cCamera.m_anViewport[2] = c_nSide;
        m_cCamera.m_anViewport[3] = c_nSide;
        m_cCamera.m_vecLookDir = ZizVec3(-1.0f, 0.0f, 0.0f);
        m_cCamera.m_vecRight = ZizVec3(0.0f, 1.0f, 0.0f);
        m_cCamera.m_vecUp = ZizVec3(0.0f, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        m_cContext.MakeCurrent();
        m_cFan.DestroyOpenGL();
    }

    // The fan drawn alone on black; the lit pixels' bounding box (top row first) and their count.
    QRect DrawAndFindIcon(int& nLit, bool bSkip = false)
    {
        m_cContext.MakeCurrent();
        glViewport(0, 0, c_nSide, c_nSide);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        m_cFan.Draw3D(0, false, &m_cCamera, bSkip);
        GLint anViewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, anViewport);
        EXPECT_EQ(anViewport[2], c_nSide) << "the view's viewport is restored";
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        const QImage cImage = m_cContext.Grab();
        QRect cBox;
        nLit = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                if ((cImage.pixel(x, y) & 0xFFFFFFu) != 0)
                {
                    ++nLit;
                    cBox |= QRect(x, y, 1, 1);
                }
        return cBox;
    }

    int LitPixels(bool bSkip = false)
    {
        int nLit = 0;
        DrawAndFindIcon(nLit, bSkip);
        return nLit;
    }

    GLTestContext m_cContext{c_nSide, c_nSide};
    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
    ZizCameraDescription m_cCamera;
};

} // namespace

TEST(CFanIconFilesTest, TheShippedMeshesFitTheIconCamera)
{
    for (const char* szFile : {"Fan.vqm", "FanBlades.vqm"})
    {
        SMeshInfo cMesh;
        ASSERT_TRUE(CVqmMeshFile::LoadForGenericUse(
            std::string(VERDELUNE_BUILD_DIR "/app_data/Scene Objects/") + szFile, cMesh))
            << szFile;
        const SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
        EXPECT_GE(cLod.m_vIndices.size(), 3u * 50u) << szFile;
        float fRadius = 0.0f;
        for (const SMeshAssetVertex& v : cLod.m_vVertices)
            fRadius = std::max(fRadius, v.m_vecPosition.Length());
        // Scaled by 1.7 and seen from 3.1 units with the near plane at 2.
        EXPECT_LT(fRadius * 1.7f, 1.1f) << szFile;
    }
}

TEST_F(CFanViewGLTest, TheIconFillsItsCornerSquareBelowTheTopRight)
{
    EXPECT_TRUE(m_cFan.m_cFanTexture.IsValid());
    EXPECT_EQ(m_cFan.m_cFanTexture.GetWidth(), 64);
    for (float fScaling : {1.0f, 2.0f})
    {
        TestSysApp::Get().m_fDisplayScaling = fScaling;
        const int s = static_cast<int>(65 * fScaling);
        int nLit = 0;
        const QRect cBox = DrawAndFindIcon(nLit);
        m_cContext.SavePng(QString("fan-icon-scaling-%1").arg(fScaling));
        // In GL rows the square starts at y + h - 2s; in image rows its top is s below the top.
        const QRect cSquare(c_nSide - s, s, s, s);
        EXPECT_TRUE(cSquare.contains(cBox))
            << fScaling << ": lit box " << cBox.x() << "," << cBox.y() << " " << cBox.width() << "x" << cBox.height();
        EXPECT_GT(nLit, s * s / 10) << fScaling;
        EXPECT_GT(cBox.height(), s / 2) << "the stand and the guard ring span most of the square";
    }
}

TEST_F(CFanViewGLTest, TheIconIsLeftOutOfScreenshotsBeautyRendersShadowsAndSecondPasses)
{
    ASSERT_GT(LitPixels(), 0);
    TestSysApp::Get().m_bTakingScreenShot = true;
    EXPECT_EQ(LitPixels(), 0);
    TestSysApp::Get().m_bTakingScreenShot = false;
    TestSysApp::Get().m_bBeautyRender = true;
    EXPECT_EQ(LitPixels(), 0);
    TestSysApp::Get().m_bBeautyRender = false;
    m_cCamera.m_bShadowPass = true;
    EXPECT_EQ(LitPixels(), 0);
    m_cCamera.m_bShadowPass = false;
    EXPECT_EQ(LitPixels(true), 0);
    EXPECT_GT(LitPixels(), 0);
}

TEST_F(CFanViewGLTest, TheIconStyleDecidesWhetherTheIconShows)
{
    m_cCamera.m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_NONE;
    m_cFan.Select(true);
    EXPECT_EQ(LitPixels(), 0);
    m_cCamera.m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_SELECTED_ONLY;
    EXPECT_GT(LitPixels(), 0);
    m_cFan.Select(false);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(CFanViewGLTest, TheBladesTurnWithTheWindInTheFirstViewOnly)
{
    TestSysApp& cHost = TestSysApp::Get();
    m_cFan.m_pEnabled->SetAsBool(true);
    m_cFan.InvokeCalculate();
    LitPixels(); // the first draw pushes the settings to the wind state
    ASSERT_EQ(m_cFan.m_fBladeAngle, 0.0f);
    m_cModel.m_cWindStateMgr.m_fFinalStrength = 0.5f;

    cHost.m_dTime = 1.0;
    const int nBefore = LitPixels();
    EXPECT_FLOAT_EQ(m_cFan.m_fBladeAngle, -450.0f) << "450 degrees a second at half strength, against the clock";

    cHost.m_dTime = 2.0;
    m_cCamera.m_nViewIndex = 1;
    LitPixels();
    EXPECT_FLOAT_EQ(m_cFan.m_fBladeAngle, -450.0f) << "other views draw the same angle";
    m_cCamera.m_nViewIndex = 0;
    cHost.m_bTakingScreenShot = true;
    LitPixels();
    EXPECT_FLOAT_EQ(m_cFan.m_fBladeAngle, -450.0f);
    cHost.m_bTakingScreenShot = false;

    m_cFan.m_pEnabled->SetAsBool(false);
    m_cFan.InvokeCalculate();
    m_cModel.m_cWindStateMgr.m_fFinalStrength = 0.5f;
    LitPixels();
    EXPECT_FLOAT_EQ(m_cFan.m_fBladeAngle, -450.0f) << "no turning while the wind is off";
    m_cFan.m_pEnabled->SetAsBool(true);
    m_cFan.InvokeCalculate();
    m_cModel.m_cWindStateMgr.m_fFinalStrength = 0.5f;
    cHost.m_dTime = 3.0;
    const int nAfter = LitPixels();
    EXPECT_FLOAT_EQ(m_cFan.m_fBladeAngle, -1350.0f) << "the first turn after the pause covers all of it";
    EXPECT_GT(nBefore, 0);
    EXPECT_GT(nAfter, 0);
}

// The lists were left behind before, one pair more each time a view built its context anew.
TEST_F(CFanViewGLTest, DestroyOpenGLFreesTheDisplayListsAndTheTexture)
{
    const unsigned int uiFan = m_cFan.m_uiFanList;
    const unsigned int uiBlades = m_cFan.m_uiBladesList;
    ASSERT_TRUE(glIsList(uiFan));
    ASSERT_TRUE(glIsList(uiBlades));
    m_cFan.DestroyOpenGL();
    EXPECT_FALSE(glIsList(uiFan));
    EXPECT_FALSE(glIsList(uiBlades));
    EXPECT_EQ(m_cFan.m_uiFanList, 0u);
    EXPECT_EQ(m_cFan.m_uiBladesList, 0u);
    EXPECT_FALSE(m_cFan.m_cFanTexture.IsValid());

    m_cFan.InitOpenGL();
    EXPECT_TRUE(glIsList(m_cFan.m_uiFanList));
    EXPECT_GT(LitPixels(), 0);
}
