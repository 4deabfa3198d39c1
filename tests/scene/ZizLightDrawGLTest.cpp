#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/ZizCameraDescription.h"
#include "scene/ZizLight.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace
{

constexpr int c_nWidth = 400;
constexpr int c_nHeight = 300;

class ZizLightDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cLight.InitOpenGL();
        m_cLight.InvokeCalculate();
        m_cCamera.m_anViewport[2] = c_nWidth;
        m_cCamera.m_anViewport[3] = c_nHeight;
    }
    void TearDown() override { TestSysApp::Get().TakeConsole(); }

    void Clear()
    {
        m_cContext.MakeCurrent();
        glViewport(0, 0, c_nWidth, c_nHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        for (GLenum e = GL_LIGHT0; e <= GL_LIGHT7; ++e)
            glDisable(e);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // The light drawn alone on black: the lit pixels' box (top row first) and their count.
    QRect Draw(int& nLit, bool bSecondPass = false)
    {
        Clear();
        m_cLight.Draw3D(0, false, &m_cCamera, bSecondPass);
        GLint anViewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, anViewport);
        EXPECT_EQ(c_nWidth, anViewport[2]) << "the view's viewport is restored";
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
    int LitPixels(bool bSecondPass = false)
    {
        int nLit = 0;
        Draw(nLit, bSecondPass);
        return nLit;
    }
    std::string EnabledList()
    {
        std::string s;
        for (GLenum e = GL_LIGHT0; e <= GL_LIGHT7; ++e)
            s += glIsEnabled(e) ? char('0' + (e - GL_LIGHT0)) : '.';
        return s;
    }
    int EnabledLights()
    {
        int n = 0;
        for (GLenum e = GL_LIGHT0; e <= GL_LIGHT7; ++e)
            n += glIsEnabled(e) ? 1 : 0;
        return n;
    }

    GLTestContext m_cContext{c_nWidth, c_nHeight};
    ZizLight m_cLight;
    ZizCameraDescription m_cCamera;
};

} // namespace

TEST_F(ZizLightDrawGLTest, TheGizmoFillsTheTopRightCornerSquare)
{
    EXPECT_TRUE(m_cLight.m_cGizmoTexture.IsValid());
    EXPECT_NE(0u, m_cLight.m_uiGizmoBodyList);
    EXPECT_NE(0u, m_cLight.m_uiGizmoSpecularList);
    for (float fScaling : {1.0f, 2.0f})
    {
        TestSysApp::Get().m_fDisplayScaling = fScaling;
        const int s = static_cast<int>(65 * fScaling);
        int nLit = 0;
        const QRect cBox = Draw(nLit);
        m_cContext.SavePng(QString("light-gizmo-scaling-%1").arg(fScaling));
        const QRect cSquare(c_nWidth - s, 0, s, s);
        EXPECT_TRUE(cSquare.contains(cBox))
            << fScaling << ": lit box " << cBox.x() << "," << cBox.y() << " " << cBox.width() << "x" << cBox.height();
        EXPECT_GT(nLit, s * s / 10) << fScaling;
    }
}

TEST_F(ZizLightDrawGLTest, TheGizmoFollowsTheIconStyleWhileTheLightIsAlwaysSwitchedOn)
{
    struct SCase
    {
        ZizCameraDescription::E3dIconStyle eStyle;
        bool bSelected;
        bool bShown;
    };
    const SCase aCases[] = {{ZizCameraDescription::ICON_STYLE_ALL, false, true},
                            {ZizCameraDescription::ICON_STYLE_SELECTED_ONLY, false, false},
                            {ZizCameraDescription::ICON_STYLE_SELECTED_ONLY, true, true},
                            {ZizCameraDescription::ICON_STYLE_NONE, true, false}};
    for (const SCase& c : aCases)
    {
        m_cCamera.m_e3dIconStyle = c.eStyle;
        m_cLight.ZizDisplayObject::Select(c.bSelected);
        EXPECT_EQ(c.bShown, LitPixels() > 0) << c.eStyle << " " << c.bSelected;
        EXPECT_EQ(1, EnabledLights()) << c.eStyle << " " << c.bSelected << " " << EnabledList();
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    }
}

TEST_F(ZizLightDrawGLTest, NothingHappensInSecondPassesShadowsScreenshotsAndBeautyRenders)
{
    ASSERT_GT(LitPixels(), 0);
    const auto fnCheck = [&](const char* szCase, bool bSecondPass = false)
    {
        EXPECT_EQ(0, LitPixels(bSecondPass)) << szCase;
        EXPECT_EQ(0, EnabledLights()) << szCase;
    };
    fnCheck("second pass", true);
    m_cCamera.m_bShadowPass = true;
    fnCheck("shadow pass");
    m_cCamera.m_bShadowPass = false;
    TestSysApp::Get().m_bTakingScreenShot = true;
    fnCheck("screenshot");
    TestSysApp::Get().m_bTakingScreenShot = false;
    TestSysApp::Get().m_bBeautyRender = true;
    fnCheck("beauty render");
}

TEST_F(ZizLightDrawGLTest, TheFixedFunctionLightTakesTheFirstFreeSlotAndItsTypesSettings)
{
    Clear();
    for (GLenum e = GL_LIGHT0; e < GL_LIGHT7; ++e)
        glEnable(e);
    m_cLight.ActivateLighting();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT7));
    EXPECT_EQ("", TestSysApp::Get().TakeConsole());
    m_cLight.ActivateLighting();
    EXPECT_EQ("<warning>More than 8 lights active at once is not supported.\n", TestSysApp::Get().TakeConsole());

    GLfloat afValue[4] = {};
    Clear();
    m_cLight.GetProperty("Light:Type")->SetAsInt(2);
    m_cLight.GetProperty("Spotlight:Focus")->SetAsDouble(0.25);
    m_cLight.GetProperty("Spotlight:Angle")->SetAsDouble(30.0);
    m_cLight.ActivateLighting();
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, afValue);
    EXPECT_FLOAT_EQ(32.0f, afValue[0]);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, afValue);
    EXPECT_FLOAT_EQ(30.0f, afValue[0]);
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, afValue);
    EXPECT_FLOAT_EQ(-1.0f, afValue[2]);

    Clear();
    m_cLight.GetProperty("Light:Type")->SetAsInt(1);
    m_cLight.ActivateLighting();
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, afValue);
    EXPECT_FLOAT_EQ(180.0f, afValue[0]);
    glGetLightfv(GL_LIGHT0, GL_POSITION, afValue);
    EXPECT_FLOAT_EQ(1.0f, afValue[2]);
    EXPECT_FLOAT_EQ(0.0f, afValue[3]) << "a directional light";
}
