#include "export/geometry/CTreeGeometry.h"
#include "tests/generators/leafmesh/LeavesOnParent.h"

#include <cmath>

namespace
{
constexpr int c_nLodScaleFactor = 58;

// One computed leaf of the shared fixture, with its levels of detail prepared.
struct SLeafLods : SLeavesOnParent
{
    SLeafLods() : m_cLeaf(*m_vLeaves[2])
    {
        m_cLeaf.ComputeSkin();
        m_cLeaf.PrepareForLods(3);
    }
    // Where ComputeLeafMesh puts a lower level's vertices.
    std::vector<ZizVec3> BuiltPositions()
    {
        CLeafMeshNode::SLod sLod;
        m_cLeaf.ComputeLeafMesh(m_cLeaf.m_nMeshId, sLod, 0.5f, m_cLeaf.m_matOrientation, 0.0f, m_cLeaf.m_vecUp,
                                ZizVec3());
        std::vector<ZizVec3> v;
        for (uint32_t i = 0; i < sLod.m_cSkin.m_uiNumVertices; ++i)
            v.push_back(sLod.m_cSkin.m_pVertices[i].m_vecPosition);
        return v;
    }
    CLeafMeshNode& m_cLeaf;
    const ZizVec3 m_vecCentre{0.5f, -1.0f, 3.0f};
};
} // namespace

TEST_F(SLeafLods, LowerLevelsGrowAboutTheCentreByTheScaleFactor)
{
    const std::vector<ZizVec3> vBuilt = BuiltPositions();
    ASSERT_FALSE(vBuilt.empty());
    struct SCase
    {
        float m_fFactor, m_fPositionScale, m_fLodScale, m_fExpectedPosition, m_fExpectedLod;
    };
    for (const SCase& c : {SCase{0.0f, 1.5f, 2.0f, 1.0f, 1.0f}, SCase{1.0f, 1.5f, 2.0f, 1.5f, 2.0f},
                           SCase{0.5f, 1.5f, 2.0f, 1.25f, 1.5f}})
    {
        Set(m_cLeaf, c_nLodScaleFactor, c.m_fFactor);
        m_cLeaf.ComputeLodSkin(1, 0.5f, false, m_vecCentre, c.m_fPositionScale, c.m_fLodScale, true);
        const CSkin& cSkin = m_cLeaf.GetLod(1)->m_cSkin;
        ASSERT_EQ(cSkin.m_uiNumVertices, vBuilt.size());
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        {
            ExpectVec(cSkin.m_pVertices[i].m_vecPosition,
                      m_vecCentre + (vBuilt[i] - m_vecCentre) * c.m_fExpectedPosition, 1e-4f);
            ExpectVec(cSkin.m_pVertices[i].m_vecLodPosition, m_vecCentre + (vBuilt[i] - m_vecCentre) * c.m_fExpectedLod,
                      1e-4f);
        }
        EXPECT_FALSE(m_cLeaf.IsLodDead(1));
    }
    // The first level is never rebuilt: with a position scale of 1 its positions stay.
    Set(m_cLeaf, c_nLodScaleFactor, 1.0f);
    const ZizVec3 vecBefore = m_cLeaf.m_sFirstLod.m_cSkin.m_pVertices[1].m_vecPosition;
    m_cLeaf.ComputeLodSkin(0, 0.0f, false, m_vecCentre, 1.0f, 1.5f, true);
    ExpectVec(m_cLeaf.m_sFirstLod.m_cSkin.m_pVertices[1].m_vecPosition, vecBefore);
}

TEST_F(SLeafLods, ALevelWhereTheLeafDiesCollapsesThePreviousOneTowardTheCentre)
{
    Set(m_cLeaf, c_nLodScaleFactor, 0.0f);
    m_cLeaf.ComputeLodSkin(0, 0.0f, false, m_vecCentre, 1.0f, 1.5f, true);
    m_cLeaf.ComputeLodSkin(1, 0.5f, false, m_vecCentre, 1.5f, 2.0f, true);
    m_cLeaf.ComputeLodSkin(2, 1.0f, true, m_vecCentre, 2.0f, 2.0f, true);
    EXPECT_TRUE(m_cLeaf.IsLodDead(2));
    const CSkin& cPrevious = m_cLeaf.GetLod(1)->m_cSkin;
    ASSERT_GT(cPrevious.m_uiNumVertices, 0u);
    const ZizVec3 vecPivot = cPrevious.m_pVertices[0].m_vecAnchor;
    for (uint32_t i = 0; i < cPrevious.m_uiNumVertices; ++i)
        ExpectVec(cPrevious.m_pVertices[i].m_vecLodPosition, vecPivot + (m_vecCentre - vecPivot) * 0.75f);
    std::vector<CSkin*> vSkins;
    m_cLeaf.GetRenderedSkins(2, vSkins, false);
    EXPECT_TRUE(vSkins.empty());
}

TEST_F(SLeafLods, ALeafWithoutAFirstSkinIsDeadEverywhereAndExportsNothing)
{
    m_cLeaf.m_sFirstLod.m_cSkin.m_pVertices[0].m_vecNormal = ZizVec3();
    for (int nLod = 0; nLod < 3; ++nLod)
    {
        m_cLeaf.ComputeLodSkin(nLod, 0.5f * static_cast<float>(nLod), false, m_vecCentre, 1.0f, 1.0f, true);
        EXPECT_TRUE(m_cLeaf.IsLodDead(nLod)) << nLod;
    }
    CTreeGeometry cGeometry;
    m_cLeaf.GatherExportData(&cGeometry);
    EXPECT_TRUE(cGeometry.GetChunks().empty());
}

TEST_F(SLeafLods, RenderedSkinsFollowHidingSolidityAndTheBackSkin)
{
    CLeafMeshNode::SLod& sLod = m_cLeaf.m_sFirstLod;
    sLod.m_cBackSkin.CreateBackSkin(sLod.m_cSkin, 0.0f);
    m_cLeaf.m_bHasBackSkin = true;
    struct SCase
    {
        bool m_bHidden, m_bSolidOnly;
        size_t m_uiSkins;
    };
    for (const SCase& c : {SCase{false, false, 2}, SCase{false, true, 1}, SCase{true, true, 1}, SCase{true, false, 0}})
    {
        m_cLeaf.Hide(c.m_bHidden);
        std::vector<CSkin*> vSkins;
        m_cLeaf.GetRenderedSkins(0, vSkins, c.m_bSolidOnly);
        ASSERT_EQ(vSkins.size(), c.m_uiSkins) << c.m_bHidden << c.m_bSolidOnly;
        if (!vSkins.empty())
        {
            EXPECT_EQ(vSkins[0], &sLod.m_cSkin);
        }
    }
    m_cLeaf.Hide(false);
    EXPECT_EQ(m_cLeaf.GetEditSkin(0, 0), &sLod.m_cSkin);
    EXPECT_EQ(m_cLeaf.GetEditSkin(1, 0), &sLod.m_cBackSkin);
    EXPECT_EQ(m_cLeaf.GetEditSkin(2, 0), nullptr);
    EXPECT_EQ(m_cLeaf.GetEditSkin(0, 2), &m_cLeaf.GetLod(2)->m_cSkin);
}

TEST_F(SLeafLods, ExtentsAreACubeByMeshKindAroundThePosition)
{
    const float s = m_cLeaf.m_fSize;
    const ZizVec3 p = m_cLeaf.m_vecPosition;
    m_cLeaf.m_nMeshId = 0;
    m_cLeaf.SetActualExtents();
    EXPECT_NEAR(m_cLeaf.GetExtents().m_vecMax.x - p.x, s / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(p.z - m_cLeaf.GetExtents().m_vecMin.z, s / std::sqrt(2.0f), 1e-5f);

    m_cLeaf.m_nMeshId = 99; // not in the library
    m_cLeaf.SetActualExtents();
    ExpectVec(m_cLeaf.GetExtents().m_vecMin, p);
    ExpectVec(m_cLeaf.GetExtents().m_vecMax, p);

    m_cLeaf.m_nMeshId = -3;
    const ZizBox3& cBox = m_cModel.m_sDefaultMesh.m_vLods[0].m_boxExtents;
    ASSERT_TRUE(cBox.IsValid());
    m_cLeaf.SetActualExtents();
    const float R = std::max(cBox.m_vecMin.Length(), cBox.m_vecMax.Length());
    EXPECT_NEAR(m_cLeaf.GetExtents().m_vecMax.y - p.y, s * R, 1e-5f);
}

TEST_F(SLeafLods, ExportMakesOneChunkPerSkinWithTheLeafsRecord)
{
    m_cParent.m_uiFlags.m_bValidPosition = true;
    CTreeGeometry cGeometry;
    m_cLeaf.m_nMaterialId = 3;
    m_cLeaf.GatherExportData(&cGeometry);
    ASSERT_EQ(cGeometry.GetChunks().size(), 1u);
    const STreeGeometryChunk& sChunk = cGeometry.GetChunks()[0];
    EXPECT_EQ(sChunk.m_pNode, &m_cLeaf);
    EXPECT_EQ(sChunk.m_eGeometryType, 4);
    EXPECT_EQ(sChunk.m_pSkin, &m_cLeaf.m_sFirstLod.m_cSkin);
    EXPECT_EQ(sChunk.m_nMaterialId, 3);
    EXPECT_EQ(sChunk.m_nMeshId, m_cLeaf.m_nMeshId);
    EXPECT_NEAR(sChunk.m_fScale, m_cLeaf.m_fSize, 1e-6f);
    ExpectVec(sChunk.m_vecPosition, m_cLeaf.m_vecPosition);
    EXPECT_FALSE(sChunk.m_bLeafGroup2);

    CLeafMeshNode::SLod& sLod = m_cLeaf.m_sFirstLod;
    sLod.m_cBackSkin.CreateBackSkin(sLod.m_cSkin, 0.0f);
    m_cLeaf.m_nBackMaterialId = 7;
    CTreeGeometry cBoth;
    m_cLeaf.GatherExportData(&cBoth);
    ASSERT_EQ(cBoth.GetChunks().size(), 2u);
    EXPECT_EQ(cBoth.GetChunks()[1].m_pSkin, &sLod.m_cBackSkin);
    EXPECT_EQ(cBoth.GetChunks()[1].m_nMaterialId, 7);

    // An export of the selection leaves an unselected leaf out.
    CTreeGeometry cSelected;
    cSelected.m_sOptions.m_bGroupingOnlySelected = true;
    m_cLeaf.GatherExportData(&cSelected);
    EXPECT_TRUE(cSelected.GetChunks().empty());
}

TEST_F(SLeafLods, WorldBuildingInstancesGoUnderTheGeneratorsName)
{
    std::map<std::string, std::vector<CNode::SWorldBuildingData>> mapData;
    m_cLeaf.GetInstanceInfo(mapData);
    m_vLeaves[3]->ComputeSkin();
    m_vLeaves[3]->GetInstanceInfo(mapData);
    ASSERT_EQ(mapData.size(), 1u);
    const std::string strKey = m_cGenerator.GetName().empty() ? "undefined" : m_cGenerator.GetName();
    ASSERT_EQ(mapData[strKey].size(), 2u);
    const CNode::SWorldBuildingData& sFirst = mapData[strKey][0];
    ExpectVec(sFirst.m_vecPosition, m_cLeaf.m_vecPosition);
    EXPECT_NEAR(sFirst.m_fScale, m_cLeaf.m_fSize / 3.0f, 1e-6f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(sFirst.m_matOrientation[i], m_cLeaf.m_matStart[i]);
}

TEST_F(SLeavesOnParent, AFreshlyComputedLeafDrawsItsFirstLevel)
{
    CLeafMeshNode& cLeaf = *m_vLeaves[6];
    cLeaf.ComputeSkin();
    std::vector<CSkin*> vSkins;
    cLeaf.GetRenderedSkins(vSkins);
    ASSERT_EQ(vSkins.size(), 1u);
    EXPECT_EQ(vSkins[0], &cLeaf.m_sFirstLod.m_cSkin);
}
