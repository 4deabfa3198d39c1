#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <cmath>

namespace
{

// A straight spine from the origin up to (0, 0, 10) with the sphere style on.
struct SSphereControl : SBranchSpineFixture
{
    SSphereControl()
    {
        SetInt("Shape Control:Style", 1);
        SetFloat("Shape Control:Size:Absolute", 4.0f);
        SetFloat("Shape Control:Size:+ % of size", 0.0f);
        for (const char* szName : {"Shape Control:Position", "Shape Control:Size:Absolute"})
            static_cast<CSplineProperty*>(Property(szName))->m_fVariance = 0.0f;
        LaySpine({{0, 0, 0}, {0, 0, 2.5f}, {0, 0, 5}, {0, 0, 7.5f}, {0, 0, 10}});
        for (CSpineVertex& v : m_cNode.m_vSpine)
            v.m_matFrame = ZizMatrix3(true);
    }
};

} // namespace

TEST_F(SSphereControl, TheSphereSitsAtItsPositionAlongOrBeyondTheSpine)
{
    struct SCase
    {
        float fPosition;
        ZizVec3 vecCenter;
        ZizVec3 vecAxis;
    };
    for (const SCase& c : {SCase{0.5f, {0, 0, 5}, {0, 0, 1}}, SCase{0.3f, {0, 0, 3}, {0, 0, 1}},
                           SCase{1.5f, {0, 0, 15}, {0, 0, 5}}, SCase{-0.5f, {0, 0, -5}, {0, 0, 5}}})
    {
        SetFloat("Shape Control:Position", c.fPosition);
        m_cNode.ComputeShaping();
        EXPECT_TRUE(m_cNode.m_uiFlags.m_bShapeSource);
        EXPECT_LT(m_cNode.m_vecShapeCenter.DistanceTo(c.vecCenter), 1e-5f) << c.fPosition;
        EXPECT_LT(m_cNode.m_vecShapeAxis.DistanceTo(c.vecAxis), 1e-5f) << c.fPosition;
        // The size is the node's value of the absolute size, whose parent curve scales it.
        EXPECT_FLOAT_EQ(m_cNode.m_fShapeSize, m_cNode.Value(Record("Shape Control:Size:Absolute")));
    }
    SetInt("Shape Control:Style", 0);
    m_cNode.ComputeShaping();
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bShapeSource);
}

TEST_F(SSphereControl, AShapedLengthReachesTheFarSideOfTheSphere)
{
    SetFloat("Shape Control:Position", 0.5f);
    m_cNode.ComputeShaping();
    // A control without a size takes the sphere as it is: radius 4 about (0, 0, 5).
    m_cNode.m_fFirstSpineLength = 0.0f;
    m_cNode.m_fShapeSize = 4.0f;
    ASSERT_LT(m_cNode.m_vecShapeCenter.DistanceTo(ZizVec3(0, 0, 5)), 0.5f);
    m_cNode.m_vecShapeCenter = ZizVec3(0, 0, 5);
    const ZizVec3 x = ZizVec3::kUnitX;
    struct SCase
    {
        ZizVec3 vecStart;
        ZizVec3 vecDirection;
        float fScale;
        float fLength;
    };
    for (const SCase& c : {SCase{{0, 0, 5}, x, 1.0f, 4.0f}, SCase{{0, 0, 3}, x, 1.0f, std::sqrt(12.0f)},
                           SCase{{0, 0, 3}, x, 0.5f, 0.5f * std::sqrt(12.0f)},
                           SCase{{0, 0, 3}, ZizVec3::kUnitZ, 1.0f, 6.0f}, SCase{{0, 0, 10}, x, 1.0f, -1.0f}})
    {
        EXPECT_NEAR(m_cNode.GetShapedLength(c.vecStart, c.vecStart, c.vecDirection, c.fScale, 0), c.fLength, 1e-5f)
            << c.vecStart.z << " " << c.fScale;
    }
}

TEST(BranchShaping, ChildrenOfASphereControlGrowToItsSurfaceAndThoseOutsideItAreRemoved)
{
    CBranchTestPlant cPlant(2);
    cPlant.StraightTrunk(20.0f, 9);
    cPlant.Set(1, "Shape Control:Style", 1.0f);
    cPlant.Set(1, "Shape Control:Position", 0.25f);
    cPlant.Set(1, "Shape Control:Size:Absolute", 6.0f);
    cPlant.Set(1, "Shape Control:Size:+ % of size", 0.0f);
    cPlant.Set(2, "Spine:Orientation:Start angle", 0.5f);
    cPlant.Set(2, "Spine:Length:Absolute", 100.0f);
    cPlant.Set(2, "Spine:Length:+ % of parent", 0.0f);
    cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
    cPlant.Set(2, "Generation:Frequency", 12.0f);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_TRUE(pTrunk->m_uiFlags.m_bShapeSource);
    size_t nInside = 0;
    size_t nOutside = 0;
    for (CBranchNode* pChild : cPlant.Nodes(2))
    {
        ASSERT_TRUE(pChild->m_uiFlags.m_bUnderShapeInfluence);
        const ZizVec3 vecStart = pChild->m_vecStartPos;
        if (vecStart.DistanceTo(pTrunk->m_vecShapeCenter) > 6.0f)
        {
            // Started outside even the largest sphere the control can have.
            EXPECT_FALSE(pChild->m_uiFlags.m_bValidPosition) << vecStart.z;
            ++nOutside;
            continue;
        }
        if (!pChild->m_uiFlags.m_bValidPosition)
            continue;
        ++nInside;
        const ZizVec3 vecDirection = pChild->m_vSpine.front().m_matFrame.GetAxis(2);
        const float fShaped = pTrunk->GetShapedLength(vecStart, vecStart, vecDirection, 1.0f, 0);
        EXPECT_NEAR(pChild->GetSize(), fShaped, 1e-4f) << vecStart.z;
        EXPECT_LT(pChild->GetSize(), 100.0f);
    }
    EXPECT_GT(nInside, 0u);
    EXPECT_GT(nOutside, 0u);
}
