#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/math/ZizRay.h"

#include <cmath>

namespace
{

// A parent that shapes its extensions against a cone round the Z axis whose radius is
// 1 + z / 2, with no inset and full weight along the first 100 units.
struct CConeParent : CBranchNode
{
    bool GetShapingInfo(float& fInset, float& fLength, float& fReach) override
    {
        fInset = 0.0f;
        fLength = 100.0f;
        fReach = m_fReach;
        return true;
    }
    void EvaluateShapingProfile(float, float& w) override { w = 1.0f; }
    bool RayIntersectsReverse(const ZizRay& ray, float& t, ZizVec3& vecHit) override
    {
        t = 1.0f + 0.5f * ray.m_vecOrigin.z;
        vecHit = ray.m_vecOrigin + ray.m_vecDirection * t;
        return true;
    }
    float m_fReach = 0.0f;
};

// Rings of eight vertices at radius 0.5 round samples at z = 0 to 4.
void LayRings(CBranchNode::SLod& sLod)
{
    constexpr int c_nRing = 8;
    sLod.m_vSpineSamples.assign(5, CSpineVertex());
    sLod.m_cSkin.SetNumVertices(5 * c_nRing);
    for (int i = 0; i < 5; ++i)
    {
        CSpineVertex& v = sLod.m_vSpineSamples[static_cast<size_t>(i)];
        v.m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(i));
        v.SetLength(static_cast<float>(i));
        v.m_uiRingStart = static_cast<uint32_t>(i * c_nRing);
        v.m_nRingVertices = c_nRing;
        for (int j = 0; j < c_nRing; ++j)
        {
            const float a = 6.2831855f * static_cast<float>(j) / c_nRing;
            sLod.m_cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition =
                v.m_vecPosition + ZizVec3(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
        }
    }
}

} // namespace

TEST_F(SBranchSpineFixture, ShapingAcceptsOnlySurfaceHitsWithinTheParentsReach)
{
    struct SCase
    {
        float m_fReach;
        float m_afRadius[5];
    };
    // Ring i meets the cone 1 + i / 2 from its centre. Beyond the reach a ring takes the distance
    // found from the nearest earlier ring that met it within the reach; with none it stays.
    const SCase aCases[] = {{10.0f, {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
                            {2.0f, {1.0f, 1.5f, 1.5f, 1.5f, 1.5f}},
                            {0.9f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}}};
    CConeParent cParent;
    cParent.AddChild(&m_cNode, true);
    for (const SCase& c : aCases)
    {
        cParent.m_fReach = c.m_fReach;
        LayRings(m_cNode.m_sLod);
        m_cNode.ShapeExtension(m_cNode.m_sLod);
        for (size_t i = 0; i < 5; ++i)
        {
            const CSpineVertex& v = m_cNode.m_sLod.m_vSpineSamples[i];
            for (int j = 0; j < v.m_nRingVertices; ++j)
            {
                const ZizVec3 d =
                    m_cNode.m_sLod.m_cSkin.m_pVertices[v.m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition -
                    v.m_vecPosition;
                EXPECT_NEAR(d.Length(), c.m_afRadius[i], 1e-5f) << c.m_fReach << " ring " << i << " vertex " << j;
                EXPECT_NEAR(d.z, 0.0f, 1e-6f);
            }
        }
    }
    cParent.RemoveChild(&m_cNode, true);
}
