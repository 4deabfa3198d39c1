#include "assets/mesh/CFbxWrapper.h"
#include "assets/mesh/FbxCameraSetup.h"
#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The fixture file is written by tests/data/fbx/make_camera_fixture.py: "ShotCam" turned 90 degrees
// about Z, moving along X from (0, -10, 2) at frame 10 to (30, -10, 2) at frame 40, and the still
// orthographic "PlanCam".
namespace
{

const std::string c_strFixture = std::string(VERDELUNE_TEST_DATA_DIR) + "/fbx/animated_camera.fbx";

class CSceneCameraFbxTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    void AtFrame(unsigned uiFrame) { m_cModel.m_sTimelineData.m_uiCurrentFrame = static_cast<int>(uiFrame); }

    CTreeModel m_cModel;
};

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

} // namespace

TEST_F(CSceneCameraFbxTest, AnimationSpanGivesOneRecordPerFrameAndTheTimelinePicksOne)
{
    CSceneCamera cCamera(&m_cModel);
    cCamera.SetFbxFile(c_strFixture, 0, false);
    cCamera.InvokeCalculate();
    EXPECT_EQ(cCamera.GetName(), "ShotCam");
    EXPECT_EQ(cCamera.m_eCameraType, CSceneCamera::TYPE_FBX);
    ASSERT_EQ(cCamera.m_vFbxFrames.size(), 31u);
    EXPECT_EQ(cCamera.m_nFbxFirstFrame, 10);
    EXPECT_EQ(cCamera.m_nFbxLastFrame, 40);
    EXPECT_EQ(cCamera.m_strFbxCameraName, "ShotCam");
    EXPECT_FALSE(cCamera.m_bFbxOrthographic);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    cCamera.m_pFbxCameras->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"ShotCam", "PlanCam"}));

    // Linear keys: record i stands at x = i; the camera looks along its node's +X turned to world +Y.
    for (const auto& [uiFrame, fX] : {std::pair{5u, 0.0f}, {10u, 0.0f}, {25u, 15.0f}, {40u, 30.0f}, {100u, 30.0f}})
    {
        AtFrame(uiFrame);
        const SFbxCameraFrame s = cCamera.GetCurrentFrameFbx();
        SCOPED_TRACE(uiFrame);
        ExpectNear(s.m_vecPosition, ZizVec3(fX, -10.0f, 2.0f));
        ExpectNear(s.m_vecLookDir, ZizVec3(0.0f, 1.0f, 0.0f));
        ExpectNear(s.m_vecUp, ZizVec3(-1.0f, 0.0f, 0.0f));
    }
    ExpectNear(cCamera.m_vFbxFrames[15].m_vecPosition, ZizVec3(15.0f, -10.0f, 2.0f));
    ExpectNear(cCamera.m_boxFbxPath.m_vecMin, ZizVec3(0.0f, -10.0f, 2.0f));
    ExpectNear(cCamera.m_boxFbxPath.m_vecMax, ZizVec3(30.0f, -10.0f, 2.0f));

    // Lens: fixed ratio 1.5, vertical aperture mode with 40 degrees, planes as stored.
    const SFbxCameraFrame& r = cCamera.m_vFbxFrames[0];
    EXPECT_FLOAT_EQ(r.m_fAspectRatio, 1.5f);
    EXPECT_FLOAT_EQ(r.m_fFieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(r.m_fNearClip, 0.5f);
    EXPECT_FLOAT_EQ(r.m_fFarClip, 500.0f);
    EXPECT_FLOAT_EQ(cCamera.GetAspectRatio(), 1.5f);
    // The frustum follows the record: near 0.5 at tan(20 degrees).
    EXPECT_NEAR(cCamera.m_boxNearRect.m_vecMax.z, 0.5f * std::tan(20.0f * float(M_PI) / 180.0f), 1e-5f);
}

TEST_F(CSceneCameraFbxTest, OrthographicCameraSwitchesTheCameraToTheExportSet)
{
    CSceneCamera cCamera(&m_cModel);
    cCamera.SetFbxFile(c_strFixture, 1, true);
    cCamera.InvokeCalculate();
    cCamera.m_pFbxCameras->SetAsInt(1);
    cCamera.InvokeCalculate();
    EXPECT_EQ(cCamera.GetName(), "Capture Object");
    EXPECT_EQ(cCamera.m_nFbxCameraIndex, 1);
    EXPECT_TRUE(cCamera.m_bFbxOrthographic);
    EXPECT_TRUE(cCamera.IsPropertyVisible(cCamera.GetProperty("Export:Resolution")));
    EXPECT_FALSE(cCamera.IsPropertyVisible(cCamera.GetProperty("Render:Resolution")));
    const SFbxCameraFrame s = cCamera.GetCurrentFrameFbx();
    EXPECT_TRUE(s.m_bOrthographic);
    // 720 x 486 window, pixel ratio 1: 356 high and 356 * 720 / 486 wide.
    EXPECT_NEAR(s.m_fOrthoFrameHeight, 356.0f, 1e-3f);
    EXPECT_NEAR(s.m_fOrthoFrameWidth, 356.0f * 720.0f / 486.0f, 1e-2f);
    EXPECT_NEAR(s.m_fAspectRatio, 720.0f / 486.0f, 1e-5f);
}

TEST_F(CSceneCameraFbxTest, BadFilesAndIndexesLeaveTheCameraWithoutAScene)
{
    CSceneCamera cCamera(&m_cModel);
    cCamera.SetFbxFile("/nonexistent/camera.fbx", 0, false);
    EXPECT_EQ(cCamera.GetName(), "Error!");
    EXPECT_EQ(cCamera.GetFbxWrapper(), nullptr);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find(
                  "<error>Failed to load camera at index 0 in file '/nonexistent/camera.fbx'."),
              std::string::npos);

    // An index beyond the file's cameras chooses nothing and keeps the camera's name.
    CSceneCamera cOther(&m_cModel);
    cOther.SetFbxFile(c_strFixture, 3, false);
    EXPECT_NE(cOther.GetFbxWrapper(), nullptr);
    EXPECT_EQ(cOther.m_nFbxCameraIndex, -1);
    EXPECT_TRUE(cOther.m_strFbxCameraName.empty());
    EXPECT_EQ(cOther.GetName(), "Capture Object");
    EXPECT_TRUE(cOther.m_vFbxFrames.empty());

    // Without records a camera hands out the default record.
    CSceneCamera cEmpty(&m_cModel);
    const SFbxCameraFrame s = cEmpty.GetCurrentFrameFbx();
    EXPECT_FLOAT_EQ(s.m_fFieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(s.m_fNearClip, 0.1f);
    EXPECT_FLOAT_EQ(s.m_fFarClip, 10.0f);
}
