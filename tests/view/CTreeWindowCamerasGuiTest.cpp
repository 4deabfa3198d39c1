#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

// The fixture file is written by tests/data/fbx/make_camera_fixture.py: "ShotCam" animated over
// frames 10..40 and the still orthographic "PlanCam".
namespace
{

const std::string c_strFixture = std::string(VERDELUNE_TEST_DATA_DIR) + "/fbx/animated_camera.fbx";

struct SCameraWindow : ::testing::Test
{
    SCameraWindow() { TestSysApp::Get().Reset(); }
    ~SCameraWindow() override { TestSysApp::Get().Reset(); }

    bool Shows(CSceneCamera* pCamera)
    {
        const std::vector<ZizDisplayObject*>& v = *m_cWindow.GetDisplayObjects();
        return std::find(v.begin(), v.end(), pCamera) != v.end();
    }

    CTreeWindow m_cWindow;
};

} // namespace

TEST_F(SCameraWindow, FbxImportAddsOneSelectedCameraFollowingTheFilesFirstCamera)
{
    CTreeModel& m = *m_cWindow.GetModel();
    m.m_sTimelineData.m_uiCurrentFrame = 25;
    m_cWindow.AddFbxCamera(c_strFixture);
    ASSERT_EQ(m.m_vSceneCameras.size(), 1u);
    CSceneCamera* pCamera = m.m_vSceneCameras[0];
    EXPECT_TRUE(Shows(pCamera));
    EXPECT_TRUE(pCamera->IsSelected());
    EXPECT_EQ(pCamera->GetProperty("Settings:Type")->GetAsInt(), CSceneCamera::TYPE_FBX);
    EXPECT_EQ(pCamera->GetProperty("Settings:FBX filename")->GetAsString(), c_strFixture);
    // The camera takes the name of the file's camera.
    EXPECT_EQ(pCamera->GetName(), "ShotCam");
    // Its first calculation samples the camera: 31 frames, frame 25 is record 15.
    pCamera->InvokeCalculate();
    ASSERT_EQ(pCamera->m_vFbxFrames.size(), 31u);
    EXPECT_NEAR(pCamera->GetCurrentFrameFbx().m_vecPosition.x, 15.0f, 1e-3f);
    EXPECT_TRUE(TestSysApp::Get().TakeConsole().find("No cameras") == std::string::npos);

    // A second import of the same file adds a second camera; the first is deselected.
    m_cWindow.AddFbxCamera(c_strFixture);
    ASSERT_EQ(m.m_vSceneCameras.size(), 2u);
    EXPECT_FALSE(pCamera->IsSelected());
    EXPECT_TRUE(m.m_vSceneCameras[1]->IsSelected());
}

TEST_F(SCameraWindow, FilesWithoutCamerasAddNothingAndSaySo)
{
    QTemporaryDir cDir;
    const std::string strJunk = cDir.filePath("junk.fbx").toStdString();
    std::ofstream(strJunk) << "not an fbx file";
    for (const std::string& strPath : {std::string("/nonexistent/camera.fbx"), strJunk})
    {
        m_cWindow.AddFbxCamera(strPath);
        EXPECT_TRUE(m_cWindow.GetModel()->m_vSceneCameras.empty()) << strPath;
        EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<alert>No cameras were found in '" + strPath + "'") << strPath;
    }
    m_cWindow.AddFbxCamera("");
    EXPECT_TRUE(m_cWindow.GetModel()->m_vSceneCameras.empty());
    EXPECT_TRUE(TestSysApp::Get().TakeConsole().empty());
}
