#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSkinChecks.h"
#include "tests/generators/branch/BranchSkinFixture.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <QTemporaryDir>

#include <omp.h>

#include <cmath>
#include <cstring>

namespace
{

using SKernel = CGAL::Exact_predicates_inexact_constructions_kernel;

SKernel::Point_3 Point(const ZizVec3& v)
{
    return SKernel::Point_3(v.x, v.y, v.z);
}

// The skin fixture with checks of round rings and outward triangles.
struct SSkinFixture : SBranchSkinFixture
{
    // Vertices at the ring radius round their sample, normals pointing away from the spine, and
    // the two seam vertices of a ring sharing position and normal.
    void ExpectRoundRings()
    {
        for (const CSpineVertex& v : Samples())
        {
            ASSERT_EQ(v.m_nRingVertices, 12);
            const CSkinVertex* pRing = Mesh().m_pVertices + v.m_uiRingStart;
            for (int j = 0; j < v.m_nRingVertices; ++j)
            {
                const ZizVec3 d = pRing[j].m_vecPosition - v.m_vecPosition;
                EXPECT_NEAR(d.Length(), v.GetRadius(), 1e-4f);
                EXPECT_NEAR(d.Dot(v.m_matFrame.GetAxis(2)), 0.0f, 1e-4f);
                EXPECT_GT(pRing[j].m_vecNormal.Dot(d), 0.0f);
                EXPECT_NEAR(pRing[j].m_vecNormal.Length(), 1.0f, 1e-4f);
            }
            EXPECT_EQ(pRing[0].m_vecPosition, pRing[11].m_vecPosition);
            EXPECT_NEAR((pRing[0].m_vecNormal - pRing[11].m_vecNormal).Length(), 0.0f, 1e-5f);
        }
    }

    // Every triangle has the spine behind it: the centre of its rings lies on its negative side.
    void ExpectOutwardTriangles()
    {
        ASSERT_GT(Mesh().GetNumTriangles(), 0u);
        for (uint32_t t = 0; t < Mesh().GetNumTriangles(); ++t)
        {
            const uint32_t* p = Mesh().m_pIndices + 3 * t;
            ZizVec3 vecInside = ZizVec3::kZero;
            for (int k = 0; k < 3; ++k)
                vecInside += Mesh().m_pVertexExtras[p[k]].m_vecSpinePosition * (1.0f / 3.0f);
            EXPECT_EQ(CGAL::orientation(Point(Mesh().m_pVertices[p[0]].m_vecPosition),
                                        Point(Mesh().m_pVertices[p[1]].m_vecPosition),
                                        Point(Mesh().m_pVertices[p[2]].m_vecPosition), Point(vecInside)),
                      CGAL::NEGATIVE)
                << t;
        }
    }
};

} // namespace

TEST_F(SSkinFixture, AStraightSpineGivesARoundTubeFacingOutward)
{
    Straight();
    Skin();
    ASSERT_EQ(Samples().size(), 17u);
    EXPECT_EQ(Mesh().m_uiNumVertices, 17u * 12u);
    EXPECT_EQ(Mesh().GetNumTriangles(), 16u * 22u);
    ExpectRoundRings();
    ExpectOutwardTriangles();
    // The LOD position is where the vertex is, and each ring knows its U range.
    for (uint32_t i = 0; i < Mesh().m_uiNumVertices; ++i)
    {
        EXPECT_EQ(Mesh().m_pVertices[i].m_vecLodPosition, Mesh().m_pVertices[i].m_vecPosition);
        EXPECT_EQ(Mesh().m_pVertexExtras[i].m_vecAux2, ZizVec2(0.0f, 2.0f));
    }
}

TEST_F(SSkinFixture, ACurvedSpineGivesARoundTubeFacingOutward)
{
    Curved();
    Skin();
    ExpectRoundRings();
    ExpectOutwardTriangles();
    EXPECT_NEAR(Samples().back().m_matFrame.GetAxis(2).x, 1.0f, 0.05f);
}

TEST_F(SSkinFixture, TextureCoordinatesWrapTheTilesAndRunAlongTheBranch)
{
    Straight();
    Skin();
    for (const CSpineVertex& v : Samples())
    {
        const CSkinVertex* pRing = Mesh().m_pVertices + v.m_uiRingStart;
        EXPECT_EQ(pRing[0].m_vecTexCoord.x, 0.0f);
        EXPECT_FLOAT_EQ(pRing[11].m_vecTexCoord.x, 2.0f);
        // Relative V: 0.075 a unit of length at a V scale of 1.
        EXPECT_NEAR(pRing[5].m_vecTexCoord.y, v.GetLength() * 0.075f, 1e-5f);
        EXPECT_EQ(pRing[5].m_vecTexCoord.y, BranchSample::GetV(v));
    }

    // Locked U and V: one tile, no offsets, V scale 1.
    SetInt("UV Mapping:Style", 2);
    STexCoordValues s;
    m_cNode.FillBaseTexCoordValues(s);
    EXPECT_EQ(s.m_fUTiles, 1.0f);
    EXPECT_EQ(s.m_fUOffset, 0.0f);
    EXPECT_EQ(s.m_fVScale, 1.0f);
    SetInt("UV Mapping:Style", 0);
    // U tiles never drop below one.
    SetInt("UV Mapping:U:Absolute", 0);
    m_cNode.FillBaseTexCoordValues(s);
    EXPECT_EQ(s.m_fUTiles, 1.0f);
}

TEST_F(SSkinFixture, AnEndAnchorRunsVBackFromTheTipAndStoresANegativeAspect)
{
    Straight();
    SetInt("UV Mapping:V:Anchor", 1);
    SetInt("UV Mapping:V:Style", 1);
    Skin();
    EXPECT_LT(m_cNode.GetUVAspectRatio(), 0.0f);
    EXPECT_NEAR(BranchSample::GetV(Samples().back()), 0.0f, 1e-6f);
    for (size_t i = 1; i < Samples().size(); ++i)
        EXPECT_GT(BranchSample::GetV(Samples()[i - 1]), BranchSample::GetV(Samples()[i]));
}

TEST_F(SSkinFixture, FullLightSeamReductionTurnsTheBaseNormalsTowardTheSpine)
{
    Straight();
    SetFloat("Skin:Light seam reduction", 1.0f);
    FlatProfile("Skin:Light seam reduction", 1.0f);
    Skin();
    // At the base (x = 0) the normal is the spine direction; at the tip it is the ring's own.
    const CSkinVertex& sBase = Mesh().m_pVertices[Samples().front().m_uiRingStart + 3];
    EXPECT_NEAR(sBase.m_vecNormal.z, 1.0f, 1e-5f);
    const CSpineVertex& sTip = Samples().back();
    const CSkinVertex& sEnd = Mesh().m_pVertices[sTip.m_uiRingStart + 3];
    EXPECT_NEAR(sEnd.m_vecNormal.z, 0.0f, 1e-5f);
}

TEST_F(SSkinFixture, SkinsAreBitIdenticalAtOneAndManyThreads)
{
    // Enough vertices (201 rings of 48) that the ring and texture loops start a team.
    PlainRings(47);
    SetInt("Segments:Length:Absolute", 200);
    Curved();
    SetFloat("Displacement:Shape:Amount", 0.3f);
    FlatProfile("Displacement:Shape:Amount", 1.0f);
    SetFloat("Displacement:Flares:Radius", 0.5f);
    SetFloat("Displacement:Flares:Height", 0.5f);
    const int nThreads = omp_get_max_threads();
    omp_set_num_threads(1);
    Skin();
    const std::vector<CSkinVertex> vOne(Mesh().m_pVertices, Mesh().m_pVertices + Mesh().m_uiNumVertices);
    omp_set_num_threads(8);
    Skin();
    omp_set_num_threads(nThreads);
    ASSERT_GE(Mesh().m_uiNumVertices, 8192u);
    ASSERT_EQ(Mesh().m_uiNumVertices, vOne.size());
    EXPECT_EQ(std::memcmp(vOne.data(), Mesh().m_pVertices, vOne.size() * sizeof(CSkinVertex)), 0);
}

TEST_F(SSkinFixture, AnIndependentReaderSeesTheTubesTrianglesAndTextureRanges)
{
    Straight();
    Skin();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("tube.obj").toStdString();
    ASSERT_TRUE(WriteSkinAsObj(Mesh(), strPath));
    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(strPath, 0);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    ASSERT_EQ(pScene->mNumMeshes, 1u);
    const aiMesh* pMesh = pScene->mMeshes[0];
    EXPECT_EQ(pMesh->mNumFaces, Mesh().GetNumTriangles());
    ASSERT_TRUE(pMesh->HasTextureCoords(0));
    float fUMin = 1e9f, fUMax = -1e9f, fVMin = 1e9f, fVMax = -1e9f;
    for (unsigned i = 0; i < pMesh->mNumVertices; ++i)
    {
        fUMin = std::min(fUMin, pMesh->mTextureCoords[0][i].x);
        fUMax = std::max(fUMax, pMesh->mTextureCoords[0][i].x);
        fVMin = std::min(fVMin, pMesh->mTextureCoords[0][i].y);
        fVMax = std::max(fVMax, pMesh->mTextureCoords[0][i].y);
    }
    EXPECT_FLOAT_EQ(fUMin, 0.0f);
    EXPECT_FLOAT_EQ(fUMax, 2.0f);
    EXPECT_FLOAT_EQ(fVMin, 0.0f);
    EXPECT_NEAR(fVMax, 10.0f * 0.075f, 1e-5f);
}

TEST_F(SSkinFixture, BelowTheWeldVRunsOnAtTheGradientAboveItVertexByVertex)
{
    Straight();
    CBranchNode::SWeldData& sWeld = WeldOnSlantedRing();
    Skin();
    ASSERT_EQ(sWeld.m_nNumWeldSamples, 3);
    const CSkinVertex* pRing0 = Mesh().m_pVertices + Samples()[0].m_uiRingStart;
    const CSkinVertex* pRing1 = Mesh().m_pVertices + Samples()[1].m_uiRingStart;
    for (int j = 0; j < 11; ++j)
    {
        EXPECT_EQ(pRing0[j].m_vecPosition, sWeld.m_vRing[static_cast<size_t>(j)].m_vecPosition);
        const float fDistance = pRing0[j].m_vecPosition.DistanceTo(pRing1[j].m_vecPosition);
        EXPECT_NEAR(pRing0[j].m_vecTexCoord.y, pRing1[j].m_vecTexCoord.y - fDistance * 0.075f, 1e-5f) << j;
    }
    // The two sides of the slant sit at different V.
    EXPECT_GT(std::fabs(pRing0[0].m_vecTexCoord.y - pRing0[5].m_vecTexCoord.y), 0.005f);
}

TEST_F(SSkinFixture, PatchesPutARingOnEveryBorderAndVCountsPatchesFromTheBase)
{
    // Radius 0.5 and two U tiles: a patch is 2π · 0.5 / 2 long, so the 10 long branch gets
    // borders at V 1 to 6 and eight patch rings of two columns.
    Straight();
    SetFixed("UV Mapping:Tiling:V tolerance", 0.0f);
    SetInt("UV Mapping:Tiling:Style", 2);
    Skin();
    ASSERT_NE(m_cNode.m_pUvTiles, nullptr);
    const float fPatch = 6.2831855f * 0.5f / 2.0f;
    std::vector<float> vWhole;
    for (const CSpineVertex& v : Samples())
    {
        const float V = BranchSample::GetV(v);
        EXPECT_NEAR(V, v.GetLength() / fPatch, 1e-4f);
        if (V == std::trunc(V))
            vWhole.push_back(V);
        const CSkinVertex* pRing = Mesh().m_pVertices + v.m_uiRingStart;
        for (int j = 0; j < v.m_nRingVertices; ++j)
            EXPECT_EQ(pRing[j].m_vecTexCoord.y, V);
    }
    EXPECT_EQ(vWhole, (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vTileMaterials.size(), 16u);
    EXPECT_EQ(m_cNode.m_pUvTiles->m_vRingAspectRatios.size(), 8u);
}

TEST_F(SSkinFixture, AGrowthFrameSlidesTheRingsVByTheUngrownPartOfTheFullBranch)
{
    Straight();
    m_cNode.m_pGrowthCache = new CBranchNode::SGrowthCache;
    SetBool("Growth:Mapping:Animate texture", true);
    Skin();
    // Relative V of the full 10 long branch ends at 0.75.
    ASSERT_NEAR(m_cNode.m_pGrowthCache->m_fVLength, 0.75f, 1e-5f);
    m_cNode.m_pGrowthCache->m_fGrownFraction = 0.5f;
    m_cNode.m_bGrowing = true;
    Skin();
    m_cNode.m_bGrowing = false;
    EXPECT_NEAR(m_cNode.m_pGrowthCache->m_fVLength, 0.75f, 1e-5f);
    for (const CSpineVertex& v : Samples())
    {
        const CSkinVertex* pRing = Mesh().m_pVertices + v.m_uiRingStart;
        EXPECT_NEAR(pRing[3].m_vecTexCoord.y, v.GetLength() * 0.075f + 0.375f, 1e-5f);
    }
}
