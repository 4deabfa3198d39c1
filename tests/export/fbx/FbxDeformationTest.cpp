// Deformation of control points by skins and blend shapes, against results worked out by hand.
#include "export/fbx/FbxDeformation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One mesh of one control point at (1, 0, 0), bound at identity, and two bone nodes.
class Deformation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pManager = FbxManager::Create();
        m_pScene = FbxScene::Create(m_pManager, "");
        m_pMesh = FbxMesh::Create(m_pManager, "mesh");
        m_pMesh->InitControlPoints(1);
        m_pMesh->SetControlPointAt(FbxVector4(1, 0, 0), 0);
        FbxNode* pNode = FbxNode::Create(m_pManager, "node");
        pNode->SetNodeAttribute(m_pMesh);
        m_pScene->GetRootNode()->AddChild(pNode);
        for (FbxNode*& p : m_apBones)
        {
            p = FbxNode::Create(m_pManager, "bone");
            m_pScene->GetRootNode()->AddChild(p);
        }
        m_pSkin = FbxSkin::Create(m_pManager, "");
        m_pMesh->AddDeformer(m_pSkin);
    }
    void TearDown() override { m_pManager->Destroy(); }

    void Bind(int nBone, double dWeight, FbxCluster::ELinkMode eMode)
    {
        FbxCluster* pCluster = FbxCluster::Create(m_pManager, "");
        pCluster->SetLink(m_apBones[nBone]);
        pCluster->SetLinkMode(eMode);
        pCluster->AddControlPointIndex(0, dWeight);
        pCluster->AddControlPointIndex(5, 1.0); // outside the mesh: skipped
        m_pSkin->AddCluster(pCluster);
    }

    FbxVector4 Deform()
    {
        FbxVector4 p = m_pMesh->GetControlPointAt(0);
        FbxAMatrix cMeshGlobal;
        FbxTime t;
        ComputeSkinDeformation(cMeshGlobal, m_pMesh, t, &p, nullptr);
        return p;
    }

    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    FbxMesh* m_pMesh = nullptr;
    FbxSkin* m_pSkin = nullptr;
    FbxNode* m_apBones[2] = {};
};

void ExpectPoint(const FbxVector4& p, double x, double y, double z)
{
    EXPECT_NEAR(p[0], x, 1e-9);
    EXPECT_NEAR(p[1], y, 1e-9);
    EXPECT_NEAR(p[2], z, 1e-9);
}
} // namespace

TEST_F(Deformation, BonesAtTheirBindPoseLeaveThePointInPlace)
{
    Bind(0, 1.0, FbxCluster::eNormalize);
    ExpectPoint(Deform(), 1, 0, 0);
}

TEST_F(Deformation, HalfAndHalfNormalizedIsTheAverage)
{
    Bind(0, 0.5, FbxCluster::eNormalize);
    Bind(1, 0.5, FbxCluster::eNormalize);
    m_apBones[0]->LclTranslation.Set(FbxDouble3(0, 0, 2));
    m_apBones[1]->LclTranslation.Set(FbxDouble3(0, 0, 4));
    ExpectPoint(Deform(), 1, 0, 3);
}

TEST_F(Deformation, TotalOneKeepsTheUnboundShare)
{
    Bind(0, 0.25, FbxCluster::eTotalOne);
    m_apBones[0]->LclTranslation.Set(FbxDouble3(0, 0, 4));
    ExpectPoint(Deform(), 1, 0, 1);
}

TEST_F(Deformation, AdditiveMultipliesTheWeightedMatrices)
{
    Bind(0, 0.5, FbxCluster::eAdditive);
    Bind(1, 0.5, FbxCluster::eAdditive);
    m_apBones[0]->LclTranslation.Set(FbxDouble3(0, 0, 2));
    m_apBones[1]->LclTranslation.Set(FbxDouble3(0, 0, 4));
    // Each weighted matrix with 1 - w on its diagonal is a translation by w t: 1 + 2 in z.
    ExpectPoint(Deform(), 1, 0, 3);
}

TEST_F(Deformation, BlendSkinsMixLinearAndDualQuaternionResults)
{
    Bind(0, 0.5, FbxCluster::eNormalize);
    Bind(1, 0.5, FbxCluster::eNormalize);
    m_apBones[0]->LclRotation.Set(FbxDouble3(0, 0, 90));
    const double h = std::sqrt(0.5);
    struct SCase
    {
        FbxSkin::EType m_eType;
        double m_dBlend;
        double x, y;
    };
    // Linear blending averages the rotated and the unmoved point; dual quaternions turn by 45 degrees.
    const SCase aCases[] = {{FbxSkin::eLinear, 0, 0.5, 0.5},
                            {FbxSkin::eDualQuaternion, 0, h, h},
                            {FbxSkin::eBlend, 0.0, 0.5, 0.5},
                            {FbxSkin::eBlend, 1.0, h, h}};
    m_pSkin->AddControlPointIndex(0, 0.0);
    for (const SCase& s : aCases)
    {
        m_pSkin->SetSkinningType(s.m_eType);
        m_pSkin->GetControlPointBlendWeights()[0] = s.m_dBlend;
        SCOPED_TRACE(int(s.m_eType) * 10 + int(s.m_dBlend));
        ExpectPoint(Deform(), s.x, s.y, 0);
    }
}

TEST_F(Deformation, SingleTargetShapeFollowsItsWeight)
{
    FbxBlendShape* pBlend = FbxBlendShape::Create(m_pManager, "");
    FbxBlendShapeChannel* pChannel = FbxBlendShapeChannel::Create(m_pManager, "");
    FbxShape* pShape = FbxShape::Create(m_pManager, "");
    pShape->InitControlPoints(1);
    pShape->SetControlPointAt(FbxVector4(1, 0, 2), 0);
    pChannel->AddTargetShape(pShape, 100.0);
    pBlend->AddBlendShapeChannel(pChannel);
    m_pMesh->AddDeformer(pBlend);
    FbxAnimStack* pStack = FbxAnimStack::Create(m_pScene, "Take");
    FbxAnimLayer* pLayer = FbxAnimLayer::Create(m_pScene, "Base");
    pStack->ConnectSrcObject(pLayer);
    FbxAnimCurve* pCurve = m_pMesh->GetShapeChannel(0, 0, pLayer, true);
    ASSERT_NE(pCurve, nullptr);
    const int nKey = pCurve->KeyAdd(FbxTime(0));
    const struct
    {
        float m_fWeight;
        double m_dZ;
    } aCases[] = {{100, 2}, {50, 1}, {0, 0}, {-10, 0}, {120, 0}};
    for (const auto& s : aCases)
    {
        SCOPED_TRACE(s.m_fWeight);
        pCurve->KeySet(nKey, FbxTime(0), s.m_fWeight);
        FbxVector4 p = m_pMesh->GetControlPointAt(0);
        FbxTime t(0);
        ComputeShapeDeformation(m_pMesh, t, pLayer, &p);
        ExpectPoint(p, 1, 0, s.m_dZ);
        FbxVector4 q = m_pMesh->GetControlPointAt(0);
        ComputeShapeDeformation(m_pMesh, t, nullptr, &q);
        ExpectPoint(q, 1, 0, 0); // without a layer there is no weight curve
    }
}

TEST_F(Deformation, SeveralTargetsAddTheChosenOffsetOnce)
{
    FbxBlendShape* pBlend = FbxBlendShape::Create(m_pManager, "");
    FbxBlendShapeChannel* pChannel = FbxBlendShapeChannel::Create(m_pManager, "");
    for (double dZ : {2.0, 4.0})
    {
        FbxShape* pShape = FbxShape::Create(m_pManager, "");
        pShape->InitControlPoints(1);
        pShape->SetControlPointAt(FbxVector4(1, 0, dZ), 0);
        pChannel->AddTargetShape(pShape, dZ == 2.0 ? 50.0 : 100.0);
    }
    pBlend->AddBlendShapeChannel(pChannel);
    m_pMesh->AddDeformer(pBlend);
    FbxAnimLayer* pLayer = FbxAnimLayer::Create(m_pScene, "Base");
    FbxAnimCurve* pCurve = m_pMesh->GetShapeChannel(0, 0, pLayer, true);
    pCurve->KeySet(pCurve->KeyAdd(FbxTime(0)), FbxTime(0), 40.0f);
    FbxVector4 p = m_pMesh->GetControlPointAt(0);
    FbxTime t(0);
    ComputeShapeDeformation(m_pMesh, t, pLayer, &p);
    ExpectPoint(p, 1, 0, 0.8); // the first target's offset 2 at 40 percent, once
}
