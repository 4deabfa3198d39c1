#include "view/CSceneCameraProjection.h"

#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

// The fixture file is written by tests/data/fbx/make_camera_fixture.py: "ShotCam" moves along X
// from (0, -10, 2) at frame 10 to (30, -10, 2) at frame 40, looking along +Y with -X up, lens 40
// degrees high at aspect 1.5, planes 0.5 and 500.
namespace
{

const std::string c_strFixture = std::string(VERDELUNE_TEST_DATA_DIR) + "/fbx/animated_camera.fbx";

bool IsRed(const QImage& cImage, int x, int y)
{
    const QRgb c = cImage.pixel(x, cImage.height() - 1 - y);
    return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120;
}

} // namespace

TEST(CSceneCameraProjectionGLTest, ViewThroughAnFbxCameraFollowsItsAnimatedPose)
{
    TestSysApp::Get().Reset();
    GLTestContext cContext(300, 200);
    ASSERT_TRUE(cContext.IsValid());
    CTreeModel cModel;
    CSceneCamera cCamera(&cModel);
    cCamera.SetFbxFile(c_strFixture, 0, false);
    cCamera.InvokeCalculate();
    ASSERT_EQ(cCamera.m_vFbxFrames.size(), 31u);
    ZizGrid cGrid;
    ZizCameraDescription cDescription;
    CSceneCameraProjection cView(&cGrid, &cDescription);
    cView.m_pSceneCamera = &cCamera;
    cView.SetProjectionDimensions(300, 200);

    // A box on the line of sight at each frame, and one 2 units along -X (the camera's up).
    for (int nFrame : {10, 25, 40})
    {
        cModel.m_sTimelineData.m_uiCurrentFrame = nFrame;
        const float x = static_cast<float>(nFrame - 10);
        CBoxObject cAhead(ZizBox3(ZizVec3(x - 0.3f, -0.3f, 1.7f), ZizVec3(x + 0.3f, 0.3f, 2.3f)));
        CBoxObject cAbove(ZizBox3(ZizVec3(x - 2.3f, -0.3f, 1.7f), ZizVec3(x - 1.7f, 0.3f, 2.3f)));
        glViewport(0, 0, 300, 200);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cView.PrepareToRender(false);
        EXPECT_FLOAT_EQ(cDescription.m_fNearClip, 0.5f);
        EXPECT_FLOAT_EQ(cDescription.m_fFarClip, 500.0f);
        EXPECT_TRUE(cDescription.m_bSceneCameraView);
        EXPECT_FALSE(cDescription.m_bOrthographic);
        cAhead.Draw3D(0, false, &cDescription, false);
        cAbove.Draw3D(0, false, &cDescription, false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const QImage cImage = cContext.Grab();
        cContext.SavePng(QString("fbx-camera-view-frame-%1").arg(nFrame));
        SCOPED_TRACE(nFrame);
        // Depth 10, 40 degrees high over 200 pixels: 2 units up is 55 pixels above the centre.
        EXPECT_TRUE(IsRed(cImage, 150, 100));
        EXPECT_TRUE(IsRed(cImage, 150, 155));
        EXPECT_FALSE(IsRed(cImage, 150, 45));
        EXPECT_FALSE(IsRed(cImage, 100, 100));
    }

    // Without a file the view falls back to a 45 degree lens with planes 0.01 and 10.
    CSceneCamera cEmpty(&cModel);
    cEmpty.GetProperty("Settings:Type")->SetAsInt(CSceneCamera::TYPE_FBX);
    cEmpty.InvokeCalculate();
    cView.m_pSceneCamera = &cEmpty;
    cView.PrepareToRender(false);
    EXPECT_FLOAT_EQ(cDescription.m_fNearClip, 0.01f);
    EXPECT_FLOAT_EQ(cDescription.m_fFarClip, 10.0f);
    TestSysApp::Get().Reset();
}
