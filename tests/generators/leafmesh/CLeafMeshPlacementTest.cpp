#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/leafmesh/SimpleLeafStandIn.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

SMeshInfo MeshWithLods(std::vector<bool> vFilled)
{
    SMeshInfo sMesh;
    sMesh.m_vLods.resize(vFilled.size());
    for (size_t i = 0; i < vFilled.size(); ++i)
        if (vFilled[i])
            sMesh.m_vLods[i].m_vVertices.resize(3);
    return sMesh;
}

// A placed leaf whose skin is one triangle (0,0,0), (1,0,0), (0,1,0), copied from a mesh asset
// with one surface anchor at the triangle's centre.
struct SPlacedLeaf : ::testing::Test
{
    static constexpr int c_nMeshId = 7;

    SPlacedLeaf() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        m_cModel.GetAssets()->MakeNewMesh("leaf", c_nMeshId);
        SMeshInfo* pMesh = m_cModel.GetAssets()->GetMesh(c_nMeshId);
        const ZizVec3 aCorners[3] = {ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0)};
        std::vector<CSkinVertex> vVertices(3);
        for (SMeshInfo::SLod& sLod : pMesh->m_vLods)
        {
            sLod.m_vVertices.resize(3);
            sLod.m_vIndices = {0, 1, 2};
            for (int k = 0; k < 3; ++k)
                sLod.m_vVertices[k].m_vecPosition = aCorners[k];
            SMeshAnchor sAnchor;
            sAnchor.m_nIndexPos = 0;
            sAnchor.m_fDistance = 0.5f;
            sAnchor.m_afWeights[0] = sAnchor.m_afWeights[1] = sAnchor.m_afWeights[2] = 1.0f / 3.0f;
            sAnchor.m_afDirWeights[1] = 1.0f;
            sAnchor.m_nId = 1;
            sLod.m_vAnchors = {sAnchor};
        }
        for (int k = 0; k < 3; ++k)
        {
            vVertices[k].m_vecPosition = aCorners[k];
            vVertices[k].m_uiColor = 0xFF0000FFu; // red
        }
        m_cLeaf.m_sFirstLod.m_cSkin.CopyVertices(vVertices);
        m_cLeaf.m_sFirstLod.m_cSkin.CopyIndices(std::vector<uint32_t>{0, 1, 2});
        m_cLeaf.SetGenerator(&m_cGenerator);
        m_cLeaf.m_nMeshId = c_nMeshId;
        m_cLeaf.m_uiFlags.m_bValidPosition = true;
        m_cLeaf.m_uiFlags.m_bHasSkin = true;
        m_cLeaf.m_vecStartPos = ZizVec3(0.0f, 0.0f, -1.0f);
        m_cLeaf.m_fStartDistance = 2.0f;
    }
    ~SPlacedLeaf() override { m_cLeaf.SetGenerator(nullptr); }

    bool Anchor(int nIndex, ZizVec3& vecPosition, ZizMatrix3& matFrame, float& fPath, float& fRadius)
    {
        ZizMatrix3 matAnchor;
        return m_cLeaf.ComputeAnchorPoint(0.5f, 0.0f, nIndex, vecPosition, matFrame, matAnchor, fPath, fRadius, nullptr,
                                          0, &m_cGenerator, true);
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CLeafMeshNode m_cLeaf;
};

} // namespace

TEST(LeafMeshLod, LevelFollowsDetailOffsetAndEmptyLevels)
{
    struct SCase
    {
        std::vector<bool> m_vFilled;
        float m_fDetail;
        int m_nOffset;
        int m_nLod;
    };
    const SCase aCases[] = {
        {{true, true, true}, 1.0f, 0, 0},
        {{true, true, true}, 0.5f, 0, 1},
        {{true, true, true}, 0.0f, 0, 2},
        {{true, true, true, true, true}, 0.5f, 0, 2},
        {{true, true, true, true, true}, 0.0f, 0, 4},
        {{true, true, true}, 0.0f, -3, 0},
        {{true, true, true, true, true}, 0.0f, -3, 1},
        {{true, true, false}, 0.0f, 0, 1},
        {{true, false, false}, 0.0f, 0, 0},
        {{true, true, true, false, false}, 0.0f, 0, 2},
        {{true, false, false, false, false}, 0.0f, 0, 0},
    };
    for (const SCase& c : aCases)
    {
        const SMeshInfo sMesh = MeshWithLods(c.m_vFilled);
        EXPECT_EQ(CLeafMeshNode::SelectMeshLod(&sMesh, c.m_fDetail, c.m_nOffset), c.m_nLod)
            << c.m_vFilled.size() << " levels, detail " << c.m_fDetail << ", offset " << c.m_nOffset;
    }
    // Without a mesh the three-level rule applies.
    EXPECT_EQ(CLeafMeshNode::SelectMeshLod(nullptr, 0.5f, 0), 1);
}

TEST_F(SPlacedLeaf, ChildSitsOnTheAnchorPointWithAnOrthonormalFrame)
{
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    float fPath = 0.0f, fRadius = 0.0f;
    ASSERT_TRUE(Anchor(0, vecPosition, matFrame, fPath, fRadius));
    EXPECT_NEAR(vecPosition.x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(vecPosition.y, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(vecPosition.z, 0.0f, 1e-6f);
    EXPECT_NEAR(fPath, (vecPosition - ZizVec3(0.0f, 0.0f, -1.0f)).Length() + 2.0f, 1e-5f);
    EXPECT_EQ(fRadius, 1.0f);
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_NEAR(matFrame.GetAxis(a).Length(), 1.0f, 1e-5f) << a;
        for (int b = a + 1; b < 3; ++b)
            EXPECT_NEAR(matFrame.GetAxis(a).Dot(matFrame.GetAxis(b)), 0.0f, 1e-5f) << a << b;
    }
    // Every axis is built from the direction toward the second corner and the face normal (0, 0, 1),
    // so the frame has one axis along the normal.
    bool bNormalAxis = false;
    for (int a = 0; a < 3; ++a)
        bNormalAxis |= std::abs(std::abs(matFrame.GetAxis(a).z) - 1.0f) < 1e-5f;
    EXPECT_TRUE(bNormalAxis);
    EXPECT_NEAR(m_cLeaf.GetAnchorColor(0).x, 1.0f, 1e-6f);
    EXPECT_NEAR(m_cLeaf.GetAnchorColor(0).y, 0.0f, 1e-6f);
}

TEST_F(SPlacedLeaf, AnchorFailsWithoutMeshSkinOrValidIndex)
{
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    float fPath = 0.0f, fRadius = 0.0f;
    EXPECT_FALSE(Anchor(1, vecPosition, matFrame, fPath, fRadius));  // past the anchor list
    EXPECT_FALSE(Anchor(-1, vecPosition, matFrame, fPath, fRadius)); // no parent to ask
    m_cLeaf.m_nMeshId = -3;
    EXPECT_FALSE(Anchor(0, vecPosition, matFrame, fPath, fRadius));
    m_cLeaf.m_nMeshId = 99; // not in the library
    EXPECT_FALSE(Anchor(0, vecPosition, matFrame, fPath, fRadius));
    m_cLeaf.m_nMeshId = c_nMeshId;
    m_cLeaf.m_uiFlags.m_bValidPosition = false;
    EXPECT_FALSE(Anchor(0, vecPosition, matFrame, fPath, fRadius));
}

TEST_F(SPlacedLeaf, SpotsComeFromAnchorsInsideTheRangeAndGroup)
{
    struct SCase
    {
        float m_fFirst, m_fLast;
        int m_nGroup;
        size_t m_uiSpots;
        float m_fRelative;
    };
    for (const SCase& c : {SCase{0.0f, 1.0f, 0, 1, 0.5f}, SCase{0.5f, 1.0f, 0, 1, 0.0f}, SCase{0.6f, 1.0f, 0, 0, 0.0f},
                           SCase{0.0f, 1.0f, 1, 1, 0.5f}, SCase{0.0f, 1.0f, 2, 0, 0.0f}, SCase{0.5f, 0.5f, 0, 1, 0.5f}})
    {
        SLocations vSpots;
        m_cLeaf.FillLocationVector(vSpots, &m_cGenerator, 3, c.m_fFirst, c.m_fLast, c.m_nGroup);
        ASSERT_EQ(vSpots.size(), c.m_uiSpots) << c.m_fFirst << ".." << c.m_fLast << " group " << c.m_nGroup;
        if (c.m_uiSpots == 0)
            continue;
        EXPECT_EQ(vSpots[0].m_nAnchorIndex, 0);
        EXPECT_EQ(vSpots[0].m_fAbsoluteStartPercent, 0.5f);
        EXPECT_FLOAT_EQ(vSpots[0].m_fRelativeStartPercent, c.m_fRelative);
        EXPECT_EQ(vSpots[0].m_nFacing, 1);
    }
}

TEST_F(SPlacedLeaf, SimpleLeafStandInOffersNoSpotsAndNoColour)
{
    // A topological leaf with no mesh detail left swaps in the simple leaf, which has no anchors.
    SMeshInfo* pMesh = m_cModel.GetAssets()->GetMesh(c_nMeshId);
    UseUpMeshDetail(m_cGenerator, pMesh);
    EXPECT_EQ(m_cLeaf.GetMeshIndex(pMesh, true, 1.0f), CLeafMeshNode::c_nSimpleLeafLod);
    SLocations vSpots;
    m_cLeaf.FillLocationVector(vSpots, &m_cGenerator, 0, 0.0f, 1.0f, 0);
    EXPECT_TRUE(vSpots.empty());
    EXPECT_EQ(m_cLeaf.GetAnchorColor(0).x, 0.0f);
    // Without the may-simplify flag the mesh keeps its coarsest level.
    EXPECT_EQ(m_cLeaf.GetMeshIndex(pMesh, false, 1.0f), 2);
}
