#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/CControlPoint.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A 128-pixel top view of the square of half-size 10 (one unit is 6.4 pixels) with the shipped
// icon files, and a camera description that matches it.
class SceneObjectIconsGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        ClearToTopView(10.0f);
        glGetDoublev(GL_MODELVIEW_MATRIX, m_cCamera.m_adModelview);
        glGetDoublev(GL_PROJECTION_MATRIX, m_cCamera.m_adProjection);
        glGetIntegerv(GL_VIEWPORT, m_cCamera.m_anViewport);
        m_cCamera.m_vecLookDir = ZizVec3(0.0f, 0.0f, -1.0f);
        m_cCamera.m_vecRight = ZizVec3(1.0f, 0.0f, 0.0f);
        m_cCamera.m_vecUp = ZizVec3(0.0f, 1.0f, 0.0f);
        m_cCamera.m_fPixelSize = 20.0f / 128.0f;
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }
    void TearDown() override
    {
        // The icon lists belong to this test's context.
        CSceneCamera::m_uiPerspectiveCameraDL = CSceneCamera::m_uiOrthoCameraDL = 0;
        CProjector::m_uiModelDL = 0;
        TestSysApp::Get().Reset();
    }

    template <class F> QImage Draw(F fnDraw)
    {
        ClearToTopView(10.0f);
        fnDraw();
        glFinish();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return m_cContext.Grab();
    }

    static int Count(const QImage& cImage, bool (*fnTest)(const QColor&))
    {
        int n = 0;
        for (int y = 0; y < cImage.height(); ++y)
            for (int x = 0; x < cImage.width(); ++x)
                n += fnTest(cImage.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    static bool Lit(const QColor& c) { return qGray(c.rgb()) > 20; }
    static bool Yellow(const QColor& c) { return c.red() > 120 && c.green() > 120 && c.blue() < 60; }
    static bool YellowNear(const QImage& cImage, float x, float y)
    {
        const int cx = static_cast<int>(std::lround(64.0f + 6.4f * x));
        const int cy = static_cast<int>(std::lround(64.0f - 6.4f * y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Yellow(cImage.pixelColor(std::clamp(cx + dx, 0, 127), std::clamp(cy + dy, 0, 127))))
                    return true;
        return false;
    }

    GLTestContext m_cContext{128, 128};
    TestDisplaySystem m_cView;
    CTreeModel m_cModel;
    ZizCameraDescription m_cCamera;
};

void Set(ZizPropertyContainer& c, const char* szName, double dValue)
{
    ZizProperty* p = c.GetProperty(szName);
    if (p->GetType() == ZIZ_INT)
        p->SetAsInt(static_cast<int>(dValue));
    else
        p->SetAsDouble(dValue);
}

} // namespace

TEST_F(SceneObjectIconsGLTest, PerspectiveCameraShowsItsIconAndWhenSelectedItsFrustum)
{
    CSceneCamera cCamera(&m_cModel);
    Set(cCamera, "Visualization:Icon scale", 4.0);
    Set(cCamera, "Settings:Near", 1.0);
    Set(cCamera, "Settings:Far", 8.0);
    Set(cCamera, "Settings:FOV", 60.0);
    cCamera.InvokeCalculate();
    const QImage cIcon = Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); });
    m_cContext.SavePng("scene_camera_perspective_icon");
    EXPECT_GT(Count(cIcon, Lit), 30);
    EXPECT_EQ(Count(cIcon, Yellow), 0);
    EXPECT_EQ(cCamera.GetExtents().m_vecMax, ZizVec3(4.0f, 4.0f, 4.0f));

    cCamera.Select(true);
    const QImage cSelected = Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); });
    m_cContext.SavePng("scene_camera_perspective_selected");
    // The far rectangle lies at y = 8 and spans the width of the 1080p aspect there.
    EXPECT_TRUE(YellowNear(cSelected, 0.0f, 8.0f));
    EXPECT_TRUE(YellowNear(cSelected, 1.5f, 8.0f));
    // The far corners lie at the 1080p aspect's half width; nothing is drawn beyond them.
    const float fHalfWidth = 8.0f * std::tan(30.0f * float(M_PI) / 180.0f) * 1920.0f / 1080.0f;
    EXPECT_TRUE(YellowNear(cSelected, fHalfWidth - 0.2f, 8.0f));
    EXPECT_TRUE(YellowNear(cSelected, -fHalfWidth + 0.2f, 8.0f));
    EXPECT_FALSE(YellowNear(cSelected, fHalfWidth + 0.8f, 8.0f));

    // Never in its own view, a shadow pass, a screenshot or a beauty render.
    m_cCamera.m_pSceneCamera = &cCamera;
    EXPECT_EQ(Count(Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); }), Lit), 0);
    m_cCamera.m_pSceneCamera = nullptr;
    m_cCamera.m_bShadowPass = true;
    EXPECT_EQ(Count(Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); }), Lit), 0);
    m_cCamera.m_bShadowPass = false;
    TestSysApp::Get().m_bTakingScreenShot = true;
    EXPECT_EQ(Count(Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); }), Lit), 0);
    TestSysApp::Get().m_bTakingScreenShot = false;
    TestSysApp::Get().m_bBeautyRender = true;
    EXPECT_EQ(Count(Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); }), Lit), 0);
}

TEST_F(SceneObjectIconsGLTest, SelectedOrthographicCameraDrawsItsViewBoxAndGrowsItsExtents)
{
    CSceneCamera cCamera(&m_cModel);
    Set(cCamera, "Settings:Type", 1);
    Set(cCamera, "Settings:Width", 4.0);
    Set(cCamera, "Settings:Height", 2.0);
    Set(cCamera, "Settings:Depth", 6.0);
    cCamera.InvokeCalculate();
    cCamera.Select(true);
    const QImage cImage = Draw([&] { cCamera.Draw3D(0, false, &m_cCamera, false); });
    m_cContext.SavePng("scene_camera_orthographic_selected");
    // Seen from above the box is the rectangle x in [-2, 2], y in [0, 2].
    EXPECT_TRUE(YellowNear(cImage, -2.0f, 1.0f));
    EXPECT_TRUE(YellowNear(cImage, 2.0f, 1.0f));
    EXPECT_TRUE(YellowNear(cImage, 0.0f, 2.0f));
    EXPECT_FALSE(YellowNear(cImage, 0.0f, 1.0f));
    const ZizBox3 cExtents = cCamera.GetExtents();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(cExtents.m_vecMin[i], ZizVec3(-2.12f, -0.12f, -3.12f)[i], 1e-5f);
        EXPECT_NEAR(cExtents.m_vecMax[i], ZizVec3(2.12f, 2.12f, 3.12f)[i], 1e-5f);
    }
}

TEST_F(SceneObjectIconsGLTest, ProjectorIconFollowsItsScaleAndTheCapsuleShowsItsCaps)
{
    CProjector cProjector(&m_cModel);
    Set(cProjector, "Settings:Icon scale", 2.0);
    ZizProperty* pShape = cProjector.GetProperty("Shape:Type");
    const QImage cIcon = Draw([&] { cProjector.Draw3D(0, false, &m_cCamera, false); });
    m_cContext.SavePng("projector_icon");
    EXPECT_GT(Count(cIcon, Lit), 10);
    EXPECT_EQ(cProjector.m_boxExtents.m_vecMax, ZizVec3(2.0f, 2.0f, 2.0f));

    // A capsule along z seen from the side: the caps reach D beyond both ends of the axis.
    pShape->SetAsInt(CProjector::Capsule);
    pShape->ValueChanged();
    Set(cProjector, "Ray Casting:Attributes:Distance", 2.0);
    Set(cProjector, "Shape:Length", 6.0);
    cProjector.SetRotation(ZizVec4(1.0f, 0.0f, 0.0f, 90.0f));
    cProjector.m_bSelected = true;
    const QImage cCapsule = Draw([&] { cProjector.Draw3D(0, false, &m_cCamera, false); });
    m_cContext.SavePng("projector_capsule");
    // The axis now runs along -y: the cap tips lie at y = +-(3 + 2).
    EXPECT_TRUE(YellowNear(cCapsule, 0.0f, 5.0f));
    EXPECT_TRUE(YellowNear(cCapsule, 0.0f, -5.0f));
    EXPECT_TRUE(YellowNear(cCapsule, 2.0f, 0.0f));
}

TEST_F(SceneObjectIconsGLTest, ControlPointsAndHelpersDrawScreenSizedSprites)
{
    CControlPoint cCentre, cHandle;
    cCentre.m_eRole = CControlPoint::ROLE_CENTER;
    cCentre.m_pAfter = &cHandle;
    cHandle.m_eRole = CControlPoint::ROLE_OUT_HANDLE;
    cHandle.m_pBefore = &cCentre;
    cCentre.SetPositions(ZizVec3(0, 0, 0), ZizVec3(-5, 0, 0), ZizVec3(-5, 0, 0));
    cHandle.SetPositions(ZizVec3(0, 0, 0), ZizVec3(0, 0, 0), ZizVec3(0, 0, 0));
    cCentre.Select(true);
    const QImage cPoints = Draw(
        [&]
        {
            cCentre.Draw3D(0, false, &m_cCamera, true);
            cHandle.Draw3D(0, false, &m_cCamera, true);
        });
    m_cContext.SavePng("control_points");
    // Both dots are yellow while the centre is selected: 20 and 15 pixels across.
    EXPECT_TRUE(YellowNear(cPoints, -5.0f, 0.0f));
    EXPECT_TRUE(YellowNear(cPoints, 0.0f, 0.0f));
    EXPECT_FALSE(YellowNear(cPoints, -5.0f, 2.5f));

    CGeoCapture cStart(&m_cModel), cEnd(&m_cModel);
    cEnd.m_eType = 1;
    cStart.SetBuddy(&cEnd);
    cEnd.SetBuddy(&cStart);
    cStart.SetTranslation(ZizVec3(-6, -6, 0));
    cEnd.SetTranslation(ZizVec3(6, 6, 0));
    // The view's traversal leaves each object's composite transform; here there is none.
    for (CGeoCapture* p : {&cStart, &cEnd})
        p->SetCompositeTransform(p->ComputeCompositeTransform());
    cStart.m_vPointSequence = {{-6, -6, 0}, {-6, 6, 0}, {6, 6, 0}};
    cStart.Select(true);
    const QImage cHelpers = Draw(
        [&]
        {
            cStart.Draw3D(0, false, &m_cCamera, false);
            cEnd.Draw3D(0, false, &m_cCamera, false);
        });
    m_cContext.SavePng("mesh_helpers");
    // The link line runs through the picked corner, not straight across.
    EXPECT_TRUE(YellowNear(cHelpers, -6.0f, 0.0f));
    EXPECT_TRUE(YellowNear(cHelpers, 0.0f, 6.0f));
    EXPECT_FALSE(YellowNear(cHelpers, 0.0f, 0.0f));
}
