#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizImmediateModeBuffer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizImmediateModeBufferDef.h"

#include <cstring>
#include <memory>

namespace
{

constexpr int c_nNumTexLayers = ZizGeometryBufferDef::c_nNumTexLayers;
constexpr int c_nMaxPrimitiveType = 8;
constexpr GLenum c_aePrimitiveModes[] = {GL_POINTS,       GL_LINE_STRIP, GL_LINE_LOOP,  GL_LINES, GL_TRIANGLE_STRIP,
                                         GL_TRIANGLE_FAN, GL_TRIANGLES,  GL_QUAD_STRIP, GL_QUADS};

// One packing block shared by every immediate-mode buffer; it only grows, so refinishing never allocates.
std::unique_ptr<unsigned char[]> g_pPackingBlock;
size_t g_uiPackingBlockSize = 0;

unsigned char* PackingBlock(size_t uiBytes)
{
    if (g_uiPackingBlockSize < uiBytes)
    {
        g_pPackingBlock = std::make_unique<unsigned char[]>(uiBytes);
        g_uiPackingBlockSize = uiBytes;
    }
    return g_pPackingBlock.get();
}

// An attribute array takes part only when it holds an entry for every vertex.
bool Covers(size_t uiEntries, int nPerVertex, int nVertices)
{
    return nPerVertex > 0 && uiEntries >= static_cast<size_t>(nPerVertex) * static_cast<size_t>(nVertices);
}

// The vertex count to pack, or 0 when there is nothing to pack.
int CountForPacking(ZizImmediateModeBufferDef& cImmediate)
{
    ZizGeometryBufferDef& cGeometry = *cImmediate.m_pGeometry;
    if (cGeometry.m_nMaxCoordSize < 1)
    {
        if (cImmediate.m_nNumVertices < 1)
            return 0;
        ZizPrintToConsole(
            "<warning> CKvoImmediateModeBuffer::FinishVertices, m_nMaxCoordSize < 1, cannot run sanity test\n");
        return cImmediate.m_nNumVertices;
    }
    // Arrays emptied by an earlier finish hold nothing new: what was uploaded then stays.
    if (cImmediate.m_vVertices.empty())
        return 0;
    cImmediate.m_nNumVertices = static_cast<int>(cImmediate.m_vVertices.size()) / cGeometry.m_nMaxCoordSize;
    return cImmediate.m_nNumVertices;
}

// Record offsets for the attributes that take part; returns the record size.
int ComputeLayout(ZizImmediateModeBufferDef& cImmediate, int nVertices)
{
    ZizGeometryBufferDef& cGeometry = *cImmediate.m_pGeometry;
    int nSize = 0;
    cGeometry.m_nVertexOffset = -1;
    cGeometry.m_nColorOffset = -1;
    cGeometry.m_nNormalOffset = -1;
    if (Covers(cImmediate.m_vVertices.size(), cGeometry.m_nMaxCoordSize, nVertices))
    {
        cGeometry.m_nVertexOffset = 0;
        nSize += 4 * cGeometry.m_nMaxCoordSize;
    }
    if (!cImmediate.m_vColors.empty() && Covers(cImmediate.m_vColors.size(), 1, nVertices))
    {
        cGeometry.m_nColorOffset = nSize;
        nSize += 4;
    }
    if (!cImmediate.m_vNormals.empty() && Covers(cImmediate.m_vNormals.size(), 3, nVertices))
    {
        cGeometry.m_nNormalOffset = nSize;
        nSize += 12;
    }
    for (int i = 0; i < c_nNumTexLayers; ++i)
    {
        cGeometry.m_anTexCoordOffsets[i] = -1;
        const int nCoords = cGeometry.m_anTexCoordSizes[i];
        if (cImmediate.m_avTexCoords[i].empty() || !Covers(cImmediate.m_avTexCoords[i].size(), nCoords, nVertices))
            continue;
        cGeometry.m_anTexCoordOffsets[i] = nSize;
        nSize += 4 * nCoords;
    }
    cGeometry.m_nVertexSize = nSize;
    return nSize;
}

void PackRecords(const ZizImmediateModeBufferDef& cImmediate, int nVertices, unsigned char* pBlock)
{
    const ZizGeometryBufferDef& cGeometry = *cImmediate.m_pGeometry;
    const size_t uiStride = static_cast<size_t>(cGeometry.m_nVertexSize);
    for (int v = 0; v < nVertices; ++v)
    {
        unsigned char* pRecord = pBlock + uiStride * static_cast<size_t>(v);
        if (cGeometry.m_nVertexOffset >= 0)
            std::memcpy(pRecord + cGeometry.m_nVertexOffset,
                        &cImmediate.m_vVertices[static_cast<size_t>(v) * cGeometry.m_nMaxCoordSize],
                        4 * cGeometry.m_nMaxCoordSize);
        if (cGeometry.m_nColorOffset >= 0)
            std::memcpy(pRecord + cGeometry.m_nColorOffset, &cImmediate.m_vColors[v], 4);
        if (cGeometry.m_nNormalOffset >= 0)
            std::memcpy(pRecord + cGeometry.m_nNormalOffset, &cImmediate.m_vNormals[static_cast<size_t>(v) * 3], 12);
        for (int i = 0; i < c_nNumTexLayers; ++i)
        {
            const int nCoords = cGeometry.m_anTexCoordSizes[i];
            if (cGeometry.m_anTexCoordOffsets[i] >= 0)
                std::memcpy(pRecord + cGeometry.m_anTexCoordOffsets[i],
                            &cImmediate.m_avTexCoords[i][static_cast<size_t>(v) * nCoords], 4 * nCoords);
        }
    }
}

void EmptyArrays(ZizImmediateModeBufferDef& cImmediate)
{
    cImmediate.m_vVertices.clear();
    cImmediate.m_vColors.clear();
    cImmediate.m_vNormals.clear();
    for (std::vector<float>& vLayer : cImmediate.m_avTexCoords)
        vLayer.clear();
}

} // namespace

void ZizImmediateModeBuffer::FinishVertices()
{
    if (!ZizGeometryBufferDef::VBOsActive())
        return;
    ZizImmediateModeBufferDef& cImmediate = *m_pImmediateDef;
    ZizGeometryBufferDef& cGeometry = *m_pGeometryDef;
    const int nVertices = CountForPacking(cImmediate);
    if (nVertices < 1)
        return;
    const int nStride = ComputeLayout(cImmediate, nVertices);
    const size_t uiBytes = static_cast<size_t>(nStride) * static_cast<size_t>(nVertices);
    if (uiBytes == 0)
        return;
    unsigned char* pBlock = PackingBlock(uiBytes);
    PackRecords(cImmediate, nVertices, pBlock);

    if (cGeometry.m_uiVertexBuffer == 0)
        glGenBuffers(1, &cGeometry.m_uiVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, cGeometry.m_uiVertexBuffer);
    const bool bUploaded =
        ZizGeometryBufferDef::UploadChecked(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBytes), pBlock, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (bUploaded)
        cGeometry.SetVertexMemory(uiBytes);
    else
        cGeometry.DeleteVertexBufferObject();
    EmptyArrays(cImmediate);

    // Without a usable buffer object the records are drawn from the buffer's own copy.
    if (!bUploaded || !ZizGeometryBufferDef::VBOsActive())
    {
        cGeometry.m_pClientVertices = std::make_unique<unsigned char[]>(uiBytes);
        std::memcpy(cGeometry.m_pClientVertices.get(), pBlock, uiBytes);
        cGeometry.m_uiClientVertexBytes = uiBytes;
    }
}

namespace
{

// One vertex between glBegin and glEnd. The generic attributes feed shaders, which bind them to
// fixed locations; fixed-function drawing gets the classic calls, since only attribute 0 is
// guaranteed to alias its fixed-function counterpart.
void EmitStoredVertex(const ZizImmediateModeBufferDef& cImmediate, uint32_t uiIndex, bool bGeneric)
{
    const ZizGeometryBufferDef& cGeometry = *cImmediate.m_pGeometry;
    for (int i = 0; i < c_nNumTexLayers; ++i)
    {
        const int k = cGeometry.m_anTexCoordSizes[i];
        const std::vector<float>& vLayer = cImmediate.m_avTexCoords[i];
        if (vLayer.empty() || k < 1 || k > 4 || static_cast<size_t>(uiIndex + 1) * k > vLayer.size())
            continue;
        const float* pCoords = &vLayer[static_cast<size_t>(uiIndex) * k];
        const GLuint uiLocation = 8 + i;
        const GLenum eUnit = GL_TEXTURE0 + i;
        switch (k)
        {
        case 1:
            bGeneric ? glVertexAttrib1fv(uiLocation, pCoords) : glMultiTexCoord1fv(eUnit, pCoords);
            break;
        case 2:
            bGeneric ? glVertexAttrib2fv(uiLocation, pCoords) : glMultiTexCoord2fv(eUnit, pCoords);
            break;
        case 3:
            bGeneric ? glVertexAttrib3fv(uiLocation, pCoords) : glMultiTexCoord3fv(eUnit, pCoords);
            break;
        default:
            bGeneric ? glVertexAttrib4fv(uiLocation, pCoords) : glMultiTexCoord4fv(eUnit, pCoords);
            break;
        }
    }
    if (static_cast<size_t>(uiIndex + 1) * 3 <= cImmediate.m_vNormals.size())
    {
        const float* pNormal = &cImmediate.m_vNormals[static_cast<size_t>(uiIndex) * 3];
        bGeneric ? glVertexAttrib3fv(2, pNormal) : glNormal3fv(pNormal);
    }
    if (uiIndex < cImmediate.m_vColors.size())
    {
        const uint32_t uiColor = cImmediate.m_vColors[uiIndex];
        const GLubyte* pBytes = reinterpret_cast<const GLubyte*>(&uiColor);
        const float afColor[4] = {pBytes[0] / 255.0f, pBytes[1] / 255.0f, pBytes[2] / 255.0f, pBytes[3] / 255.0f};
        bGeneric ? glVertexAttrib4fv(3, afColor) : glColor4ubv(pBytes);
    }
    // The position comes last: it emits the vertex.
    const float* pPosition = &cImmediate.m_vVertices[static_cast<size_t>(uiIndex) * cGeometry.m_nMaxCoordSize];
    if (cGeometry.m_nMaxCoordSize == 3)
        bGeneric ? glVertexAttrib3fv(0, pPosition) : glVertex3fv(pPosition);
    else if (cGeometry.m_nMaxCoordSize == 4)
        bGeneric ? glVertexAttrib4fv(0, pPosition) : glVertex4fv(pPosition);
}

} // namespace

bool ZizImmediateModeBuffer::DrawImmediateIndexed(EPrimitiveType eType) const
{
    const ZizImmediateModeBufferDef& cImmediate = *m_pImmediateDef;
    const std::vector<uint32_t>& vIndices = m_pGeometryDef->m_vIndices;
    if (vIndices.empty())
        return true;
    const int nCoords = m_pGeometryDef->m_nMaxCoordSize;
    // Indices past the stored vertices are skipped rather than read out of bounds.
    const size_t uiNumVertices = nCoords > 0 ? cImmediate.m_vVertices.size() / static_cast<size_t>(nCoords) : 0;
    const bool bGeneric = ZizGeometryBufferDef::ShadersInUse();
    const bool bValidType = eType >= PRIMITIVE_POINTS && eType <= c_nMaxPrimitiveType;
    glBegin(bValidType ? c_aePrimitiveModes[eType] : GL_TRIANGLES);
    for (uint32_t uiIndex : vIndices)
        if (uiIndex < uiNumVertices)
            EmitStoredVertex(cImmediate, uiIndex, bGeneric);
    glEnd();
    return true;
}
