#include "ziz/gl/ZizOpenGL.h"

#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"

#include <GL/glu.h>

#include <gtest/gtest.h>

TEST(ZizCameraDescriptionTest, ANewDescriptionHasTheDocumentedDefaults)
{
    const ZizCameraDescription d;
    EXPECT_EQ(ZizVec3(0, 0, 0), d.m_vecCameraPos);
    EXPECT_EQ(ZizVec3(0, -1, 0), d.m_vecLookDir);
    EXPECT_EQ(ZizVec3(1, 0, 0), d.m_vecRight);
    EXPECT_EQ(ZizVec3(0, 0, 1), d.m_vecUp);
    EXPECT_EQ(ZizMatrix4(), d.m_matModelview);
    EXPECT_EQ(ZizMatrix4(), d.m_matInvModelview);
    EXPECT_EQ(45.0f, d.m_fFieldOfView);
    EXPECT_EQ(0.1f, d.m_fNearClip);
    EXPECT_EQ(100.0f, d.m_fFarClip);
    EXPECT_TRUE(d.m_bAutoClipPlanes);
    EXPECT_FALSE(d.m_bOrthographic || d.m_bPicking || d.m_bPickingObjects || d.m_bPickModeActive || d.m_bShadowPass ||
                 d.m_bSceneCameraView || d.m_bHandDrawing || d.m_bActiveView);
    EXPECT_EQ(1.0f, d.m_fIconScale);
    EXPECT_EQ(1.0f, d.m_fPixelSize);
    EXPECT_EQ(ZizCameraDescription::ICON_STYLE_ALL, d.m_e3dIconStyle);
    EXPECT_EQ(1, d.m_nNumViews);
    EXPECT_EQ(-1.0f, d.m_fBillboardHeightScale);
    EXPECT_EQ(nullptr, d.m_pCamera);
    EXPECT_EQ(nullptr, d.m_pSceneCamera);
    EXPECT_EQ(0.0, d.m_adPickProjection[0]);
}

TEST(ZizCameraDescriptionGLTest, AViewIsCollectedFromOpenGLWithItsAxesAndPixelSize)
{
    GLTestContext cContext(200, 100);
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    glViewport(0, 0, 200, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -1.0, 1.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 5.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0);

    ZizCameraDescription d;
    d.m_fPixelSize = 123.0f;
    d.CollectFromOpenGL(200, 100);
    const ZizMatrix4 mProduct = d.m_matInvModelview * d.m_matModelview;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(i % 5 == 0 ? 1.0f : 0.0f, mProduct.m_fData[i], 1e-5f);
    auto fnNear = [](const ZizVec3& a, const ZizVec3& b) { return (a - b).Length() < 1e-5f; };
    EXPECT_TRUE(fnNear(ZizVec3(0, 5, 1), d.m_vecCameraPos));
    EXPECT_TRUE(fnNear(ZizVec3(0, -1, 0), d.m_vecLookDir));
    EXPECT_TRUE(fnNear(ZizVec3(-1, 0, 0), d.m_vecRight));
    EXPECT_TRUE(fnNear(ZizVec3(0, 0, 1), d.m_vecUp));
    EXPECT_EQ(200, d.m_anViewport[2]);
    EXPECT_EQ(100, d.m_nProjectionHeight);
    // 4 world units over 200 pixels: 0.02 units per pixel.
    EXPECT_NEAR(0.02f, d.m_fPixelSize, 1e-6f);
    EXPECT_EQ(d.m_adProjection[0], d.m_adPickProjection[0]);

    // A shadow pass keeps the viewport of the last normal draw.
    glViewport(0, 0, 10, 10);
    d.m_bShadowPass = true;
    d.CollectFromOpenGL(10, 10);
    EXPECT_EQ(200, d.m_anViewport[2]);

    ZizCameraDescription cCopy;
    cCopy = d;
    EXPECT_EQ(d.m_adModelview[13], cCopy.m_adModelview[13]);
    EXPECT_EQ(d.m_matInvModelview, cCopy.m_matInvModelview);
    cCopy = cCopy;
    EXPECT_EQ(d.m_vecCameraPos, cCopy.m_vecCameraPos);
}
