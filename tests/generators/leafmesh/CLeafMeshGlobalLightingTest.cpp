#include "generators/leaves/CLeafMeshNode.h"
#include "tests/generators/leafmesh/LeavesOnParent.h"
#include "ziz/properties/CSplineProperty.h"

#include <cmath>

namespace
{
constexpr int c_nStyle = CLeafMeshNode::LIGHTING_STYLE;
constexpr int c_nAdjustTiny = 113;
constexpr int c_nAdjustUp = 118;
constexpr int c_nAdjustProjectors = 119;

// A leaf of the shared fixture lit globally; its anchors are all unreachable on the test parent,
// so only the tiny puff, projectors and up take part.
struct SGlobalLeaf : SLeavesOnParent
{
    SGlobalLeaf() : m_cLeaf(*m_vLeaves[0]) { m_cLeaf.m_aOffsetProperties[c_nStyle].SetValue(Value(0)); }
    // Lights a tilted square whose normals all point along +x.
    CSkin Lit()
    {
        CSkin cSkin = FlatSkin({ZizVec3(0, -1, -1), ZizVec3(0, 1, -1), ZizVec3(0, 1, 1), ZizVec3(0, -1, 1)});
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        {
            cSkin.m_pVertices[i].m_vecNormal = ZizVec3(1.0f, 0.0f, 0.0f);
            cSkin.m_pVertices[i].m_vecTangent = ZizVec3(0.0f, 1.0f, 0.0f);
            cSkin.m_pVertices[i].m_vecBinormal = ZizVec3(0.0f, 0.0f, 1.0f);
        }
        m_cLeaf.ComputeGlobalLighting(cSkin);
        return cSkin;
    }
    CLeafMeshNode& m_cLeaf;
};
} // namespace

TEST_F(SGlobalLeaf, WithoutStrengthsNormalsAndFramesStay)
{
    const CSkin cSkin = Lit();
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        ExpectVec(cSkin.m_pVertices[i].m_vecNormal, ZizVec3(1.0f, 0.0f, 0.0f));
        ExpectVec(cSkin.m_pVertices[i].m_vecTangent, ZizVec3(0.0f, 1.0f, 0.0f));
    }
}

TEST_F(SGlobalLeaf, WeightsBlendTheNormalWithPuffsAndUp)
{
    struct SCase
    {
        const char* m_pszName;
        float m_fLightTiny, m_fLightUp, m_fAdjustTiny, m_fAdjustUp, m_fAdjustProjectors;
        // The expected normal of vertex 2, at (0, 1, 1).
        ZizVec3 m_vecNormal;
    };
    const float h = std::sqrt(0.5f);
    const SCase aCases[] = {
        // Total 2, normal weight 0: normals point straight out of the box centre.
        {"tiny 1", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, ZizVec3(0.0f, h, h)},
        // 0.9 + 0.3 clamps to 1.
        {"tiny clamps", 0.9f, 0.0f, 0.3f, 0.0f, 0.0f, ZizVec3(0.0f, h, h)},
        // Total 1.5, normal weight 0.5 / 1.5, up -0.5 / 1.5: the normal leans downward by 45 degrees.
        {"up -0.5", 0.0f, -0.5f, 0.0f, 0.0f, 0.0f, ZizVec3(h, 0.0f, -h)},
        // -2 clamps to -1: total 2, normal weight 0, the normal points straight down.
        {"up clamps", 0.0f, -1.0f, 0.0f, -1.0f, 0.0f, ZizVec3(0.0f, 0.0f, -1.0f)},
        // No projector surface: its adjustment only weakens the normal (0.5 / 1.75 against up 0.25 / 1.75).
        {"projectors", 0.0f, 0.25f, 0.0f, 0.0f, 0.5f, ZizVec3(2.0f, 0.0f, 1.0f).Normalized()},
    };
    for (const SCase& c : aCases)
    {
        m_cModel.m_sLightingData.m_fTiny = c.m_fLightTiny;
        m_cModel.m_sLightingData.m_fUp = c.m_fLightUp;
        Set(m_cLeaf, c_nAdjustTiny, c.m_fAdjustTiny);
        Set(m_cLeaf, c_nAdjustUp, c.m_fAdjustUp);
        Set(m_cLeaf, c_nAdjustProjectors, c.m_fAdjustProjectors);
        const CSkin cSkin = Lit();
        SCOPED_TRACE(c.m_pszName);
        const CSkinVertex& v = cSkin.m_pVertices[2];
        ExpectVec(v.m_vecNormal, c.m_vecNormal);
        // The tangent frame turns with the normal.
        EXPECT_NEAR(v.m_vecTangent.Dot(v.m_vecNormal), 0.0f, 1e-5f);
        EXPECT_NEAR(v.m_vecBinormal.Dot(v.m_vecNormal), 0.0f, 1e-5f);
    }
}

TEST_F(SGlobalLeaf, TheSkinStageLightsGloballyByStyle)
{
    m_cModel.m_sLightingData.m_fUp = 1.0f;
    m_cLeaf.ComputeSkin();
    const CSkin& cSkin = m_cLeaf.m_sFirstLod.m_cSkin;
    ASSERT_GT(cSkin.m_uiNumVertices, 0u);
    // Up alone at full strength: total 2 and the normal's own weight 0, so every normal is +z.
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        ExpectVec(cSkin.m_pVertices[i].m_vecNormal, ZizVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(SGlobalLeaf, LightmapResetsRestoreTheNodeAndTheGeneratorCurve)
{
    std::vector<ZizProperty*> vProperties = m_cGenerator.GetDerivedProperties();
    auto* pWeight = static_cast<CSplineProperty*>(vProperties[CLeafMeshNode::LIGHTMAP_WEIGHT]);
    pWeight->m_fValue = 0.4f;
    pWeight->m_vParentSplines.assign(2, ZizBezierSpline::Curve(0.0f, 0.0f, 0.5f, 0.0f));
    m_cLeaf.ResetGeneratorLightmapScalars(vProperties);
    EXPECT_EQ(pWeight->m_fValue, 0.0f);
    ASSERT_FALSE(pWeight->m_vParentSplines.empty());
    EXPECT_TRUE(pWeight->m_vParentSplines[0].IsMaxCurve());
    // A generator list without the record is left alone.
    std::vector<ZizProperty*> vShort(vProperties.begin(), vProperties.begin() + 10);
    m_cLeaf.ResetGeneratorLightmapScalars(vShort);
}
