#include "render/CTreeBuffer.h"

#include "model/skin/CSkin.h"
#include "tests/render/RenderTestKinds.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

TEST(CTreeBufferTest, AppendedSkinsAreOffsetAndRecordTheirRanges)
{
    CSkin cFirst;
    MakeSquareSkin(cFirst, 0, 0, 1, 1);
    cFirst.SetNumVertices(3);
    cFirst.CopyIndices(std::vector<uint32_t>{0, 1, 2});
    CSkin cSecond;
    MakeSquareSkin(cSecond, 2, 2, 3, 3);
    CTreeBuffer cBuffer(1024, 1024);
    cBuffer.Add(&cFirst, 7, false);
    cBuffer.Add(&cSecond, 9, false);
    EXPECT_EQ(7u, cBuffer.NumVertices());
    EXPECT_EQ(9u, cBuffer.NumIndices());
    EXPECT_EQ(3u, cSecond.m_uiFirstVertexInBuffer);
    EXPECT_EQ(7u, cSecond.m_uiVertexEndInBuffer);
    EXPECT_EQ(3u, cSecond.m_uiFirstIndexInBuffer);
    EXPECT_EQ(9u, cSecond.m_uiIndexEndInBuffer);
    EXPECT_EQ(std::vector<uint32_t>({0, 1, 2, 3, 4, 5, 3, 5, 6}), cBuffer.m_vIndices);
    EXPECT_EQ(9u, cBuffer.m_vVertices[4].m_uiPickIndex);
    EXPECT_EQ(7u, cBuffer.m_vVertices[0].m_uiPickIndex);
    EXPECT_EQ(2, cBuffer.m_nNumSkins);
    EXPECT_EQ(3u, cBuffer.GetPolygonCount());
    EXPECT_EQ(ZizVec3(3, 3, 0), cBuffer.m_boxExtents.m_vecMax);

    cBuffer.Clear();
    EXPECT_TRUE(cBuffer.Empty());
    EXPECT_EQ(0, cBuffer.m_nNumSkins);
    EXPECT_FALSE(cBuffer.m_boxExtents.IsValid());
}

TEST(CTreeBufferTest, QuadSkinsMakeAQuadBufferAndCountsSubtractExclusions)
{
    CSkin cQuad;
    MakeSquareSkin(cQuad, 0, 0, 1, 1);
    cQuad.CopyQuadIndices(std::vector<uint32_t>{0, 1, 2, 3}, true);
    CTreeBuffer cBuffer;
    cBuffer.Add(&cQuad, 0, false);
    EXPECT_EQ(unsigned(0x0007), cBuffer.m_ePrimitive) << "GL_QUADS";
    EXPECT_EQ(4u, cBuffer.NumIndices());
    EXPECT_EQ(1u, cBuffer.GetPolygonCount());

    CTreeBuffer cTriangles;
    cTriangles.m_vIndices.assign(300, 0);
    cTriangles.m_uiExcludedPolygons = 10;
    EXPECT_EQ(90u, cTriangles.GetPolygonCount());
    cTriangles.AddWithouBufferCreation(&cQuad);
    EXPECT_EQ(1u - 10u, cTriangles.GetPolygonCount()) << "the accumulated count replaces the index count";
}

TEST(CTreeBufferTest, PercentsAndIndexRangesStayInsideTheIndexList)
{
    CSkin cSkin;
    MakeSquareSkin(cSkin, 0, 0, 1, 1);
    CTreeBuffer cBuffer;
    cBuffer.Add(&cSkin, 0, false);
    cBuffer.SetPercentsInRange(0.5f, 0, 7);
    for (const CSkinVertex& v : cBuffer.m_vVertices)
        EXPECT_EQ(0.0f, v.m_fNormalW) << "an end beyond the list changes nothing";
    cBuffer.SetPercentsInRange(0.5f, 3, 6);
    EXPECT_EQ(0.5f, cBuffer.m_vVertices[0].m_fNormalW);
    EXPECT_EQ(0.5f, cBuffer.m_vVertices[3].m_fNormalW);
    EXPECT_EQ(0.0f, cBuffer.m_vVertices[1].m_fNormalW);
    std::vector<unsigned> vOut;
    cBuffer.AddIndicesInRange(vOut, 4, 4);
    cBuffer.AddIndicesInRange(vOut, 0, 9);
    EXPECT_TRUE(vOut.empty());
    cBuffer.AddIndicesInRange(vOut, 1, 3);
    EXPECT_EQ(std::vector<unsigned>({1, 2}), vOut);
}

TEST(CTreeBufferTest, AFailedUploadIsReportedWithItsSizeOrTheErrorText)
{
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_vVBOFailures.clear();
    CTreeBuffer::ReportUploadError(0, 0, 8000000.0);
    CTreeBuffer::ReportUploadError(0x0505, 0x0505, 8000000.0);
    EXPECT_TRUE(TestSysApp::Get().m_vVBOFailures.empty()) << "no new error, nothing to report";
    CTreeBuffer::ReportUploadError(0, 0x0505, 8000000.0);
    CTreeBuffer::ReportUploadError(0, 0x0500, 64.0);
    ASSERT_EQ(2u, TestSysApp::Get().m_vVBOFailures.size());
    EXPECT_EQ("OpenGL failed to allocate 7.6 MB of video RAM\n", TestSysApp::Get().m_vVBOFailures[0]);
    EXPECT_EQ("invalid enumerant", TestSysApp::Get().m_vVBOFailures[1]);
}

TEST(CTreeBufferTest, AnEmptyBufferDrawsAndRefreshesNothing)
{
    CTreeBuffer cBuffer;
    EXPECT_TRUE(cBuffer.DrawIndexed());
    EXPECT_TRUE(cBuffer.DrawAsLines());
    cBuffer.FinishVBOs();
    cBuffer.RefreshVB();
    EXPECT_EQ(0u, cBuffer.m_uiIndexBuffer);
    EXPECT_EQ(0u, cBuffer.m_uiVertexBuffer);
}
