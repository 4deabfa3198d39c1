#include "scene/CQuickNoise.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/curves/CRandom.h"

#include <cmath>

namespace
{

struct SNoiseFixture : SBranchSpineFixture
{
    SNoiseFixture()
    {
        FlatProfile("Spine:Noise:Late:Amount", 1.0f);
        FlatProfile("Spine:Jink:Amount", 1.0f);
        FlatProfile("Spine:Jink:Absolute", 1.0f);
        SetFloat("Spine:Noise:Late:Smooth", 0.0f);
        SetFloat("Spine:Noise:Late:Turbulence", 0.0f);
        m_cNode.m_fRadius = 0.0f;
    }

    // n vertices up the Z axis, with identity frames.
    void LayUpright(int n)
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < n; ++i)
            vPoints.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(vPoints);
    }

    // n vertices zigzagging along X.
    void LayZigzag(int n)
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < n; ++i)
            vPoints.emplace_back(static_cast<float>(i), (i % 2) ? 0.7f : -0.4f, 0.3f * static_cast<float>(i % 3));
        LaySpine(vPoints);
    }

    const ZizVec3& At(size_t i) const { return m_cNode.m_vSpine[i].m_vecPosition; }

    void ExpectFramesFollowThePolyline() const
    {
        const auto& v = m_cNode.m_vSpine;
        for (size_t i = 0; i + 1 < v.size(); ++i)
        {
            const ZizVec3 d = (v[i + 1].m_vecPosition - v[i].m_vecPosition).Normalized();
            EXPECT_GT(v[i].m_matFrame.GetAxis(2).Dot(d), 0.99999f) << i;
            EXPECT_NEAR(v[i].m_matFrame.GetAxis(0).Dot(d), 0.0f, 1e-5f) << i;
        }
        EXPECT_EQ(v.back().m_matFrame, v[v.size() - 2].m_matFrame);
    }
};

} // namespace

TEST_F(SNoiseFixture, LateNoiseWithoutTurbulenceShiftsEveryVertexByTheSeededTableValues)
{
    LayUpright(8);
    m_cNode.LateNoise(2.0f);
    // The seed rule: tables A and B are drawn in turn from (seed + 1000) mod 9999.
    const auto uiSeed = static_cast<unsigned int>(m_cNode.IntValue(static_cast<int>(Record("Spine:Noise:Seed"))));
    CRandom cRandom((uiSeed + 1000u) % 9999u);
    CQuickNoise cA, cB;
    cA.Init(&cRandom);
    cB.Init(&cRandom);
    const ZizVec3 vecOffset(2.0f * cA.Noise(0.0f), 2.0f * cB.Noise(0.0f), 0.0f);
    ASSERT_GT(vecOffset.Length(), 1e-3f);
    for (size_t i = 0; i < 8; ++i)
    {
        const ZizVec3 d = At(i) - ZizVec3(0.0f, 0.0f, static_cast<float>(i));
        EXPECT_LT(d.DistanceTo(vecOffset), 1e-4f) << i;
    }
    ExpectFramesFollowThePolyline();
}

TEST_F(SNoiseFixture, LateNoiseDegenerateInputsGiveDefinedValues)
{
    // Full smoothing never lets the running offset leave zero.
    SetFloat("Spine:Noise:Late:Smooth", 1.0f);
    SetFloat("Spine:Noise:Late:Turbulence", 3.0f);
    LayUpright(6);
    m_cNode.LateNoise(5.0f);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(At(i), ZizVec3(0.0f, 0.0f, static_cast<float>(i)));
    // A single vertex reads the curves at the start instead of 0/0.
    SetFloat("Spine:Noise:Late:Smooth", 0.0f);
    LaySpine({ZizVec3(1, 2, 3)});
    m_cNode.LateNoise(1.0f);
    EXPECT_TRUE(std::isfinite(At(0).x) && std::isfinite(At(0).y) && std::isfinite(At(0).z));
    m_cNode.LateNoiseOnMesh(1.0f, 3);
    EXPECT_TRUE(std::isfinite(At(0).x) && std::isfinite(At(0).y) && std::isfinite(At(0).z));
}

TEST_F(SNoiseFixture, LateNoiseOnAMeshStopsAtTheFirstTouchAndFadesInFrontOfIt)
{
    LayUpright(10);
    m_cNode.LateNoise(2.0f);
    const std::vector<CSpineVertex> vFree = m_cNode.m_vSpine;
    LayUpright(10);
    m_cNode.m_vSpine[6].m_bFlag0 = 1;
    m_cNode.LateNoiseOnMesh(2.0f, 4);
    for (size_t i = 0; i < 10; ++i)
    {
        const ZizVec3 vecFree = vFree[i].m_vecPosition - ZizVec3(0, 0, static_cast<float>(i));
        const ZizVec3 vecMesh = At(i) - ZizVec3(0, 0, static_cast<float>(i));
        // Four ahead of the touch the fade is full; j ahead it is j / 4; from the touch on nothing.
        const float e = i < 6 ? std::min(1.0f, static_cast<float>(6 - i) / 4.0f) : 0.0f;
        EXPECT_LT(vecMesh.DistanceTo(vecFree * e), 1e-5f) << i;
    }
}

TEST_F(SNoiseFixture, JinkAtFullAmountMakesAnExactPolylineThroughItsKinks)
{
    // Uniformity 1 and two pieces: kinks at trunc(0.5 n) and then at the last vertex.
    SetFloat("Spine:Jink:Amount", 1.0f);
    SetInt("Spine:Jink:Absolute", 2);
    SetFloat("Spine:Jink:+ Relative", 0.0f);
    SetFloat("Spine:Jink:Uniformity", 1.0f);
    LayZigzag(11);
    const std::vector<CSpineVertex> vBefore = m_cNode.m_vSpine;
    m_cNode.Jink();
    const int aKinks[] = {0, 5, 10};
    for (int k = 0; k < 2; ++k)
    {
        const ZizVec3 a = vBefore[aKinks[k]].m_vecPosition, b = vBefore[aKinks[k + 1]].m_vecPosition;
        for (int i = aKinks[k]; i <= aKinks[k + 1]; ++i)
        {
            const float t = static_cast<float>(i - aKinks[k]) / static_cast<float>(aKinks[k + 1] - aKinks[k]);
            EXPECT_LT(At(static_cast<size_t>(i)).DistanceTo(a + (b - a) * t), 1e-5f) << i;
        }
    }
    // A two-vertex spine makes one piece that leaves the tip where it is.
    LayZigzag(2);
    const ZizVec3 vecTip = At(1);
    m_cNode.Jink();
    EXPECT_LT(At(1).DistanceTo(vecTip), 1e-6f);
}

TEST_F(SNoiseFixture, LinearityProjectsNearStraightRunsAndRealignsEveryFrame)
{
    // Four or more: the first run reaches the last vertex; vertices 2 .. n-3 land on the chord.
    SetFloat("Spine:Shape:Straightness", 4.0f);
    LayZigzag(9);
    const std::vector<CSpineVertex> vBefore = m_cNode.m_vSpine;
    m_cNode.Linearity();
    const ZizVec3 a = vBefore[0].m_vecPosition, D = vBefore[8].m_vecPosition - a;
    for (size_t i = 0; i < 9; ++i)
    {
        const bool bProjected = i >= 2 && i <= 6;
        if (!bProjected)
        {
            EXPECT_EQ(At(i), vBefore[i].m_vecPosition) << i;
            continue;
        }
        const ZizVec3 p = At(i) - a;
        EXPECT_LT(p.Cross(D).Length() / D.Length(), 1e-5f) << i;
    }
    ExpectFramesFollowThePolyline();

    // Two vertices: vertex 0 turns onto the segment and the tip copies its frame.
    LaySpine({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0)});
    m_cNode.Linearity();
    ExpectFramesFollowThePolyline();
}
