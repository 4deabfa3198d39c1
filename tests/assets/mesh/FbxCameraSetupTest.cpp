#include "assets/mesh/FbxCameraSetup.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr double c_dPi = 3.14159265358979323846;

FbxTime Frame(int n)
{
    FbxTime t;
    t.SetTime(0, 0, 0, n, 0, FbxTime::eFrames30);
    return t;
}

// A scene with camera nodes under its root, an animation layer, and the camera list as a scene
// loader fills it.
class FbxCameraSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pManager = FbxManager::Create();
        m_pScene = FbxScene::Create(m_pManager, "My Scene");
        FbxAnimStack* pStack = FbxAnimStack::Create(m_pScene, "Take");
        m_pLayer = FbxAnimLayer::Create(m_pScene, "Base");
        pStack->ConnectSrcObject(m_pLayer);
        m_pScene->SetCurrentAnimationStack(pStack);
    }
    void TearDown() override { m_pManager->Destroy(); }

    FbxCamera* AddCamera(const char* pName, const FbxDouble3& position = FbxDouble3(0, 0, 0))
    {
        FbxCamera* pCamera = FbxCamera::Create(m_pScene, pName);
        FbxNode* pNode = FbxNode::Create(m_pScene, pName);
        pNode->SetNodeAttribute(pCamera);
        pNode->LclTranslation.Set(position);
        m_pScene->GetRootNode()->AddChild(pNode);
        m_vCameras.Add(pNode);
        return pCamera;
    }
    void Choose(const char* pName) { m_pScene->GetGlobalSettings().SetDefaultCamera(pName); }
    SFbxCameraView View(float fScale = 1.0f, int nWidth = 720, int nHeight = 486)
    {
        SFbxCameraView v;
        EXPECT_TRUE(ComputeCameraView(m_pScene, m_tTime, m_pLayer, m_vCameras, nWidth, nHeight, fScale, v));
        return v;
    }
    void Key(FbxProperty& rProperty, int nFrame, float fValue)
    {
        FbxAnimCurve* pCurve = rProperty.GetCurve(m_pLayer, true);
        pCurve->KeySet(pCurve->KeyAdd(Frame(nFrame)), Frame(nFrame), fValue);
    }

    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    FbxAnimLayer* m_pLayer = nullptr;
    FbxArray<FbxNode*> m_vCameras;
    FbxTime m_tTime = Frame(0);
};

void ExpectVector(const FbxVector4& v, double x, double y, double z, double dTolerance = 1e-9)
{
    EXPECT_NEAR(v[0], x, dTolerance);
    EXPECT_NEAR(v[1], y, dTolerance);
    EXPECT_NEAR(v[2], z, dTolerance);
}

} // namespace

TEST_F(FbxCameraSetupTest, CurrentCameraByNameProducerSwitcherAndFallback)
{
    FbxCamera* pFirst = AddCamera("First");
    FbxCamera* pSecond = AddCamera("Second");
    // The time-based choice makes the producer views when the scene has none.
    Choose("Nobody");
    EXPECT_EQ(GetCurrentCamera(m_pScene), nullptr);
    FbxCamera* pPerspective = GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras);
    ASSERT_NE(pPerspective, nullptr);
    EXPECT_EQ(pPerspective, m_pScene->GetGlobalCameraSettings().GetCameraProducerPerspective());
    EXPECT_NE(m_pScene->GetGlobalCameraSettings().GetCameraProducerLeft(), nullptr);
    EXPECT_TRUE(IsProducerCamera(m_pScene, pPerspective));
    EXPECT_FALSE(IsProducerCamera(m_pScene, pFirst));

    Choose("Second");
    EXPECT_EQ(GetCurrentCamera(m_pScene), pSecond);
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras), pSecond);
    Choose("Producer Top");
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras),
              m_pScene->GetGlobalCameraSettings().GetCameraProducerTop());

    // The switcher's index counts from 1 and is truncated; no switcher at all falls back too.
    Choose("Camera Switcher");
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras), pPerspective);
    FbxCameraSwitcher* pSwitcher = FbxCameraSwitcher::Create(m_pScene, "Switcher");
    m_pScene->GetGlobalCameraSettings().SetCameraSwitcher(pSwitcher);
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras), pFirst);
    Key(pSwitcher->CameraIndex, 0, 2.7f);
    Key(pSwitcher->CameraIndex, 10, 0.5f);
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras), pSecond);
    m_tTime = Frame(10);
    EXPECT_EQ(GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras), pPerspective);
}

TEST_F(FbxCameraSetupTest, ViewDirectionFromTargetInterestOrNodeRotation)
{
    // A free camera turned 90 degrees about Z looks along world +Y with up (-1, 0, 0).
    FbxCamera* pCamera = AddCamera("Free", FbxDouble3(1, 2, 3));
    pCamera->InterestPosition.Set(FbxDouble3(1, 2, 13));
    pCamera->GetNode()->LclRotation.Set(FbxDouble3(0, 0, 90));
    Choose("Free");
    SFbxCameraView v = View();
    ExpectVector(v.m_vecEye, 1, 2, 3);
    ExpectVector(v.m_vecCentre, 1, 12, 3);
    ExpectVector(v.m_vecUp, -1, 0, 0);

    // A target wins over the interest position; the up vector stays +Z.
    FbxNode* pTarget = FbxNode::Create(m_pScene, "Target");
    pTarget->LclTranslation.Set(FbxDouble3(5, 5, 5));
    m_pScene->GetRootNode()->AddChild(pTarget);
    pCamera->GetNode()->SetTarget(pTarget);
    v = View();
    ExpectVector(v.m_vecCentre, 5, 5, 5);
    ExpectVector(v.m_vecUp, 0, 0, 1);

    // Producer views aim at their interest position.
    Choose("Producer Top");
    View();
    FbxCamera* pTop = m_pScene->GetGlobalCameraSettings().GetCameraProducerTop();
    pTop->InterestPosition.Set(FbxDouble3(7, 8, 9));
    v = View();
    ExpectVector(v.m_vecCentre, 7, 8, 9);
    ExpectVector(v.m_vecUp, 0, 0, 1);
}

TEST_F(FbxCameraSetupTest, ScaleRollAndClipPlanes)
{
    FbxCamera* pCamera = AddCamera("Cam", FbxDouble3(0, -10, 0));
    pCamera->InterestPosition.Set(FbxDouble3(0, 0, 0));
    pCamera->GetNode()->LclRotation.Set(FbxDouble3(0, 0, 90));
    pCamera->GetNode()->LclScaling.Set(FbxDouble3(1, 1, 2));
    pCamera->SetNearPlane(0.5);
    pCamera->SetFarPlane(100.0);
    Choose("Cam");
    // The node's Z scale doubles the planes; the scale argument moves eye and centre only.
    SFbxCameraView v = View(2.0f);
    EXPECT_DOUBLE_EQ(v.m_dNear, 1.0);
    EXPECT_DOUBLE_EQ(v.m_dFar, 200.0);
    ExpectVector(v.m_vecEye, 0, -20, 0);
    ExpectVector(v.m_vecCentre, 0, 0, 0);

    // Roll 90 with forward along +Y and up +Z (the producer up): up becomes the right vector.
    pCamera->GetNode()->LclRotation.Set(FbxDouble3(0, 0, 0));
    FbxNode* pTarget = FbxNode::Create(m_pScene, "Target");
    m_pScene->GetRootNode()->AddChild(pTarget);
    pCamera->GetNode()->SetTarget(pTarget);
    pCamera->Roll.Set(90.0);
    v = View();
    ExpectVector(v.m_vecUp, 1, 0, 0, 1e-9);
}

TEST_F(FbxCameraSetupTest, OrthographicVolumeFollowsTheWindowAndPixelRatio)
{
    FbxCamera* pCamera = AddCamera("Ortho");
    pCamera->ProjectionType.Set(int(FbxCamera::eOrthogonal));
    Choose("Ortho");
    struct SCase
    {
        int nWidth, nHeight;
        double dPixelRatio, dHalfWidth, dHalfHeight;
    };
    for (const SCase& c :
         {SCase{720, 486, 1.0, 178.0 * 720 / 486, 178.0}, SCase{720, 486, 1.5, 178.0 * 720 / 486, 178.0},
          SCase{486, 720, 1.0, 178.0, 178.0 * 720 / 486}})
    {
        SCOPED_TRACE(c.dPixelRatio);
        pCamera->PixelAspectRatio.Set(c.dPixelRatio);
        const SFbxCameraView v = View(1.0f, c.nWidth, c.nHeight);
        EXPECT_TRUE(v.m_bOrthographic);
        EXPECT_DOUBLE_EQ(v.m_dRight, c.dHalfWidth);
        EXPECT_DOUBLE_EQ(v.m_dTop, c.dHalfHeight);
        EXPECT_DOUBLE_EQ(v.m_dOrthoWidth, 2 * c.dHalfWidth);
        EXPECT_DOUBLE_EQ(v.m_dOrthoHeight, 2 * c.dHalfHeight);
        EXPECT_DOUBLE_EQ(v.m_dAspectRatio, c.dHalfWidth / c.dHalfHeight);
    }
}

TEST_F(FbxCameraSetupTest, PerspectiveAspectGateFitAndFieldOfView)
{
    FbxCamera* pCamera = AddCamera("Lens");
    Choose("Lens");
    pCamera->FilmWidth.Set(0.8);
    pCamera->FilmHeight.Set(0.6);
    pCamera->SetApertureMode(FbxCamera::eVertical);
    pCamera->FieldOfView.Set(30.0);

    pCamera->SetAspect(FbxCamera::eFixedRatio, 1.5, 1.0);
    EXPECT_DOUBLE_EQ(View().m_dAspectRatio, 1.5);
    pCamera->SetAspect(FbxCamera::eWindowSize, 320.0, 200.0);
    EXPECT_DOUBLE_EQ(View(1.0f, 100, 900).m_dAspectRatio, 1.6);
    // Stretch: the film's shape whatever the mode says.
    pCamera->GateFit.Set(int(FbxCamera::eFitStretch));
    EXPECT_NEAR(View().m_dAspectRatio, 0.8 / 0.6, 1e-12);
    // Overscan leaves the camera's aperture alone; the vertical fit writes it back.
    pCamera->GateFit.Set(int(FbxCamera::eFitOverscan));
    View();
    EXPECT_DOUBLE_EQ(pCamera->GetApertureWidth(), 0.8);
    EXPECT_DOUBLE_EQ(pCamera->GetApertureHeight(), 0.6);
    pCamera->GateFit.Set(int(FbxCamera::eFitVertical));
    View();
    EXPECT_DOUBLE_EQ(pCamera->GetApertureWidth(), 0.6 * 1.6);

    // Horizontal 90 degrees over a film 0.75 high per unit of width: 2 atan(0.75) vertically.
    pCamera->GateFit.Set(int(FbxCamera::eFitNone));
    pCamera->FilmWidth.Set(0.8);
    pCamera->FilmHeight.Set(0.6);
    pCamera->SetApertureMode(FbxCamera::eHorizontal);
    pCamera->FieldOfView.Set(90.0);
    EXPECT_NEAR(View().m_dFieldOfView, 2.0 * std::atan(0.75) * 180.0 / c_dPi, 1e-4);
}

TEST_F(FbxCameraSetupTest, AnimatedParametersAreWrittenIntoTheCamera)
{
    FbxCamera* pCamera = AddCamera("Anim");
    Choose("Anim");
    pCamera->SetApertureMode(FbxCamera::eFocalLength);
    pCamera->FocalLength.Set(35.0);
    Key(pCamera->FocalLength, 0, 0.0f);
    Key(pCamera->FocalLength, 10, 50.0f);
    Key(pCamera->Roll, 0, 0.0f);
    Key(pCamera->Roll, 10, 20.0f);
    // A focal-length curve at exactly 0 keeps the stored value.
    GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras);
    EXPECT_DOUBLE_EQ(pCamera->FocalLength.Get(), 35.0);
    EXPECT_DOUBLE_EQ(pCamera->FieldOfView.Get(), pCamera->ComputeFieldOfView(35.0));
    m_tTime = Frame(5);
    GetCurrentCamera(m_pScene, m_tTime, m_pLayer, m_vCameras);
    EXPECT_NEAR(pCamera->FocalLength.Get(), 25.0, 1e-5);
    EXPECT_NEAR(pCamera->Roll.Get(), 10.0, 1e-5);
}

// The camera fixture comes from a script, not from our FBX writer; an independent reader sees the
// same two cameras and the keyed move of the first one.
TEST(FbxCameraFixtureTest, AssimpReadsTheCamerasAndTheirKeys)
{
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(std::string(VERDELUNE_TEST_DATA_DIR) + "/fbx/animated_camera.fbx", 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    ASSERT_EQ(pScene->mNumCameras, 2u);
    std::vector<std::string> vNames;
    for (unsigned i = 0; i < pScene->mNumCameras; ++i)
        vNames.emplace_back(pScene->mCameras[i]->mName.C_Str());
    EXPECT_NE(std::find(vNames.begin(), vNames.end(), "ShotCam"), vNames.end());
    EXPECT_NE(std::find(vNames.begin(), vNames.end(), "PlanCam"), vNames.end());
    ASSERT_GE(pScene->mNumAnimations, 1u);
    const aiAnimation* pAnimation = pScene->mAnimations[0];
    const aiNodeAnim* pChannel = nullptr;
    for (unsigned c = 0; c < pAnimation->mNumChannels; ++c)
        if (std::string(pAnimation->mChannels[c]->mNodeName.C_Str()).find("ShotCam") != std::string::npos)
            pChannel = pAnimation->mChannels[c];
    ASSERT_NE(pChannel, nullptr);
    ASSERT_GE(pChannel->mNumPositionKeys, 2u);
    EXPECT_NEAR(pChannel->mPositionKeys[0].mValue.x, 0.0f, 1e-4f);
    EXPECT_NEAR(pChannel->mPositionKeys[pChannel->mNumPositionKeys - 1].mValue.x, 30.0f, 1e-4f);
    // Keys at frames 10 and 40 of a 30 frames-per-second take, in the animation's ticks.
    const double dTicksPerFrame = pAnimation->mTicksPerSecond > 0.0 ? pAnimation->mTicksPerSecond / 30.0 : 1.0;
    EXPECT_NEAR(pChannel->mPositionKeys[pChannel->mNumPositionKeys - 1].mTime - pChannel->mPositionKeys[0].mTime,
                30.0 * dTicksPerFrame, 1e-3 * dTicksPerFrame);
}
