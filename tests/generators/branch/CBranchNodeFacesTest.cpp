#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSpineFixture.h"

#include <cmath>
#include <set>

namespace
{

// Two rings of the given sizes round the Z axis, one unit apart, counter-clockwise.
struct SFacesFixture : SBranchSpineFixture
{
    void LayRings(int nLower, int nUpper)
    {
        LaySpine({ZizVec3(0, 0, 0), ZizVec3(0, 0, 1)});
        std::vector<CSpineVertex>& v = m_cNode.m_sLod.m_vSpineSamples;
        v[0].m_uiRingStart = 0;
        v[0].m_nRingVertices = nLower;
        v[1].m_uiRingStart = static_cast<uint32_t>(nLower);
        v[1].m_nRingVertices = nUpper;
        CSkin& cSkin = m_cNode.m_sLod.m_cSkin;
        cSkin.SetNumVertices(static_cast<uint32_t>(nLower + nUpper));
        for (int k = 0; k < 2; ++k)
        {
            for (int j = 0; j < v[k].m_nRingVertices; ++j)
            {
                const float a = 6.2831855f * static_cast<float>(j) / static_cast<float>(v[k].m_nRingVertices - 1);
                cSkin.m_pVertices[v[k].m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition =
                    ZizVec3(std::cos(a), std::sin(a), static_cast<float>(k));
            }
        }
    }

    const CSkin& Skin() const { return m_cNode.m_sLod.m_cSkin; }

    // Every triangle has three different corners and faces away from the Z axis.
    void ExpectOutwardWithoutDegenerates()
    {
        for (uint32_t t = 0; t < Skin().GetNumTriangles(); ++t)
        {
            const uint32_t* p = Skin().m_pIndices + 3 * t;
            EXPECT_TRUE(p[0] != p[1] && p[1] != p[2] && p[0] != p[2]) << t;
            const ZizVec3 a = Skin().m_pVertices[p[0]].m_vecPosition;
            const ZizVec3 b = Skin().m_pVertices[p[1]].m_vecPosition;
            const ZizVec3 c = Skin().m_pVertices[p[2]].m_vecPosition;
            const ZizVec3 n = (b - a).Cross(c - a);
            const ZizVec3 m = (a + b + c) * (1.0f / 3.0f);
            // A wide quad's fan keeps one sliver in the ring's own plane, where facing means nothing.
            const bool bOneRing = a.z == b.z && b.z == c.z;
            if (bOneRing)
                EXPECT_GE(n.Dot(ZizVec3(m.x, m.y, 0.0f)), 0.0f) << t;
            else
                EXPECT_GT(n.Dot(ZizVec3(m.x, m.y, 0.0f)), 0.0f) << t;
        }
    }
};

} // namespace

TEST_F(SFacesFixture, StripsAndQuadsBetweenRingsOfEqualAndUnequalSize)
{
    struct SCase
    {
        int m_nLower, m_nUpper;
        uint32_t m_uiTriangles, m_uiQuads, m_uiWideQuads;
    };
    for (const SCase& c : {SCase{8, 8, 14, 7, 0}, SCase{8, 12, 18, 9, 2}, SCase{12, 8, 18, 9, 2}})
    {
        LayRings(c.m_nLower, c.m_nUpper);
        CBranchNode::ComputeBranchTriangles(m_cNode.m_sLod);
        EXPECT_EQ(Skin().GetNumTriangles(), c.m_uiTriangles) << c.m_nLower << "/" << c.m_nUpper;
        EXPECT_EQ(BranchSample::GetFirstTriangleIndex(m_cNode.m_sLod.m_vSpineSamples[0]), 0u);
        ExpectOutwardWithoutDegenerates();

        m_cNode.ComputeBranchQuads(m_cNode.m_sLod);
        ASSERT_EQ(Skin().m_uiNumQuadIndices, 4u * c.m_uiQuads) << c.m_nLower << "/" << c.m_nUpper;
        EXPECT_EQ(Skin().GetNumTriangles(), 2u * c.m_uiQuads);
        uint32_t uiWide = 0;
        const uint32_t uiLargeStart = c.m_nUpper > c.m_nLower ? static_cast<uint32_t>(c.m_nLower) : 0u;
        const uint32_t uiLargeEnd = uiLargeStart + static_cast<uint32_t>(std::max(c.m_nLower, c.m_nUpper));
        for (uint32_t q = 0; q < c.m_uiQuads; ++q)
        {
            int nOnLarge = 0;
            for (int k = 0; k < 4; ++k)
            {
                const uint32_t i = Skin().m_pQuadIndices[4 * q + static_cast<uint32_t>(k)];
                nOnLarge += i >= uiLargeStart && i < uiLargeEnd ? 1 : 0;
            }
            uiWide += nOnLarge == 3 ? 1u : 0u;
        }
        EXPECT_EQ(uiWide, c.m_uiWideQuads) << c.m_nLower << "/" << c.m_nUpper;
        // Every edge of the larger ring is covered exactly once.
        std::set<std::pair<uint32_t, uint32_t>> setEdges;
        for (uint32_t t = 0; t < Skin().GetNumTriangles(); ++t)
        {
            for (int e = 0; e < 3; ++e)
            {
                uint32_t a = Skin().m_pIndices[3 * t + static_cast<uint32_t>(e)];
                uint32_t b = Skin().m_pIndices[3 * t + static_cast<uint32_t>((e + 1) % 3)];
                if (a >= uiLargeStart && a < uiLargeEnd && b >= uiLargeStart && b < uiLargeEnd &&
                    (a + 1 == b || b + 1 == a))
                    setEdges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        EXPECT_EQ(setEdges.size(), static_cast<size_t>(std::max(c.m_nLower, c.m_nUpper) - 1));
        ExpectOutwardWithoutDegenerates();
    }
}

TEST_F(SFacesFixture, ASingleSampleHasNoFaces)
{
    LayRings(8, 8);
    m_cNode.m_sLod.m_vSpineSamples.resize(1);
    CBranchNode::ComputeBranchTriangles(m_cNode.m_sLod);
    EXPECT_EQ(Skin().GetNumTriangles(), 0u);
    m_cNode.ComputeBranchQuads(m_cNode.m_sLod);
    EXPECT_EQ(Skin().m_uiNumQuadIndices, 0u);
    EXPECT_EQ(Skin().GetNumTriangles(), 0u);
}
