#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizImmediateModeBuffer.h"

#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizImmediateModeBufferDef.h"
#include "ziz/gl/ZizInterleavedBuffer.h"
#include "ziz/gl/ZizTightlyPackedBuffer.h"

#include <gtest/gtest.h>

#include <vector>

// Filling and the immediate-mode bookkeeping, with buffer objects off (no OpenGL context needed).
namespace
{

// Exposes the implementation objects that the buffer kinds share.
class InspectedBuffer : public ZizTightlyPackedBuffer
{
public:
    using ZizTightlyPackedBuffer::ZizTightlyPackedBuffer;
    ZizImmediateModeBufferDef& Immediate() { return *m_pImmediateDef; }
    ZizGeometryBufferDef& Geometry() { return *m_pGeometryDef; }
};

class ImmediateFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bVBOsActive = false;
    }
};

} // namespace

TEST_F(ImmediateFill, VertexStoresFourCoordinatesAndTheCurrentAttributes)
{
    InspectedBuffer cBuffer;
    EXPECT_TRUE(cBuffer.Empty());
    cBuffer.Vertex3(1, 2, 3);
    EXPECT_EQ(cBuffer.Immediate().m_vVertices, (std::vector<float>{1, 2, 3, 1}));
    EXPECT_EQ(cBuffer.Geometry().m_nMaxCoordSize, 4);
    EXPECT_TRUE(cBuffer.Immediate().m_vColors.empty()) << "no colour was given";

    cBuffer.Color4(1, 0, 0, 1);
    cBuffer.Normal(0, 1, 0);
    cBuffer.TexCoord2(0, 0.25f, 0.75f);
    cBuffer.Vertex4(4, 5, 6, 2);
    EXPECT_EQ(cBuffer.NumVertices(), 2);
    EXPECT_EQ(cBuffer.Immediate().m_vColors, std::vector<uint32_t>{0xFF0000FFu});
    EXPECT_EQ(cBuffer.Immediate().m_vNormals, (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(cBuffer.Immediate().m_avTexCoords[0], (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FALSE(cBuffer.Empty());
}

TEST_F(ImmediateFill, ColoursPackRedInTheLowByte)
{
    InspectedBuffer cBuffer;
    EXPECT_EQ(cBuffer.Immediate().m_uiCurrentColor, 0xFF000000u);
    cBuffer.Color4(1, 0, 0, 1);
    EXPECT_EQ(cBuffer.Immediate().m_uiCurrentColor, 0xFF0000FFu);
    cBuffer.Color3(0, 0, 1);
    EXPECT_EQ(cBuffer.Immediate().m_uiCurrentColor, 0xFFFF0000u);
    const float afHalf[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    cBuffer.Color4v(afHalf);
    EXPECT_EQ(cBuffer.Immediate().m_uiCurrentColor, 0x7F7F7F7Fu) << "channels truncate";

    const float afColors[8] = {1, 0, 0, 1, 0, 1, 0, 1};
    cBuffer.AppendColors(2, afColors);
    EXPECT_EQ(cBuffer.Immediate().m_vColors, (std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u}));
}

TEST_F(ImmediateFill, TexCoordSizesOnlyGrowAndBadLayersAreRefused)
{
    InspectedBuffer cBuffer;
    cBuffer.TexCoord2(0, 1, 2);
    cBuffer.TexCoord4(0, 1, 2, 3, 4);
    cBuffer.TexCoord1(0, 9);
    EXPECT_EQ(cBuffer.Geometry().m_anTexCoordSizes[0], 4);
    const float* pCurrent = cBuffer.Immediate().m_aafCurrentTexCoords[0];
    EXPECT_EQ(std::vector<float>(pCurrent, pCurrent + 4), (std::vector<float>{9, 2, 3, 4}));

    TestSysApp::Get().TakeConsole();
    cBuffer.TexCoord2(8, 0, 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> Texture layer 8 passed to TexCoord2 exceeds range of [0,7]\n");
    cBuffer.TexCoord3v(9, pCurrent);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> Texture layer 9 passed to TexCoord3v exceeds range of [0,7]\n");
    const float afCoords[2] = {0, 0};
    cBuffer.AppendTexCoords(1, 8, 2, afCoords);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> Texture layer 8 passed to AppendTexCoords exceeds range of [0,7]\n");
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(cBuffer.Geometry().m_anTexCoordSizes[i], 0);
}

TEST_F(ImmediateFill, AppendsSetSizesOutright)
{
    InspectedBuffer cBuffer;
    const float afPositions[6] = {0, 0, 0, 1, 1, 1};
    cBuffer.AppendVertices(2, 3, afPositions);
    cBuffer.AppendVertices(0, 3, afPositions);
    EXPECT_EQ(cBuffer.Geometry().m_nMaxCoordSize, 3);
    EXPECT_EQ(cBuffer.NumVertices(), 2);
    const float afCoords[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    cBuffer.AppendTexCoords(2, 1, 4, afCoords);
    cBuffer.AppendTexCoords(2, 1, 2, afCoords);
    EXPECT_EQ(cBuffer.Geometry().m_anTexCoordSizes[1], 2) << "appends lower the size, setters never do";
    EXPECT_FALSE(cBuffer.Immediate().m_abTexCoordSet[1]);
}

TEST_F(ImmediateFill, ImmediateModeFinishChangesNothingAndClearResets)
{
    InspectedBuffer cBuffer(16);
    cBuffer.SetReserveAmount(64);
    cBuffer.Color3(1, 1, 1);
    cBuffer.Vertex3(0, 0, 0);
    cBuffer.Vertex3(1, 0, 0);
    const unsigned int auiIndices[2] = {0, 1};
    cBuffer.AddIndices(auiIndices, 2);
    cBuffer.AddIndex(-1L);
    cBuffer.FinishVertices();
    cBuffer.FinishIndices(ZizGeometryBuffer::INDEX_SIZE_16);
    EXPECT_EQ(cBuffer.Immediate().m_vVertices.size(), 8u);
    EXPECT_EQ(cBuffer.NumIndices(), 3);
    EXPECT_EQ(cBuffer.Geometry().m_vIndices.back(), 0xFFFFFFFFu) << "a long is cut to 32 bits";
    EXPECT_EQ(cBuffer.VertexSize(), -1) << "nothing was packed";
    EXPECT_FALSE(cBuffer.BindVertexBuffer()) << "nothing to bind without a packed block";

    cBuffer.Clear();
    EXPECT_TRUE(cBuffer.Empty());
    EXPECT_EQ(cBuffer.NumVertices(), 0);
    EXPECT_EQ(cBuffer.Immediate().m_uiCurrentColor, 0xFF000000u);
    EXPECT_FALSE(cBuffer.Immediate().m_bColorSet);
    EXPECT_EQ(cBuffer.Immediate().m_uiReserveAmount, 64u);
    EXPECT_GE(cBuffer.Immediate().m_vVertices.capacity(), 8u) << "capacity survives a clear";
}

TEST_F(ImmediateFill, MemoryReportPrintsBothTotals)
{
    ZizGeometryBufferDef::ReportMemoryUsage("Tree buffers");
    const std::string strText = TestSysApp::Get().TakeConsole();
    EXPECT_EQ(strText.rfind("Tree buffers, total vertex: ", 0), 0u);
    EXPECT_NE(strText.find(" MB, total index: "), std::string::npos);
    EXPECT_EQ(strText.back(), '\n');
}

TEST(InterleavedLayout, SettersRefuseBadCountsAndLayers)
{
    TestSysApp::Get().Reset();
    ZizInterleavedBuffer cBuffer;
    cBuffer.SetVertexOffset(2, 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> Vertex coord count must be either 3 or 4\n");
    cBuffer.SetTexCoordOffset(0, 5, 12);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> Texture coord count must be in range of [1,4]\n");
    cBuffer.SetTexCoordOffset(8, 2, 12);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<warning> Texture layer 8 passed to SetTexCoordOffset exceeds range of [0,7]\n");
    EXPECT_EQ(cBuffer.VertexSize(), -1);
}

TEST(InterleavedLayout, MaxVerticesBeforeStridePrintsBothErrorsAndCountsNothing)
{
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_bVBOsActive = false;
    const uint64_t uiBefore = ZizGeometryBufferDef::m_uiTotalVertexMemory;
    ZizInterleavedBuffer cBuffer;
    cBuffer.SetMaxNumVertices(10);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error> ZizInterleavedBuffer::SetMaxNumVertices(), vertex size not yet set\n"
              "<error> ZizInterleavedBuffer::SetBuffer() called before vertex size specified\n");
    EXPECT_EQ(ZizGeometryBufferDef::m_uiTotalVertexMemory, uiBefore);
    EXPECT_EQ(cBuffer.NumVertices(), 10) << "the room is reported, not what is stored";
}

TEST(InterleavedLayout, ClientRoomIsCheckedInBytes)
{
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_bVBOsActive = false;
    ZizInterleavedBuffer cBuffer;
    cBuffer.SetStride(32);
    cBuffer.SetVertexOffset(3, 0);
    cBuffer.SetMaxNumVertices(100);
    std::vector<unsigned char> vRecords(11 * 32, 7);
    cBuffer.SetBuffer(vRecords.data(), 10, 3200 - 320);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    cBuffer.SetBuffer(vRecords.data(), 11, 3200 - 320);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error> ZizInterleavedBuffer::SetBuffer() - too many vertices + offset, greater than [100] specified\n");
    // Ten records starting half-way into record 90 would end 16 bytes past the room.
    cBuffer.SetBuffer(vRecords.data(), 10, 3200 - 320 + 16);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("too many vertices + offset"), std::string::npos);
    cBuffer.SetBuffer(nullptr, 1, 0);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error> NULL buffer passed to ZizInterleavedBuffer::SetBuffer()\n");

    cBuffer.Clear();
    EXPECT_EQ(cBuffer.NumVertices(), 0);
    cBuffer.SetStride(32);
    cBuffer.SetBuffer(vRecords.data(), 1, 0);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("greater than [0] specified"), std::string::npos);
}
