#include "model/tree/CBone.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>

namespace
{

struct BranchBones : SBranchSpineFixture
{
    // A visible straight branch of n vertices one unit apart up Z, every vertex of radius r.
    void Straight(int n, float r)
    {
        std::vector<ZizVec3> v;
        for (int i = 0; i < n; ++i)
            v.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(v);
        for (CSpineVertex& s : m_cNode.m_sLod.m_vSpineSamples)
            s.SetRadius(r);
        m_cNode.m_sLod.m_fSampledLength = static_cast<float>(n - 1);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        SetInt("Physics:Bone style", 0);
        FlatProfile("Physics:Bones", 1.0f);
        FlatProfile("Physics:Density", 1.0f);
        FlatProfile("Physics:Radius scalar", 1.0f);
        SetFloat("Physics:Density", 2.0f);
        SetFloat("Physics:Radius scalar", 1.0f);
        SetFloat("Physics:Length scalar", 1.0f);
    }
    std::vector<CBone>& Bones() { return m_cNode.m_sLod.m_vBones; }
    CBone m_cRoot;
};

} // namespace

TEST_F(BranchBones, BonesChainAlongTheSpineWithFreshIdsAndOnlyWhereTheSpineReaches)
{
    Straight(10, 0.1f);
    SetFloat("Physics:Bones", 3.0f);
    CBone::m_uiNextID = 7;
    m_cRoot.m_uiID = 3;
    m_cNode.ComputeExtra(&m_cRoot, 0.0f, false);
    ASSERT_FALSE(Bones().empty());
    EXPECT_LE(Bones().size(), 3u);
    EXPECT_EQ(Bones()[0].m_vecStart, ZizVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Bones()[0].m_uiParentID, 3u);
    ASSERT_EQ(m_cRoot.m_vChildIDs.size(), 1u);
    EXPECT_EQ(m_cRoot.m_vChildIDs[0], Bones()[0].m_uiID);
    for (size_t i = 0; i < Bones().size(); ++i)
    {
        EXPECT_EQ(Bones()[i].m_uiID, 7u + i);
        EXPECT_FALSE(Bones()[i].m_bBreakable);
        if (i > 0)
        {
            EXPECT_EQ(Bones()[i].m_vecStart, Bones()[i - 1].m_vecEnd);
            EXPECT_EQ(Bones()[i].m_uiParentID, Bones()[i - 1].m_uiID);
        }
        // A cylinder of radius 0.1 and density 2 weighs 2 pi r^2 per unit of length (the flat
        // curves evaluate to within a percent of 1 between their ends).
        const float fLength = Bones()[i].m_vecEnd.z - Bones()[i].m_vecStart.z;
        const float fCylinder = 2.0f * 3.1415927f * 0.01f * fLength;
        EXPECT_NEAR(Bones()[i].m_fMass, fCylinder, 0.02f * fCylinder);
        EXPECT_FLOAT_EQ(Bones()[i].m_fRadius, 0.1f);
    }
}

TEST_F(BranchBones, ShortSpinesGetNoBonesAndBareSpinesGetABoneRadiusFromTheirLength)
{
    Straight(1, 0.1f);
    SetFloat("Physics:Bones", 4.0f);
    m_cNode.ComputeExtra(&m_cRoot, 0.0f, false);
    EXPECT_TRUE(Bones().empty());

    Straight(10, 0.0f);
    SetFloat("Physics:Bones", 4.0f);
    m_cNode.ComputeExtra(&m_cRoot, 0.0f, false);
    ASSERT_FALSE(Bones().empty());
    EXPECT_FLOAT_EQ(Bones()[0].m_fRadius, 0.05f * 9.0f);
    EXPECT_FLOAT_EQ(Bones()[0].m_fMass, 1e-4f);
}

TEST_F(BranchBones, CopiesAndChildrenGetIdsThatOutliveTheBoneVector)
{
    Straight(10, 0.1f);
    SetFloat("Physics:Bones", 3.0f);
    auto* pChild = new CBranchNode;
    pChild->SetGenerator(&m_cGenerator);
    for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
        m_cGenerator.ComputeNewValuesForGeneratedNode(pChild, i);
    pChild->m_uiFlags.m_bValidPosition = true;
    pChild->SetAbsoluteStartPercent(0.95f);
    m_cNode.AddChild(pChild, true);
    m_cRoot.m_uiID = 0;
    m_cNode.ComputeExtra(&m_cRoot, 0.0f, false);
    ASSERT_GE(Bones().size(), 2u);

    std::vector<CBone> vCopies;
    m_cNode.GetBones(0, vCopies);
    ASSERT_EQ(vCopies.size(), Bones().size());
    for (size_t i = 0; i + 1 < vCopies.size(); ++i)
    {
        EXPECT_TRUE(vCopies[i].m_vChildren.empty());
        EXPECT_EQ(vCopies[i].m_vChildIDs, std::vector<unsigned int>{vCopies[i + 1].m_uiID});
    }
    // The child has no bones of its own: its start and its own start fraction name the parent's
    // last bone, and the fraction 0 asks the parent where the child starts.
    const int nLast = static_cast<int>(Bones().back().m_uiID);
    EXPECT_EQ(pChild->GetBoneIDForPercent(0.0f, 0), nLast);
    EXPECT_EQ(m_cNode.GetBoneIDForPercent(0.0f, 0), 0);
    EXPECT_EQ(m_cNode.GetBoneIDForPercent(1.0f, 0), nLast);
    EXPECT_EQ(m_cNode.GetNumBones(), static_cast<int>(Bones().size()));

    // Every vertex of the child's skin gets the bone it hangs on, and the second skin copies it.
    CSkin cSkin, cSecond;
    cSkin.SetNumVertices(3);
    cSecond.SetNumVertices(3);
    pChild->AssignBoneID(pChild->m_sLod, &cSkin, &cSecond);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(static_cast<int>(cSkin.m_pVertexExtras[i].m_uiBoneId), nLast);
        EXPECT_EQ(static_cast<int>(cSecond.m_pVertexExtras[i].m_uiBoneId), nLast);
    }
    m_cNode.RemoveChild(pChild, true);
    delete pChild;
}

TEST_F(BranchBones, LegacyWindDataBlendsPackedWholesAndVfxAnswersWithTheEnds)
{
    Straight(2, 0.1f);
    std::vector<CSpineVertex>& v = m_cNode.m_sLod.m_vSpineSamples;
    v[0].m_sBranchWindData[0] = 1000.25f;
    v[1].m_sBranchWindData[0] = 3000.5f;
    v[0].m_sBranchWindData[1] = 2.0f;
    v[1].m_sBranchWindData[1] = 4.0f;
    m_cNode.m_nBranchWindLevel = 2;
    int nLevel = 0;
    {
        CComputeWindMode cMode(Verdelune::LEGACY_BEST);
        const SBranchWindData s = m_cNode.GetBranchWindData(0.5f, 0, 0, nLevel, false);
        EXPECT_FLOAT_EQ(s[0], 2000.25f);
        EXPECT_FLOAT_EQ(s[1], 3.0f);
        EXPECT_EQ(nLevel, 2);
        EXPECT_EQ(m_cNode.GetBranchWindData(1.5f, 0, 0, nLevel, false)[0], 0.0f);
    }
    CComputeWindMode cMode(Verdelune::VFX);
    EXPECT_EQ(m_cNode.GetBranchWindData(1.5f, 0, 0, nLevel, false)[1], 4.0f);
    EXPECT_EQ(m_cNode.GetBranchWindData(0.2f, 0, 0, nLevel, true)[1], 4.0f);
}

TEST_F(BranchBones, WindOriginsClimbToTheFirstLevelAndWeightsReadTheClampedCurve)
{
    auto* pChild = new CBranchNode;
    m_cNode.AddChild(pChild, true);
    m_cNode.m_vecStartPos = ZizVec3(1.0f, 0.0f, 0.0f);
    m_cNode.m_bStartsWindLevel = true;
    m_cNode.m_nBranchWindLevel = 1;
    pChild->m_vecStartPos = ZizVec3(2.0f, 0.0f, 0.0f);
    pChild->m_bStartsWindLevel = true;
    pChild->m_nBranchWindLevel = 2;
    ZizVec3 a, b;
    pChild->GetWindOrigin(a, b);
    EXPECT_EQ(a, ZizVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b, ZizVec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(pChild->GetWindOriginationLevel(), 2);

    SetInt("Wind:Games:Weight:Style", 1);
    SetFloat("Wind:Games:Weight:Amount", 0.4f);
    EXPECT_EQ(m_cNode.GetWindPropagationData(1).m_pOrigin, &m_cNode);
    EXPECT_FLOAT_EQ(m_cNode.GetWindPropagationData(1).m_fAmount, 0.02f);

    auto* pCurve = static_cast<CSplineProperty*>(Property("Wind:Games:Weight:Amount"));
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->Reset();
    pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.3f);
    pCurve->GetProfileSpline()->AddControlPoint(ZizVec2(1.0f, 0.7f), ZizVec2(1.0f, 0.0f), 0.3f);
    float w = 1.5f;
    m_cNode.AdjustWindWeight(w);
    EXPECT_NEAR(w, 0.7f, 1e-5f);
    m_cNode.RemoveChild(pChild, true);
    delete pChild;
}
