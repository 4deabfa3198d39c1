#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizGeometryBuffer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizGeometryBufferDef.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

constexpr int c_nMaxPrimitiveType = 8;
constexpr int c_nMaxIndexSize = 2;

// Generic attribute locations the shaders bind: position, normal, colour, texture layers.
constexpr GLuint c_uiPositionLocation = 0;
constexpr GLuint c_uiNormalLocation = 2;
constexpr GLuint c_uiColorLocation = 3;
constexpr GLuint c_uiFirstTexCoordLocation = 8;

constexpr GLenum c_aePrimitiveModes[] = {GL_POINTS,       GL_LINE_STRIP, GL_LINE_LOOP,  GL_LINES, GL_TRIANGLE_STRIP,
                                         GL_TRIANGLE_FAN, GL_TRIANGLES,  GL_QUAD_STRIP, GL_QUADS};

int IndexWidth(ZizGeometryBuffer::EIndexSize eSize)
{
    return 1 << static_cast<int>(eSize);
}

GLenum IndexType(ZizGeometryBuffer::EIndexSize eSize)
{
    return GL_UNSIGNED_BYTE + 2 * static_cast<GLenum>(eSize);
}

// The narrowest width that holds uiLargest, never narrower than the one asked for.
ZizGeometryBuffer::EIndexSize WidthFor(uint32_t uiLargest, ZizGeometryBuffer::EIndexSize eAsked)
{
    ZizGeometryBuffer::EIndexSize eNeeded = ZizGeometryBuffer::INDEX_SIZE_8;
    if (uiLargest > 0xFFFF)
        eNeeded = ZizGeometryBuffer::INDEX_SIZE_32;
    else if (uiLargest > 0xFF)
        eNeeded = ZizGeometryBuffer::INDEX_SIZE_16;
    return std::max(eAsked, eNeeded);
}

// Byte offsets into a buffer object, or addresses inside the client copy. With a buffer object
// bound GL takes the offset itself in the pointer; adding it to a null pointer would be undefined.
const void* AttributeAddress(const unsigned char* pBase, int nOffset)
{
    if (pBase == nullptr)
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(nOffset));
    return pBase + nOffset;
}

} // namespace

ZizGeometryBuffer::ZizGeometryBuffer() : m_pGeometryDef(new ZizGeometryBufferDef(this)) {}

ZizGeometryBuffer::~ZizGeometryBuffer()
{
    delete m_pGeometryDef;
}

bool ZizGeometryBuffer::DrawImmediateIndexed(EPrimitiveType) const
{
    return false;
}

void ZizGeometryBuffer::AddIndex(unsigned int uiIndex)
{
    m_pGeometryDef->m_vIndices.push_back(uiIndex);
}

void ZizGeometryBuffer::AddIndex(long lIndex)
{
    m_pGeometryDef->m_vIndices.push_back(static_cast<uint32_t>(lIndex));
}

void ZizGeometryBuffer::AddIndices(const unsigned int* pIndices, unsigned int uiCount)
{
    if (pIndices == nullptr || uiCount == 0)
        return;
    m_pGeometryDef->m_vIndices.insert(m_pGeometryDef->m_vIndices.end(), pIndices, pIndices + uiCount);
}

void ZizGeometryBuffer::AddIndices(const int* pIndices, int nCount)
{
    if (pIndices == nullptr || nCount <= 0)
        return;
    for (int i = 0; i < nCount; ++i)
        m_pGeometryDef->m_vIndices.push_back(static_cast<uint32_t>(pIndices[i]));
}

void ZizGeometryBuffer::AddIndices(const long* pIndices, long lCount)
{
    if (pIndices == nullptr || lCount <= 0)
        return;
    for (long i = 0; i < lCount; ++i)
        m_pGeometryDef->m_vIndices.push_back(static_cast<uint32_t>(pIndices[i]));
}

void ZizGeometryBuffer::FinishIndices(EIndexSize eSize)
{
    ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    if (!ZizGeometryBufferDef::VBOsActive() || cDef.m_vIndices.empty())
        return;

    const uint32_t uiLargest = *std::max_element(cDef.m_vIndices.begin(), cDef.m_vIndices.end());
    int nWidth = 0;
    if (eSize < INDEX_SIZE_8 || eSize > INDEX_SIZE_32)
        ZizPrintToConsole("<error> Invalid switch/case in CKvoGeometryBuffer::FinishIndices()");
    else
    {
        const EIndexSize eWide = WidthFor(uiLargest, eSize);
        if (eWide != eSize)
            ZizPrintToConsole("<warning> Index %u does not fit %d-bit indices; stored as %d-bit indices\n", uiLargest,
                              8 * IndexWidth(eSize), 8 * IndexWidth(eWide));
        eSize = eWide;
        nWidth = IndexWidth(eSize);
    }
    cDef.m_eIndexSize = eSize;
    const size_t uiCount = cDef.m_vIndices.size();

    std::vector<unsigned char> vConverted(uiCount * static_cast<size_t>(nWidth));
    for (size_t i = 0; i < uiCount && nWidth > 0; ++i)
    {
        const uint32_t uiIndex = cDef.m_vIndices[i];
        if (nWidth == 1)
            vConverted[i] = static_cast<uint8_t>(uiIndex);
        else if (nWidth == 2)
        {
            const uint16_t usIndex = static_cast<uint16_t>(uiIndex);
            std::memcpy(&vConverted[i * 2], &usIndex, 2);
        }
        else
            std::memcpy(&vConverted[i * 4], &uiIndex, 4);
    }

    if (cDef.m_uiIndexBuffer == 0)
        glGenBuffers(1, &cDef.m_uiIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cDef.m_uiIndexBuffer);
    const bool bUploaded = ZizGeometryBufferDef::UploadChecked(
        GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(vConverted.size()), vConverted.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (!bUploaded)
    {
        // The pending indices stay, so the buffer still draws from client memory.
        cDef.DeleteIndexBufferObject();
        cDef.m_nNumIndices = 0;
        return;
    }
    cDef.m_nNumIndices = static_cast<int>(uiCount);
    cDef.m_uiLargestIndex = uiLargest;
    cDef.SetIndexMemory(vConverted.size());
    cDef.m_vIndices.clear();
}

int ZizGeometryBuffer::NumIndices() const
{
    if (!m_pGeometryDef->m_vIndices.empty())
        return static_cast<int>(m_pGeometryDef->m_vIndices.size());
    return m_pGeometryDef->m_nNumIndices;
}

ZizGeometryBuffer::EIndexSize ZizGeometryBuffer::IndexSize() const
{
    return m_pGeometryDef->m_eIndexSize;
}

bool ZizGeometryBuffer::Empty() const
{
    return NumVertices() < 1 && NumIndices() < 1;
}

int ZizGeometryBuffer::VertexSize() const
{
    return m_pGeometryDef->m_nVertexSize;
}

bool ZizGeometryBuffer::BindVertexBuffer() const
{
    const ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    if (Empty() || (cDef.m_uiVertexBuffer == 0 && cDef.m_pClientVertices == nullptr))
        return false;

    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    const bool bBufferObject = cDef.DrawsFromBufferObject();
    glBindBuffer(GL_ARRAY_BUFFER, bBufferObject ? cDef.m_uiVertexBuffer : 0);
    const unsigned char* pBase = bBufferObject ? nullptr : cDef.m_pClientVertices.get();
    const GLsizei nStride = cDef.m_nVertexSize;

    if (ZizGeometryBufferDef::ShadersInUse())
    {
        if (cDef.m_nVertexOffset >= 0)
        {
            glEnableVertexAttribArray(c_uiPositionLocation);
            glVertexAttribPointer(c_uiPositionLocation, cDef.m_nMaxCoordSize, GL_FLOAT, GL_FALSE, nStride,
                                  AttributeAddress(pBase, cDef.m_nVertexOffset));
        }
        if (cDef.m_nColorOffset >= 0)
        {
            glEnableVertexAttribArray(c_uiColorLocation);
            glVertexAttribPointer(c_uiColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, nStride,
                                  AttributeAddress(pBase, cDef.m_nColorOffset));
        }
        if (cDef.m_nNormalOffset >= 0)
        {
            glEnableVertexAttribArray(c_uiNormalLocation);
            glVertexAttribPointer(c_uiNormalLocation, 3, GL_FLOAT, GL_FALSE, nStride,
                                  AttributeAddress(pBase, cDef.m_nNormalOffset));
        }
        for (int i = 0; i < ZizGeometryBufferDef::c_nNumTexLayers; ++i)
        {
            if (cDef.m_anTexCoordOffsets[i] < 0)
                continue;
            glEnableVertexAttribArray(c_uiFirstTexCoordLocation + i);
            glVertexAttribPointer(c_uiFirstTexCoordLocation + i, cDef.m_anTexCoordSizes[i], GL_FLOAT, GL_FALSE, nStride,
                                  AttributeAddress(pBase, cDef.m_anTexCoordOffsets[i]));
        }
        return true;
    }

    if (cDef.m_nVertexOffset >= 0)
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(cDef.m_nMaxCoordSize, GL_FLOAT, nStride, AttributeAddress(pBase, cDef.m_nVertexOffset));
    }
    if (cDef.m_nColorOffset >= 0)
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, nStride, AttributeAddress(pBase, cDef.m_nColorOffset));
    }
    if (cDef.m_nNormalOffset >= 0)
    {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, nStride, AttributeAddress(pBase, cDef.m_nNormalOffset));
    }
    const int nLayers = glClientActiveTexture != nullptr ? ZizGeometryBufferDef::c_nNumTexLayers : 1;
    for (int i = 0; i < nLayers; ++i)
    {
        if (cDef.m_anTexCoordOffsets[i] < 0)
            continue;
        if (glClientActiveTexture != nullptr)
            glClientActiveTexture(GL_TEXTURE0 + i);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(cDef.m_anTexCoordSizes[i], GL_FLOAT, nStride,
                          AttributeAddress(pBase, cDef.m_anTexCoordOffsets[i]));
    }
    if (glClientActiveTexture != nullptr)
        glClientActiveTexture(GL_TEXTURE0);
    return true;
}

void ZizGeometryBuffer::UnBindVertexBuffer() const
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
}

bool ZizGeometryBuffer::BindIndexBuffer() const
{
    if (Empty())
        return false;
    if (!ZizGeometryBufferDef::VBOsActive() && m_pGeometryDef->m_uiIndexBuffer == 0)
        return true;
    if (m_pGeometryDef->m_uiIndexBuffer == 0)
        return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pGeometryDef->m_uiIndexBuffer);
    return true;
}

void ZizGeometryBuffer::UnBindIndexBuffer() const
{
    if (glBindBuffer != nullptr)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool ZizGeometryBuffer::DrawArrays(EPrimitiveType eType, int nFirst, int nCount, bool bBind, bool bUnbind) const
{
    if (nCount < 1)
        return true;
    // Drawing with arrays that were not set up here would read whatever pointers are left over.
    if (bBind && !BindVertexBuffer())
        return false;
    bool bResult = false;
    const ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    const bool bClientMemory = !cDef.DrawsFromBufferObject() && cDef.m_pClientVertices != nullptr;
    if (eType < PRIMITIVE_POINTS || eType > c_nMaxPrimitiveType)
        ZizPrintToConsole("<error> Invalid switch/case in CKvoGeometryBuffer::DrawArrays()");
    else if (bClientMemory &&
             (nFirst < 0 || static_cast<uint32_t>(nFirst) + static_cast<uint32_t>(nCount) > cDef.ClientVertexCount()))
        ZizPrintToConsole("<error> DrawArrays() range %d + %d runs past the %u stored vertices\n", nFirst, nCount,
                          cDef.ClientVertexCount());
    else
    {
        glDrawArrays(c_aePrimitiveModes[eType], nFirst, nCount);
        bResult = true;
    }
    if (bUnbind)
        UnBindVertexBuffer();
    return bResult;
}

bool ZizGeometryBuffer::DrawIndexed(EPrimitiveType eType, int nFirst, int nCount, bool bBind, bool bUnbind) const
{
    const ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    const bool bElementBuffer = cDef.m_uiIndexBuffer != 0 && cDef.m_nNumIndices > 0;
    const bool bVertexData = cDef.m_uiVertexBuffer != 0 || cDef.m_pClientVertices != nullptr;
    if (!bElementBuffer)
    {
        // Indices whose upload failed or never happened draw from client memory when the vertices
        // were packed; a buffer that was never packed walks its arrays in immediate mode.
        if (!cDef.m_vIndices.empty() && bVertexData)
            return DrawClientIndexed(eType, nFirst, nCount, bBind, bUnbind);
        if (!ZizGeometryBufferDef::VBOsActive())
            return DrawImmediateIndexed(eType);
        return false;
    }

    if (nCount == -1)
        nCount = cDef.m_nNumIndices;
    if (nCount < 1)
        return false;
    if (nFirst < 0 || nFirst + nCount > cDef.m_nNumIndices)
    {
        ZizPrintToConsole("<error> DrawIndexed() range %d + %d runs past the %d stored indices\n", nFirst, nCount,
                          cDef.m_nNumIndices);
        return false;
    }
    if (bBind && !BindVertexBuffer())
        return false;
    if (bBind)
        BindIndexBuffer();

    bool bDrawn = false;
    if (CanDrawPrimitive(eType, cDef.m_eIndexSize) && VerticesCover(cDef.m_uiLargestIndex))
    {
        const uintptr_t uiByteOffset = static_cast<uintptr_t>(nFirst) * IndexWidth(cDef.m_eIndexSize);
        glDrawElements(c_aePrimitiveModes[eType], nCount, IndexType(cDef.m_eIndexSize),
                       reinterpret_cast<const void*>(uiByteOffset));
        bDrawn = true;
    }
    if (bUnbind)
    {
        UnBindVertexBuffer();
        UnBindIndexBuffer();
    }
    return bDrawn;
}

bool ZizGeometryBuffer::DrawClientIndexed(EPrimitiveType eType, int nFirst, int nCount, bool bBind, bool bUnbind) const
{
    const ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    const int nPending = static_cast<int>(cDef.m_vIndices.size());
    if (nCount == -1)
        nCount = nPending;
    if (nCount < 1 || nFirst < 0 || nFirst + nCount > nPending)
        return false;
    const auto itBegin = cDef.m_vIndices.begin() + nFirst;
    const uint32_t uiLargest = *std::max_element(itBegin, itBegin + nCount);
    if (bBind && !BindVertexBuffer())
        return false;

    bool bDrawn = false;
    if (CanDrawPrimitive(eType, INDEX_SIZE_32) && VerticesCover(uiLargest))
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDrawElements(c_aePrimitiveModes[eType], nCount, GL_UNSIGNED_INT, cDef.m_vIndices.data() + nFirst);
        bDrawn = true;
    }
    if (bUnbind)
        UnBindVertexBuffer();
    return bDrawn;
}

bool ZizGeometryBuffer::CanDrawPrimitive(EPrimitiveType eType, EIndexSize eSize) const
{
    const bool bTypeValid = eType >= PRIMITIVE_POINTS && eType <= c_nMaxPrimitiveType;
    const bool bSizeValid = eSize >= INDEX_SIZE_8 && eSize <= c_nMaxIndexSize;
    if (!bTypeValid)
        ZizPrintToConsole("<error> Invalid primitive switch/case in CKvoGeometryBuffer::DrawIndexed()\n");
    if (!bSizeValid)
        ZizPrintToConsole("<error> Invalid index type switch/case in CKvoGeometryBuffer::DrawIndexed() - "
                          "FinishIndices() not called?\n");
    return bTypeValid && bSizeValid;
}

bool ZizGeometryBuffer::VerticesCover(uint32_t uiLargestIndex) const
{
    const ZizGeometryBufferDef& cDef = *m_pGeometryDef;
    // Buffer objects are range-checked by OpenGL; client memory is not.
    if (cDef.DrawsFromBufferObject() || uiLargestIndex < cDef.ClientVertexCount())
        return true;
    ZizPrintToConsole("<error> Index %u is past the %u stored vertices; nothing drawn\n", uiLargestIndex,
                      cDef.ClientVertexCount());
    return false;
}

void ZizGeometryBuffer::Clear()
{
    m_pGeometryDef->Release();
}

unsigned int ZizGeometryBuffer::VertexBufferObject() const
{
    return m_pGeometryDef->m_uiVertexBuffer;
}

unsigned int ZizGeometryBuffer::IndexBufferObject() const
{
    return m_pGeometryDef->m_uiIndexBuffer;
}
