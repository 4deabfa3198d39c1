#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "render/CTreeBuffer.h"
#include "tests/generators/branch/BranchWeldFixture.h"
#include "ziz/math/ZizRay.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <cfloat>
#include <cmath>

namespace
{

constexpr int c_nBranchMaterialRecord = 18;
constexpr int c_nExtensionMaterialRecord = 159;

// Rays from outside the parent cylinder are answered by Embree through the caster and by the
// branch's own triangle test; both find the same nearest surface point, or both miss.
TEST_F(SWeldFixture, EmbreeAndTheBranchsOwnRayTestAgree)
{
    ASSERT_TRUE(m_cParent.RayStartEdit());
    const CRayCast& cCaster = m_cParent.m_cRayCast;
    ASSERT_TRUE(cCaster.IsStarted() && cCaster.HasGeometry());
    struct SCase
    {
        ZizVec3 o, d;
    } aCases[] = {{{5.0f, 0.0f, 5.0f}, {-1.0f, 0.0f, 0.0f}},  {{0.0f, -5.0f, 2.2f}, {0.0f, 1.0f, 0.1f}},
                  {{3.0f, 3.0f, 7.7f}, {-1.0f, -1.0f, 0.0f}}, {{-5.0f, -1.5f, 5.0f}, {1.0f, 0.3f, 0.0f}},
                  {{4.0f, 0.9f, 3.0f}, {-1.0f, 0.0f, 0.0f}},  {{4.0f, 2.0f, 3.0f}, {-1.0f, 0.0f, 0.0f}},
                  {{0.3f, 0.2f, -3.0f}, {0.0f, 0.0f, 1.0f}},  {{5.0f, 0.0f, 12.0f}, {-1.0f, 0.0f, 0.0f}}};
    int nHits = 0;
    for (const SCase& c : aCases)
    {
        CRayCast::SHit sHit;
        CSkinVertex sEmbree, sOwn;
        CSkinVertexExtra sEmbreeExtra, sOwnExtra;
        const bool bEmbree = cCaster.CastForWeld(c.o, c.d, sHit, &sEmbree, &sEmbreeExtra, FLT_MAX);
        int nOut = 7;
        const bool bOwn = m_cParent.RayIntersects(ZizRay(c.o, c.d), 0.0f, sOwn, sOwnExtra, 0, 0.0f, nullptr, nOut);
        ASSERT_EQ(bEmbree, bOwn) << c.o.x << " " << c.o.y << " " << c.o.z;
        EXPECT_EQ(nOut, 0);
        if (!bOwn)
            continue;
        ++nHits;
        EXPECT_LT(sEmbree.m_vecPosition.DistanceTo(sOwn.m_vecPosition), 1e-4f);
        EXPECT_LT((sEmbree.m_vecNormal - sOwn.m_vecNormal).Length(), 1e-3f);
        EXPECT_LT((sEmbree.m_vecTexCoord - sOwn.m_vecTexCoord).Length(), 1e-4f);
    }
    EXPECT_GE(nHits, 5);
}

// Hints from the anchor narrow the search to the triangles near the weld, facing the ray; the
// answer is the hinted-free one.
TEST_F(SWeldFixture, HintedCastsFindTheSameFrontSurface)
{
    for (float p : {0.2f, 0.5f, 0.8f})
    {
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame, matSecond;
        float fLength = 0.0f, fLimit = 0.0f;
        CNode::SWeldHints sHints;
        ASSERT_TRUE(m_cParent.ComputeAnchorPoint(p, 0.3f, -1, vecPosition, matFrame, matSecond, fLength, fLimit,
                                                 &sHints, 0, nullptr, false));
        const ZizVec3 Y = matFrame.GetAxis(1);
        const ZizRay cRay(vecPosition + Y * 5.0f, -Y);
        CSkinVertex sHinted, sWhole;
        CSkinVertexExtra sExtra;
        int nOut = 0;
        ASSERT_TRUE(m_cParent.RayIntersects(cRay, 0.0f, sHinted, sExtra, 0, 1.5f, &sHints, nOut));
        ASSERT_TRUE(m_cParent.RayIntersects(cRay, 0.0f, sWhole, sExtra, 0, 1.5f, nullptr, nOut));
        EXPECT_LT(sHinted.m_vecPosition.DistanceTo(sWhole.m_vecPosition), 1e-5f);
        EXPECT_NEAR(std::hypot(sWhole.m_vecPosition.x, sWhole.m_vecPosition.y), 1.0f, 0.02f);
    }
    // From inside, the reverse test finds where the ray leaves the skin.
    CSkinVertex sOut;
    CSkinVertexExtra sExtra;
    ASSERT_TRUE(m_cParent.RayIntersectsReverse(ZizRay({0.0f, 0.0f, 4.0f}, {0.0f, 1.0f, 0.0f}), sOut, sExtra));
    EXPECT_NEAR(sOut.m_vecPosition.y, 1.0f, 0.02f);
}

// Siblings computing at once all ask the parent for its caster: it is built once and every ray
// cast through it finds the surface.
TEST_F(SWeldFixture, ParallelSiblingsShareOneCaster)
{
    for (int nRound = 0; nRound < 40; ++nRound)
    {
        m_cParent.RayEndEdit();
        std::atomic<int> nBuilt{0}, nMissed{0};
#pragma omp parallel num_threads(16)
        {
            if (m_cParent.RayStartEdit())
                ++nBuilt;
            CRayCast::SHit sHit;
            CSkinVertex sVertex;
            const int i = omp_get_thread_num();
            if (!m_cParent.m_cRayCast.CastForWeld(ZizVec3(5.0f, 0.0f, 0.5f + 0.5f * static_cast<float>(i)),
                                                  ZizVec3(-1.0f, 0.0f, 0.0f), sHit, &sVertex, nullptr, FLT_MAX))
                ++nMissed;
        }
        EXPECT_EQ(nBuilt.load(), 1);
        EXPECT_EQ(nMissed.load(), 0);
    }
}

// A branch skin cut into collision runs of 99 indices (100 with quads), each bounding what it names.
TEST_F(SWeldFixture, CollisionChunksAreFixedRunsOfTheBufferedSkin)
{
    CSkin& cSkin = m_cParent.m_sLod.m_cSkin;
    cSkin.SetNumIndices(250);
    for (uint32_t i = 0; i < 250; ++i)
        cSkin.m_pIndices[i] = i % cSkin.m_uiNumVertices;
    CTreeBuffer cBuffer;
    cBuffer.Add(&cSkin, 0, false);
    cSkin.m_pTreeBuffer = &cBuffer;
    m_cParent.m_uiFlags.m_bHasSkin = true;
    std::vector<SSkinChunk> vChunks;
    m_cParent.BuildCollisionChunks(vChunks);
    ASSERT_EQ(vChunks.size(), 3u);
    const unsigned anExpected[3][2] = {{0, 99}, {99, 198}, {198, 250}};
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(vChunks[k].m_uiStartIndex, anExpected[k][0]);
        EXPECT_EQ(vChunks[k].m_uiEndIndex, anExpected[k][1]);
        EXPECT_EQ(vChunks[k].m_pNode, &m_cParent);
        EXPECT_FALSE(vChunks[k].m_bQuads);
        for (unsigned i = vChunks[k].m_uiStartIndex; i < vChunks[k].m_uiEndIndex; ++i)
        {
            const ZizVec3& p = cBuffer.m_vVertices[cBuffer.m_vIndices[i]].m_vecPosition;
            const ZizBox3& b = vChunks[k].m_cExtents;
            for (int a = 0; a < 3; ++a)
                EXPECT_TRUE(b.m_vecMin[a] <= p[a] && p[a] <= b.m_vecMax[a]);
        }
    }
    m_cModel.SetUseQuadsOnBranchesAndCaps(true);
    vChunks.clear();
    m_cParent.BuildCollisionChunks(vChunks);
    ASSERT_EQ(vChunks.size(), 3u);
    EXPECT_EQ(vChunks[0].m_uiEndIndex, 100u);
    EXPECT_EQ(vChunks[1].m_uiEndIndex, 200u);
    EXPECT_EQ(vChunks[2].m_uiEndIndex, 250u);
    m_cModel.SetUseQuadsOnBranchesAndCaps(false);
}

namespace
{

// The render data of LOD 0, bucket 0 that a stage and material went to, or null; the generator
// is given one LOD of one bucket first.
CGenerator::SRenderData* RenderData(CGenerator& cGenerator, int nStage, unsigned int uiMaterial)
{
    if (cGenerator.m_vRenderData.empty())
        cGenerator.m_vRenderData.resize(1);
    if (cGenerator.m_vRenderData[0].empty())
        cGenerator.m_vRenderData[0].resize(1);
    CGenerator::RenderBucket& mapBucket = cGenerator.m_vRenderData[0][0];
    auto it = mapBucket.find({static_cast<ERenderStage>(nStage), uiMaterial});
    return it == mapBucket.end() ? nullptr : it->second.get();
}

} // namespace

// Which buffer each skin goes to: the branch skin at stage 0 under the branch material record,
// an extension's under the extension record, a spine-only branch at stage 2; an empty branch still
// makes its buffer; a dead level fills nothing.
TEST_F(SWeldFixture, TreeBuffersTakeEachSkinUnderItsStageAndMaterial)
{
    m_cParent.m_uiFlags.m_bHierarchyValid = true;
    m_cParent.m_uiFlags.m_bFrameDirty = false;
    m_cParent.m_uiFlags.m_bSkinDirty = false;
    m_cParent.m_nMaterialId = 5;
    m_cParent.m_nBufferRandom = 0;
    auto Buffer = [&](int nStage, unsigned int uiMaterial = 5u) { return RenderData(m_cGenerator, nStage, uiMaterial); };
    Buffer(0);
    // A changed setting marks the node dirty; the buffers are filled from a computed node.
    auto SetSkinType = [&](int nType)
    {
        SetInt("Skin:Type", nType);
        m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, Record("Skin:Type"));
        m_cParent.m_uiFlags.m_bFrameDirty = false;
        m_cParent.m_uiFlags.m_bSkinDirty = false;
    };

    m_cParent.FillTreeBuffers(0, 0, 0, 1, true);
    ASSERT_NE(Buffer(0), nullptr);
    EXPECT_EQ(Buffer(0)->m_nMaterialPropertyIndex, c_nBranchMaterialRecord);
    EXPECT_EQ(Buffer(0)->m_vIndices.size(), m_cParent.m_sLod.m_cSkin.m_uiNumIndices);
    EXPECT_EQ(m_cParent.m_sLod.m_cSkin.m_pTreeBuffer, Buffer(0));
    EXPECT_TRUE(m_cParent.m_uiFlags.m_bTreeBuffersFilled);

    m_cParent.m_uiFlags.m_bExtension = true;
    m_cParent.FillTreeBuffers(0, 0, 0, 1, true);
    EXPECT_EQ(Buffer(0)->m_nMaterialPropertyIndex, c_nExtensionMaterialRecord);
    m_cParent.m_uiFlags.m_bExtension = false;

    SetSkinType(3);
    m_cParent.FillTreeBuffers(0, 0, 0, 1, true);
    EXPECT_NE(Buffer(2), nullptr);
    SetSkinType(0);

    // Another slice's node, an unforced refill and a dead level add nothing.
    const size_t nBefore = Buffer(0)->m_vIndices.size();
    m_cParent.m_uiFlags.m_bTreeBuffersFilled = true;
    m_cParent.FillTreeBuffers(0, 0, 0, 1, false);
    m_cParent.m_nBufferRandom = 1;
    m_cParent.FillTreeBuffers(0, 0, 0, 2, true);
    m_cParent.m_nBufferRandom = 0;
    m_cParent.m_uiFlags.m_bTreeBuffersFilled = false;
    m_cParent.m_sLod.m_bHidden = true;
    m_cParent.FillTreeBuffers(0, 0, 0, 1, false);
    EXPECT_FALSE(m_cParent.m_uiFlags.m_bTreeBuffersFilled);
    m_cParent.m_sLod.m_bHidden = false;
    EXPECT_EQ(Buffer(0)->m_vIndices.size(), nBefore);

    m_cParent.m_sLod.m_cSkin.Clear();
    m_cParent.m_nMaterialId = 6;
    m_cParent.FillTreeBuffers(0, 0, 0, 1, true);
    const CTreeBuffer* pEmpty = Buffer(0, 6u);
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->m_vIndices.empty());
}

// The export snapshot: one chunk of the branch skin with its material and LOD record, and the
// bones; a spine-only branch hands bones and no chunk; a selected-only export skips an unselected
// branch's chunk but not its bones.
TEST_F(SWeldFixture, ExportTakesTheBranchChunkAndItsBones)
{
    m_cParent.m_nMaterialId = 3;
    m_cParent.m_sLod.m_vBones.resize(2);
    m_cParent.m_sLod.m_vBones[0].m_uiID = 1;
    m_cParent.m_sLod.m_vBones[1].m_uiID = 2;
    m_cParent.m_sLod.m_vBones[1].m_fRadius = 0.25f;
    struct SCase
    {
        int nSkinType;
        bool bSelectedOnly;
        size_t nChunks;
    } aCases[] = {{0, false, 1}, {3, false, 0}, {0, true, 0}};
    for (const SCase& c : aCases)
    {
        SetInt("Skin:Type", c.nSkinType);
        m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, Record("Skin:Type"));
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_bGroupingOnlySelected = c.bSelectedOnly;
        m_cParent.GatherExportData(&cGeometry);
        ASSERT_EQ(cGeometry.GetChunks().size(), c.nChunks) << c.nSkinType;
        if (c.nChunks == 1)
        {
            const STreeGeometryChunk& sChunk = cGeometry.GetChunks()[0];
            EXPECT_EQ(sChunk.m_pSkin, &m_cParent.m_sLod.m_cSkin);
            EXPECT_EQ(sChunk.m_nMaterialId, 3);
            EXPECT_EQ(sChunk.m_pNode, &m_cParent);
            EXPECT_EQ(sChunk.m_pBranchGeometry, &m_cParent.m_sLod);
            EXPECT_EQ(sChunk.m_pBlendSkin, nullptr);
        }
        ASSERT_EQ(cGeometry.m_mapBones.size(), 2u);
        EXPECT_EQ(cGeometry.m_mapBones.at(2).m_pNode, &m_cParent);
        EXPECT_EQ(cGeometry.m_mapBones.at(2).m_fRadius, 0.25f);
    }
    SetInt("Skin:Type", 0);
    m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, Record("Skin:Type"));
}

TEST_F(SWeldFixture, RenderedSkinsListTheBranchSkinOnly)
{
    std::vector<CSkin*> vSkins;
    m_cParent.GetRenderedSkins(0, vSkins, false);
    ASSERT_EQ(vSkins.size(), 1u);
    EXPECT_EQ(vSkins[0], &m_cParent.m_sLod.m_cSkin);
    m_cParent.Prune(true);
    vSkins.clear();
    m_cParent.GetRenderedSkins(0, vSkins, true);
    EXPECT_TRUE(vSkins.empty());
    m_cParent.Prune(false);
    std::vector<CSkin*> vBranchSkins;
    m_cParent.InsertBranchSkins(vBranchSkins);
    m_cParent.InsertBranchSkins(vBranchSkins);
    EXPECT_EQ(vBranchSkins.size(), 1u);
}

} // namespace

namespace
{

// A branch with only a blend skin hands it to stage 1 under the branch material record and still
// makes its stage-0 buffer.
TEST_F(SWeldFixture, ABlendSkinAloneGoesToTheBlendStage)
{
    m_cNode.m_uiFlags.m_bHierarchyValid = true;
    m_cNode.m_uiFlags.m_bValidPosition = true;
    m_cNode.m_uiFlags.m_bFrameDirty = false;
    m_cNode.m_uiFlags.m_bSkinDirty = false;
    m_cNode.m_nBufferRandom = 0;
    m_cNode.m_nMaterialId = 4;
    m_cNode.m_sLod.m_cSkin.Clear();
    CSkin& cBlend = m_cNode.m_sLod.m_cBlendSkin;
    cBlend.SetNumVertices(3);
    cBlend.SetNumIndices(3);
    for (uint32_t i = 0; i < 3; ++i)
    {
        CSkinVertex::SetDefaultValues(&cBlend.m_pVertices[i]);
        cBlend.m_pVertices[i].m_vecPosition = ZizVec3(static_cast<float>(i), 1.0f, 0.0f);
        cBlend.m_pIndices[i] = i;
    }
    RenderData(m_cGenerator, 0, 0u);
    m_cNode.FillTreeBuffers(0, 0, 0, 1, true);
    int nTile = -10;
    const int nBlendMaterial = m_cParent.InheritMaterialId(m_cParent.GetBranchMaterialIndex(), nTile);
    const CTreeBuffer* pBlend = RenderData(m_cGenerator, 1, static_cast<unsigned>(nBlendMaterial));
    ASSERT_NE(pBlend, nullptr);
    EXPECT_EQ(pBlend->m_vIndices.size(), 3u);
    EXPECT_NE(RenderData(m_cGenerator, 0, 4u), nullptr);
}

// Every level of detail of a branch exports the bones of level 0.
TEST_F(SWeldFixture, ACoarserLevelExportsTheBonesOfLevelZero)
{
    m_cParent.m_pLods = new CBranchNode::SLod[2];
    m_cParent.m_nNumLods = 3;
    m_cParent.m_sLod.m_vBones.resize(3);
    for (unsigned i = 0; i < 3; ++i)
    {
        m_cParent.m_sLod.m_vBones[i].m_uiID = i + 1;
        m_cParent.m_sLod.m_vBones[i].m_fMass = 10.0f + static_cast<float>(i);
    }
    CTreeGeometry cGeometry;
    cGeometry.m_sOptions.m_nCurrentLod = 2;
    m_cParent.GatherExportData(&cGeometry);
    EXPECT_TRUE(cGeometry.GetChunks().empty());
    ASSERT_EQ(cGeometry.m_mapBones.size(), 3u);
    EXPECT_EQ(cGeometry.m_mapBones.at(1).m_fMass, 10.0f);
    EXPECT_EQ(cGeometry.m_mapBones.at(3).m_fMass, 12.0f);
    EXPECT_EQ(cGeometry.m_mapBones.at(3).m_pNode, &m_cParent);
}

} // namespace

namespace
{

// Asked about a level of detail, a skin slot or a subdivision record that the branch does not have,
// every query answers null, false or nothing, and filling buffers for such a level adds nothing.
TEST_F(SWeldFixture, QueriesOutOfRangeAnswerNothing)
{
    ASSERT_EQ(m_cParent.m_pSubDData, nullptr);
    EXPECT_EQ(m_cParent.GetFaces(), nullptr);
    EXPECT_FALSE(m_cParent.IsSubDivLoser());
    for (int nLod : {-1, 1, 2, 7})
    {
        EXPECT_EQ(m_cParent.GetLod(nLod), nullptr) << nLod;
        EXPECT_EQ(m_cParent.GetSubDivSkin(nLod), nullptr) << nLod;
        EXPECT_FALSE(m_cParent.IsLodDead(nLod)) << nLod;
        EXPECT_EQ(m_cParent.GetEditSkin(0, nLod), nullptr) << nLod;
        EXPECT_EQ(m_cParent.GetEditSkin(1, nLod), nullptr) << nLod;
        CSkin* pBackup = nullptr;
        CSkin* pSkin = &m_cParent.m_sLod.m_cSkin;
        m_cParent.GetStitchSkin(nLod, pBackup, pSkin);
        EXPECT_EQ(pSkin, nullptr) << nLod;
        std::vector<CSkin*> vSkins;
        m_cParent.GetRenderedSkins(nLod, vSkins, true);
        EXPECT_TRUE(vSkins.empty()) << nLod;
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_nCurrentLod = nLod;
        m_cParent.GatherExportData(&cGeometry);
        EXPECT_TRUE(cGeometry.GetChunks().empty()) << nLod;
        EXPECT_TRUE(cGeometry.m_mapBones.empty()) << nLod;
    }
    for (int nSkin : {-1, 2, 5})
        EXPECT_EQ(m_cParent.GetEditSkin(nSkin, 0), nullptr) << nSkin;

    m_cParent.m_uiFlags.m_bHierarchyValid = true;
    m_cParent.m_uiFlags.m_bFrameDirty = false;
    m_cParent.m_uiFlags.m_bSkinDirty = false;
    m_cParent.m_uiFlags.m_bTreeBuffersFilled = false;
    m_cParent.m_nBufferRandom = 0;
    const auto NumBuffers = [&]
    {
        size_t n = 0;
        for (const auto& vBuckets : m_cGenerator.m_vRenderData)
            for (const auto& mapBucket : vBuckets)
                n += mapBucket.size();
        return n;
    };
    const size_t nBuffers = NumBuffers();
    m_cParent.FillTreeBuffers(0, 3, 0, 1, true);
    EXPECT_EQ(NumBuffers(), nBuffers);
    EXPECT_FALSE(m_cParent.m_uiFlags.m_bTreeBuffersFilled);
}

} // namespace
