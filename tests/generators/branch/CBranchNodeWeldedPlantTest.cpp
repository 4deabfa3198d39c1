#include "generators/branch/CBranchNode.h"
#include "render/CTreeBuffer.h"
#include "tests/generators/branch/BranchSkinChecks.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "tests/support/TestSysApp.h"

#include <QTemporaryDir>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr int c_nStageBranch = 0;
constexpr int c_nStageBlend = 1;
constexpr int c_nLods = 3;

// A straight trunk with limbs welded onto it from a first boundary up, computed headless by the
// model's own compute with three levels of detail built after it, as a draw would build them.
struct SWeldedPlantFrom : ::testing::Test
{
    explicit SWeldedPlantFrom(float fFirst) : m_cPlant(2)
    {
        m_cPlant.StraightTrunk(12.0f, 9);
        m_cPlant.Set(2, "Generation:First", fFirst);
        m_cPlant.Set(1, "Skin:Radius:Absolute", 1.0f);
        m_cPlant.Set(1, "Skin:Radius:+ % of parent", 0.0f);
        m_cPlant.Set(1, "Skin:Radius:Length kill ratio", 0.0f);
        m_cPlant.Set(2, "Generation:Frequency", 6.0f);
        m_cPlant.Set(2, "Spine:Orientation:Start angle", 0.4f);
        m_cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
        m_cPlant.Set(2, "Skin:Welding:Enabled", 1.0f);
        CTreeModel& cModel = m_cPlant.m_cModel;
        // The stand-in root has no frame stage of its own to validate it.
        m_cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
        EXPECT_TRUE(cModel.Compute());
        cModel.m_bLodsEnabled = true;
        cModel.m_nNumLods = c_nLods;
        cModel.MakeLodsIfNecessary(true);
    }

    // The limbs that welded onto the trunk.
    std::vector<CBranchNode*> Welded() const
    {
        std::vector<CBranchNode*> v;
        for (CBranchNode* pNode : m_cPlant.Nodes(2))
            if (pNode->m_bWelded)
                v.push_back(pNode);
        return v;
    }

    // The limb generator's buffer of a stage at a level of detail, over all materials.
    size_t BufferIndices(int nStage, int nLod) const
    {
        CGenerator* pGenerator = m_cPlant.Generator(2);
        size_t n = 0;
        for (const CBranchNode* pNode : m_cPlant.Nodes(2))
        {
            for (unsigned int uiMaterial : {static_cast<unsigned int>(pNode->m_nMaterialId), 0u})
                if (const CTreeBuffer* pBuffer =
                        pGenerator->FindRenderData(nLod, 0, static_cast<ERenderStage>(nStage), uiMaterial))
                    n = std::max(n, pBuffer->m_vIndices.size());
        }
        return n;
    }

    CBranchTestPlant m_cPlant;
};

// Limbs from 15 % of the trunk up: every weld ring lies within the trunk.
struct SWeldedPlant : SWeldedPlantFrom
{
    SWeldedPlant() : SWeldedPlantFrom(0.15f) {}
};

// Limbs from the trunk's very base.
struct SWeldedPlantFromTheBase : SWeldedPlantFrom
{
    SWeldedPlantFromTheBase() : SWeldedPlantFrom(0.0f) {}
};

// Every limb welds, LOD 0 carries blend skins and the lower levels none; the generators' buffer
// build put each level's skins into its own buffers.
TEST_F(SWeldedPlant, TheModelComputeWeldsTheLimbsAndOnlyLevelZeroBlends)
{
    const std::vector<CBranchNode*> vLimbs = m_cPlant.Nodes(2);
    ASSERT_GE(vLimbs.size(), 4u);
    ASSERT_EQ(Welded().size(), vLimbs.size());
    const CBranchNode* pTrunk = m_cPlant.Nodes(1).at(0);
    ASSERT_GT(pTrunk->m_sLod.m_cSkin.m_uiNumIndices, 0u);
    size_t uiBlendIndices = 0;
    for (const CBranchNode* pLimb : vLimbs)
    {
        ASSERT_NE(pLimb->m_pLods, nullptr);
        for (int nLod = 1; nLod < c_nLods; ++nLod)
            EXPECT_EQ(pLimb->m_pLods[nLod - 1].m_cBlendSkin.m_uiNumVertices, 0u) << nLod;
        EXPECT_GT(pLimb->m_sLod.m_cSkin.m_uiNumIndices, 0u);
        EXPECT_GT(pLimb->m_sLod.m_cBlendSkin.m_uiNumIndices, 0u);
        uiBlendIndices += pLimb->m_sLod.m_cBlendSkin.m_uiNumIndices;
        EXPECT_TRUE(pLimb->m_uiFlags.m_bTreeBuffersFilled);
    }
    EXPECT_GT(BufferIndices(c_nStageBranch, 0), 0u);
    EXPECT_EQ(BufferIndices(c_nStageBlend, 0), uiBlendIndices);
    EXPECT_GT(BufferIndices(c_nStageBranch, 1), 0u);
    EXPECT_EQ(BufferIndices(c_nStageBlend, 1), 0u);
    EXPECT_EQ(BufferIndices(c_nStageBlend, 2), 0u);
    EXPECT_FALSE(m_cPlant.Generator(2)->m_bBuffersChanged);
}

// The trunk, a welded limb and its blend skin written as OBJ files are read back by Assimp with
// the triangles, vertices and extents the skins hold.
TEST_F(SWeldedPlant, AnIndependentReaderSeesTheWeldedSkins)
{
    const std::vector<CBranchNode*> vWelded = Welded();
    ASSERT_FALSE(vWelded.empty());
    const CBranchNode* pTrunk = m_cPlant.Nodes(1).at(0);
    const CBranchNode* pLimb = vWelded.front();
    QTemporaryDir cDir;
    struct SCase
    {
        const char* m_szName;
        const CSkin* m_pSkin;
    };
    const SCase aCases[] = {{"trunk", &pTrunk->m_sLod.m_cSkin},
                            {"limb", &pLimb->m_sLod.m_cSkin},
                            {"blend", &pLimb->m_sLod.m_cBlendSkin},
                            {"trunk lod 1", &pTrunk->m_pLods[0].m_cSkin}};
    for (const SCase& c : aCases)
    {
        const CSkin& cSkin = *c.m_pSkin;
        ASSERT_GT(cSkin.GetNumTriangles(), 0u) << c.m_szName;
        const std::string strPath = cDir.filePath(QString(c.m_szName) + ".obj").toStdString();
        ASSERT_TRUE(WriteSkinAsObj(cSkin, strPath)) << c.m_szName;
        Assimp::Importer cImporter;
        const aiScene* pScene = cImporter.ReadFile(strPath, aiProcess_JoinIdenticalVertices);
        ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
        ASSERT_EQ(pScene->mNumMeshes, 1u) << c.m_szName;
        const aiMesh* pMesh = pScene->mMeshes[0];
        EXPECT_EQ(pMesh->mNumFaces, cSkin.GetNumTriangles()) << c.m_szName;
        EXPECT_LE(pMesh->mNumVertices, cSkin.m_uiNumVertices) << c.m_szName;
        ZizBox3 cOurs, cTheirs;
        for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
            cOurs.ExpandAround(cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecPosition);
        for (unsigned i = 0; i < pMesh->mNumVertices; ++i)
            cTheirs.ExpandAround(ZizVec3(pMesh->mVertices[i].x, pMesh->mVertices[i].y, pMesh->mVertices[i].z));
        EXPECT_LT(cOurs.m_vecMin.DistanceTo(cTheirs.m_vecMin), 1e-4f) << c.m_szName;
        EXPECT_LT(cOurs.m_vecMax.DistanceTo(cTheirs.m_vecMax), 1e-4f) << c.m_szName;
    }
    // The blend skin lies on the trunk: no further out than the trunk's radius plus the limb's.
    for (uint32_t i = 0; i < pLimb->m_sLod.m_cBlendSkin.m_uiNumVertices; ++i)
    {
        const ZizVec3& p = pLimb->m_sLod.m_cBlendSkin.m_pVertices[i].m_vecPosition;
        EXPECT_LT(std::hypot(p.x, p.y), 1.0f + 2.0f * pLimb->m_fRadius) << i;
    }
}

// The lowest limb sits so near the trunk's base that its weld ring would reach below it; a weld
// ring may not leave its parent, so that weld fails without a message and the limb is dropped
// ("Keep failed" is off). Every other limb welds.
TEST_F(SWeldedPlantFromTheBase, OnlyTheLimbWhoseRingWouldReachBelowTheBaseFailsItsWeld)
{
    const std::vector<CBranchNode*> vLimbs = m_cPlant.Nodes(2);
    ASSERT_GE(vLimbs.size(), 4u);
    const CBranchNode* pLowest = *std::min_element(vLimbs.begin(), vLimbs.end(),
                                                   [](const CBranchNode* a, const CBranchNode* b)
                                                   { return a->GetAdjustedPosition() < b->GetAdjustedPosition(); });
    ASSERT_EQ(Welded().size(), vLimbs.size() - 1);
    EXPECT_FALSE(pLowest->m_bWelded);
    EXPECT_FALSE(pLowest->m_uiFlags.m_bValidPosition);
    EXPECT_EQ(pLowest->m_sLod.m_cSkin.m_uiNumVertices, 0u);
    // Its base lies within a limb diameter of the trunk's base; the ring round it reaches further.
    EXPECT_LT(pLowest->GetAdjustedPosition() * 12.0f, 2.0f * pLowest->m_fRadius);
}

} // namespace
