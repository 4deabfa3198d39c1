#include "generators/legacy/CLeafNode.h"
#include "generators/legacy/CSpineNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A legacy spine with a fixed volume and a capsule from its start to one unit up, or none.
class CCapsuleSpine : public CSpineNode
{
public:
    CCapsuleSpine(float fVolume, bool bHasCapsule) : m_fVolume(fVolume), m_bHasCapsule(bHasCapsule) {}
    CNode* Clone() const override { return new CCapsuleSpine(*this); }
    float GetVolume() const override { return m_fVolume; }
    bool GetCollisionInfo(ZizVec3& vecStart, float& fRadius, bool& bFlag, ZizVec3& vecEnd, float fFraction) override
    {
        vecStart = ZizVec3(m_fVolume, 0.0f, 0.0f);
        vecEnd = vecStart + ZizVec3(0.0f, 0.0f, fFraction);
        fRadius = 0.1f;
        bFlag = true;
        return m_bHasCapsule;
    }

    float m_fVolume;
    bool m_bHasCapsule;
};

// A legacy leaf reporting its place and size directly.
class CSizedLeaf : public CLeafNode
{
public:
    explicit CSizedLeaf(const ZizVec4& vecPlace) : m_vecPlace(vecPlace) {}
    CNode* Clone() const override { return new CSizedLeaf(*this); }
    ZizVec4 GetPositionAndSize(bool, bool) const override { return m_vecPlace; }

    ZizVec4 m_vecPlace;
};

// A root node with a generator per node kind; nodes hang in the scene graph under their parents.
class CPrimitiveBench
{
public:
    CPrimitiveBench() : m_cPlant(0)
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        Model().m_pStartNode = m_cPlant.m_pRoot;
        m_cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
    }
    ~CPrimitiveBench()
    {
        TestSysApp::Get().m_pActiveDisplaySystem = nullptr;
        for (CCollisionObject* pObject : Model().m_vCollisionObjects)
            delete pObject;
        Model().m_vCollisionObjects.clear();
    }
    CTreeModel& Model() { return m_cPlant.m_cModel; }
    CGenerator* NewGenerator(CNode* pTemplate, const std::string& strName)
    {
        auto* pGenerator = new CGenerator(&Model(), pTemplate);
        pGenerator->SetName(strName);
        m_cPlant.m_vGenerators.push_back(pGenerator);
        return pGenerator;
    }
    template <class TNode> TNode* Hang(CGenerator* pGenerator, TNode* pNode, CNode* pParent)
    {
        pNode->m_uiFlags.m_bValidPosition = true;
        pNode->SetGenerator(pGenerator);
        pGenerator->AddNode(pNode);
        pParent->AddChild(pNode, false);
        return pNode;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (const CCollisionObject* pObject : m_cPlant.m_cModel.m_vCollisionObjects)
            v.push_back(pObject->GetName());
        return v;
    }

    CGenTestModel m_cPlant;
    TestDisplaySystem m_cView;
    CCapsuleSpine m_cSpineTemplate{0.0f, false};
    CSizedLeaf m_cLeafTemplate{ZizVec4()};
};

} // namespace

// The trunk first, then the largest icon-visible branches of the next level that have a capsule.
TEST(TreeModelCollisionPrimitives, CapsulesGoToTheLargestBranchesLevelByLevel)
{
    CPrimitiveBench bench;
    CTreeModel& model = bench.Model();
    model.m_sCollisionParams.m_bSpheres = false;
    CGenerator* pTrunks = bench.NewGenerator(&bench.m_cSpineTemplate, "Trunk");
    CGenerator* pBranches = bench.NewGenerator(&bench.m_cSpineTemplate, "Branch");
    CNode* pTrunk = bench.Hang(pTrunks, new CCapsuleSpine(100.0f, true), bench.m_cPlant.m_pRoot);
    for (float fVolume : {5.0f, 30.0f, 20.0f, 10.0f})
        bench.Hang(pBranches, new CCapsuleSpine(fVolume, true), pTrunk);
    bench.Hang(pBranches, new CCapsuleSpine(40.0f, false), pTrunk); // largest, but no capsule
    bench.Hang(pBranches, new CCapsuleSpine(50.0f, true), pTrunk)->SetIconVisibility(false);
    // An existing object goes first.
    CCollisionObject* pOld = new CCollisionObject(&model);
    pOld->SetName("Old");
    model.m_vCollisionObjects.push_back(pOld);

    model.GenerateCollisionPrimitives();
    ASSERT_EQ(bench.Names(), (std::vector<std::string>{"Trunk Capsule 1", "Branch Capsule 2", "Branch Capsule 3"}));
    std::vector<float> vStarts;
    for (CCollisionObject* pObject : model.m_vCollisionObjects)
    {
        ZizVec3 vecStart, vecEnd;
        float fRadius = 0.0f;
        bool bCapsule = false;
        std::string strUserData;
        pObject->GetInfo(vecStart, fRadius, bCapsule, vecEnd, strUserData);
        EXPECT_TRUE(bCapsule);
        EXPECT_NEAR(vecEnd.z, 0.75f, 1e-5f) << "the capsule covers the encompass fraction";
        vStarts.push_back(vecStart.x);
    }
    EXPECT_EQ(vStarts, (std::vector<float>{100.0f, 30.0f, 20.0f}));
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 1);

    // Without clearing, the new objects come after the old ones, with the same names.
    model.m_sCollisionParams.m_bClearExisting = false;
    model.m_sCollisionParams.m_nNumCapsules = 1;
    model.GenerateCollisionPrimitives();
    EXPECT_EQ(bench.Names(),
              (std::vector<std::string>{"Trunk Capsule 1", "Branch Capsule 2", "Branch Capsule 3", "Trunk Capsule 1"}));
}

TEST(TreeModelCollisionPrimitives, NothingWithoutAnActiveView)
{
    CPrimitiveBench bench;
    CTreeModel& model = bench.Model();
    auto* pOld = new CCollisionObject(&model);
    model.m_vCollisionObjects.push_back(pOld);
    TestSysApp::Get().m_pActiveDisplaySystem = nullptr;
    model.GenerateCollisionPrimitives();
    EXPECT_EQ(model.m_vCollisionObjects, (std::vector<CCollisionObject*>{pOld}));
}

// 100 leaves: 25 large ones in three clusters along x, 75 small ones far away. Thinning keeps the
// 25 largest, and merging the collinear spheres of a cluster gives the smallest sphere around it.
TEST(TreeModelCollisionPrimitives, HundredLeavesThinToTwentyFiveAndMergeToThreeSpheres)
{
    CPrimitiveBench bench;
    CTreeModel& model = bench.Model();
    model.m_sCollisionParams.m_bCapsules = false;
    CGenerator* pLeaves = bench.NewGenerator(&bench.m_cLeafTemplate, "Leaves");
    struct SCluster
    {
        float m_fX;
        int m_nLeaves;
    };
    const SCluster asClusters[] = {{0.0f, 9}, {100.0f, 8}, {200.0f, 8}};
    std::vector<ZizVec4> vExpected;
    for (const SCluster& s : asClusters)
    {
        float fLow = 1e9f, fHigh = -1e9f;
        for (int i = 0; i < s.m_nLeaves; ++i)
        {
            // Sizes 2.0 and up; the sphere radius is 1.5 times the size. The first cluster has one
            // leaf whose sphere holds all the others: merging keeps that sphere as it is.
            ZizVec4 vecLeaf(s.m_fX + static_cast<float>(i), 0.0f, 0.0f, 2.0f + 0.01f * static_cast<float>(i));
            if (s.m_fX == 0.0f && i == 0)
                vecLeaf = ZizVec4(4.0f, 0.0f, 0.0f, 6.0f);
            bench.Hang(pLeaves, new CSizedLeaf(vecLeaf), bench.m_cPlant.m_pRoot);
            fLow = std::min(fLow, vecLeaf.x - 1.5f * vecLeaf.w);
            fHigh = std::max(fHigh, vecLeaf.x + 1.5f * vecLeaf.w);
        }
        vExpected.emplace_back((fLow + fHigh) * 0.5f, 0.0f, 0.0f, (fHigh - fLow) * 0.5f);
    }
    for (int i = 0; i < 75; ++i)
        bench.Hang(pLeaves, new CSizedLeaf(ZizVec4(1000.0f + 40.0f * static_cast<float>(i), 0.0f, 0.0f, 0.5f)),
                   bench.m_cPlant.m_pRoot);
    // Hidden leaves and leaves of size 0 are no candidates.
    bench.Hang(pLeaves, new CSizedLeaf(ZizVec4(-500.0f, 0.0f, 0.0f, 9.0f)), bench.m_cPlant.m_pRoot)->Hide(true);
    bench.Hang(pLeaves, new CSizedLeaf(ZizVec4(-900.0f, 0.0f, 0.0f, 0.0f)), bench.m_cPlant.m_pRoot);

    model.GenerateCollisionPrimitives();
    ASSERT_EQ(bench.Names(), (std::vector<std::string>{"Leaf Sphere 1", "Leaf Sphere 2", "Leaf Sphere 3"}));
    for (size_t i = 0; i < 3; ++i)
    {
        const CCollisionObject* pSphere = model.m_vCollisionObjects[i];
        SCOPED_TRACE(i);
        EXPECT_FALSE(pSphere->IsCapsule());
        EXPECT_NEAR(pSphere->GetTranslation().x, vExpected[i].x, 1e-3f);
        EXPECT_NEAR(pSphere->m_pRadius->GetAsDouble(), vExpected[i].w * 0.5f, 1e-3f) << "the merged radius, halved";
    }
}
