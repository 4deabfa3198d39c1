#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "tests/generators/leafmesh/LeavesOnParent.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

enum ECollisionTestRecord
{
    R_STYLE = 50,
    R_WEIGHT = 52,
    R_PIVOT = 53,
    R_SPHERE = 67,
    R_DESCENDANTS = 84,
    R_SHADE_STYLE = 122,
    R_SHADE_THRESHOLD = 123
};

// Two branches at different starts: the first with two twigs, the second with one; a leaf on
// every twig, each leaf one triangle.
struct SLeavesOnTwigs
{
    SLeavesOnTwigs() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        TestSysApp::Get();
        m_acBranches[0].m_vecStartPos = ZizVec3(1.0f, 0.0f, 0.0f);
        m_acBranches[1].m_vecStartPos = ZizVec3(5.0f, 0.0f, 0.0f);
        const int anBranchOfTwig[3] = {0, 0, 1};
        for (int t = 0; t < 3; ++t)
        {
            m_acTwigs[t].m_vecStartPos = ZizVec3(static_cast<float>(t), 1.0f, 0.0f);
            m_acBranches[anBranchOfTwig[t]].AddChild(&m_acTwigs[t], true);
            m_acLeaves[t].SetGenerator(&m_cGenerator);
            m_acTwigs[t].AddChild(&m_acLeaves[t], true);
            UseDefaults(m_acLeaves[t]);
            m_acLeaves[t].m_vecStartPos = ZizVec3(0.25f * static_cast<float>(t), 0.5f, 0.75f);
            GiveTriangle(m_acLeaves[t], static_cast<float>(t));
        }
    }
    ~SLeavesOnTwigs()
    {
        for (CLeafMeshNode& cLeaf : m_acLeaves)
            cLeaf.SetGenerator(nullptr);
    }
    static void UseDefaults(CLeafMeshNode& cLeaf)
    {
        const std::vector<SPropertyRec>& vRecs = CLeafMeshNode::m_vPropertyRecs;
        for (size_t i = 0; i < vRecs.size(); ++i)
            cLeaf.m_aOffsetProperties[i].SetValue(vRecs[i].m_cDefaultValue);
    }
    static void GiveTriangle(CLeafMeshNode& cLeaf, float x)
    {
        CSkin& cSkin = cLeaf.m_sFirstLod.m_cSkin;
        cSkin.SetNumVertices(3);
        const ZizVec3 avec[3] = {ZizVec3(x, 0.0f, 0.0f), ZizVec3(x + 2.0f, 0.0f, 0.0f), ZizVec3(x, 1.0f, 0.5f)};
        for (int i = 0; i < 3; ++i)
        {
            CSkinVertex::SetDefaultValues(&cSkin.m_pVertices[i]);
            cSkin.m_pVertices[i].m_vecPosition = avec[i];
        }
        cSkin.CopyIndices(std::vector<uint32_t>{0, 1, 2});
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CLeafTestParent m_acBranches[2];
    CLeafTestParent m_acTwigs[3];
    CLeafMeshNode m_acLeaves[3];
};

} // namespace

TEST(CLeafMeshCollisionTest, StylesDecideWhetherALeafTakesPartAndWithWhichShadeThreshold)
{
    struct SCase
    {
        const char* m_szName;
        int m_nStyle;
        int m_nShade;
        bool m_bModelShadePruning;
        bool m_bAdded;
        float m_fShadeThreshold;
        bool m_bKnockedOut;
    } asCases[] = {
        {"nothing, no shade pruning", 3, 0, true, false, 0.0f, false},
        {"nothing, interior, model pruning off", 3, 1, false, false, 0.0f, false},
        {"nothing, interior, model pruning on", 3, 1, true, true, 0.2f, false},
        {"everything, exterior", 0, 2, false, true, -0.2f, true},
        {"ignore siblings", 1, 0, false, true, 0.0f, true},
        {"knock out others only", 2, 0, false, true, 0.0f, false},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_szName);
        SLeavesOnTwigs s;
        CLeafMeshNode& cLeaf = s.m_acLeaves[0];
        s.m_cModel.m_bShadePruning = c.m_bModelShadePruning;
        cLeaf.m_aOffsetProperties[R_STYLE].SetValue(Value(c.m_nStyle));
        cLeaf.m_aOffsetProperties[R_SHADE_STYLE].SetValue(Value(c.m_nShade));
        cLeaf.m_aOffsetProperties[R_SHADE_THRESHOLD].SetValue(Value(0.2f));
        CCollisionBucketMap mapBuckets;
        cLeaf.PrepareForCollisions(mapBuckets, false);
        EXPECT_EQ(cLeaf.CanBeKnockedOutByCollision(), c.m_bKnockedOut);
        if (!c.m_bAdded)
        {
            EXPECT_TRUE(mapBuckets.empty());
            continue;
        }
        ASSERT_EQ(mapBuckets.size(), 1u);
        const SBucket& sBucket = mapBuckets.begin()->second;
        const std::vector<SDrop>& vDrops = c.m_nStyle == 3 ? sBucket.m_vShadeOnlyDrops : sBucket.m_vDrops;
        ASSERT_EQ(vDrops.size(), 1u);
        const SDrop& d = vDrops[0];
        EXPECT_FLOAT_EQ(d.m_fShadeThreshold, c.m_fShadeThreshold);
        EXPECT_EQ(d.m_bIgnoreSiblings, c.m_nStyle == 1);
        EXPECT_EQ(d.m_bKnockOutOthersOnly, c.m_nStyle == 2);
    }
}

TEST(CLeafMeshCollisionTest, TheRecordCarriesTheLeafsBoxPivotWeightAndFourthPowerSphere)
{
    SLeavesOnTwigs s;
    CLeafMeshNode& cLeaf = s.m_acLeaves[1];
    cLeaf.m_aOffsetProperties[R_SPHERE].SetValue(Value(0.5f));
    cLeaf.m_aOffsetProperties[R_PIVOT].SetValue(Value(0.25f));
    cLeaf.m_aOffsetProperties[R_WEIGHT].SetValue(Value(2.0f));
    CCollisionBucketMap mapBuckets;
    cLeaf.PrepareForCollisions(mapBuckets, false);
    ASSERT_EQ(mapBuckets.size(), 1u);
    const SDrop& d = mapBuckets.begin()->second.m_vDrops.at(0);
    EXPECT_FLOAT_EQ(d.m_fSphereScale, 0.0625f);
    EXPECT_EQ(d.m_cExtents.m_vecMin, ZizVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(d.m_cExtents.m_vecMax, ZizVec3(3.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(d.m_fTolerance, 0.25f * 2.0f);
    // The random factor is the table entry the leaf's place picks: 25 + 50 + 75 + 0, plus one.
    EXPECT_FLOAT_EQ(d.m_fWeight, 2.0f * g_afRandomTable[150 % 9999 + 1]);
    EXPECT_EQ(d.m_pNode, &cLeaf);
    EXPECT_EQ(d.m_pParent, &s.m_acTwigs[1]);
    EXPECT_EQ(d.m_pVertices, cLeaf.m_sFirstLod.m_cSkin.m_pVertices);
    EXPECT_EQ(d.m_uiNumIndices, 3u);
}

TEST(CLeafMeshCollisionTest, LeavesOnTwigsOfOneBranchShareABucket)
{
    SLeavesOnTwigs s;
    CCollisionBucketMap mapBuckets;
    for (CLeafMeshNode& cLeaf : s.m_acLeaves)
        cLeaf.PrepareForCollisions(mapBuckets, false);
    ASSERT_EQ(mapBuckets.size(), 2u);
    EXPECT_EQ(mapBuckets.at(ZizVec3(1.0f, 0.0f, 0.0f)).m_vDrops.size(), 2u);
    EXPECT_EQ(mapBuckets.at(ZizVec3(5.0f, 0.0f, 0.0f)).m_vDrops.size(), 1u);
    // A hidden leaf and a dead one add nothing.
    CCollisionBucketMap mapOthers;
    s.m_acLeaves[0].Hide(true);
    s.m_acLeaves[1].m_sFirstLod.m_bComputed = true;
    for (CLeafMeshNode& cLeaf : s.m_acLeaves)
        cLeaf.PrepareForCollisions(mapOthers, false);
    ASSERT_EQ(mapOthers.size(), 1u);
    EXPECT_EQ(mapOthers.begin()->first, ZizVec3(5.0f, 0.0f, 0.0f));
}

TEST(CLeafMeshCollisionTest, AKilledLeafEmptiesItsSkinAndTakesItsDescendantsOnlyWhenAsked)
{
    for (bool bDescendants : {false, true})
    {
        SCOPED_TRACE(bDescendants);
        SLeavesOnTwigs s;
        CLeafMeshNode& cLeaf = s.m_acLeaves[0];
        CLeafMeshNode cChild;
        cChild.SetGenerator(&s.m_cGenerator);
        SLeavesOnTwigs::UseDefaults(cChild);
        SLeavesOnTwigs::GiveTriangle(cChild, 4.0f);
        cLeaf.AddChild(&cChild, true);
        cLeaf.m_aOffsetProperties[R_DESCENDANTS].SetValue(Value(bDescendants));
        cLeaf.CollisionKill();
        EXPECT_EQ(cLeaf.m_sFirstLod.m_cSkin.m_pVertices[1].m_vecPosition, ZizVec3());
        EXPECT_EQ(cChild.m_sFirstLod.m_cSkin.m_pVertices[1].m_vecPosition == ZizVec3(), bDescendants);
        cChild.SetGenerator(nullptr);
    }
}

namespace
{

// A geometry force whose obstruction is the plane x = 1: a segment that crosses it is cut there.
class CPlaneObstruction : public CForceObject
{
public:
    explicit CPlaneObstruction(CTreeModel* pModel) : CForceObject(pModel) { m_eType = Geometry; }
    bool NipIt(const ZizVec3& p, const ZizVec3& d, float fDistance, float, bool, SObstruct*, ZizVec3* pHit) override
    {
        if (d.x == 0.0f)
            return false;
        const float t = (1.0f - p.x) / d.x;
        if (t < 0.0f || t > fDistance)
            return false;
        *pHit = p + d * t;
        return true;
    }
};

} // namespace

TEST(CLeafMeshCollisionTest, AnAccurateKillNeedsAnEnabledGeometryForceCuttingFarEnoughFromTheLeaf)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bGeometry;
        bool m_bEnabled;
        float m_fTolerance;
        bool m_bKilled;
    } asCases[] = {
        {"a cut beyond the tolerance", true, true, 0.1f, true},
        {"every cut within the tolerance", true, true, 2.0f, false},
        {"the force is off for the generator", true, false, 0.1f, false},
        {"not a geometry force", false, true, 0.1f, false},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(c.m_szName);
        SLeavesOnTwigs s;
        CLeafMeshNode& cLeaf = s.m_acLeaves[0]; // the triangle (0,0,0) (2,0,0) (0,1,0.5) crosses x = 1
        CPlaneObstruction cForce(&s.m_cModel);
        if (!c.m_bGeometry)
            cForce.m_eType = CForceObject::Magnet;
        cLeaf.m_uiFlags.m_bAllowForces = true;
        cLeaf.AddForceProperty(&cForce, c.m_bEnabled);
        cLeaf.m_vecPosition = ZizVec3(0.0f, 0.0f, 0.0f);
        cLeaf.m_fSize = 1.0f;
        cLeaf.m_aOffsetProperties[93].SetValue(Value(c.m_fTolerance));
        // The cuts lie at distance 1 (and more) from the leaf's position: 1.01 x 1 x 0.1 is exceeded.
        EXPECT_EQ(cLeaf.AccurateKill(), c.m_bKilled);
        cLeaf.m_vForceProperties.clear();
    }
}
