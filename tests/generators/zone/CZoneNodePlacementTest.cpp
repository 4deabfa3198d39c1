#include "tests/generators/zone/ZoneTestPlant.h"

#include "ziz/math/ZizRay.h"

#include <cmath>
#include <cstring>

namespace
{

using Z = CZoneNode;

} // namespace

TEST(CZoneNodePlacementTest, RadiusAreaAndSizeFollowThePlacementRadiusAndTheSizeScalar)
{
    struct SCase
    {
        float m_fRadius, m_fScalar;
        float m_fExpectedRadius, m_fExpectedArea;
    } asCases[] = {
        {0.0f, 1.0f, 1e-4f, 6.283185e-8f},
        {0.0f, 4.0f, 4e-4f, 4.0f * 6.283185e-8f},
        {2.0f, 1.0f, 2.0f, 6.2831855f * 4.0f},
        {2.0f, 3.0f, 6.0f, 3.0f * 6.2831855f * 4.0f},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_fRadius << " x " << c.m_fScalar);
        SZoneTestPlant s;
        s.Set(Z::REC_RADIUS, c.m_fRadius);
        s.m_cZone.SetLocalSizeScalar(c.m_fScalar);
        s.m_cZone.ComputeFrame();
        EXPECT_FLOAT_EQ(s.m_cZone.m_fRadius, c.m_fExpectedRadius);
        EXPECT_FLOAT_EQ(s.m_cZone.m_fArea, c.m_fExpectedArea);
        EXPECT_FLOAT_EQ(s.m_cZone.GetSize(), std::sqrt(c.m_fExpectedArea));
    }
    SZoneTestPlant s;
    s.Set(Z::REC_RADIUS, 0.0f);
    s.m_cZone.ComputeFrame();
    EXPECT_NEAR(s.m_cZone.GetSize(), 2.5e-4f, 1e-6f);
}

TEST(CZoneNodePlacementTest, TheCentreLiesAlongTheAnchorsZAxisBetweenMinAndMaxDistance)
{
    struct SCase
    {
        float m_fMax, m_fMin, m_fDistance, m_fExponent, m_fRadiusLimit, m_fSink;
        float m_fExpected;
    } asCases[] = {
        {0.0f, 0.0f, 0.5f, 1.0f, -1.0f, 0.0f, 0.0f},    // the defaults: on the anchor
        {4.0f, 0.0f, 0.5f, 1.0f, -1.0f, 0.0f, 2.0f},    // halfway
        {4.0f, 0.0f, 0.5f, 2.0f, -1.0f, 0.0f, 1.0f},    // the exponent shapes the distance
        {1.0f, 3.0f, 0.9f, 1.0f, -1.0f, 0.0f, 3.0f},    // Max below Min: at Min whatever the distance
        {1.0f, 3.0f, 0.1f, 1.0f, -1.0f, 0.0f, 3.0f},    //
        {0.0f, 0.0f, 0.5f, 1.0f, 0.85f, 0.0f, 1.0f},    // a radius limit of 0.85 adds exactly 1
        {0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f},     // a limit of 0 adds nothing
        {0.0f, 0.0f, 0.5f, 1.0f, -1.0f, 0.25f, -0.25f}, // the sink moves it back
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_fMax << " " << c.m_fMin << " " << c.m_fDistance);
        SZoneTestPlant s;
        s.m_cParent.m_vecAnchor = ZizVec3(1.0f, 2.0f, 3.0f);
        s.m_cParent.m_fRadiusLimit = c.m_fRadiusLimit;
        s.Set(Z::REC_MAX_DISTANCE, c.m_fMax);
        s.Set(Z::REC_MIN_DISTANCE, c.m_fMin);
        s.Set(Z::REC_DISTANCE, c.m_fDistance);
        s.Set(Z::REC_EXPONENT, c.m_fExponent);
        s.m_cZone.SetSink(c.m_fSink);
        s.m_cZone.ComputeFrame();
        ASSERT_TRUE(s.m_cZone.m_uiFlags.m_bValidPosition);
        // The parent's frame is the identity: the anchor's Z axis is +z, untouched by the up rotation.
        ExpectNear(s.m_cZone.m_vecCenter, ZizVec3(1.0f, 2.0f, 3.0f + c.m_fExpected));
    }
}

TEST(CZoneNodePlacementTest, OrientationTurnsAlignAndHangTheFrame)
{
    // A slanted anchor: its Z axis tilted 40 degrees about the tree's X axis.
    ZizMatrix3 matSlanted(true);
    matSlanted.RotateX(40.0f);
    struct SCase
    {
        float m_fAlign, m_fHang, m_fUp;
        ZizVec3 m_vecZ;    // expected Z axis of the zone
        float m_fYUpAngle; // expected angle between the zone's Y axis and up, -1 not checked
    } asCases[] = {
        {0.0f, 0.0f, 0.0f, matSlanted.GetAxis(2), -1.0f},
        {0.0f, 1.0f, 0.0f, ZizVec3(0.0f, 0.0f, 1.0f), -1.0f}, // hang 1: straight up
        {1.0f, 0.0f, 0.0f, matSlanted.GetAxis(2), 50.0f},     // align 1: Y straight up the slope
    };
    for (const SCase& c : asCases)
    {
        SZoneTestPlant s;
        s.m_cParent.m_matAnchor = matSlanted;
        s.Set(Z::REC_ALIGNMENT, c.m_fAlign);
        s.Set(Z::REC_HANG, c.m_fHang);
        s.Set(Z::REC_UP_ROTATION, c.m_fUp);
        s.m_cZone.ComputeFrame();
        ExpectNear(s.m_cZone.m_matStart.GetAxis(2), c.m_vecZ, 1e-4f);
        if (c.m_fYUpAngle >= 0.0f)
        {
            EXPECT_NEAR(s.m_cZone.m_matStart.GetAxis(1).AngleTo(ZizVec3(0.0f, 0.0f, 1.0f)), c.m_fYUpAngle, 0.01f);
        }
    }
    // A vertical zone is turned by neither: only the up rotation's quarter turn applies.
    SZoneTestPlant s;
    s.Set(Z::REC_ALIGNMENT, 1.0f);
    s.Set(Z::REC_HANG, 1.0f);
    s.m_cZone.ComputeFrame();
    ExpectNear(s.m_cZone.m_matStart.GetAxis(0), ZizVec3(0.0f, -1.0f, 0.0f));
    ExpectNear(s.m_cZone.m_matStart.GetAxis(2), ZizVec3(0.0f, 0.0f, 1.0f));
}

TEST(CZoneNodePlacementTest, TheDiskHasElevenOutlineSegmentsAndNineTrianglesTheFirstDegenerate)
{
    SZoneTestPlant s;
    s.Set(Z::REC_RADIUS, 2.0f);
    s.Set(Z::REC_UP_ROTATION, 0.0f);
    s.m_cZone.ComputeFrame();
    const CSkin& cOutline = s.m_cZone.m_cOutlineSkin;
    const CSkin& cArea = s.m_cZone.m_cAreaSkin;
    ASSERT_EQ(cOutline.m_uiNumVertices, 12u);
    ASSERT_EQ(cOutline.m_uiNumIndices, 22u);
    ASSERT_EQ(cArea.m_uiNumVertices, 11u);
    ASSERT_EQ(cArea.m_uiNumIndices, 27u);
    // Ten rim segments in order, then one spoke from the centre to vertex 0.
    for (uint32_t k = 0; k < 10; ++k)
    {
        EXPECT_EQ(cOutline.m_pIndices[2 * k], k);
        EXPECT_EQ(cOutline.m_pIndices[2 * k + 1], k + 1);
    }
    EXPECT_EQ(cOutline.m_pIndices[20], 11u);
    EXPECT_EQ(cOutline.m_pIndices[21], 0u);
    ExpectNear(cOutline.m_pVertices[11].m_vecPosition, ZizVec3(0.0f, 0.0f, 0.0f));
    for (uint32_t n = 0; n <= 10; ++n)
    {
        const float a = static_cast<float>(n) / 10.0f * 6.2831855f;
        ExpectNear(cOutline.m_pVertices[n].m_vecPosition, ZizVec3(2.0f * std::cos(a), 2.0f * std::sin(a), 0.0f), 1e-5f);
        EXPECT_EQ(cOutline.m_pVertices[n].m_uiColor, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(cOutline.m_pVertices[n].m_fBlendValue, 1.0f);
        ExpectNear(cOutline.m_pVertices[n].m_vecNormal, ZizVec3(0.0f, 0.0f, 1.0f));
    }
    // The fan from vertex 10: the first triangle repeats vertex 0's place.
    EXPECT_EQ(cArea.m_pIndices[0], 10u);
    EXPECT_EQ(cArea.m_pIndices[1], 0u);
    EXPECT_EQ(cArea.m_pIndices[2], 1u);
    EXPECT_EQ(cArea.m_pIndices[26], 9u);
    const ZizVec3 e = cArea.m_pVertices[10].m_vecPosition - cArea.m_pVertices[0].m_vecPosition;
    EXPECT_LT(e.Length(), 1e-5f);
    // The extents are the cube around the centre.
    EXPECT_FLOAT_EQ(s.m_cZone.GetExtents().m_vecMax.z, 2.0f);
    EXPECT_FLOAT_EQ(s.m_cZone.GetExtents().m_vecMin.x, -2.0f);
}

TEST(CZoneNodePlacementTest, TheLevelOfDetailCurveAtZeroChoosesTheMeshLevel)
{
    const std::vector<SMeshCorner> vSquare = TwoTriangles();
    const std::vector<SMeshCorner> vOne(vSquare.begin(), vSquare.begin() + 3);
    struct SCase
    {
        float m_fCurve;
        int m_nLevels;        // levels with vertices: 0 .. m_nLevels - 1
        int m_nExpectedLevel; // -1: an empty skin
    } asCases[] = {
        {1.0f, 3, 0}, {0.6f, 3, 1}, {0.2f, 3, 2}, {0.2f, 2, 1}, {0.2f, 1, 0}, {0.6f, 1, 0}, {-0.1f, 3, -1},
    };
    for (const SCase& c : asCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_fCurve << " with " << c.m_nLevels << " levels");
        SZoneTestPlant s;
        // Level k holds k + 1 triangles, so the triangle count names the level.
        std::vector<std::vector<SMeshCorner>> vLevels;
        for (int k = 0; k < c.m_nLevels; ++k)
        {
            std::vector<SMeshCorner> v;
            for (int t = 0; t <= k; ++t)
                v.insert(v.end(), vOne.begin(), vOne.end());
            vLevels.push_back(v);
        }
        s.AddMesh(vLevels);
        s.SetBool(Z::REC_MESH_ENABLE, true);
        s.FlatProfile(Z::REC_LEVEL_OF_DETAIL, c.m_fCurve);
        s.m_cZone.ComputeFrame();
        ASSERT_EQ(s.m_cZone.m_vMeshSkins.size(), 1u);
        EXPECT_TRUE(s.m_cZone.m_bUseMesh);
        EXPECT_EQ(static_cast<int>(s.m_cZone.m_vMeshSkins[0].GetNumTriangles()), c.m_nExpectedLevel + 1);
    }
}

TEST(CZoneNodePlacementTest, MeshVerticesArePlacedScaledAndFullyInitialised)
{
    SZoneTestPlant s;
    s.m_cParent.m_vecAnchor = ZizVec3(5.0f, 0.0f, 0.0f);
    s.AddMesh({TwoTriangles()}, 2.0f);
    s.SetBool(Z::REC_MESH_ENABLE, true);
    s.Set(Z::REC_UP_ROTATION, 0.0f);
    s.m_cZone.ComputeFrame();
    CSkin& cSkin = s.m_cZone.m_vMeshSkins[0];
    ASSERT_EQ(cSkin.m_uiNumVertices, 6u);
    // Actual size: the level's stored scale; positions relative to the centre, which is the anchor.
    EXPECT_TRUE(cSkin.m_bUsePositionOffset);
    ExpectNear(cSkin.m_vecPositionOffset, ZizVec3(5.0f, 0.0f, 0.0f));
    ExpectNear(cSkin.m_pVertices[2].m_vecPosition, ZizVec3(2.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(s.m_cZone.m_fArea, 4.0f);
    EXPECT_FLOAT_EQ(s.m_cZone.GetExtents().m_vecMax.x, 7.0f);

    // A later compute leaves nothing of what the skin's storage held before.
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        std::memset(static_cast<void*>(&cSkin.m_pVertices[i]), 0x7F, sizeof(CSkinVertex));
        std::memset(static_cast<void*>(&cSkin.m_pVertexExtras[i]), 0x7F, sizeof(CSkinVertexExtra));
    }
    s.m_cZone.ComputeFrame();
    const CSkinVertex cDefault;
    const CSkinVertexExtra cDefaultExtra;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = cSkin.m_pVertices[i];
        EXPECT_EQ(v.m_fAmbientOcclusion, cDefault.m_fAmbientOcclusion);
        EXPECT_EQ(v.m_fNormalW, cDefault.m_fNormalW);
        EXPECT_EQ(v.m_vecAnchor, cDefault.m_vecAnchor);
        EXPECT_EQ(v.m_uiPickIndex, cDefault.m_uiPickIndex);
        EXPECT_EQ(v.m_fWindExtraZ, cDefault.m_fWindExtraZ);
        EXPECT_EQ(v.m_vecWindExtraXY, ZizVec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(v.m_fBlendValue, 1.0f);
        EXPECT_EQ(v.m_uiColor, 0xFFFFFFFFu);
        const CSkinVertexExtra& x = cSkin.m_pVertexExtras[i];
        EXPECT_EQ(x.m_uiBoneId, cDefaultExtra.m_uiBoneId);
        EXPECT_EQ(x.m_vecVelocity, cDefaultExtra.m_vecVelocity);
        EXPECT_EQ(x.m_vecRestPosition, cDefaultExtra.m_vecRestPosition);
        EXPECT_EQ(x.m_vecAmbientOcclusion, ZizVec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    EXPECT_EQ(cSkin.m_pVertexExtras[2].m_vecLightmapTexCoord, ZizVec2(0.5f, 0.5f));
}

TEST(CZoneNodePlacementTest, PlaceAtOriginAndCollectionMeshesIgnoreTheAnchor)
{
    SZoneTestPlant s;
    s.m_cParent.m_vecAnchor = ZizVec3(5.0f, 5.0f, 5.0f);
    s.SetBool(Z::REC_PLACE_AT_ORIGIN, true);
    s.m_cZone.ComputeFrame();
    ExpectNear(s.m_cZone.m_vecCenter, ZizVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(s.m_cZone.m_matStart, ZizMatrix3(true));

    // A collection mesh keeps the asset's own positions, scaled by the level's stored scale only.
    SZoneTestPlant c;
    c.m_cParent.m_vecAnchor = ZizVec3(5.0f, 5.0f, 5.0f);
    c.m_cParent.m_matAnchor.RotateX(30.0f);
    const int nId = c.AddMesh({}, 1.0f);
    c.Assets().SetCollectionOnMesh(*static_cast<CAssets::SMesh*>(c.Assets().GetMesh(nId)), true);
    for (const SMeshCorner& sCorner : TwoTriangles())
    {
        SMeshInfo::SLod& sLod = c.Assets().GetMesh(nId)->m_vLods[0];
        SMeshAssetVertex v;
        v.m_vecPosition = sCorner.m_vecPosition;
        sLod.m_vIndices.push_back(static_cast<uint32_t>(sLod.m_vVertices.size()));
        sLod.m_vVertices.push_back(v);
        sLod.m_fOrigScale = 3.0f;
    }
    c.SetBool(Z::REC_MESH_ENABLE, true);
    c.Set(Z::REC_MESH_SIZE, 7.0f);
    c.m_cZone.SetLocalSizeScalar(2.0f);
    c.m_cZone.ComputeFrame();
    ASSERT_TRUE(c.m_cZone.m_bCollectionMesh);
    const CSkin& cSkin = c.m_cZone.m_vMeshSkins[0];
    ASSERT_EQ(cSkin.m_uiNumVertices, 6u);
    ExpectNear(cSkin.m_pVertices[2].m_vecPosition, ZizVec3(3.0f, 3.0f, 0.0f));
    ExpectNear(cSkin.m_vecPositionOffset, ZizVec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(cSkin.m_bUsePositionOffset);
}

TEST(CZoneNodePlacementTest, ARayHitCountsUpToTwentyTimesTheGivenDistance)
{
    SZoneTestPlant s;
    s.AddMesh({TwoTriangles()}, 1.0f);
    s.SetBool(Z::REC_MESH_ENABLE, true);
    s.Set(Z::REC_UP_ROTATION, 0.0f);
    s.m_cZone.ComputeFrame();
    const ZizRay cRay(ZizVec3(0.5f, 0.25f, 10.0f), ZizVec3(0.0f, 0.0f, -1.0f));
    struct SCase
    {
        float m_fMax;
        bool m_bHit;
    } asCases[] = {{0.5f, true}, {0.49f, false}, {1.0f, true}};
    for (const SCase& c : asCases)
    {
        CSkinVertex v;
        CSkinVertexExtra x;
        int nOut = 7;
        EXPECT_EQ(s.m_cZone.RayIntersects(cRay, v, x, c.m_fMax, nOut), c.m_bHit) << c.m_fMax;
        EXPECT_EQ(nOut, 0);
    }
    // A disk zone never reports a hit.
    s.SetBool(Z::REC_MESH_ENABLE, false);
    s.m_cZone.ComputeFrame();
    CSkinVertex v;
    CSkinVertexExtra x;
    int nOut = 0;
    EXPECT_FALSE(s.m_cZone.RayIntersects(cRay, v, x, 1.0f, nOut));
}
