// Matrices, Euler angles, dual quaternions, axis systems and time against known results.
#include "FbxSampleScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectVector(const FbxVector4& a, double x, double y, double z, double dTolerance = 1e-12)
{
    EXPECT_NEAR(a[0], x, dTolerance);
    EXPECT_NEAR(a[1], y, dTolerance);
    EXPECT_NEAR(a[2], z, dTolerance);
}
} // namespace

TEST(FbxMath, EulerRotationsApplyXThenYThenZ)
{
    struct SCase
    {
        FbxVector4 m_cEuler, m_cIn;
        double x, y, z;
    };
    const SCase aCases[] = {
        {{0, 0, 90}, {1, 0, 0}, 0, 1, 0},   // about Z
        {{90, 0, 0}, {0, 1, 0}, 0, 0, 1},   // about X
        {{0, 90, 0}, {0, 0, 1}, 1, 0, 0},   // about Y
        {{90, 90, 0}, {0, 1, 0}, 1, 0, 0},  // X takes +Y to +Z, then Y takes +Z to +X
        {{0, 90, 90}, {1, 0, 0}, 0, 0, -1}, // Y takes +X to -Z, Z leaves it
    };
    for (const SCase& c : aCases)
    {
        FbxAMatrix m;
        m.SetR(c.m_cEuler);
        ExpectVector(m.MultT(FbxVector4(c.m_cIn[0], c.m_cIn[1], c.m_cIn[2])), c.x, c.y, c.z);
    }
}

TEST(FbxMath, TranslationRotationScaleComeBackOutOfTheMatrix)
{
    const FbxVector4 aAngles[] = {{10, 20, 30}, {-45, 80, 170}, {0, -89, 5}, {179, 1, -120}};
    for (const FbxVector4& r : aAngles)
    {
        const FbxAMatrix m(FbxVector4(1, -2, 3), r, FbxVector4(2, 3, 0.5));
        ExpectVector(m.GetT(), 1, -2, 3);
        ExpectVector(m.GetS(), 2, 3, 0.5, 1e-12);
        // The angles may come back as another triple of the same rotation: compare the rotations.
        FbxAMatrix a, b;
        a.SetR(r);
        b.SetR(m.GetR());
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(a[i][j], b[i][j], 1e-9);
        const FbxAMatrix cIdentity = m * m.Inverse();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(cIdentity[i][j], i == j ? 1.0 : 0.0, 1e-12);
    }
    // The product applies its right side first.
    FbxAMatrix cMove, cTurn;
    cMove.SetT(FbxVector4(5, 0, 0));
    cTurn.SetR(FbxVector4(0, 0, 90));
    ExpectVector((cMove * cTurn).MultT(FbxVector4(1, 0, 0)), 5, 1, 0);
}

TEST(FbxMath, ElementsOfARowVectorRotationGiveItsEulerAngles)
{
    // Rotation by 90 degrees about Z written for row vectors, as an axis-angle formula gives it.
    const double c = 0, s = 1;
    FbxMatrix m;
    m[0] = FbxVector4(c, s, 0, 0);
    m[1] = FbxVector4(-s, c, 0, 0);
    FbxVector4 t, r, shear, scale;
    double dSign = 0;
    m.GetElements(t, r, shear, scale, dSign);
    ExpectVector(r, 0, 0, 90, 1e-9);
    ExpectVector(scale, 1, 1, 1);
    EXPECT_EQ(dSign, 1.0);
    m[0] = FbxVector4(-2, 0, 0, 0); // mirrored
    m[1] = FbxVector4(0, 1, 0, 0);
    m.GetElements(t, r, shear, scale, dSign);
    EXPECT_EQ(dSign, -1.0);
    EXPECT_DOUBLE_EQ(scale[0], -2.0);
}

TEST(FbxMath, DualQuaternionDeformsLikeTheRigidMatrix)
{
    const FbxAMatrix m(FbxVector4(3, -1, 2), FbxVector4(30, -60, 45), FbxVector4(1, 1, 1));
    FbxDualQuaternion q(m.GetQ(), m.GetT());
    q.Normalize();
    const FbxVector4 p(0.5, 2, -1);
    const FbxVector4 a = q.Deform(p), b = m.MultT(p);
    ExpectVector(a, b[0], b[1], b[2], 1e-12);
}

TEST(FbxAxes, FileAxesOfThePredefinedSystems)
{
    struct SCase
    {
        const FbxAxisSystem* m_pAxes;
        int a[6];
    };
    const SCase aCases[] = {
        {&FbxAxisSystem::MayaYUp, {1, 1, 2, 1, 0, 1}},
        {&FbxAxisSystem::OpenGL, {1, 1, 2, 1, 0, 1}},
        {&FbxAxisSystem::MayaZUp, {2, 1, 1, -1, 0, 1}},
        {&FbxAxisSystem::Max, {2, 1, 1, -1, 0, 1}},
    };
    for (const SCase& c : aCases)
    {
        int a[6];
        c.m_pAxes->GetFileAxes(a[0], a[1], a[2], a[3], a[4], a[5]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(a[i], c.a[i]) << i;
        EXPECT_EQ(c.m_pAxes->GetCoorSystem(), FbxAxisSystem::eRightHanded);
    }
    EXPECT_EQ(FbxAxisSystem::DirectX.GetCoorSystem(), FbxAxisSystem::eLeftHanded);
    // Y up to Z up turns +90 degrees about X: (x, y, z) goes to (x, -z, y).
    const FbxAMatrix m = FbxAxisSystem::MayaZUp.GetConversionMatrixFrom(FbxAxisSystem::MayaYUp);
    ExpectVector(m.MultT(FbxVector4(1, 2, 3)), 1, -3, 2);
    EXPECT_NEAR(m.Determinant(), 1.0, 1e-12);
    EXPECT_NEAR(FbxAxisSystem::DirectX.GetConversionMatrixFrom(FbxAxisSystem::OpenGL).Determinant(), -1.0, 1e-12);
}

TEST(FbxAxes, ConvertingAYUpSceneMovesWorldPointsByTheAxisRotation)
{
    for (bool bDeep : {false, true})
    {
        FbxManager* pManager = FbxManager::Create();
        FbxScene* pScene = FbxScene::Create(pManager, "");
        pScene->GetGlobalSettings().SetAxisSystem(FbxAxisSystem::MayaYUp);
        FbxNode* pParent = FbxNode::Create(pManager, "Parent");
        pParent->LclTranslation.Set(FbxDouble3(0, 5, 0));
        pParent->LclRotation.Set(FbxDouble3(0, 30, 0));
        pScene->GetRootNode()->AddChild(pParent);
        FbxNode* pChild = FbxNode::Create(pManager, "Child");
        pChild->LclTranslation.Set(FbxDouble3(1, 0, 0));
        pParent->AddChild(pChild);
        FbxMesh* pMesh = FbxMesh::Create(pManager, "Mesh");
        pMesh->InitControlPoints(1);
        pMesh->GetControlPoints()[0] = FbxVector4(0, 1, 0);
        pChild->SetNodeAttribute(pMesh);
        const FbxVector4 cBefore = pChild->EvaluateGlobalTransform().MultT(pMesh->GetControlPoints()[0]);
        if (bDeep)
            FbxAxisSystem::MayaZUp.DeepConvertScene(pScene);
        else
            FbxAxisSystem::MayaZUp.ConvertScene(pScene);
        EXPECT_EQ(pScene->GetGlobalSettings().GetAxisSystem(), FbxAxisSystem::MayaZUp);
        const FbxVector4 cAfter = pChild->EvaluateGlobalTransform().MultT(pMesh->GetControlPoints()[0]);
        ExpectVector(cAfter, cBefore[0], -cBefore[2], cBefore[1], 1e-9);
        if (bDeep)
            ExpectVector(pMesh->GetControlPoints()[0], 0, 0, 1, 1e-12);
        pManager->Destroy();
    }
}

TEST(FbxTimes, FramesCountInTheirMode)
{
    FbxTime t;
    t.SetTime(0, 0, 0, 1, 0, FbxTime::eFrames30);
    EXPECT_EQ(t.Get(), FbxTime::c_nTicksPerSecond / 30);
    t.SetTime(0, 0, 2, 12, 0, FbxTime::eFrames24);
    EXPECT_DOUBLE_EQ(t.GetSecondDouble(), 2.5);
    const FbxTime::EMode eSaved = FbxTime::GetGlobalTimeMode();
    FbxTime::SetGlobalTimeMode(FbxTime::eCustom, 12.5);
    t.SetTime(0, 0, 0, 25);
    EXPECT_DOUBLE_EQ(t.GetSecondDouble(), 2.0);
    FbxTime::SetGlobalTimeMode(eSaved == FbxTime::eCustom ? FbxTime::eFrames30 : eSaved);
}
