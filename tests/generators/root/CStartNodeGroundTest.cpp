#include "generators/root/CCageNode.h"
#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizRay.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct SRootModel
{
    SRootModel() { TestSysApp::Get(); }
    CStartNode* Root() const { return static_cast<CStartNode*>(m_cModel.m_pStartNode); }
    void Set(int nRecord, float fValue)
    {
        m_cModel.GetStartGenerator()->GetDerivedProperties()[nRecord]->SetAsDouble(fValue);
        Root()->SetOffsetPropertyValueAsFloat(static_cast<unsigned int>(nRecord), fValue);
    }
    void SetBool(int nRecord, bool bOn)
    {
        ZizVariant cValue;
        cValue = bOn;
        Root()->SetOffsetPropertyValue(static_cast<unsigned int>(nRecord), cValue);
    }
    CTreeModel m_cModel;
};

} // namespace

TEST(CStartNodeGroundTest, TheCircleHasAtLeast1024SegmentsAndGrowsAbove99Point2)
{
    struct SCase
    {
        float m_fRadius;
        uint32_t m_uiSegments;
    } asCases[] = {{0.0f, 1024}, {99.2f, 1024}, {200.0f, 2032}, {10.0f, 1024}};
    for (const SCase& c : asCases)
    {
        SRootModel sModel;
        sModel.Set(CStartNode::REC_RADIUS, c.m_fRadius);
        sModel.Set(CStartNode::REC_SINK, 3.0f);
        CStartNode* pRoot = sModel.Root();
        pRoot->ComputeFrame();
        const uint32_t n = c.m_uiSegments;
        SCOPED_TRACE(c.m_fRadius);
        EXPECT_EQ(pRoot->m_cOutlineSkin.m_uiNumVertices, n + 2);
        EXPECT_EQ(pRoot->m_cOutlineSkin.m_uiNumIndices, 2 * (n + 1));
        EXPECT_EQ(pRoot->m_cAreaSkin.m_uiNumVertices, n + 1);
        EXPECT_EQ(pRoot->m_cAreaSkin.m_uiNumIndices, 3 * (n - 1));
        EXPECT_FLOAT_EQ(pRoot->GetSize(), c.m_fRadius + 0.001f);
        // The last ring vertex closes the circle on the first; the centre sits at the sink.
        const CSkinVertex* pRing = pRoot->m_cOutlineSkin.m_pVertices;
        EXPECT_NEAR(pRing[n].m_vecPosition.x, pRing[0].m_vecPosition.x, 1e-3f * (1.0f + c.m_fRadius));
        EXPECT_NEAR(pRing[0].m_vecPosition.x, c.m_fRadius, 1e-4f * (1.0f + c.m_fRadius));
        EXPECT_FLOAT_EQ(pRing[n + 1].m_vecPosition.z, -3.0f);
        EXPECT_EQ(pRoot->m_cOutlineSkin.m_pIndices[2 * n], n + 1);
        EXPECT_EQ(pRoot->m_cAreaSkin.m_pIndices[0], n);
    }
}

TEST(CStartNodeGroundTest, ChildrenStandOnTheDiskTurnedByTheRoll)
{
    SRootModel sModel;
    sModel.Set(CStartNode::REC_RADIUS, 10.0f);
    sModel.Set(CStartNode::REC_SINK, 2.0f);
    struct SCase
    {
        float m_fRoll, m_fPosition, m_fAngle;
        ZizVec3 m_vecExpected;
    } asCases[] = {
        {0.0f, 0.0f, 0.3f, ZizVec3(0.0f, 0.0f, -2.0f)},  {0.0f, 1.0f, 0.0f, ZizVec3(10.0f, 0.0f, -2.0f)},
        {0.0f, 0.5f, 0.25f, ZizVec3(0.0f, 5.0f, -2.0f)}, {1.0f, 1.0f, 0.0f, ZizVec3(-10.0f, 0.0f, -2.0f)},
        {2.0f, 1.0f, 0.0f, ZizVec3(10.0f, 0.0f, -2.0f)},
    };
    for (const SCase& c : asCases)
    {
        sModel.Set(CStartNode::REC_ROLL, c.m_fRoll);
        sModel.Root()->ComputeFrame();
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame, matFrame2;
        float fOut1 = 5.0f, fOut2 = 5.0f;
        ASSERT_TRUE(sModel.Root()->ComputeAnchorPoint(c.m_fPosition, c.m_fAngle, 0, vecPosition, matFrame, matFrame2,
                                                      fOut1, fOut2, nullptr, 0, nullptr, false));
        EXPECT_NEAR(vecPosition.x, c.m_vecExpected.x, 1e-4f);
        EXPECT_NEAR(vecPosition.y, c.m_vecExpected.y, 1e-4f);
        EXPECT_NEAR(vecPosition.z, c.m_vecExpected.z, 1e-6f);
        // The child's x axis runs along the circle's tangent at its angle.
        const float fPhi = c.m_fAngle * 6.2831855f + 3.1415927f * c.m_fRoll;
        const ZizVec3 vecX = matFrame.GetAxis(0);
        EXPECT_NEAR(vecX.x, -std::sin(fPhi), 1e-5f);
        EXPECT_NEAR(vecX.y, std::cos(fPhi), 1e-5f);
        EXPECT_NEAR(matFrame.GetAxis(2).z, 1.0f, 1e-6f);
        EXPECT_EQ(matFrame, matFrame2);
        EXPECT_EQ(fOut1, 0.0f);
        EXPECT_EQ(fOut2, -1.0f);
    }
}

TEST(CStartNodeGroundTest, RaysMeetTheGroundPlaneAtTheSink)
{
    SRootModel sModel;
    sModel.Set(CStartNode::REC_SINK, 1.0f);
    CStartNode* pRoot = sModel.Root();
    struct SCase
    {
        ZizRay m_cRay;
        bool m_bHit, m_bReverseHit;
        ZizVec3 m_vecHit;
    } asCases[] = {
        {ZizRay(ZizVec3(1.0f, 2.0f, 5.0f), ZizVec3(0.0f, 0.0f, -1.0f)), true, true, ZizVec3(1.0f, 2.0f, -1.0f)},
        {ZizRay(ZizVec3(0.0f, 0.0f, 5.0f), ZizVec3(1.0f, 0.0f, 0.0f)), false, false, ZizVec3()},
        // Pointing away: missed ahead, hit behind the origin.
        {ZizRay(ZizVec3(3.0f, 0.0f, 5.0f), ZizVec3(0.0f, 0.0f, 2.0f)), false, true, ZizVec3(3.0f, 0.0f, -1.0f)},
    };
    for (const SCase& c : asCases)
    {
        float fT = -7.0f;
        ZizVec3 vecHit;
        EXPECT_EQ(pRoot->RayIntersects(c.m_cRay, fT, vecHit), c.m_bHit);
        if (c.m_bHit)
        {
            EXPECT_NEAR((vecHit - c.m_vecHit).Length(), 0.0f, 1e-5f);
        }
        ZizVec3 vecReverse;
        EXPECT_EQ(pRoot->RayIntersectsReverse(c.m_cRay, fT, vecReverse), c.m_bReverseHit);
        if (c.m_bReverseHit)
        {
            EXPECT_NEAR((vecReverse - c.m_vecHit).Length(), 0.0f, 1e-5f);
        }
    }
    CSkinVertex sHit;
    CStartNode::FillGroundHitVertex(ZizVec3(1.0f, 2.0f, -1.0f), sHit);
    EXPECT_EQ(sHit.m_vecNormal, ZizVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(sHit.m_vecTangent, ZizVec3(1.0f, 0.0f, 0.0f));
}

TEST(CStartNodeGroundTest, HandDrawingStartsOnTheDiskOnlyUnderItsDrawFlag)
{
    SRootModel sModel;
    sModel.Set(CStartNode::REC_RADIUS, 10.0f);
    sModel.Set(CStartNode::REC_SINK, 1.0f);
    sModel.Root()->ComputeFrame();
    float fPosition = 3.0f, fAngle = 3.0f;
    int nRequirements = 9;
    sModel.m_cModel.m_uiDrawFlags &= ~0x200u;
    EXPECT_FALSE(sModel.Root()->GetNearestHandDrawnOriginationPercents(ZizVec3(0.0f, 0.0f, -1.0f), fPosition, fAngle,
                                                                       nRequirements));
    EXPECT_EQ(fPosition, -1.0f);
    EXPECT_EQ(nRequirements, 0);
    sModel.m_cModel.m_uiDrawFlags |= 0x200u;
    ASSERT_TRUE(sModel.Root()->GetNearestHandDrawnOriginationPercents(ZizVec3(0.0f, 0.0f, -1.0f), fPosition, fAngle,
                                                                      nRequirements));
    EXPECT_FLOAT_EQ(fPosition, 0.0f);
    ASSERT_TRUE(sModel.Root()->GetNearestHandDrawnOriginationPercents(ZizVec3(0.0f, 5.0f, -1.0f), fPosition, fAngle,
                                                                      nRequirements));
    EXPECT_FLOAT_EQ(fPosition, 0.5f);
    EXPECT_FLOAT_EQ(fAngle, 0.25f);
    EXPECT_FALSE(sModel.Root()->GetNearestHandDrawnOriginationPercents(ZizVec3(20.0f, 0.0f, -1.0f), fPosition, fAngle,
                                                                       nRequirements));
    EXPECT_EQ(fAngle, 0.0f);
    const ZizPlane cPlane = sModel.Root()->GetHandDrawnGroundPlane();
    EXPECT_EQ(cPlane.Normal(), ZizVec3::kUnitZ);
    EXPECT_FLOAT_EQ(cPlane.m_fD, 1.0f);
}

TEST(CStartNodeGroundTest, TheSkinColourFollowsVertexColoursAndTheWindMode)
{
    SRootModel sModel;
    sModel.Set(CStartNode::REC_VERTEX_RED, 1.0f);
    sModel.Set(CStartNode::REC_VERTEX_GREEN, 0.5f);
    sModel.Set(CStartNode::REC_VERTEX_BLUE, 0.0f);
    struct SCase
    {
        bool m_bVertexColors;
        Verdelune::EWindMode m_eMode;
        uint32_t m_uiColor;
    } asCases[] = {
        {true, Verdelune::LUMBERYARD, 0xff0080ffu},
        {false, Verdelune::LUMBERYARD, 0xffff0000u},
        {false, static_cast<Verdelune::EWindMode>(0), 0xff000000u},
    };
    for (const SCase& c : asCases)
    {
        sModel.m_cModel.m_bComputeVertexColors = c.m_bVertexColors;
        sModel.m_cModel.m_cWindStateMgr.m_eMode = c.m_eMode;
        sModel.Root()->ComputeFrame();
        EXPECT_EQ(sModel.Root()->m_cAreaSkin.m_pVertices[5].m_uiColor, c.m_uiColor);
    }
    sModel.m_cModel.m_bComputeVertexColors = true;
    EXPECT_EQ(sModel.Root()->GetVertexColorFromPosition(0.0f, -1, false, ZizVec3()), ZizVec3(1.0f, 0.5f, 0.0f));
}

TEST(CStartNodeGroundTest, UnifiedChildrenTakeTheRootFrameAndTheRootOwnsItsCage)
{
    SRootModel sModel;
    EXPECT_FALSE(sModel.Root()->UnifyChildOrientations());
    sModel.SetBool(CStartNode::REC_UNIFY_CHILD_ORIENTATIONS, true);
    EXPECT_TRUE(sModel.Root()->UnifyChildOrientations());
    CCageNode* pCage = sModel.Root()->GetCageNode();
    ASSERT_NE(pCage, nullptr);
    EXPECT_EQ(sModel.Root()->GetReturnCageNode(), pCage);
    EXPECT_EQ(pCage->GetGenerator(), sModel.Root()->GetGenerator());
    EXPECT_EQ(pCage->m_nLevelPropertyIndex, 46);
    EXPECT_EQ(pCage->m_nRelaxPropertyIndex, 45);
    // The cage reads the root generator's level and relax records.
    EXPECT_EQ(pCage->GetCageLevel(), 0);
    EXPECT_FLOAT_EQ(pCage->GetCageRelax(), 0.25f);
    sModel.m_cModel.GetStartGenerator()->GetDerivedProperties()[CStartNode::REC_SUBD_LEVEL]->SetAsInt(3);
    EXPECT_EQ(pCage->GetCageLevel(), 3);
    EXPECT_EQ(sModel.Root()->GetNumCageQuads(), 0);
    std::vector<CNode*> vClones = sModel.Root()->CloneMultiple(2);
    for (CNode* pClone : vClones)
    {
        EXPECT_NE(pClone->GetReturnCageNode(), pCage);
        delete pClone;
    }
}
