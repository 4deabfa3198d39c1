#pragma once

#include "ziz/gl/ZizGeometryBuffer.h"

#include <cstddef>

class ZizInterleavedBufferDef;

// A geometry buffer for records the caller already interleaves. The caller describes the record
// (SetStride first, then the attribute offsets), fixes the room with SetMaxNumVertices and
// stores runs of records with SetBuffer; the records are never repacked.
class ZizInterleavedBuffer : public ZizGeometryBuffer
{
public:
    explicit ZizInterleavedBuffer(bool bDynamic = false);
    ~ZizInterleavedBuffer() override;

    void FinishVertices() override;
    // The room, not the number of records stored.
    int NumVertices() const override;

    void SetStride(unsigned int uiBytes);
    void SetVertexOffset(unsigned int uiCoords, unsigned int uiOffset);
    void SetColorOffset(unsigned int uiOffset);
    void SetNormalOffset(unsigned int uiOffset);
    void SetTexCoordOffset(unsigned int uiLayer, unsigned int uiCoords, unsigned int uiOffset);
    void SetMaxNumVertices(int nCount);
    // Stores uiCount records at a byte offset into the room.
    void SetBuffer(const void* pData, unsigned int uiCount, unsigned int uiByteOffset);

    void Clear() override;

private:
    bool FitsRoom(unsigned int uiCount, unsigned int uiByteOffset) const;
    void StoreInBufferObject(const void* pData, unsigned int uiCount, unsigned int uiByteOffset);
    void StoreInClientMemory(const void* pData, unsigned int uiCount, unsigned int uiByteOffset);
    void CopyBufferObjectInto(unsigned char* pBlock, size_t uiRoom);

    ZizInterleavedBufferDef* m_pInterleavedDef;
};
