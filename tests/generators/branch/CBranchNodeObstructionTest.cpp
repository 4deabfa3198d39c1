#include "data/MessageCatalogue.h"
#include "model/CMessageReporter.h"
#include "model/generation/CForceGroup.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/TestSysApp.h"

#include <string>

namespace
{

// Behaviour entries with the given collide actions, as a geometry force gathers them.
std::vector<CForceObject::SBehavior> Behaviors(std::initializer_list<int> lActions)
{
    std::vector<CForceObject::SBehavior> v;
    for (int nAction : lActions)
    {
        CForceObject::SBehavior s;
        s.m_nCollideAction = nAction;
        v.push_back(s);
    }
    return v;
}


struct BranchObstruct : SBranchSpineFixture
{
    BranchObstruct() : m_cForce(&m_cModel)
    {
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        ForceMeshes::UseBox(m_cModel, m_cForce, ZizVec3(-1, -1, 4), ZizVec3(1, 1, 6));
        m_cNode.m_uiFlags.m_bAllowForces = true;
        m_cGroup.m_pForce = &m_cForce;
        m_cGenerator.m_vForceGroups.push_back(&m_cGroup);
    }
    ~BranchObstruct() override { m_cGenerator.m_vForceGroups.clear(); }

    std::string FirstMessage() { return FirstNodeMessage(); }

    CForceObject m_cForce;
    CForceGroup m_cGroup;
};

} // namespace

TEST_F(BranchObstruct, TheRecordTakesTheNodeValuesAndTheObstructingForce)
{
    SetFloat("Forces:Obstruction:Tolerance", 0.1f);
    SetFloat("Forces:Obstruction:Deflection limit", 0.25f);
    SetFloat("Forces:Obstruction:Follow:Angle", 0.5f);
    SetInt("Forces:Obstruction:Look ahead", 6);
    m_cForce.m_vBehaviors = Behaviors({CForceObject::CollideStop, CForceObject::CollideObstruct});
    m_cGroup.m_nBehaviorIndex = 1;
    m_cNode.AddForceProperty(&m_cForce, true);

    CForceObject::SObstruct sRecord;
    bool bNotReady = false;
    EXPECT_EQ(m_cNode.FillObstruct(&sRecord, false, bNotReady), &m_cForce);
    EXPECT_FALSE(bNotReady);
    EXPECT_FLOAT_EQ(sRecord.m_fReachFactor, 0.9f);
    EXPECT_FLOAT_EQ(sRecord.m_fDeflectionLimit, 45.0f);
    EXPECT_FLOAT_EQ(sRecord.m_fFollowAngle, 90.0f);
    EXPECT_EQ(sRecord.m_nLookAhead, 6);
    EXPECT_TRUE(sRecord.m_bPrimary);
    const auto uiSeed = static_cast<unsigned int>(m_cNode.IntValue(Record("Forces:Obstruction:Follow:Noise:Seed")));
    EXPECT_EQ(sRecord.m_cRandom.m_uiIndex, (uiSeed % 9999u + 75u) % 10000u) << "the noise table took 75 draws";
    EXPECT_EQ(sRecord.m_uiBounceIndex, (uiSeed + 44u) % 9999u);
    EXPECT_FALSE(sRecord.m_bSelectedNode);
    ASSERT_NE(sRecord.m_pSuperScene, nullptr);
    ASSERT_EQ(sRecord.m_vInstances.size(), 1u);
    EXPECT_EQ(sRecord.m_vInstances[0].m_pScene, m_cForce.MaGetSceneForSuper());
    EXPECT_EQ(sRecord.m_vInstances[0].m_pNormalTransform, m_cForce.MaGetFaceNormalTransform());
    sRecord.EndSuperScene();
    EXPECT_EQ(sRecord.m_pSuperScene, nullptr);

    // The behaviour the group selects decides: a stopping behaviour does not obstruct.
    m_cGroup.m_nBehaviorIndex = 0;
    CForceObject::SObstruct sStop;
    EXPECT_EQ(m_cNode.FillObstruct(&sStop, false, bNotReady), nullptr);
    EXPECT_TRUE(sStop.m_vForces.empty());

    // The model's helper node gets debug marks like a selected node.
    m_cModel.SetHelperNode(&m_cNode);
    CForceObject::SObstruct sSelected;
    m_cNode.FillObstruct(&sSelected, true, bNotReady);
    EXPECT_TRUE(sSelected.m_bSelectedNode);
    sSelected.EndSuperScene();
}

TEST_F(BranchObstruct, AForceWithoutBehavioursWarnsOnlyOutsideAlignMode)
{
    m_cForce.m_vBehaviors.clear();
    m_cNode.AddForceProperty(&m_cForce, true);
    CForceObject::SObstruct sAlign;
    bool bNotReady = false;
    m_cForce.m_pAlignStrength->SetAsDouble(1.0);
    EXPECT_EQ(m_cNode.FillObstruct(&sAlign, true, bNotReady), nullptr);
    EXPECT_EQ(FirstMessage(), "");
    CForceObject::SObstruct sRecord;
    EXPECT_EQ(m_cNode.FillObstruct(&sRecord, false, bNotReady), nullptr);
    EXPECT_FALSE(bNotReady);
    EXPECT_EQ(FirstMessage(), "Geometry Force has no behaviors, has no effect");
}

TEST_F(BranchObstruct, AlignmentIsDeflectedAlongTheObstructingMesh)
{
    m_cForce.m_vBehaviors = Behaviors({CForceObject::CollideObstruct});
    m_cForce.m_pAlignStrength->SetAsDouble(1.0);
    m_cNode.AddForceProperty(&m_cForce, true);
    m_cNode.m_fRadiusLimit = 1.0f;
    SetFloat("Forces:Obstruction:Tolerance", 0.0f);
    // Heading up and a little sideways into the box's floor at z = 4: the probe of twice the
    // radius limit, starting 1.1864705 along the direction, is bent so that its end keeps that
    // clearance from the box.
    const ZizVec3 vecStart(0.0f, 0.0f, 1.0f);
    const ZizVec3 vecAsked = ZizVec3(0.2f, 0.0f, 0.98f).Normalized();
    ZizVec3 d = vecAsked;
    m_cNode.CollideForAlign(vecStart, ZizVec3(), d);
    EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
    EXPECT_LT(d.z, vecAsked.z - 0.05f) << "turned away from the floor";
    const float g = 1.1864705f;
    const ZizVec3 vecEnd = vecStart + vecAsked * g + d * 2.0f;
    ZizVec3 vecOnBox;
    ASSERT_TRUE(m_cForce.MaClosestPoint(vecEnd, vecOnBox, nullptr, FLT_MAX, nullptr));
    EXPECT_GE((vecEnd - vecOnBox).Length(), g - 1e-3f) << "the end keeps its clearance";
    EXPECT_LT(vecEnd.z, 4.0f) << "and stays below the floor";
    // Without the align strength the force does not take part.
    m_cForce.m_pAlignStrength->SetAsDouble(0.0);
    ZizVec3 e = ZizVec3(0.6f, 0.0f, 0.8f);
    m_cNode.CollideForAlign(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(), e);
    EXPECT_EQ(e, ZizVec3(0.6f, 0.0f, 0.8f));
}

TEST_F(BranchObstruct, TerrainMasksTestTheHeightBandAndSlope)
{
    m_cNode.SetExtents(ZizBox3(ZizVec3(-1, -1, 0), ZizVec3(1, 1, 10)));
    CAssets::SMask sMask;
    sMask.m_nType = 0;
    sMask.m_fMinElevation = 0.5f; // reversed limits are ordered
    sMask.m_fMaxElevation = 0.2f;
    const ZizMatrix3 matUp(true);
    ZizMatrix3 matLevel(true);
    matLevel.RotateX(90.0f);
    struct SCase
    {
        float z;
        const ZizMatrix3* pFrame;
        float fMinSlope;
        bool bExclusive;
        bool bPass;
    };
    const SCase aCases[] = {
        {1.0f, &matUp, 0.0f, false, false},    {3.0f, &matUp, 0.0f, false, true},    {6.0f, &matUp, 0.0f, false, false},
        {3.0f, &matLevel, 0.5f, false, false}, {3.0f, &matLevel, 0.0f, false, true}, {3.0f, &matUp, 0.5f, false, true},
        {1.0f, &matUp, 0.0f, true, true},
    };
    for (const SCase& c : aCases)
    {
        sMask.m_fMinSlope = c.fMinSlope;
        sMask.m_bExclusive = c.bExclusive;
        EXPECT_EQ(m_cNode.SpotPassesMask(ZizVec3(0.0f, 0.0f, c.z), *c.pFrame, &sMask), c.bPass)
            << c.z << " " << c.fMinSlope << " " << c.bExclusive;
    }
    // The absolute band moves by the same jitter for every test of the same spot.
    sMask.m_bExclusive = false;
    sMask.m_fMinSlope = 0.0f;
    sMask.m_bUseRelative = false;
    sMask.m_fAbsMinElevation = 0.0f;
    sMask.m_fAbsMaxElevation = 10.0f;
    sMask.m_fFuzziness = 0.3f;
    const ZizVec3 p(0.0f, 0.0f, 9.5f);
    const bool bFirst = m_cNode.SpotPassesTerrainMask(p, matUp, &sMask);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_cNode.SpotPassesTerrainMask(p, matUp, &sMask), bFirst);
}

TEST_F(BranchObstruct, SkinMasksFailWithoutSkinUnlessExclusiveAndUnknownKindsFail)
{
    CAssets::SMask sMask;
    const ZizMatrix3 F(true);
    for (int nType : {1, 2, 7})
    {
        sMask.m_nType = nType;
        sMask.m_bExclusive = false;
        EXPECT_FALSE(m_cNode.SpotPassesMask(ZizVec3(), F, &sMask)) << nType;
        sMask.m_bExclusive = true;
        EXPECT_TRUE(m_cNode.SpotPassesMask(ZizVec3(), F, &sMask)) << nType;
    }
}

TEST_F(BranchObstruct, InteriorPruningKeepsABranchWithoutGrandparent)
{
    EXPECT_TRUE(m_cNode.ComputePruneInterior(1.0f, ZizVec3::kUnitZ));
}

namespace
{

// An obstructing force that scripts its answer per step and records the look-ahead it was handed.
class CScriptedObstruction : public CForceObject
{
public:
    explicit CScriptedObstruction(CTreeModel* pModel) : CForceObject(pModel)
    {
        m_eType = Geometry;
        m_vBehaviors = Behaviors({CollideObstruct});
    }
    int MaCollideObstruct(const ZizVec3&, const ZizVec3&, ZizVec3&, float, float, float, float, SObstruct* pRecord,
                          bool& bHit, bool&, ZizVec3*) override
    {
        m_vLookAheads.push_back(pRecord->m_nLookAhead);
        const size_t i = m_vLookAheads.size() - 1;
        const int nKind = i < m_vKinds.size() ? m_vKinds[i] : 0;
        bHit = nKind != 0;
        return nKind;
    }
    std::vector<int> m_vLookAheads;
    std::vector<int> m_vKinds;
};

// A straight trunk of 11 with N = 12 walked past the scripted obstruction.
struct SObstructedTrunk
{
    explicit SObstructedTrunk(const std::vector<int>& vKinds, int nLookAhead = 10) : cPlant(1), cForce(&cPlant.m_cModel)
    {
        cForce.m_vKinds = vKinds;
        cPlant.StraightTrunk(11.0f, 12);
        cPlant.Set(1, "Forces:Obstruction:Look ahead", static_cast<float>(nLookAhead));
        cPlant.Compute();
        pTrunk = cPlant.Nodes(1)[0];
        pTrunk->AddForceProperty(&cForce, true);
        pTrunk->m_uiFlags.m_bAllowForces = true;
        pTrunk->ComputeFrame();
    }

    CBranchTestPlant cPlant;
    CScriptedObstruction cForce;
    CBranchNode* pTrunk = nullptr;
};

} // namespace

TEST(BranchCollisionPass, TheLookAheadIsClampedNearTheTipAndStopsAndPrunesAreRecorded)
{
    SObstructedTrunk sFree({});
    ASSERT_EQ(sFree.cForce.m_vLookAheads.size(), 12u);
    EXPECT_EQ(sFree.cForce.m_vLookAheads[0], 7);
    EXPECT_EQ(sFree.cForce.m_vLookAheads[3], 4);
    EXPECT_EQ(sFree.cForce.m_vLookAheads[11], 0);

    // A stop at step 4 of 11 keeps the fraction and shortens the length; a later stop changes nothing.
    SObstructedTrunk sStopped({0, 0, 0, 0, 3, 0, 0, 3});
    EXPECT_FLOAT_EQ(sStopped.pTrunk->m_fStopFraction, 4.0f / 11.0f);
    EXPECT_NEAR(sStopped.pTrunk->m_fSpineLength, 11.0f * 4.0f / 11.0f, 1e-4f);
    EXPECT_TRUE(sStopped.pTrunk->m_vSpine[4].m_bFlag0);

    // A prune at step 5 breaks the spine at vertex 6 and ends the obstruction passes.
    SObstructedTrunk sPruned({0, 0, 0, 0, 0, 2});
    EXPECT_EQ(sPruned.cForce.m_vLookAheads.size(), 6u);
    EXPECT_TRUE(sPruned.pTrunk->m_bBroken);
    EXPECT_FLOAT_EQ(sPruned.pTrunk->m_fBreakPercent, 6.0f / 11.0f);

    // A removal ends the walk and empties the node.
    SObstructedTrunk sRemoved({0, 4});
    EXPECT_EQ(sRemoved.cForce.m_vLookAheads.size(), 2u);
    EXPECT_TRUE(sRemoved.pTrunk->m_vSpine.empty());
}
