#include "generators/root/CCageNode.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <cmath>

namespace
{

struct SCubicSpine : SBranchSpineFixture
{
    SCubicSpine() { m_cNode.m_pSubDData = new CBranchNode::SSubDData; }

    // Three samples up the z axis at 0, 1 and 3 with radii 1, 2 and 3; the last frame turned.
    void ThreeSamples()
    {
        LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1), ZizVec3(0, 0, 3)});
        for (int i = 0; i < 3; ++i)
            m_cNode.m_sLod.m_vSpineSamples[static_cast<size_t>(i)].SetRadius(static_cast<float>(i + 1));
        m_cNode.m_sLod.m_vSpineSamples[2].m_matFrame.RotateZ(30.0f);
    }
    const std::vector<CSpineVertex>& Cubic() const { return m_cNode.m_pSubDData->m_vCubicSpine; }
};

} // namespace

TEST_F(SCubicSpine, SamplesPerSegmentFollowTheCageLevel)
{
    struct SCase
    {
        int m_nCageLevel; // -1: no cage
        size_t m_nSamples;
    };
    // s samples per segment over c + 1 segments; the first segment and the first sample of the
    // second collapse onto S[0]: s × c + 1 samples, within the (c + 1) × s + 1 bound.
    for (const SCase& c : {SCase{-1, 16}, SCase{0, 7}, SCase{2, 13}})
    {
        CCageNode cCage;
        cCage.m_pOffsetProperties[0].SetValue(ZizVariant() = std::max(0, c.m_nCageLevel));
        CBranchTestRoot cRoot;
        cRoot.m_pCage = c.m_nCageLevel >= 0 ? &cCage : nullptr;
        cRoot.AddChild(&m_cNode, true);
        ThreeSamples();
        m_cNode.ComputeCubicSpine();
        cRoot.RemoveChild(&m_cNode, true);
        EXPECT_EQ(Cubic().size(), c.m_nSamples) << c.m_nCageLevel;
        EXPECT_LE(Cubic().size(), 21u);
    }
}

TEST_F(SCubicSpine, TheCurveStartsOnTheFirstSampleAndEndsWithTheLastOneUnchanged)
{
    ThreeSamples();
    m_cNode.ComputeCubicSpine();
    const std::vector<CSpineVertex>& v = Cubic();
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v.front().m_vecPosition, ZizVec3(0, 0, 0));
    EXPECT_EQ(v.front().GetPercent(), 0.0f);
    const CSpineVertex& sLast = m_cNode.m_sLod.m_vSpineSamples.back();
    EXPECT_EQ(v.back().m_vecPosition, sLast.m_vecPosition);
    EXPECT_EQ(v.back().GetRadius(), sLast.GetRadius());
    for (int e = 0; e < 9; ++e)
        EXPECT_EQ(v.back().m_matFrame.m_fData[e], sLast.m_matFrame.m_fData[e]) << e;
    EXPECT_FLOAT_EQ(v.back().GetPercent(), 1.0f);
    // No ring: these samples only place children.
    EXPECT_EQ(v.back().m_nRingVertices, 0);

    // A uniform cubic B-spline segment starts at (P0 + 4 P1 + P2) / 6: with the ends doubled the
    // segments from S[0] and S[1] start at z = 1/6 and z = 7/6, with radii 7/6 and 2.
    int nFound = 0;
    for (const CSpineVertex& s : v)
    {
        if (std::fabs(s.m_vecPosition.z - 1.0f / 6.0f) < 1e-6f)
        {
            EXPECT_NEAR(s.GetRadius(), 7.0f / 6.0f, 1e-6f);
            ++nFound;
        }
        if (std::fabs(s.m_vecPosition.z - 7.0f / 6.0f) < 1e-6f)
        {
            EXPECT_NEAR(s.GetRadius(), 2.0f, 1e-6f);
            ++nFound;
        }
    }
    EXPECT_EQ(nFound, 2);
    for (size_t i = 1; i < v.size(); ++i)
    {
        EXPECT_GT(v[i].GetPercent(), v[i - 1].GetPercent()) << i;
        EXPECT_NEAR(v[i].GetLength() - v[i - 1].GetLength(), v[i].m_vecPosition.DistanceTo(v[i - 1].m_vecPosition),
                    1e-6f);
        // Blended frames come out orthonormal.
        const ZizVec3 X = v[i].m_matFrame.GetAxis(0), Y = v[i].m_matFrame.GetAxis(1);
        EXPECT_NEAR(X.Length(), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(X.Dot(Y), 0.0f, 1e-5f) << i;
    }
}

TEST_F(SCubicSpine, ASpineCollapsedToOnePointGivesPercentZero)
{
    LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 0), ZizVec3(0, 0, 0)});
    m_cNode.ComputeCubicSpine();
    ASSERT_EQ(Cubic().size(), 1u);
    EXPECT_EQ(Cubic()[0].GetPercent(), 0.0f);
}
