// A trunk that grows into the mesh of an obstructing geometry force: it slides along a slanted
// ceiling at its clearance, or gives up when the slide would bend it past its limit.
#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{

// A ceiling over the origin that rises toward -x: the plane z = 6 + x * fSlope, as a closed slab.
void FillCeiling(SMeshInfo& cMesh, float fSlope)
{
    ForceMeshes::FillBox(cMesh, ZizVec3(-30, -30, 0), ZizVec3(30, 30, 1));
    for (SMeshAssetVertex& v : cMesh.m_vLods[0].m_vVertices)
        v.m_vecPosition.z += 6.0f + v.m_vecPosition.x * fSlope;
}

struct SCeilingTrunk
{
    explicit SCeilingTrunk(float fDeflectionLimit) : cPlant(1), cForce(&cPlant.m_cModel)
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bProvideEmbreeDevice = true;
        const int nId =
            ForceMeshes::AddMeshAsset(cPlant.m_cModel, "Ceiling", [](SMeshInfo& m) { FillCeiling(m, -1.0f); });
        ForceMeshes::UseMeshAsset(cPlant.m_cModel, cForce, nId);
        cForce.m_pStrength->SetAsDouble(0.0); // it obstructs, it does not pull
        cForce.InvokeCalculate();
        cForce.InitForCompute();
        cForce.m_vBehaviors.assign(1, CForceObject::SBehavior());
        cForce.m_vBehaviors[0].m_nCollideAction = CForceObject::CollideObstruct;
        cPlant.StraightTrunk(12.0f, 48);
        cPlant.Set(1, "Forces:Obstruction:Deflection limit", fDeflectionLimit);
        cPlant.Set(1, "Forces:Obstruction:Tolerance", 0.0f);
        cPlant.Compute();
        pTrunk = cPlant.Nodes(1)[0];
        pTrunk->AddForceProperty(&cForce, true);
        pTrunk->m_uiFlags.m_bAllowForces = true;
        pTrunk->ComputeFrame();
    }
    ~SCeilingTrunk() { TestSysApp::Get().Reset(); }

    CBranchTestPlant cPlant;
    CForceObject cForce;
    CBranchNode* pTrunk = nullptr;
};

} // namespace

TEST(BranchMeshObstruction, ATrunkSlidesAlongASlantedCeilingAtItsClearance)
{
    SCeilingTrunk s(0.5f); // 90 degrees
    ASSERT_FALSE(s.pTrunk->m_vSpine.empty());
    EXPECT_TRUE(s.pTrunk->m_bCollidedWithForce);
    const ZizVec3 vecTip = s.pTrunk->m_vSpine.back().m_vecPosition;
    EXPECT_LT(vecTip.x, -1.0f) << "turned toward the rising side";
    // Every spine point stays below the ceiling's underside z = 6 - x, at least the trunk's radius
    // at the tip away from it (the clearance each segment keeps is the radius where it starts).
    const float fTipRadius = s.pTrunk->m_fRadius * s.pTrunk->RadiusProfile(1.0f);
    float fNearest = FLT_MAX;
    for (const CSpineVertex& v : s.pTrunk->m_vSpine)
        fNearest = std::min(fNearest, (6.0f - v.m_vecPosition.x - v.m_vecPosition.z) / std::sqrt(2.0f));
    EXPECT_GT(fNearest, 0.0f) << "below the ceiling";
    EXPECT_GE(fNearest, fTipRadius * 0.9f) << "at its clearance";
}

TEST(BranchMeshObstruction, ATrunkThatWouldBendPastItsLimitGivesUp)
{
    SCeilingTrunk s(0.05f); // 9 degrees: the 45-degree ceiling cannot be followed
    // The default give-up action destroys the branch.
    EXPECT_TRUE(s.pTrunk->m_vSpine.empty());
}
