#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/TestSysApp.h"
#include "tests/ziz/gl/GeometryBufferTestScene.h"
#include "ziz/gl/ZizGeometryBufferDef.h"
#include "ziz/gl/ZizInterleavedBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The caller's own record: position, colour bytes, padding to 32 bytes.
struct SRecord
{
    float m_afPosition[3];
    unsigned char m_aucColor[4];
    float m_afPad[4];
};
static_assert(sizeof(SRecord) == 32);

std::vector<SRecord> QuadRecords()
{
    return {{{-0.8f, -0.8f, 0}, {255, 0, 0, 255}, {}},
            {{0.8f, -0.8f, 0}, {0, 255, 0, 255}, {}},
            {{0.8f, 0.8f, 0}, {0, 0, 255, 255}, {}},
            {{-0.8f, 0.8f, 0}, {255, 255, 255, 255}, {}}};
}

void Describe(ZizInterleavedBuffer& cBuffer)
{
    cBuffer.SetStride(sizeof(SRecord));
    cBuffer.SetVertexOffset(3, 0);
    cBuffer.SetColorOffset(12);
}

GLint BufferParameter(GLuint uiBuffer, GLenum eParameter)
{
    GLint nValue = 0;
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, eParameter, &nValue);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return nValue;
}

class InterleavedBufferGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cScene.IsValid());
        m_cScene.Context().MakeCurrent();
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bVBOsActive = true;
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    // Room for the quad's four records, all stored.
    static void FillQuad(ZizInterleavedBuffer& cBuffer, bool bBufferObjects)
    {
        TestSysApp::Get().m_bVBOsActive = bBufferObjects;
        Describe(cBuffer);
        cBuffer.SetMaxNumVertices(4);
        const std::vector<SRecord> vRecords = QuadRecords();
        cBuffer.SetBuffer(vRecords.data(), 4, 0);
    }

    QImage DrawQuad(bool bBufferObjects, bool bIndexed)
    {
        ZizInterleavedBuffer cBuffer;
        FillQuad(cBuffer, bBufferObjects);
        // A store at offset 0 specifies the whole buffer object, so the tail goes in afterwards.
        const std::vector<SRecord> vRecords = QuadRecords();
        cBuffer.SetBuffer(vRecords.data() + 2, 2, 2 * sizeof(SRecord));
        const unsigned auiIndices[6] = {0, 1, 2, 0, 2, 3};
        cBuffer.AddIndices(auiIndices, 6);
        cBuffer.FinishIndices(ZizGeometryBuffer::INDEX_SIZE_8);
        m_cScene.Begin(true);
        if (bIndexed)
            EXPECT_TRUE(cBuffer.DrawIndexed(ZizGeometryBuffer::PRIMITIVE_TRIANGLES));
        else
            EXPECT_TRUE(cBuffer.DrawArrays(ZizGeometryBuffer::PRIMITIVE_QUADS, 0, 4, true, true));
        return m_cScene.End();
    }

    GeometryBufferTestScene m_cScene;
};

} // namespace

TEST_F(InterleavedBufferGL, PartialStoresLandAtTheirOffsets)
{
    ZizInterleavedBuffer cBuffer(true);
    cBuffer.SetStride(32);
    cBuffer.SetVertexOffset(3, 0);
    const uint64_t uiBefore = ZizGeometryBufferDef::m_uiTotalVertexMemory;
    cBuffer.SetMaxNumVertices(100);
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory - uiBefore, 3200u);
    ASSERT_NE(cBuffer.VertexBufferObject(), 0u);
    EXPECT_EQ(BufferParameter(cBuffer.VertexBufferObject(), GL_BUFFER_SIZE), 3200);
    EXPECT_EQ(BufferParameter(cBuffer.VertexBufferObject(), GL_BUFFER_USAGE), GL_DYNAMIC_DRAW);

    std::vector<unsigned char> vRecords(320);
    for (size_t i = 0; i < vRecords.size(); ++i)
        vRecords[i] = static_cast<unsigned char>(i % 251 + 1);
    cBuffer.SetBuffer(vRecords.data(), 10, 3200 - 320);
    std::vector<unsigned char> vStored(3200);
    glBindBuffer(GL_ARRAY_BUFFER, cBuffer.VertexBufferObject());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 3200, vStored.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(std::vector<unsigned char>(vStored.begin() + 2880, vStored.end()), vRecords) << "records 90 to 99";
    EXPECT_EQ(std::vector<unsigned char>(vStored.begin(), vStored.begin() + 2880), std::vector<unsigned char>(2880, 0));

    cBuffer.SetBuffer(vRecords.data(), 11, 3200 - 320);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("greater than [100] specified"), std::string::npos);

    // A store from offset 0 specifies the buffer object anew with just those records.
    cBuffer.SetBuffer(vRecords.data(), 3, 0);
    EXPECT_EQ(BufferParameter(cBuffer.VertexBufferObject(), GL_BUFFER_SIZE), 96);
    EXPECT_EQ(cBuffer.NumVertices(), 100);

    cBuffer.Clear();
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory, uiBefore);
}

TEST_F(InterleavedBufferGL, StaticBuffersAskForStaticDraw)
{
    ZizInterleavedBuffer cBuffer;
    Describe(cBuffer);
    cBuffer.SetMaxNumVertices(4);
    EXPECT_EQ(BufferParameter(cBuffer.VertexBufferObject(), GL_BUFFER_USAGE), GL_STATIC_DRAW);
}

TEST_F(InterleavedBufferGL, BufferObjectsAndClientMemoryDrawTheSamePixels)
{
    const QImage cReference = DrawQuad(true, true);
    EXPECT_GT(GeometryBufferTestScene::CoveredPixels(cReference), 1000);
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawQuad(true, false), cReference), 1);
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawQuad(false, false), cReference), 1);
    // Without buffer objects the indices draw from client memory too.
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(DrawQuad(false, true), cReference), 1);
}

TEST_F(InterleavedBufferGL, RecordsStoredBeforeBufferObjectsTurnOffAreKept)
{
    const QImage cReference = DrawQuad(true, false);
    ZizInterleavedBuffer cBuffer;
    Describe(cBuffer);
    cBuffer.SetMaxNumVertices(4);
    const std::vector<SRecord> vRecords = QuadRecords();
    cBuffer.SetBuffer(vRecords.data() + 2, 2, 2 * sizeof(SRecord));
    TestSysApp::Get().m_bVBOsActive = false;
    cBuffer.SetBuffer(vRecords.data(), 2, 0);
    m_cScene.Begin(true);
    EXPECT_TRUE(cBuffer.DrawArrays(ZizGeometryBuffer::PRIMITIVE_QUADS, 0, 4, true, true));
    EXPECT_LE(GeometryBufferTestScene::MaxDifference(m_cScene.End(), cReference), 1);
}

TEST_F(InterleavedBufferGL, NegativeRoomIsRefusedAndTheBufferKeepsItsRecords)
{
    for (const bool bBufferObjects : {true, false})
    {
        ZizInterleavedBuffer cBuffer;
        FillQuad(cBuffer, bBufferObjects);
        const uint64_t uiTotalBefore = ZizGeometryBufferDef::m_uiTotalVertexMemory;
        TestSysApp::Get().TakeConsole();

        cBuffer.SetMaxNumVertices(-1);
        EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error> ZizInterleavedBuffer::SetMaxNumVertices(), negative "
                                                       "vertex count -1\n"),
                  std::string::npos);
        EXPECT_EQ(cBuffer.NumVertices(), 4);
        EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory, uiTotalBefore);
        // The records are still there to draw.
        m_cScene.Begin(true);
        EXPECT_TRUE(cBuffer.DrawArrays(ZizGeometryBuffer::PRIMITIVE_QUADS, 0, 4, true, true));
        EXPECT_GT(GeometryBufferTestScene::CoveredPixels(m_cScene.End()), 1000) << bBufferObjects;
    }
}
