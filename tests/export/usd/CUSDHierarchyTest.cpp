#include "export/usd/CUSDHierarchy.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/skin/CSkinVertex.h"
#include "tests/model/NodeTestKinds.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

// A trunk under the plant's root with three leaf nodes and one "Big Branch" node on it.
struct SHierarchyPlant
{
    SHierarchyPlant()
    {
        TestSysApp::Get();
        m_pTrunkGenerator = m_cPlant.AddGenerator("Trunk", m_cPlant.m_vGenerators[0].get(), 0);
        m_pLeafGenerator = m_cPlant.AddGenerator("Leaves", m_pTrunkGenerator, 0);
        m_pBranchGenerator = m_cPlant.AddGenerator("Big Branch", m_pTrunkGenerator, 0);
        m_pTrunk = Add(m_cPlant.m_pRoot, m_pTrunkGenerator);
        for (int i = 0; i < 3; ++i)
            m_vLeaves.push_back(Add(m_pTrunk, m_pLeafGenerator));
        m_pBranch = Add(m_pTrunk, m_pBranchGenerator);
    }
    CTestNode* Add(CNode* pParent, CGenerator* pGenerator)
    {
        auto* pNode = new CTestNode;
        pNode->SetGenerator(pGenerator);
        pNode->SetParent(pParent, true);
        return pNode;
    }
    STreeGeometryChunk Chunk(CTestNode* pNode) const
    {
        STreeGeometryChunk sChunk;
        sChunk.m_pNode = pNode;
        sChunk.m_pGenerator = pNode->GetGenerator();
        return sChunk;
    }

    SFakePlant m_cPlant;
    CFakeGenerator* m_pTrunkGenerator = nullptr;
    CFakeGenerator* m_pLeafGenerator = nullptr;
    CFakeGenerator* m_pBranchGenerator = nullptr;
    CTestNode* m_pTrunk = nullptr;
    std::vector<CTestNode*> m_vLeaves;
    CTestNode* m_pBranch = nullptr;
};

} // namespace

TEST(CUSDHierarchy, NamesFollowTheParentsAndCountRepeatedGenerators)
{
    SHierarchyPlant p;
    CUSDHierarchy cHierarchy;
    std::map<std::string, int> mapCounts;
    for (CTestNode* pNode : {p.m_vLeaves[0], p.m_vLeaves[1], p.m_pBranch, p.m_vLeaves[2]})
    {
        const STreeGeometryChunk sChunk = p.Chunk(pNode);
        cHierarchy.Calculate(nullptr, &sChunk, mapCounts, p.m_cPlant.m_pRoot);
    }
    const auto Entry = [&](CNode* pNode) { return cHierarchy.Entry(reinterpret_cast<uint64_t>(pNode)); };
    EXPECT_EQ(Entry(p.m_pTrunk).m_strName, "Trunk");
    EXPECT_EQ(Entry(p.m_pTrunk).m_nLevel, 1);
    EXPECT_EQ(Entry(p.m_vLeaves[0]).m_strName, "Trunk/Leaves");
    EXPECT_EQ(Entry(p.m_vLeaves[1]).m_strName, "Trunk/Leaves_2");
    EXPECT_EQ(Entry(p.m_vLeaves[2]).m_strName, "Trunk/Leaves_3");
    EXPECT_EQ(Entry(p.m_pBranch).m_strName, "Trunk/Big_Branch");
    EXPECT_EQ(Entry(p.m_pBranch).m_nLevel, 2);
    EXPECT_EQ(cHierarchy.m_mapEntries.size(), 5u);
}

TEST(CUSDHierarchy, TablesIndexEntriesInKeyOrderAndCarryTheSpinePoints)
{
    SHierarchyPlant p;
    CTreeGeometry cGeometry;
    std::vector<CSpineVertex> vSpine(2);
    vSpine[0].m_vecPosition = ZizVec3(1.0f, 2.0f, 3.0f);
    vSpine[1].m_vecPosition = ZizVec3(4.0f, 5.0f, 6.0f);
    STreeGeometryChunk sBranch = p.Chunk(p.m_pBranch);
    sBranch.m_pSpine = &vSpine;
    cGeometry.m_vChunks = {p.Chunk(p.m_vLeaves[0]), sBranch};
    STreeGeometryBatch* pBatch = new STreeGeometryBatch;
    cGeometry.m_sRootBatch.m_vChildren.push_back(pBatch);
    pBatch->m_vChunks = {&cGeometry.m_vChunks[1]};

    CUSDHierarchy cHierarchy;
    cHierarchy.Build(cGeometry);
    // Without the model's root node the chain ends at the plant's root, which becomes the top entry.
    ASSERT_EQ(cHierarchy.m_vNames.size(), 4u);
    int nExpected = 0;
    for (const auto& [uiKey, sEntry] : cHierarchy.m_mapEntries)
    {
        EXPECT_EQ(sEntry.m_nIndex, nExpected);
        EXPECT_EQ(cHierarchy.m_vNames[nExpected++], sEntry.m_strName);
    }
    const SUSDHierarchyInfo& sEntry = cHierarchy.Entry(reinterpret_cast<uint64_t>(p.m_pBranch));
    EXPECT_EQ(sEntry.m_strName, "Tree/Trunk/Big_Branch");
    EXPECT_EQ(sEntry.m_strSpine, "{1, 2, 3}, {4, 5, 6}");
    EXPECT_EQ(cHierarchy.m_vSpines[sEntry.m_nIndex], sEntry.m_strSpine);
    // The frame of the first spine point with its position as the last row.
    EXPECT_EQ(sEntry.m_matTransform[3][0], 1.0);
    EXPECT_EQ(sEntry.m_matTransform[3][2], 3.0);
    EXPECT_EQ(sEntry.m_matTransform[3][3], 1.0);
}
