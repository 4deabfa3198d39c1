#include "tests/model/SkinTestHelpers.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/skin/CSkin.h"
#include "render/CTreeBuffer.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint32_t> Indices(const CSkin& cSkin)
{
    return std::vector<uint32_t>(cSkin.m_pIndices, cSkin.m_pIndices + cSkin.m_uiNumIndices);
}

std::vector<uint32_t> Quads(const CSkin& cSkin)
{
    return std::vector<uint32_t>(cSkin.m_pQuadIndices, cSkin.m_pQuadIndices + cSkin.m_uiNumQuadIndices);
}
} // namespace

TEST(CSkin, CapacitiesOnlyGrowAndGrowingDiscards)
{
    CSkin cSkin;
    EXPECT_FALSE(cSkin.m_boxExtents.IsValid());
    EXPECT_TRUE(cSkin.m_bStripParity);
    cSkin.SetNumVertices(10);
    cSkin.m_pVertices[0].m_vecPosition = ZizVec3(1, 2, 3);
    cSkin.SetNumVertices(20);
    EXPECT_EQ(cSkin.m_uiVertexCapacity, 20u);
    EXPECT_EQ(cSkin.m_pVertices[0].m_vecPosition, ZizVec3(0, 0, 0));
    cSkin.m_pVertices[4].m_vecPosition = ZizVec3(4, 4, 4);
    cSkin.SetNumVertices(5);
    EXPECT_EQ(cSkin.m_uiVertexCapacity, 20u);
    EXPECT_EQ(cSkin.m_pVertices[4].m_vecPosition, ZizVec3(4, 4, 4));
    EXPECT_EQ(static_cast<void*>(cSkin.m_pVertexExtras), static_cast<void*>(cSkin.m_pVertices + 20));

    TestSysApp::Get().TakeConsole();
    cSkin.SetNumVerticesActuallyUsed(6);
    EXPECT_EQ(cSkin.m_uiNumVertices, 5u);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error>[INTERNAL ERROR] Actual vertices used greater than number computed.\n");
    cSkin.SetNumVerticesActuallyUsed(3);
    EXPECT_EQ(cSkin.m_uiNumVertices, 3u);
    EXPECT_EQ(cSkin.m_uiNumVerticesComputed, 5u);
    cSkin.DecrementVertices(9);
    EXPECT_EQ(cSkin.m_uiNumVertices, 0u);
}

TEST(CSkin, AddTrianglesAppendsWithDefaultExtras)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    cSkin.m_pVertexExtras[1].m_uiBoneId = 77;
    std::vector<CSkinVertex> vNew = {MakeVertex({0, 0, 1}), MakeVertex({1, 0, 1}), MakeVertex({0, 1, 1})};
    std::vector<uint32_t> vIndices = {3, 4, 5};
    cSkin.AddTriangles(vNew, vIndices);
    ASSERT_EQ(cSkin.m_uiNumVertices, 6u);
    EXPECT_EQ(Indices(cSkin), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(cSkin.m_pVertexExtras[1].m_uiBoneId, 77u);
    EXPECT_EQ(cSkin.m_pVertices[1].m_vecPosition, ZizVec3(1, 0, 0));
    EXPECT_EQ(cSkin.m_pVertices[5].m_vecPosition, ZizVec3(0, 1, 1));
    EXPECT_EQ(cSkin.m_pVertexExtras[4].m_vecAmbientOcclusion, ZizVec4(0, 0, 1, 1));
}

TEST(CSkin, QuadsTurnIntoTrianglePairs)
{
    CSkin cSkin;
    cSkin.SetNumVertices(8);
    cSkin.CopyQuadIndices({0, 1, 2, 3, 4, 5, 6, 7}, true);
    EXPECT_EQ(Indices(cSkin), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(cSkin.GetPolygonCount(), 2u);
    cSkin.CopyQuadIndices({0, 1, 2, 3, 4, 5, 6, 7}, false);
    EXPECT_EQ(cSkin.m_pQuadIndices, nullptr);
    EXPECT_EQ(cSkin.GetPolygonCount(), 4u);
}

TEST(CSkin, AssignmentCopiesGeometryAndFreesWhatTheSourceLacks)
{
    CSkin cFilled;
    MakeClosedSphere(cFilled, 1);
    cFilled.Quadify();
    cFilled.m_bPositionsIncludeOffset = 1;
    cFilled.m_uiFirstIndexInBuffer = 9;
    CSkin cCopy(cFilled);
    EXPECT_EQ(Indices(cCopy), Indices(cFilled));
    EXPECT_EQ(Quads(cCopy), Quads(cFilled));
    EXPECT_EQ(cCopy.m_bPositionsIncludeOffset, 0); // bit 5 stays the destination's
    EXPECT_EQ(cCopy.m_uiFirstIndexInBuffer, 0u);

    cFilled.PrecomputeComputationData();
    cCopy = cFilled;
    ASSERT_NE(cCopy.m_pComputationData, nullptr);
    EXPECT_EQ(cCopy.m_pComputationData->m_vPlanes.size(), cFilled.m_uiNumIndices / 3);

    cCopy = CSkin();
    EXPECT_EQ(cCopy.m_pVertices, nullptr);
    EXPECT_EQ(cCopy.m_pIndices, nullptr);
    EXPECT_EQ(cCopy.m_pQuadIndices, nullptr);
    EXPECT_EQ(cCopy.m_uiVertexCapacity + cCopy.m_uiIndexCapacity + cCopy.m_uiQuadIndexCapacity, 0u);
    EXPECT_EQ(cCopy.m_pComputationData, nullptr);
}

TEST(CSkin, StripsBecomeTrianglesWithOneWinding)
{
    const struct
    {
        std::vector<std::vector<uint32_t>> m_vStrips;
        std::vector<uint32_t> m_vTriangles;
    } asCases[] = {
        {{{0, 1, 2, 3, 4}}, {0, 1, 2, 3, 2, 1, 2, 3, 4}},
        {{{0, 1, 2, 2, 3}}, {0, 1, 2}},
        {{{7}, {7, 8}}, {}},
        {{{0, 1, 2, 3}, {4, 5, 6}}, {0, 1, 2, 3, 2, 1, 4, 5, 6}},
    };
    for (const auto& sCase : asCases)
    {
        CSkin cSkin;
        cSkin.SetNumIndices(64);
        uint32_t uiCursor = 0;
        for (const auto& vStrip : sCase.m_vStrips)
        {
            cSkin.StartNewStrip();
            for (uint32_t uiIndex : vStrip)
                cSkin.ReportNextStripIndex(uiCursor, uiIndex);
        }
        cSkin.FinalizeStrips(uiCursor);
        EXPECT_EQ(Indices(cSkin), sCase.m_vTriangles);
    }
}

TEST(CSkin, StripsNeverWriteBeyondTheIndexArray)
{
    CSkin cSkin;
    cSkin.SetNumIndices(3);
    uint32_t uiCursor = 0;
    cSkin.StartNewStrip();
    TestSysApp::Get().TakeConsole();
    for (uint32_t i = 0; i < 5; ++i)
        cSkin.ReportNextStripIndex(uiCursor, i);
    EXPECT_EQ(uiCursor, 3u);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>"), std::string::npos);
}

TEST(CSkin, OptimizeForExportKeepsUsedVerticesInFirstUseOrder)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 1, 2, 0, 0, 3});
    std::vector<CSkinVertex> vVertices;
    std::vector<CSkinVertexExtra> vExtras;
    std::vector<uint32_t> vIndices, vQuads;
    std::map<int, int> mapRemap;
    cSkin.OptimizeForExport(vVertices, vExtras, vIndices, vQuads, mapRemap);
    EXPECT_EQ(vVertices.size(), 3u);
    EXPECT_EQ(vIndices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mapRemap.count(3), 0u);
    EXPECT_TRUE(vQuads.empty());

    CSkin cOrder;
    std::vector<ZizVec3> vPositions(8);
    vPositions[5] = {0, 0, 0};
    vPositions[2] = {1, 0, 0};
    vPositions[7] = {0, 1, 0};
    FillSkin(cOrder, vPositions, {5, 2, 7});
    mapRemap.clear();
    vVertices.clear();
    vExtras.clear();
    vIndices.clear();
    cOrder.OptimizeForExport(vVertices, vExtras, vIndices, vQuads, mapRemap);
    EXPECT_EQ(mapRemap, (std::map<int, int>{{5, 0}, {2, 1}, {7, 2}}));

    // A folded quad gives its halves as triangles; a flat one stays a quad.
    CSkin cQuads;
    FillSkin(cQuads, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 2, 0}}, {});
    cQuads.SetNumQuadIndices(8);
    const uint32_t auiQuads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::copy(auiQuads, auiQuads + 8, cQuads.m_pQuadIndices);
    vIndices.clear();
    vQuads.clear();
    mapRemap.clear();
    vVertices.clear();
    vExtras.clear();
    cQuads.OptimizeForExport(vVertices, vExtras, vIndices, vQuads, mapRemap);
    EXPECT_EQ(vQuads, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(vIndices.size(), 3u); // one half of the folded quad has no area
}

TEST(CSkin, ExportDataCopiesWithOffsetOrHandsOutPointers)
{
    CSkin cSkin;
    std::vector<CSkinVertex> vVertices(2);
    std::vector<uint32_t> vIndices = {9};
    cSkin.SetNumVertices(3);
    cSkin.GetExportData(vVertices, vIndices);
    EXPECT_EQ(vVertices.size(), 2u); // no triangles: untouched
    EXPECT_EQ(vIndices, std::vector<uint32_t>{9});

    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    cSkin.SetPositionOffset({1, 0, 0}, true);
    cSkin.GetExportData(vVertices, vIndices);
    EXPECT_EQ(vVertices[1].m_vecPosition, ZizVec3(2, 0, 0));
    std::vector<CSkinVertex*> vPointers;
    cSkin.GetExportData(vPointers, vIndices);
    EXPECT_EQ(vPointers[1]->m_vecPosition, ZizVec3(1, 0, 0));
}

TEST(CSkinTransforms, TwoSidedAndBackSkins)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    cSkin.MakeTwoSided();
    EXPECT_EQ(cSkin.m_uiNumVertices, 6u);
    EXPECT_EQ(Indices(cSkin), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(cSkin.m_pVertices[4].m_vecNormal, ZizVec3(0, 0, -1));

    CSkin cFront, cBack;
    FillSkin(cFront, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    cBack.CreateBackSkin(cFront, 0.0f);
    EXPECT_EQ(cFront.m_pVertices[2].m_vecPosition, ZizVec3(1, 1, 0));
    EXPECT_EQ(cBack.m_pVertices[2].m_vecPosition, ZizVec3(1, 1, 0));
    EXPECT_EQ(cBack.m_pVertices[2].m_vecNormal, ZizVec3(0, 0, -1));
    EXPECT_EQ(Indices(cBack), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    cBack.CreateBackSkin(cFront, 0.2f);
    EXPECT_NEAR(cFront.m_pVertices[0].m_vecPosition.z, 0.1f, 1e-6f);
    EXPECT_NEAR(cBack.m_pVertices[0].m_vecPosition.z, -0.1f, 1e-6f);
}

TEST(CSkinTransforms, WindingRepairPerTriangleAndAsAWhole)
{
    // Four triangles whose vertex normals face +z; flipping some of their windings makes them backwards.
    auto fnMake = [](CSkin& cSkin, int nBackwards)
    {
        std::vector<ZizVec3> vPositions;
        std::vector<uint32_t> vIndices;
        for (int t = 0; t < 4; ++t)
        {
            const float x = float(2 * t);
            vPositions.insert(vPositions.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
            const uint32_t b = uint32_t(3 * t);
            if (t < nBackwards)
                vIndices.insert(vIndices.end(), {b, b + 2, b + 1});
            else
                vIndices.insert(vIndices.end(), {b, b + 1, b + 2});
        }
        FillSkin(cSkin, vPositions, vIndices);
    };
    const struct
    {
        int m_nBackwards;
        bool m_bWhole;
        bool m_bFlipped;
        std::vector<uint32_t> m_vFirstTwo;
    } asCases[] = {{2, true, true, {0, 1, 2, 3, 4, 5}},
                   {1, true, false, {0, 2, 1, 3, 4, 5}},
                   {1, false, true, {0, 1, 2, 3, 4, 5}},
                   {0, false, false, {0, 1, 2, 3, 4, 5}}};
    for (const auto& sCase : asCases)
    {
        CSkin cSkin;
        fnMake(cSkin, sCase.m_nBackwards);
        bool bFlipped = !sCase.m_bFlipped;
        cSkin.FixWindingForNormals(sCase.m_bWhole, &bFlipped, 0, 0);
        EXPECT_EQ(bFlipped, sCase.m_bFlipped) << sCase.m_nBackwards << sCase.m_bWhole;
        EXPECT_EQ(std::vector<uint32_t>(cSkin.m_pIndices, cSkin.m_pIndices + 6), sCase.m_vFirstTwo);
    }
    // A face normal at right angles to the vertex normals is not backwards.
    CSkin cSide;
    FillSkin(cSide, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    bool bFlipped = true;
    cSide.FixWindingForNormals(false, &bFlipped, 0, 0);
    EXPECT_FALSE(bFlipped);
}

TEST(CSkinTransforms, OffsetsSinkAndCollisionZeroing)
{
    CSkin cSkin;
    FillSkin(cSkin, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, {0, 1, 2});
    cSkin.CopyPosToLodData();
    cSkin.Sink(ZizVec3::kZero);
    EXPECT_EQ(cSkin.m_pVertices[0].m_vecPosition, ZizVec3(1, 1, 1));
    cSkin.Sink({1, 1, 1});
    EXPECT_EQ(cSkin.m_pVertices[1].m_vecLodPosition, ZizVec3(1, 1, 1));
    cSkin.SetPositionOffset({1, 0, 0}, true);
    cSkin.ProcessVertexOffsets();
    EXPECT_EQ(cSkin.m_pVertices[3].m_vecAnchor, ZizVec3(1, 0, 0));
    cSkin.RemoveOffsets();
    EXPECT_EQ(cSkin.m_pVertices[1].m_vecPosition, ZizVec3(0, 1, 1));
    cSkin.m_pVertices[0].m_sBranchWindData[3] = 5.0f;
    cSkin.ZeroForCollision();
    EXPECT_EQ(cSkin.m_pVertices[0].m_vecPosition, ZizVec3(0, 0, 0));
    EXPECT_EQ(cSkin.m_pVertices[0].m_sBranchWindData[3], 0.0f);
    EXPECT_EQ(cSkin.m_pVertices[3].m_vecPosition, ZizVec3(2, 3, 3)); // not referenced by a triangle
}

TEST(CSkinTransforms, StoredAmbientOcclusionIsAppliedOnlyWhenItFits)
{
    CSkin cSkin;
    cSkin.SetNumVertices(12);
    cSkin.m_vAmbientOcclusion.assign(10, ZizVec4(0, 0, 0, 0.5f));
    cSkin.ClearAmbientOcclusion(false, false);
    EXPECT_EQ(cSkin.m_pVertexExtras[11].m_vecAmbientOcclusion, ZizVec4::kUnitW);
    EXPECT_EQ(cSkin.m_vAmbientOcclusion.size(), 10u);
    cSkin.ClearAmbientOcclusion(false, true);
    EXPECT_TRUE(cSkin.m_vAmbientOcclusion.empty());
    cSkin.m_vAmbientOcclusion.assign(12, ZizVec4(0, 0, 0, 0.25f));
    cSkin.ClearAmbientOcclusion(false, false);
    EXPECT_EQ(cSkin.m_pVertexExtras[3].m_vecAmbientOcclusion.w, 0.25f);
}

TEST(CSkinRendering, ProcessingFillsTheRenderCopyAndTheTreeBuffer)
{
    CSkin cSkin;
    FillSkin(cSkin, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {0, 1, 2});
    cSkin.SetPositionOffset({1, 0, 0}, true);
    cSkin.m_bPositionsIncludeOffset = 1;
    cSkin.m_pVertexExtras[1].m_vecAmbientOcclusion = ZizVec4(0, 0, 0, 0.5f);
    cSkin.m_pVertexExtras[1].m_vecLightmapTexCoord = ZizVec2(0.25f, 0.75f);
    std::vector<CSkinVertex> vOut(3);
    ZizBox3 cBox;
    cSkin.ProcessSkinForRendering(vOut.data(), cBox, 17, false);
    EXPECT_FALSE(cBox.IsValid()); // the skin's own extents are still empty
    EXPECT_EQ(vOut[1].m_vecPosition, ZizVec3(1, 2, 2));
    EXPECT_EQ(vOut[1].m_fAmbientOcclusion, 0.5f);
    EXPECT_EQ(vOut[1].m_uiPickIndex, 17u);
    EXPECT_EQ(vOut[1].m_vecBinormal, cSkin.m_pVertices[1].m_vecBinormal);
    EXPECT_EQ(cSkin.m_pVertices[2].m_vecAnchor, ZizVec3(1, 0, 0));
    cSkin.m_boxExtents.ExpandAround({5, 5, 5});
    cSkin.ProcessSkinForRendering(vOut.data(), cBox, 17, true);
    EXPECT_EQ(vOut[1].m_vecBinormal, ZizVec3(0.25f, 0.75f, 0));
    EXPECT_TRUE(cBox.IsValid());

    CTreeBuffer cBuffer;
    CSkin cOther(cSkin);
    cBuffer.Add(&cOther, 1, false);
    cBuffer.Add(&cSkin, 2, false);
    EXPECT_EQ(cSkin.m_uiFirstVertexInBuffer, 3u);
    EXPECT_EQ(cSkin.m_uiVertexEndInBuffer, 6u);
    EXPECT_EQ(cSkin.m_uiFirstIndexInBuffer, 3u);
    EXPECT_EQ(cBuffer.m_vIndices[5], 5u);
    // Occlusion computed on the render copy comes back into the skin.
    cBuffer.m_vVertices[4].m_fAmbientOcclusion = 0.125f;
    cSkin.m_pTreeBuffer = &cBuffer;
    cSkin.CopyAmbientOcclusionFromTreeBuffer(ZizVec4(), ZizVec4());
    EXPECT_EQ(cSkin.m_pVertices[1].m_fAmbientOcclusion, 0.125f);
}
