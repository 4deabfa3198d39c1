#include "assets/SMeshInfo.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "model/skin/CSkinVertex.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace
{

constexpr float c_fPi = std::numbers::pi_v<float>;

// A flat mesh of one level whose vertices sit at the given points, copied with an identity frame.
std::vector<CSkinVertex> Copy(const std::vector<ZizVec3>& vPoints, const CLeafMeshNode::SDNA& sDna, int nWindMode = 6)
{
    SMeshInfo sMesh;
    sMesh.m_vLods.resize(1);
    for (const ZizVec3& p : vPoints)
    {
        SMeshAssetVertex sVertex;
        sVertex.m_vecPosition = p;
        sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
        sMesh.m_vLods[0].m_vVertices.push_back(sVertex);
    }
    CSkin cSkin;
    cSkin.SetNumVertices(static_cast<uint32_t>(vPoints.size()));
    CLeafMeshNode::ComputeSkinFromMesh(&sMesh, 0, cSkin, 0.0f, 0, ZizMatrix3(true), sDna, false, false, nWindMode);
    return std::vector<CSkinVertex>(cSkin.m_pVertices, cSkin.m_pVertices + cSkin.m_uiNumVertices);
}

} // namespace

TEST(CLeafMeshSkinFromMeshTest, FoldRollsEachHalfOntoACircle)
{
    CLeafMeshNode::SDNA sDna;
    sDna.m_fFold = 1.0f; // no fold curve: weight 1
    const std::vector<CSkinVertex> v =
        Copy({ZizVec3(0.25f, 0, 0), ZizVec3(0.5f, 0, 0), ZizVec3(-0.25f, 0, 0), ZizVec3(-0.5f, 0, 0)}, sDna);
    const float r = 1.0f / (2.0f * c_fPi);
    const ZizVec3 aExpected[] = {ZizVec3(r, 0, r), ZizVec3(0, 0, 1.0f / c_fPi), ZizVec3(-r, 0, r),
                                 ZizVec3(0, 0, 1.0f / c_fPi)};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(v[i].m_vecPosition.x, aExpected[i].x, 1e-5f) << i;
        EXPECT_NEAR(v[i].m_vecPosition.z, aExpected[i].z, 1e-5f) << i;
    }
}

TEST(CLeafMeshSkinFromMeshTest, WindWeightIsClampedByModeAndFallenLeavesCarryNoWind)
{
    struct SCase
    {
        int m_nMode;
        float m_fWeight;
        float m_fStored;
    };
    for (const SCase& c : {SCase{6, 3.0f, 1.0f}, SCase{0, 3.0f, 3.0f}, SCase{2, 12.0f, 10.0f}})
    {
        CLeafMeshNode::SDNA sDna;
        sDna.m_fWindWeight = c.m_fWeight;
        EXPECT_EQ(Copy({ZizVec3(1, 0, 0)}, sDna, c.m_nMode)[0].m_vecWindExtraXY.x, c.m_fStored) << c.m_nMode;
    }
    CLeafMeshNode::SDNA sDna;
    sDna.m_fWindWeight = 0.5f;
    sDna.m_fWindDirection = 0.7f;
    sDna.m_bFallen = true;
    const CSkinVertex v = Copy({ZizVec3(1, 0, 0)}, sDna)[0];
    EXPECT_EQ(v.m_vecWindExtraXY.x, 0.0f);
    EXPECT_EQ(v.m_vecWindExtraXY.y, 0.0f);
    EXPECT_EQ(v.m_fWindExtraZ, 0.0f);
}

TEST(CLeafMeshSkinFromMeshTest, OriginVertexIsLiftedAndColourIsWhiteWithoutVertexColours)
{
    CLeafMeshNode::SDNA sDna;
    sDna.m_fLeafSize = 2.0f;
    sDna.m_vecAnchor = ZizVec3(1, 2, 3);
    const CSkinVertex v = Copy({ZizVec3(0, 0, 0)}, sDna)[0];
    EXPECT_NEAR(v.m_vecPosition.z, 3.0f + 0.002f, 1e-6f);
    EXPECT_EQ(v.m_vecPosition.x, 1.0f);
    EXPECT_EQ(v.m_uiColor, 0xFFFFFFFFu);
}
