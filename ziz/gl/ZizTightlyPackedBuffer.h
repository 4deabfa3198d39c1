#pragma once

#include "ziz/gl/ZizImmediateModeBuffer.h"

class ZizTightlyPackedBufferDef;

// An immediate-mode buffer filled with whole arrays per attribute instead of vertex by vertex.
// A buffer is filled either this way or through the setters and Vertex calls, not both.
class ZizTightlyPackedBuffer : public ZizImmediateModeBuffer
{
public:
    explicit ZizTightlyPackedBuffer(int nReserve = 0);
    ~ZizTightlyPackedBuffer() override;

    void AppendVertices(int nCount, int nCoords, const float* pData);
    void AppendNormals(int nCount, const float* pData);
    void AppendColors(int nCount, const unsigned int* pData);
    // RGBA quadruples, packed as they are appended.
    void AppendColors(int nCount, const float* pData);
    void AppendTexCoords(int nCount, unsigned int uiLayer, int nCoords, const float* pData);

private:
    ZizTightlyPackedBufferDef* m_pTightDef;
};
