#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/TestSysApp.h"
#include "tests/ziz/gl/GeometryBufferTestScene.h"
#include "ziz/gl/ZizGeometryBufferDef.h"
#include "ziz/gl/ZizImmediateModeBuffer.h"
#include "ziz/gl/ZizTightlyPackedBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using EType = ZizGeometryBuffer::EPrimitiveType;

// A quad over most of the view with a different colour at each corner, as two indexed triangles.
void FillQuad(ZizImmediateModeBuffer& cBuffer)
{
    const float afCorners[4][2] = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    const float afColors[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        cBuffer.Color3v(afColors[i]);
        cBuffer.Normal(0, 0, 1);
        cBuffer.TexCoord2(0, afCorners[i][0], afCorners[i][1]);
        cBuffer.Vertex3(afCorners[i][0], afCorners[i][1], 0);
    }
    const int anIndices[6] = {0, 1, 2, 0, 2, 3};
    cBuffer.AddIndices(anIndices, 6);
}

void Finish(ZizGeometryBuffer& cBuffer, ZizGeometryBuffer::EIndexSize eSize = ZizGeometryBuffer::INDEX_SIZE_16)
{
    cBuffer.FinishVertices();
    cBuffer.FinishIndices(eSize);
}

template <typename T> std::vector<T> ReadBack(GLenum eTarget, GLuint uiBuffer, size_t uiCount)
{
    std::vector<T> vData(uiCount);
    glBindBuffer(eTarget, uiBuffer);
    glGetBufferSubData(eTarget, 0, static_cast<GLsizeiptr>(uiCount * sizeof(T)), vData.data());
    glBindBuffer(eTarget, 0);
    return vData;
}

GLint BufferSize(GLenum eTarget, GLuint uiBuffer)
{
    GLint nSize = 0;
    glBindBuffer(eTarget, uiBuffer);
    glGetBufferParameteriv(eTarget, GL_BUFFER_SIZE, &nSize);
    glBindBuffer(eTarget, 0);
    return nSize;
}

class GeometryBufferGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cScene.IsValid());
        m_cScene.Context().MakeCurrent();
        Host().Reset();
        Host().m_bVBOsActive = true;
    }
    void TearDown() override { Host().Reset(); }

    static TestSysApp& Host() { return TestSysApp::Get(); }

    // Draws a buffer's indexed triangles into a fresh frame.
    QImage DrawIndexedFrame(const ZizGeometryBuffer& cBuffer, bool bShader)
    {
        m_cScene.Begin(bShader);
        cBuffer.DrawIndexed(ZizGeometryBuffer::PRIMITIVE_TRIANGLES);
        return m_cScene.End();
    }

    // The quad drawn through buffer objects, the reference of the fallback paths.
    QImage ReferenceFrame(bool bShader)
    {
        Host().m_bVBOsActive = true;
        ZizImmediateModeBuffer cBuffer;
        FillQuad(cBuffer);
        Finish(cBuffer);
        return DrawIndexedFrame(cBuffer, bShader);
    }

    GeometryBufferTestScene m_cScene;
};

} // namespace

TEST_F(GeometryBufferGL, FinishedRecordsHaveTheInterleavedLayout)
{
    const uint64_t uiVertexBefore = ZizGeometryBufferDef::m_uiTotalVertexMemory;
    const uint64_t uiIndexBefore = ZizGeometryBufferDef::m_uiTotalIndexMemory;
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Finish(cBuffer);
    ASSERT_NE(cBuffer.VertexBufferObject(), 0u);
    ASSERT_NE(cBuffer.IndexBufferObject(), 0u);
    EXPECT_EQ(cBuffer.VertexSize(), 40);
    EXPECT_EQ(cBuffer.NumVertices(), 4);
    EXPECT_EQ(cBuffer.NumIndices(), 6);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory - uiVertexBefore, 160u);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalIndexMemory - uiIndexBefore, 12u);
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, cBuffer.VertexBufferObject()), 160);

    // Record: position (4 floats) at 0, packed colour at 16, normal at 20, layer 0 (2 floats) at 32.
    const std::vector<unsigned char> vBytes =
        ReadBack<unsigned char>(GL_ARRAY_BUFFER, cBuffer.VertexBufferObject(), 160);
    const unsigned char* pSecond = vBytes.data() + 40;
    float afPosition[4], afNormal[3], afUv[2];
    std::memcpy(afPosition, pSecond, 16);
    std::memcpy(afNormal, pSecond + 20, 12);
    std::memcpy(afUv, pSecond + 32, 8);
    EXPECT_EQ(std::vector<float>(afPosition, afPosition + 4), (std::vector<float>{0.8f, -0.8f, 0, 1}));
    EXPECT_EQ(std::vector<unsigned char>(pSecond + 16, pSecond + 20), (std::vector<unsigned char>{0, 255, 0, 255}))
        << "colour bytes read R, G, B, A";
    EXPECT_EQ(std::vector<float>(afNormal, afNormal + 3), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(std::vector<float>(afUv, afUv + 2), (std::vector<float>{0.8f, -0.8f}));

    EXPECT_EQ(ReadBack<uint16_t>(GL_ELEMENT_ARRAY_BUFFER, cBuffer.IndexBufferObject(), 6),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    cBuffer.Clear();
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory, uiVertexBefore);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalIndexMemory, uiIndexBefore);
    EXPECT_EQ(cBuffer.VertexBufferObject(), 0u);
}

TEST_F(GeometryBufferGL, BufferObjectsAndImmediateModeDrawTheSamePixels)
{
    for (bool bShader : {true, false})
    {
        Host().m_bShadersInUse = bShader;
        const QImage cBufferObjects = ReferenceFrame(bShader);

        Host().m_bVBOsActive = false;
        ZizImmediateModeBuffer cImmediate;
        FillQuad(cImmediate);
        Finish(cImmediate);
        EXPECT_EQ(cImmediate.VertexBufferObject(), 0u);
        const QImage cImmediateFrame = DrawIndexedFrame(cImmediate, bShader);

        EXPECT_GT(GeometryBufferTestScene::CoveredPixels(cBufferObjects), 1000) << "shader " << bShader;
        EXPECT_LE(GeometryBufferTestScene::MaxDifference(cBufferObjects, cImmediateFrame), 1) << "shader " << bShader;
        // Colours arrive: the red corner is red, the blue one blue.
        const QRgb uRed = cBufferObjects.pixel(8, 55);
        const QRgb uBlue = cBufferObjects.pixel(55, 8);
        EXPECT_GT(qRed(uRed), 200);
        EXPECT_LT(qBlue(uRed), 60);
        EXPECT_GT(qBlue(uBlue), 200);
        EXPECT_LT(qRed(uBlue), 60);
        if (bShader)
            m_cScene.Context().SavePng("geometry_buffer_quad");
    }
}

TEST_F(GeometryBufferGL, TightlyPackedFillDrawsLikeVertexByVertex)
{
    const QImage cReference = ReferenceFrame(true);
    ZizTightlyPackedBuffer cBuffer;
    const float afPositions[12] = {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, 0.8f, 0.8f, 0, -0.8f, 0.8f, 0};
    const unsigned auiColors[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    cBuffer.AppendVertices(4, 3, afPositions);
    cBuffer.AppendColors(4, auiColors);
    const unsigned auiIndices[6] = {0, 1, 2, 0, 2, 3};
    cBuffer.AddIndices(auiIndices, 6);
    Finish(cBuffer, ZizGeometryBuffer::INDEX_SIZE_8);
    EXPECT_EQ(cBuffer.VertexSize(), 16);
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawIndexedFrame(cBuffer, true), cReference), 1);
}

TEST_F(GeometryBufferGL, NarrowIndexWidthIsWidenedInsteadOfTruncated)
{
    // 300 vertices; only the last three span a triangle, the rest sit on one point.
    ZizImmediateModeBuffer cBuffer;
    cBuffer.Color3(1, 1, 1);
    for (int i = 0; i < 297; ++i)
        cBuffer.Vertex3(0, 0, 0);
    cBuffer.Vertex3(-0.5f, -0.5f, 0);
    cBuffer.Vertex3(0.5f, -0.5f, 0);
    cBuffer.Vertex3(0, 0.5f, 0);
    const unsigned auiIndices[3] = {297, 298, 299};
    cBuffer.AddIndices(auiIndices, 3);
    Finish(cBuffer, ZizGeometryBuffer::INDEX_SIZE_8);

    EXPECT_EQ(cBuffer.IndexSize(), ZizGeometryBuffer::INDEX_SIZE_16);
    EXPECT_EQ(Host().TakeConsole(), "<warning> Index 299 does not fit 8-bit indices; stored as 16-bit indices\n");
    EXPECT_EQ(ReadBack<uint16_t>(GL_ELEMENT_ARRAY_BUFFER, cBuffer.IndexBufferObject(), 3),
              (std::vector<uint16_t>{297, 298, 299}));
    const QImage cFrame = DrawIndexedFrame(cBuffer, true);
    EXPECT_EQ(cFrame.pixel(32, 32) & 0xFFFFFF, 0xFFFFFFu) << "the triangle covers the centre";
}

TEST_F(GeometryBufferGL, WideEnoughIndicesKeepTheirWidth)
{
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Finish(cBuffer, ZizGeometryBuffer::INDEX_SIZE_32);
    EXPECT_EQ(cBuffer.IndexSize(), ZizGeometryBuffer::INDEX_SIZE_32);
    EXPECT_EQ(BufferSize(GL_ELEMENT_ARRAY_BUFFER, cBuffer.IndexBufferObject()), 24);
    EXPECT_EQ(Host().TakeConsole(), "");
}

TEST_F(GeometryBufferGL, EmptyBuffersAndZeroCountsTouchNoState)
{
    ZizImmediateModeBuffer cEmpty;
    GLint nDepthBefore = 0, nDepthAfter = 0;
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &nDepthBefore);
    EXPECT_FALSE(cEmpty.BindVertexBuffer());
    EXPECT_FALSE(cEmpty.BindIndexBuffer());
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &nDepthAfter);
    EXPECT_EQ(nDepthBefore, nDepthAfter);

    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Finish(cBuffer);
    EXPECT_TRUE(cBuffer.DrawArrays(ZizGeometryBuffer::PRIMITIVE_TRIANGLES, 0, 0, true, true));
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &nDepthAfter);
    EXPECT_EQ(nDepthBefore, nDepthAfter);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryBufferGL, BadPrimitiveAndDrawArraysReportAndUnbind)
{
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Finish(cBuffer);
    EXPECT_FALSE(cBuffer.DrawArrays(static_cast<EType>(9), 0, 3, true, true));
    EXPECT_EQ(Host().TakeConsole(), "<error> Invalid switch/case in CKvoGeometryBuffer::DrawArrays()");
    EXPECT_FALSE(cBuffer.DrawIndexed(static_cast<EType>(9)));
    EXPECT_EQ(Host().TakeConsole(), "<error> Invalid primitive switch/case in CKvoGeometryBuffer::DrawIndexed()\n");
    GLint nDepth = 0;
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &nDepth);
    EXPECT_EQ(nDepth, 0) << "every bind was undone";

    m_cScene.Begin(true);
    EXPECT_TRUE(cBuffer.DrawArrays(ZizGeometryBuffer::PRIMITIVE_TRIANGLES, 0, 3, true, true));
    EXPECT_GT(GeometryBufferTestScene::CoveredPixels(m_cScene.End()), 500);
}

TEST_F(GeometryBufferGL, FinishedBuffersStillDrawAfterBufferObjectsAreTurnedOff)
{
    const QImage cReference = ReferenceFrame(true);
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Finish(cBuffer);
    Host().m_bVBOsActive = false; // another buffer's upload failed
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawIndexedFrame(cBuffer, true), cReference), 1);

    // A refill after Clear in immediate mode does not draw from the old buffer objects.
    cBuffer.Clear();
    EXPECT_EQ(cBuffer.VertexBufferObject(), 0u);
    FillQuad(cBuffer);
    Finish(cBuffer);
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawIndexedFrame(cBuffer, true), cReference), 1);
}

TEST_F(GeometryBufferGL, BufferWhoseUploadTurnedBufferObjectsOffDrawsFromItsOwnCopy)
{
    const QImage cReference = ReferenceFrame(true);
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    Host().m_nVBOsActiveAnswers = 1; // the host switches buffer objects off during this upload
    Finish(cBuffer);
    EXPECT_FALSE(Host().VBOsActive());
    EXPECT_EQ(cBuffer.NumIndices(), 6) << "indices wait in client memory";
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawIndexedFrame(cBuffer, true), cReference), 1);
}

TEST_F(GeometryBufferGL, FailedUploadIsReportedToTheHost)
{
    GLuint uiBuffer = 0;
    glGenBuffers(1, &uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glEnable(0xFFFF); // an unrelated error left behind must not count as a failed upload
    EXPECT_TRUE(ZizGeometryBufferDef::UploadChecked(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW));
    EXPECT_TRUE(Host().m_vVBOFailures.empty());
    EXPECT_TRUE(Host().m_bVBOsActive);

    EXPECT_FALSE(ZizGeometryBufferDef::UploadChecked(GL_ARRAY_BUFFER, -1, nullptr, GL_STATIC_DRAW));
    ASSERT_EQ(Host().m_vVBOFailures.size(), 1u);
    EXPECT_EQ(Host().m_vVBOFailures[0], reinterpret_cast<const char*>(gluErrorString(GL_INVALID_VALUE)));
    EXPECT_FALSE(Host().m_bVBOsActive);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &uiBuffer);
}

TEST_F(GeometryBufferGL, OutOfRangeIndicesAreNotReadFromClientMemory)
{
    Host().m_nVBOsActiveAnswers = 1;
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    cBuffer.AddIndex(4000u);
    Finish(cBuffer);
    EXPECT_FALSE(cBuffer.DrawIndexed(ZizGeometryBuffer::PRIMITIVE_TRIANGLES));
    EXPECT_EQ(Host().TakeConsole(), "<error> Index 4000 is past the 4 stored vertices; nothing drawn\n");
}

TEST_F(GeometryBufferGL, ImmediateWalkSkipsIndicesPastTheVertices)
{
    const QImage cReference = ReferenceFrame(true);
    Host().m_bVBOsActive = false;
    ZizImmediateModeBuffer cBuffer;
    FillQuad(cBuffer);
    cBuffer.AddIndex(70000u);
    m_cScene.Begin(true);
    EXPECT_TRUE(cBuffer.DrawIndexed(ZizGeometryBuffer::PRIMITIVE_TRIANGLES));
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(m_cScene.End(), cReference), 1);
}

TEST(ZizGeometryBufferDef, MemoryCountsGoPastFourGigabytes)
{
    const uint64_t uiVertexBefore = ZizGeometryBufferDef::m_uiTotalVertexMemory;
    const uint64_t uiIndexBefore = ZizGeometryBufferDef::m_uiTotalIndexMemory;
    const uint64_t uiFiveGigabytes = uint64_t(5) << 30;
    ZizGeometryBufferDef cDef(nullptr);
    cDef.SetVertexMemory(uiFiveGigabytes);
    cDef.SetIndexMemory(uiFiveGigabytes + 1);
    EXPECT_EQ(cDef.m_uiVertexMemory, uiFiveGigabytes);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory - uiVertexBefore, uiFiveGigabytes);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalIndexMemory - uiIndexBefore, uiFiveGigabytes + 1);
    cDef.SetVertexMemory(0);
    cDef.SetIndexMemory(0);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory, uiVertexBefore);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalIndexMemory, uiIndexBefore);
}
