#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "model/CMessageReporter.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/leafmesh/SimpleLeafStandIn.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A built leaf whose skin is one triangle with leaf wind weights 1, 2 and 4 at its corners, from a
// mesh whose one surface anchor weighs the corners 0.5, 0.3 and 0.2.
struct SWindLeaf : ::testing::Test
{
    static constexpr int c_nMeshId = 5;

    SWindLeaf() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        TestSysApp::Get();
        m_cModel.GetAssets()->MakeNewMesh("wind leaf", c_nMeshId);
        for (SMeshInfo::SLod& sLod : m_cModel.GetAssets()->GetMesh(c_nMeshId)->m_vLods)
        {
            sLod.m_vVertices.resize(3);
            sLod.m_vIndices = {0, 1, 2};
            SMeshAnchor sAnchor;
            sAnchor.m_nIndexPos = 0;
            sAnchor.m_afWeights[0] = 0.5f;
            sAnchor.m_afWeights[1] = 0.3f;
            sAnchor.m_afWeights[2] = 0.2f;
            sLod.m_vAnchors = {sAnchor};
        }
        for (CLeafMeshNode* pLeaf : {&m_cLeaf, &m_cChild})
        {
            std::vector<CSkinVertex> vVertices(3);
            for (int k = 0; k < 3; ++k)
            {
                vVertices[k].m_vecWindExtraXY = ZizVec2(static_cast<float>(1 << k), 0.25f * static_cast<float>(k + 1));
                vVertices[k].m_fBinormalW = 10.0f + static_cast<float>(k);
                vVertices[k].m_sBranchWindData.m_afData[2] = static_cast<float>(k + 1);
                vVertices[k].m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
            }
            pLeaf->m_sFirstLod.m_cSkin.CopyVertices(vVertices);
            pLeaf->m_sFirstLod.m_cSkin.CopyIndices(std::vector<uint32_t>{0, 1, 2});
            pLeaf->SetGenerator(&m_cGenerator);
            pLeaf->m_nMeshId = c_nMeshId;
            pLeaf->m_uiFlags.m_bValidPosition = true;
        }
        m_cLeaf.m_vecPosition = ZizVec3(1.0f, 2.0f, 3.0f);
        m_cChild.m_vecPosition = ZizVec3(-4.0f, 0.0f, 0.0f);
        m_cChild.m_sFirstLod.m_cSkin.m_pVertices[0].m_vecWindExtraXY.y = 0.9f;
    }
    ~SWindLeaf() override
    {
        TestSysApp::Get().m_nWindMode = 9;
        if (m_cChild.GetNodeParent())
            m_cLeaf.RemoveChild(&m_cChild, true);
        m_cLeaf.SetGenerator(nullptr);
        m_cChild.SetGenerator(nullptr);
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CLeafMeshNode m_cLeaf;
    CLeafMeshNode m_cChild;
};
} // namespace

TEST_F(SWindLeaf, WindGroupIsTwoOnlyForTheSecondVfxGroup)
{
    struct SCase
    {
        int m_nMode, m_nGroup;
        unsigned int m_uiGroup;
    };
    for (const SCase& c : {SCase{3, 1, 1}, SCase{6, 1, 1}, SCase{7, 0, 1}, SCase{7, 1, 2}, SCase{9, 1, 1}})
    {
        ZizVariant cGroup;
        cGroup = c.m_nGroup;
        m_cLeaf.m_aOffsetProperties[CLeafMeshNode::WIND_VFX_GROUP].SetValue(cGroup);
        EXPECT_EQ(m_cLeaf.GetWindGroup(c.m_nMode), c.m_uiGroup) << c.m_nMode << " " << c.m_nGroup;
    }
}

TEST_F(SWindLeaf, ChildrenTakeVertexZeroOutsideSdkAndTheAnchorInIt)
{
    int nLevel = -5;
    TestSysApp::Get().m_nWindMode = 3;
    EXPECT_EQ(m_cLeaf.GetBranchWindData(0.0f, 0, 0, nLevel, false).m_afData[2], 1.0f);
    TestSysApp::Get().m_nWindMode = 6;
    EXPECT_EQ(m_cLeaf.GetBranchWindData(0.0f, -1, 0, nLevel, false).m_afData[2], 1.0f);
    // A past-the-end anchor gives default data and reports the internal error.
    EXPECT_EQ(m_cLeaf.GetBranchWindData(0.0f, 5, 0, nLevel, false).m_afData[2], SBranchWindData().m_afData[2]);
    m_cGenerator.GetReporter()->ConsolidateMessages();
    int nCount = 0;
    EXPECT_EQ(m_cGenerator.GetReporter()->GetFirstNewMessageForNode(&m_cLeaf, nCount), static_cast<EMessage>(62));
    EXPECT_EQ(nCount, 1);
    const SBranchWindData sStraight = m_cLeaf.GetBranchWindData(0.0f, 0, 0, nLevel, false);
    EXPECT_EQ(nLevel, 0);
    m_cLeaf.m_bFlipped = true;
    const SBranchWindData sFlipped = m_cLeaf.GetBranchWindData(0.0f, 0, 0, nLevel, false);
    // Flipping swaps the weights of the second and third corners.
    EXPECT_NE(sStraight.m_afData[2], sFlipped.m_afData[2]);
    // Nothing to hand over without a valid leaf.
    m_cLeaf.m_uiFlags.m_bValidPosition = false;
    EXPECT_EQ(m_cLeaf.GetBranchWindData(0.0f, 0, 0, nLevel, false).m_afData[2], SBranchWindData().m_afData[2]);
}

TEST_F(SWindLeaf, MeshWindInterpolatesTheAnchorsCornersAndSwapsOnOneMirror)
{
    struct SCase
    {
        bool m_bFlipped, m_bReversed;
        float m_fWeight;
    };
    for (const SCase& c :
         {SCase{false, false, 1.9f}, SCase{true, false, 2.1f}, SCase{false, true, 2.1f}, SCase{true, true, 1.9f}})
    {
        m_cLeaf.m_bFlipped = c.m_bFlipped;
        m_cLeaf.m_bReversedWinding = c.m_bReversed;
        ZizVec3 vecOrigin;
        float fWeight = -1.0f, fTop = 0.0f, fAnchor = 0.0f;
        m_cLeaf.ProcessMeshWind(0, true, vecOrigin, fWeight, fTop, fAnchor);
        EXPECT_NEAR(fWeight, c.m_fWeight, 1e-6f) << c.m_bFlipped << c.m_bReversed;
        EXPECT_EQ(fAnchor, 10.0f);
        EXPECT_EQ(vecOrigin, m_cLeaf.m_vecPosition);
        EXPECT_EQ(fTop, 0.25f);
    }
    // Past the anchors nothing is interpolated.
    ZizVec3 vecOrigin;
    float fWeight = -1.0f, fTop = 0.0f, fAnchor = 7.0f;
    m_cLeaf.ProcessMeshWind(3, true, vecOrigin, fWeight, fTop, fAnchor);
    EXPECT_EQ(fWeight, -1.0f);
    EXPECT_EQ(fAnchor, 7.0f);
}

TEST_F(SWindLeaf, TheSimpleLeafStandInLeavesTheCallersWindValues)
{
    SMeshInfo* pMesh = m_cModel.GetAssets()->GetMesh(c_nMeshId);
    UseUpMeshDetail(m_cGenerator, pMesh);
    ASSERT_EQ(m_cLeaf.GetMeshIndex(pMesh, true, 1.0f), CLeafMeshNode::c_nSimpleLeafLod);
    ZizVec3 vecOrigin;
    float fWeight = -1.0f, fTop = 0.0f, fAnchor = 7.0f;
    m_cLeaf.ProcessMeshWind(0, true, vecOrigin, fWeight, fTop, fAnchor);
    EXPECT_EQ(fWeight, -1.0f);
    EXPECT_EQ(fAnchor, 7.0f);
    EXPECT_EQ(vecOrigin, m_cLeaf.m_vecPosition);
}

TEST_F(SWindLeaf, ALeafOnALeafTakesOriginAndTopFromTheOuterLeaf)
{
    m_cLeaf.AddChild(&m_cChild, true);
    ZizVec3 vecOrigin;
    float fWeight = -1.0f, fTop = 0.0f, fAnchor = 0.0f;
    m_cChild.ProcessMeshWind(0, true, vecOrigin, fWeight, fTop, fAnchor);
    EXPECT_NEAR(fWeight, 1.9f, 1e-6f);
    EXPECT_EQ(vecOrigin, m_cLeaf.m_vecPosition);
    EXPECT_EQ(fTop, 0.25f) << "the outer leaf's vertex 0, not the child's 0.9";
}

TEST_F(SWindLeaf, ResetsAndTheWizardActOnTheCurrentModesSet)
{
    std::vector<ZizProperty*> vProperties = m_cGenerator.GetDerivedProperties();
    auto fnCurve = [&](int n) { return static_cast<CSplineProperty*>(vProperties[static_cast<size_t>(n)]); };
    CSplineProperty* pLegacy = fnCurve(CLeafMeshNode::WIND_LEGACY_WEIGHT);
    pLegacy->m_fValue = 0.3f;
    pLegacy->m_fVariance = 0.2f;
    TestSysApp::Get().m_nWindMode = 9;
    m_cLeaf.ResetWindWeightsForGenerator(vProperties);
    EXPECT_EQ(pLegacy->m_fValue, 0.3f) << "off mode resets nothing";
    TestSysApp::Get().m_nWindMode = 2;
    m_cLeaf.ResetWindWeightsForGenerator(vProperties);
    EXPECT_EQ(pLegacy->m_fValue, 1.0f);
    EXPECT_EQ(pLegacy->m_fVariance, 0.0f);
    EXPECT_NEAR(pLegacy->GetProfileSpline()->Evaluate(1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(pLegacy->GetProfileSpline()->Evaluate(0.0f), 0.0f, 1e-4f);

    // The node's own edit of the mode's weight goes back to the generator's.
    m_cLeaf.m_vNodeEdits.resize(1);
    m_cLeaf.m_aOffsetProperties[CLeafMeshNode::WIND_LEGACY_WEIGHT].SetNodeEditIndex(0);
    TestSysApp::Get().m_nWindMode = 9;
    m_cLeaf.ResetWindWeightOffsetsForNode();
    EXPECT_EQ(m_cLeaf.m_aOffsetProperties[CLeafMeshNode::WIND_LEGACY_WEIGHT].GetNodeEditIndex(), 0);
    TestSysApp::Get().m_nWindMode = 4;
    m_cLeaf.ResetWindWeightOffsetsForNode();
    EXPECT_EQ(m_cLeaf.m_aOffsetProperties[CLeafMeshNode::WIND_LEGACY_WEIGHT].GetNodeEditIndex(), -1);

    // A wizard group of 3 stills VFX leaves and keeps their group.
    TestSysApp::Get().m_nWindMode = 7;
    CSplineProperty* pVfx = fnCurve(CLeafMeshNode::WIND_VFX_WEIGHT);
    pVfx->m_fValue = 0.8f;
    const int nGroup = vProperties[CLeafMeshNode::WIND_VFX_GROUP]->GetAsInt();
    m_cLeaf.HandleWindWizardLeafWindGroup(vProperties, 3, false);
    EXPECT_EQ(pVfx->m_fValue, 0.0f);
    EXPECT_EQ(vProperties[CLeafMeshNode::WIND_VFX_GROUP]->GetAsInt(), nGroup);
    m_cLeaf.HandleWindWizardLeafWindGroup(vProperties, 1, false);
    EXPECT_EQ(vProperties[CLeafMeshNode::WIND_VFX_GROUP]->GetAsInt(), 1);
    EXPECT_TRUE(pVfx->GetProfileSpline()->IsMaxCurve());
}

TEST_F(SWindLeaf, OlderFilesCopyTheirOneWindSetIntoEveryMode)
{
    std::vector<ZizProperty*> vProperties = m_cGenerator.GetDerivedProperties();
    auto* pScalar = static_cast<CSplineProperty*>(vProperties[CLeafMeshNode::WIND_SCALAR]);
    pScalar->m_fValue = 0.6f;
    pScalar->SetProfileSpline(ZizBezierSpline::Curve(0.2f, 0.0f, 0.7f, 0.0f));
    m_cLeaf.RecoverWindDataFromV8(&m_cGenerator);
    for (int nWeight : {CLeafMeshNode::WIND_VFX_WEIGHT, CLeafMeshNode::WIND_GAMES_WEIGHT,
                        CLeafMeshNode::WIND_LEGACY_WEIGHT, CLeafMeshNode::WIND_LUMBERYARD_WEIGHT})
    {
        auto* pWeight = static_cast<CSplineProperty*>(vProperties[static_cast<size_t>(nWeight)]);
        EXPECT_EQ(pWeight->m_fValue, 0.6f) << nWeight;
        EXPECT_NEAR(pWeight->GetProfileSpline()->Evaluate(0.0f), 0.2f, 1e-4f) << nWeight;
    }
}

TEST_F(SWindLeaf, TheSecondaryAnchorPassTakesTheLongestSideOfDrawnLeaves)
{
    m_cLeaf.SetExtents(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(1.0f, 3.0f, 2.0f)));
    ZizVec3 vecSum;
    unsigned int uiCount = 0;
    ZizVec4 vecLengths;
    float fLargest = 2.5f;
    m_cLeaf.ComputeSecondaryWindAnchor(vecSum, uiCount, vecLengths, fLargest);
    EXPECT_EQ(fLargest, 3.0f);
    fLargest = 4.0f;
    m_cLeaf.ComputeSecondaryWindAnchor(vecSum, uiCount, vecLengths, fLargest);
    EXPECT_EQ(fLargest, 4.0f);
    // A pruned leaf takes no part.
    fLargest = 0.0f;
    m_cLeaf.Prune(true);
    m_cLeaf.ComputeSecondaryWindAnchor(vecSum, uiCount, vecLengths, fLargest);
    EXPECT_EQ(fLargest, 0.0f);
    EXPECT_EQ(uiCount, 0u);
}
