#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/CAxis.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace
{

constexpr int c_nWidth = 800;
constexpr int c_nHeight = 600;

class CAxisGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cAxis.InitOpenGL();
        // Looking down the world Z axis: X right, Y up, Z toward the viewer.
        m_cCamera.m_vecLookDir = ZizVec3(0, 0, -1);
        m_cCamera.m_vecRight = ZizVec3(1, 0, 0);
        m_cCamera.m_vecUp = ZizVec3(0, 1, 0);
        m_cCamera.m_anViewport[2] = c_nWidth;
        m_cCamera.m_anViewport[3] = c_nHeight;
    }
    void TearDown() override { TestSysApp::Get().TakeConsole(); }

    QImage Draw(bool bSecondPass = false)
    {
        m_cContext.MakeCurrent();
        glViewport(0, 0, c_nWidth, c_nHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_cAxis.Draw3D(0, false, &m_cCamera, bSecondPass);
        GLint anViewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, anViewport);
        EXPECT_EQ(c_nWidth, anViewport[2]) << "the view's viewport is restored";
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        return m_cContext.Grab();
    }
    // The box (top row first) of the pixels where one channel clearly leads.
    static QRect ChannelBox(const QImage& cImage, int nChannel)
    {
        QRect cBox;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
            {
                const QRgb c = cImage.pixel(x, y);
                const int an[3] = {qRed(c), qGreen(c), qBlue(c)};
                if (an[nChannel] > 40 && an[nChannel] > 2 * an[(nChannel + 1) % 3] &&
                    an[nChannel] > 2 * an[(nChannel + 2) % 3])
                    cBox |= QRect(x, y, 1, 1);
            }
        return cBox;
    }
    static int LitPixels(const QImage& cImage)
    {
        int n = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                n += (cImage.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
        return n;
    }

    GLTestContext m_cContext{c_nWidth, c_nHeight};
    CTreeModel m_cModel;
    CAxis& m_cAxis = *m_cModel.m_pAxis;
    ZizCameraDescription m_cCamera;
};

} // namespace

TEST_F(CAxisGLTest, TheAxesPointRightUpAndTowardTheViewerInTheirInsetSquare)
{
    EXPECT_EQ("Axis", m_cAxis.GetName());
    EXPECT_FALSE(m_cAxis.GetExtents().IsValid());
    for (float fScaling : {1.0f, 2.0f})
    {
        TestSysApp::Get().m_fDisplayScaling = fScaling;
        const int a = static_cast<int>(65 * fScaling);
        // GL origin bottom-left: (x + w - 2a + a/5, y + h - a - a/4); in image rows the top is a/4 down.
        const QRect cSquare(c_nWidth - 2 * a + a / 5, a / 4, a, a);
        const QPoint cCentre = cSquare.center();
        const QImage cImage = Draw();
        m_cContext.SavePng(QString("axis-indicator-scaling-%1").arg(fScaling));
        const QRect cRed = ChannelBox(cImage, 0);
        const QRect cGreen = ChannelBox(cImage, 1);
        SCOPED_TRACE(fScaling);
        ASSERT_FALSE(cRed.isEmpty());
        ASSERT_FALSE(cGreen.isEmpty());
        EXPECT_TRUE(cSquare.contains(cRed) && cSquare.contains(cGreen));
        // X runs from the centre to the right, Y from the centre upward, each a quarter of the square or more.
        EXPECT_NEAR(cCentre.x(), cRed.left(), 2);
        EXPECT_GE(cRed.right() - cCentre.x(), a / 4);
        EXPECT_LE(cRed.height(), 3);
        EXPECT_NEAR(cCentre.y(), cGreen.bottom(), 2);
        EXPECT_GE(cCentre.y() - cGreen.top(), a / 4);
        EXPECT_LE(cGreen.width(), 3);
    }
}

TEST_F(CAxisGLTest, TheIconStyleAndTheSpecialPassesDecideWhetherItShows)
{
    EXPECT_GT(LitPixels(Draw()), 0);
    EXPECT_EQ(0, LitPixels(Draw(true))) << "second pass";
    m_cCamera.m_bShadowPass = true;
    EXPECT_EQ(0, LitPixels(Draw())) << "shadow pass";
    m_cCamera.m_bShadowPass = false;
    TestSysApp::Get().m_bTakingScreenShot = true;
    EXPECT_EQ(0, LitPixels(Draw())) << "screenshot";
    TestSysApp::Get().m_bTakingScreenShot = false;
    TestSysApp::Get().m_bBeautyRender = true;
    EXPECT_EQ(0, LitPixels(Draw())) << "beauty render";
    TestSysApp::Get().m_bBeautyRender = false;

    m_cCamera.m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_NONE;
    m_cAxis.Select(true);
    EXPECT_EQ(0, LitPixels(Draw()));
    m_cCamera.m_e3dIconStyle = ZizCameraDescription::ICON_STYLE_SELECTED_ONLY;
    EXPECT_GT(LitPixels(Draw()), 0);
    m_cAxis.Select(false);
    EXPECT_EQ(0, LitPixels(Draw()));
}
