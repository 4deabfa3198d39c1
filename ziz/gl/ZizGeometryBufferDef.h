#pragma once

#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizGeometryBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// The state of a geometry buffer: the record layout, the pending indices, the buffer objects
// and the client-memory copy of the records. Shared by the buffer kinds, not by their users.
class ZizGeometryBufferDef
{
public:
    static constexpr int c_nNumTexLayers = 8;

    explicit ZizGeometryBufferDef(ZizGeometryBuffer* pOwner);
    ~ZizGeometryBufferDef();

    ZizGeometryBuffer* m_pOwner;
    GLuint m_uiVertexBuffer = 0;
    GLuint m_uiIndexBuffer = 0;
    int m_nVertexSize = -1;
    int m_nMaxCoordSize = 0;
    int m_anTexCoordSizes[c_nNumTexLayers] = {};
    int m_nVertexOffset = -1;
    int m_nColorOffset = -1;
    int m_nNormalOffset = -1;
    int m_anTexCoordOffsets[c_nNumTexLayers] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<uint32_t> m_vIndices;
    // Out of range until FinishIndices chooses a width.
    ZizGeometryBuffer::EIndexSize m_eIndexSize = static_cast<ZizGeometryBuffer::EIndexSize>(3);
    int m_nNumIndices = 0;
    uint32_t m_uiLargestIndex = 0; // of the uploaded indices
    std::unique_ptr<unsigned char[]> m_pClientVertices;
    // Byte counts in 64 bits: a buffer, and certainly the sum of all buffers, may pass 4 GB.
    uint64_t m_uiClientVertexBytes = 0;
    uint64_t m_uiVertexMemory = 0;
    uint64_t m_uiIndexMemory = 0;

    static uint64_t m_uiTotalVertexMemory;
    static uint64_t m_uiTotalIndexMemory;

    static void ReportMemoryUsage(const char* pLabel);

    // The host's switches, with the framework's defaults when no host exists.
    static bool VBOsActive();
    static bool ShadersInUse();

    // glBufferData on the bound target, checked: a failure is reported to the host (which then
    // turns buffer objects off) and returned as false.
    static bool UploadChecked(GLenum eTarget, GLsizeiptr nBytes, const void* pData, GLenum eUsage);

    void SetVertexMemory(uint64_t uiBytes);
    void SetIndexMemory(uint64_t uiBytes);
    void DeleteVertexBufferObject();
    void DeleteIndexBufferObject();
    // Back to no layout, no indices, no buffer objects and no client copy.
    void Release();

    // Whether drawing reads the buffer object (else the client copy).
    bool DrawsFromBufferObject() const;
    // The number of whole records the bound vertex data holds, when it lives in client memory.
    uint32_t ClientVertexCount() const;
};
