#include "export/geometry/CTreeGeometry.h"
#include "tests/export/geometry/ExportSkinFixture.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{

using SPolygon = STreeGeometryBatch::SPolygon;

SExportOptions TypeGrouping()
{
    SExportOptions sOptions;
    sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GEOMETRY_TYPE;
    return sOptions;
}

// Neutral light values: occlusion passes through unchanged.
void NeutralLight(CTreeGeometry& cGeometry)
{
    const float afAo[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float afGround[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(cGeometry.m_afAoValues, afAo, sizeof(afAo));
    std::memcpy(cGeometry.m_afGroundEffectValues, afGround, sizeof(afGround));
}

void PreProcess(CTreeGeometry& cGeometry)
{
    cGeometry.m_nBatchCount = 0;
    cGeometry.m_nPolygonCount = 0;
    cGeometry.PreProcessBatchGeometryRecursive(&cGeometry.m_sRootBatch, ZizVec3::kZero);
}

TEST(CTreeGeometryPreprocess, PointsWeldPerOwnerExceptForSubdivisionAndLeaves)
{
    TestSysApp::Get();
    // A strip of three quads has eight distinct positions.
    const struct
    {
        int eType;
        int nSecondPart;
        size_t nPoints;
    } aCases[] = {
        {EXPORT_GEOMETRY_BRANCHES, 0, 8},        // one owner: two chunks weld into one set of points
        {EXPORT_GEOMETRY_BRANCHES, 1, 16},       // two owners
        {EXPORT_GEOMETRY_SUBDIV_BRANCHES, 1, 8}, // subdivision surfaces weld across owners
        {EXPORT_GEOMETRY_MESHES, 1, 16},
        {EXPORT_GEOMETRY_LEAVES, 0, 16}, // leaves never weld
        {EXPORT_GEOMETRY_CAMERA_FACING_LEAVES, 0, 16},
    };
    for (const auto& c : aCases)
    {
        CSkin cSkin;
        MakeQuadStrip(cSkin, 3, false);
        CTreeGeometry cGeometry(nullptr, TypeGrouping());
        NeutralLight(cGeometry);
        cGeometry.AddChunk(WholeSkinChunk(&cSkin, c.eType, 1, 0));
        cGeometry.AddChunk(WholeSkinChunk(&cSkin, c.eType, 1, c.nSecondPart));
        cGeometry.Batch();
        PreProcess(cGeometry);
        STreeGeometryBatch& cBatch = *cGeometry.m_sRootBatch.m_vChildren.at(0);
        EXPECT_EQ(cBatch.m_vVertices.size(), 16u);
        EXPECT_EQ(cBatch.m_vPoints.size(), c.nPoints) << "type " << c.eType << " part " << c.nSecondPart;
        EXPECT_EQ(cGeometry.m_nBatchCount, 2);
        EXPECT_EQ(cGeometry.m_nPolygonCount, 12);
        // Every corner's point starts with a vertex at the corner's own position.
        for (const SPolygon& s : cBatch.m_mapPolygons[1])
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(cBatch.m_vVertices[cBatch.m_vPoints[s.m_auiPoints[k]]].GetPosition(),
                          cBatch.m_vVertices[s.m_auiVertices[k]].GetPosition());
    }
}

TEST(CTreeGeometryPreprocess, NegativeZeroWeldsWithZero)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 1, false);
    cSkin.m_pVertices[0].m_vecPosition.z = -0.0f;
    CSkin cOther;
    MakeQuadStrip(cOther, 1, false);
    CTreeGeometry cGeometry(nullptr, TypeGrouping());
    NeutralLight(cGeometry);
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES));
    cGeometry.AddChunk(WholeSkinChunk(&cOther, EXPORT_GEOMETRY_BRANCHES));
    cGeometry.Batch();
    PreProcess(cGeometry);
    EXPECT_EQ(cGeometry.m_sRootBatch.m_vChildren[0]->m_vPoints.size(), 4u);
}

// Flips mirror the exported coordinates; the winding must follow so that every face still turns
// toward its (mirrored) normal.
TEST(CTreeGeometryPreprocess, WindingFollowsTheFlips)
{
    TestSysApp::Get();
    const struct
    {
        bool x, y, z;
    } aFlips[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
                  {true, true, false},   {true, false, true},  {true, true, true}};
    for (bool bGame : {false, true})
        for (const auto& f : aFlips)
        {
            CSkin cSkin;
            MakeQuadStrip(cSkin, 2, true);
            SExportOptions sOptions = TypeGrouping();
            sOptions.m_bGameExport = bGame;
            sOptions.m_bTransformFlipX = f.x;
            sOptions.m_bTransformFlipY = f.y;
            sOptions.m_bTransformFlipZ = f.z;
            CTreeGeometry cGeometry(nullptr, sOptions);
            NeutralLight(cGeometry);
            cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES));
            cGeometry.Batch();
            PreProcess(cGeometry);
            std::vector<STreeGeometryBatch*> vBatches;
            CollectBatches(&cGeometry.m_sRootBatch, vBatches);
            int nFaces = 0;
            for (STreeGeometryBatch* pBatch : vBatches)
                for (const SPolygon& s : pBatch->m_mapPolygons[1])
                {
                    auto P = [&](int k) {
                        return cGeometry.m_matTransform *
                               pBatch->m_vVertices[pBatch->m_vPoints[s.m_auiPoints[k]]].GetPosition();
                    };
                    const ZizVec3 vecFace = (P(1) - P(0)).Cross(P(2) - P(0));
                    const ZizVec3 vecNormal =
                        cGeometry.m_matTransform * pBatch->m_vVertices[s.m_auiVertices[0]].m_vecNormal;
                    EXPECT_GT(vecFace.Dot(vecNormal), 0.0f) << f.x << f.y << f.z << " game " << bGame;
                    EXPECT_EQ(s.m_auiVertices[0] == 0 || s.m_auiVertices[0] == 1, true) << "corner 0 stays first";
                    ++nFaces;
                }
            EXPECT_EQ(nFaces, bGame ? 4 : 2);
        }
}

TEST(CTreeGeometryPreprocess, TrianglesBeforeQuadsAndOpaqueBeforeBlended)
{
    TestSysApp::Get();
    CSkin cSkin;
    MakeQuadStrip(cSkin, 4, true);
    // Quads 1 and 2 (and three of their triangles) touch a vertex whose blend is just short of opaque.
    cSkin.m_pVertices[2].m_fBlendValue = 0.99f;
    CTreeGeometry cGeometry(nullptr, TypeGrouping());
    NeutralLight(cGeometry);
    cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES));
    // A triangle-only chunk from the same skin goes into the same material list.
    STreeGeometryChunk sTriangles = WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES, 1, 1);
    sTriangles.m_nQuadStart = sTriangles.m_nQuadEnd = -1;
    cGeometry.AddChunk(sTriangles);
    cGeometry.Batch();
    PreProcess(cGeometry);
    STreeGeometryBatch& cOut = *cGeometry.m_sRootBatch.m_vChildren[0];
    const std::vector<SPolygon>& vPolygons = cOut.m_mapPolygons[1];
    ASSERT_EQ(vPolygons.size(), 12u);
    auto Opaque = [&](const SPolygon& s)
    {
        for (int k = 0; k < (s.IsQuad() ? 4 : 3); ++k)
            if (cOut.m_vVertices[s.m_auiVertices[k]].m_fBlend < 1.0f)
                return false;
        return true;
    };
    std::string strOrder;
    for (const SPolygon& s : vPolygons)
        strOrder += s.IsQuad() ? (Opaque(s) ? 'Q' : 'q') : (Opaque(s) ? 'T' : 't');
    EXPECT_EQ(strOrder, "TTTTTtttQQqq");
}

TEST(CTreeGeometryPreprocess, AnchorsAndBoxes)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    NeutralLight(cGeometry);
    STreeGeometryBatch& cRoot = cGeometry.m_sRootBatch;
    cRoot.m_vecAnchor = ZizVec3(9.0f, 9.0f, 9.0f);
    auto* pFirst = new STreeGeometryBatch;
    pFirst->m_vecAnchor = ZizVec3(1.0f, 0.0f, 0.0f);
    auto* pSecond = new STreeGeometryBatch;
    pSecond->m_vecAnchor = ZizVec3(0.0f, 3.0f, 0.0f);
    SExportVertex v;
    v.m_eGeometryType = EXPORT_GEOMETRY_CAMERA_FACING_LEAVES;
    v.m_vecAnchor = ZizVec3(5.0f, 5.0f, 5.0f);
    v.m_vecOffset = ZizVec3(0.0f, 0.0f, 2.0f); // a card of radius 2 turns around its anchor
    pSecond->m_vVertices.push_back(v);
    auto* pBroken = new STreeGeometryBatch;
    pBroken->m_vVertices.push_back(SExportVertex());
    // A point at the float limit leaves the box invalid, so the parent's box leaves it out.
    pBroken->m_vVertices[0].m_vecOffset = ZizVec3(FLT_MAX, 1.0f, 1.0f);
    cRoot.m_vChildren = {pFirst, pSecond, pBroken};
    PreProcess(cGeometry);
    EXPECT_EQ(cGeometry.m_nBatchCount, 4);
    EXPECT_EQ(pBroken->m_nIndex, 3);
    EXPECT_EQ(cRoot.m_vecAnchor, ZizVec3(1.0f, 0.0f, 0.0f)) << "a pure grouping batch takes its first child's anchor";
    EXPECT_EQ(pSecond->m_vecRelativeAnchor, ZizVec3(-1.0f, 3.0f, 0.0f));
    EXPECT_EQ(pFirst->m_cExtents.m_vecMin, ZizVec3::kZero) << "an empty batch's box is the origin";
    EXPECT_EQ(pFirst->m_cExtents.m_vecMax, ZizVec3::kZero);
    EXPECT_EQ(pSecond->m_cExtents.m_vecMin, ZizVec3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(pSecond->m_cExtents.m_vecMax, ZizVec3(7.0f, 7.0f, 7.0f));
    EXPECT_FALSE(pBroken->m_cExtentsWithChildren.IsValid());
    EXPECT_EQ(cRoot.m_cExtentsWithChildren.m_vecMin, ZizVec3::kZero);
    EXPECT_EQ(cRoot.m_cExtentsWithChildren.m_vecMax, ZizVec3(7.0f, 7.0f, 7.0f));
}

TEST(CTreeGeometryPreprocess, OcclusionAndGroundEffect)
{
    TestSysApp::Get();
    const struct
    {
        float fAo, fZ;
        float afAo[4], afGround[4];
        float fExpected;
    } aCases[] = {
        {0.8f, 5.0f, {0.5f, 0.5f, 0.2f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.92f}, // contrast halves, range 0.2..1
        {0.8f, 5.0f, {0.9f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f},  // brightness clamps at 1
        {0.6f, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f, 2.0f}, 0.45f}, // middle of the band: s = 0.5
        {0.6f, 9.0f, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 2.0f}, 0.6f / (1.0f + std::exp(-6.0f))},
        {0.6f, -9.0f, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 2.0f}, 0.6f / (1.0f + std::exp(6.0f))},
        {0.6f, 0.0f, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.6f / (1.0f + std::exp(-6.0f))},
    };
    for (const auto& c : aCases)
    {
        CTreeGeometry cGeometry;
        std::memcpy(cGeometry.m_afAoValues, c.afAo, sizeof(c.afAo));
        std::memcpy(cGeometry.m_afGroundEffectValues, c.afGround, sizeof(c.afGround));
        SExportVertex v;
        v.m_fAmbientOcclusion = c.fAo;
        v.m_vecOffset = ZizVec3(0.0f, 0.0f, c.fZ);
        cGeometry.m_sRootBatch.m_vVertices.push_back(v);
        PreProcess(cGeometry);
        const float fOut = cGeometry.m_sRootBatch.m_vVertices[0].m_fAmbientOcclusion;
        EXPECT_FALSE(std::isnan(fOut)) << "a band of no height must not divide by zero";
        EXPECT_NEAR(fOut, c.fExpected, 1e-5f) << c.fZ;
    }
}

TEST(CTreeGeometryPreprocess, GameVertexColoursPackTheChosenChannels)
{
    CTreeGeometry cGeometry;
    SExportVertex v;
    v.m_vecColor = ZizVec4(0.2f, 0.4f, 0.6f, 1.0f);
    v.m_fBlend = 0.3f;
    v.m_fAmbientOcclusion = 0.5f;
    const float afExpected[12] = {0.0f, 1.0f, 0.2f, 0.4f, 0.6f, 0.3f, 0.5f, 0.1f, 0.2f, 0.3f, 1.0f, 1.0f};
    const int anSources[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
    auto* pChild = new STreeGeometryBatch;
    pChild->m_vVertices.push_back(v);
    cGeometry.m_sRootBatch.m_vChildren.push_back(pChild);
    for (int i = 0; i < 12; ++i)
    {
        pChild->m_vVertices[0] = v;
        cGeometry.m_sOptions.m_nVertexColorRed = anSources[i];
        cGeometry.m_sOptions.m_nVertexColorGreen = 2;
        cGeometry.m_sOptions.m_nVertexColorBlue = 6;
        cGeometry.m_sOptions.m_nVertexColorAlpha = 0;
        cGeometry.PackGameVertexColors(&cGeometry.m_sRootBatch);
        const ZizVec4& c = pChild->m_vVertices[0].m_vecColor;
        EXPECT_NEAR(c.x, afExpected[i], 1e-6f) << "source " << anSources[i];
        EXPECT_NEAR(c.y, 0.2f, 1e-6f) << "every channel reads the colour as it was";
        EXPECT_NEAR(c.z, 0.5f, 1e-6f);
        EXPECT_EQ(c.w, 0.0f);
    }
}

TEST(CTreeGeometryPreprocess, FlipVAndWindingAreTheSameAtAnyThreadCount)
{
    TestSysApp::Get();
    auto Run = [](int nThreads)
    {
        omp_set_num_threads(nThreads);
        CSkin cSkin;
        MakeQuadStrip(cSkin, 500, true);
        SExportOptions sOptions = TypeGrouping();
        sOptions.m_bTransformFlipV = true;
        sOptions.m_bTransformFlipY = true;
        CTreeGeometry cGeometry(nullptr, sOptions);
        NeutralLight(cGeometry);
        cGeometry.AddChunk(WholeSkinChunk(&cSkin, EXPORT_GEOMETRY_BRANCHES));
        cGeometry.Batch();
        PreProcess(cGeometry);
        cGeometry.PackGameVertexColors(&cGeometry.m_sRootBatch);
        const STreeGeometryBatch& cBatch = *cGeometry.m_sRootBatch.m_vChildren[0];
        std::vector<unsigned char> vBytes;
        auto Append = [&](const void* p, size_t n) {
            vBytes.insert(vBytes.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
        };
        for (const SExportVertex& v : cBatch.m_vVertices)
        {
            Append(&v.m_vecTexCoords, sizeof(v.m_vecTexCoords));
            Append(&v.m_vecColor, sizeof(v.m_vecColor));
            Append(&v.m_fAmbientOcclusion, sizeof(float));
        }
        for (const auto& [uiMaterial, vPolygons] : cBatch.m_mapPolygons)
            Append(vPolygons.data(), vPolygons.size() * sizeof(SPolygon));
        return vBytes;
    };
    const int nMax = omp_get_max_threads();
    const std::vector<unsigned char> vOne = Run(1);
    const std::vector<unsigned char> vMany = Run(8);
    omp_set_num_threads(nMax);
    EXPECT_EQ(vOne, vMany);
    ASSERT_FALSE(vOne.empty());
}

} // namespace
