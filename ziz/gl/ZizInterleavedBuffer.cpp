#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizInterleavedBuffer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizGeometryBufferDef.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

class ZizInterleavedBufferDef
{
public:
    ZizInterleavedBufferDef(ZizGeometryBufferDef* pGeometry, bool bDynamic)
        : m_pGeometry(pGeometry), m_bDynamic(bDynamic)
    {
    }

    ZizGeometryBufferDef* m_pGeometry;
    bool m_bDynamic;
    uint32_t m_uiMaxNumVertices = 0;
};

ZizInterleavedBuffer::ZizInterleavedBuffer(bool bDynamic)
    : m_pInterleavedDef(new ZizInterleavedBufferDef(m_pGeometryDef, bDynamic))
{
}

ZizInterleavedBuffer::~ZizInterleavedBuffer()
{
    delete m_pInterleavedDef;
}

void ZizInterleavedBuffer::FinishVertices() {}

int ZizInterleavedBuffer::NumVertices() const
{
    return static_cast<int>(m_pInterleavedDef->m_uiMaxNumVertices);
}

void ZizInterleavedBuffer::SetStride(unsigned int uiBytes)
{
    m_pGeometryDef->m_nVertexSize = static_cast<int>(uiBytes);
}

void ZizInterleavedBuffer::SetVertexOffset(unsigned int uiCoords, unsigned int uiOffset)
{
    if (uiCoords != 3 && uiCoords != 4)
    {
        ZizPrintToConsole("<warning> Vertex coord count must be either 3 or 4\n");
        return;
    }
    m_pGeometryDef->m_nMaxCoordSize = static_cast<int>(uiCoords);
    m_pGeometryDef->m_nVertexOffset = static_cast<int>(uiOffset);
}

void ZizInterleavedBuffer::SetColorOffset(unsigned int uiOffset)
{
    m_pGeometryDef->m_nColorOffset = static_cast<int>(uiOffset);
}

void ZizInterleavedBuffer::SetNormalOffset(unsigned int uiOffset)
{
    m_pGeometryDef->m_nNormalOffset = static_cast<int>(uiOffset);
}

void ZizInterleavedBuffer::SetTexCoordOffset(unsigned int uiLayer, unsigned int uiCoords, unsigned int uiOffset)
{
    if (uiLayer >= static_cast<unsigned int>(ZizGeometryBufferDef::c_nNumTexLayers))
    {
        ZizPrintToConsole("<warning> Texture layer %d passed to SetTexCoordOffset exceeds range of [%d,%d]\n",
                          static_cast<int>(uiLayer), 0, ZizGeometryBufferDef::c_nNumTexLayers - 1);
        return;
    }
    if (uiCoords < 1 || uiCoords > 4)
    {
        ZizPrintToConsole("<warning> Texture coord count must be in range of [1,4]\n");
        return;
    }
    m_pGeometryDef->m_anTexCoordSizes[uiLayer] = static_cast<int>(uiCoords);
    m_pGeometryDef->m_anTexCoordOffsets[uiLayer] = static_cast<int>(uiOffset);
}

void ZizInterleavedBuffer::SetMaxNumVertices(int nCount)
{
    if (nCount < 0)
    {
        // Taken as unsigned it would ask for about four billion records.
        ZizPrintToConsole("<error> ZizInterleavedBuffer::SetMaxNumVertices(), negative vertex count %d\n", nCount);
        return;
    }
    ZizGeometryBufferDef& cGeometry = *m_pGeometryDef;
    m_pInterleavedDef->m_uiMaxNumVertices = static_cast<uint32_t>(nCount);
    if (cGeometry.m_uiVertexBuffer == 0 && ZizGeometryBufferDef::VBOsActive())
        glGenBuffers(1, &cGeometry.m_uiVertexBuffer);
    if (cGeometry.m_nVertexSize < 0)
    {
        ZizPrintToConsole("<error> ZizInterleavedBuffer::SetMaxNumVertices(), vertex size not yet set\n");
        const unsigned char ucNothing = 0;
        SetBuffer(&ucNothing, m_pInterleavedDef->m_uiMaxNumVertices, 0); // refused for the missing size
        return;
    }
    const size_t uiBytes = static_cast<size_t>(m_pInterleavedDef->m_uiMaxNumVertices) * cGeometry.m_nVertexSize;
    // A new room starts from nothing: the client copy is made again at the new size.
    cGeometry.m_pClientVertices.reset();
    cGeometry.m_uiClientVertexBytes = 0;
    std::vector<unsigned char> vZeros(uiBytes);
    SetBuffer(uiBytes > 0 ? vZeros.data() : nullptr, m_pInterleavedDef->m_uiMaxNumVertices, 0);
    cGeometry.SetVertexMemory(uiBytes);
}

// The room is checked in bytes, so an offset inside a record can never carry a write past the end.
bool ZizInterleavedBuffer::FitsRoom(unsigned int uiCount, unsigned int uiByteOffset) const
{
    const uint64_t uiStride = static_cast<uint64_t>(m_pGeometryDef->m_nVertexSize);
    const uint64_t uiEnd = static_cast<uint64_t>(uiByteOffset) + uiCount * uiStride;
    return uiEnd <= m_pInterleavedDef->m_uiMaxNumVertices * uiStride;
}

void ZizInterleavedBuffer::SetBuffer(const void* pData, unsigned int uiCount, unsigned int uiByteOffset)
{
    if (pData == nullptr)
    {
        ZizPrintToConsole("<error> NULL buffer passed to ZizInterleavedBuffer::SetBuffer()\n");
        return;
    }
    if (m_pGeometryDef->m_nVertexSize < 1)
    {
        ZizPrintToConsole("<error> ZizInterleavedBuffer::SetBuffer() called before vertex size specified\n");
        return;
    }
    if (!FitsRoom(uiCount, uiByteOffset))
    {
        ZizPrintToConsole(
            "<error> ZizInterleavedBuffer::SetBuffer() - too many vertices + offset, greater than [%d] specified\n",
            static_cast<int>(m_pInterleavedDef->m_uiMaxNumVertices));
        return;
    }
    if (ZizGeometryBufferDef::VBOsActive())
        StoreInBufferObject(pData, uiCount, uiByteOffset);
    else
        StoreInClientMemory(pData, uiCount, uiByteOffset);
}

void ZizInterleavedBuffer::StoreInBufferObject(const void* pData, unsigned int uiCount, unsigned int uiByteOffset)
{
    ZizGeometryBufferDef& cGeometry = *m_pGeometryDef;
    if (cGeometry.m_uiVertexBuffer == 0)
        glGenBuffers(1, &cGeometry.m_uiVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, cGeometry.m_uiVertexBuffer);
    const GLsizeiptr nBytes = static_cast<GLsizeiptr>(uiCount) * cGeometry.m_nVertexSize;
    if (uiByteOffset == 0)
        glBufferData(GL_ARRAY_BUFFER, nBytes, pData, m_pInterleavedDef->m_bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    else
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uiByteOffset), nBytes, pData);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ZizInterleavedBuffer::StoreInClientMemory(const void* pData, unsigned int uiCount, unsigned int uiByteOffset)
{
    ZizGeometryBufferDef& cGeometry = *m_pGeometryDef;
    const size_t uiRoom = static_cast<size_t>(m_pInterleavedDef->m_uiMaxNumVertices) * cGeometry.m_nVertexSize;
    if (cGeometry.m_pClientVertices == nullptr || cGeometry.m_uiClientVertexBytes < uiRoom)
    {
        auto pBlock = std::make_unique<unsigned char[]>(uiRoom);
        std::memset(pBlock.get(), 0, uiRoom);
        if (cGeometry.m_pClientVertices != nullptr)
            std::memcpy(pBlock.get(), cGeometry.m_pClientVertices.get(), cGeometry.m_uiClientVertexBytes);
        else if (cGeometry.m_uiVertexBuffer != 0 && glGetBufferSubData != nullptr)
            CopyBufferObjectInto(pBlock.get(), uiRoom);
        cGeometry.m_pClientVertices = std::move(pBlock);
        cGeometry.m_uiClientVertexBytes = uiRoom;
    }
    std::memcpy(cGeometry.m_pClientVertices.get() + uiByteOffset, pData,
                static_cast<size_t>(uiCount) * cGeometry.m_nVertexSize);
}

// Records stored while buffer objects were on carry over when the buffer falls back to client memory.
void ZizInterleavedBuffer::CopyBufferObjectInto(unsigned char* pBlock, size_t uiRoom)
{
    glBindBuffer(GL_ARRAY_BUFFER, m_pGeometryDef->m_uiVertexBuffer);
    GLint nStored = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &nStored);
    const size_t uiCopy = std::min(uiRoom, static_cast<size_t>(std::max(nStored, 0)));
    if (uiCopy > 0)
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(uiCopy), pBlock);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ZizInterleavedBuffer::Clear()
{
    ZizGeometryBuffer::Clear();
    m_pInterleavedDef->m_uiMaxNumVertices = 0;
}
