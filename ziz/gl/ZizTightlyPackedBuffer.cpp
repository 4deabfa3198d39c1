#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizTightlyPackedBuffer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizImmediateModeBufferDef.h"

class ZizTightlyPackedBufferDef
{
public:
    explicit ZizTightlyPackedBufferDef(ZizImmediateModeBufferDef* pImmediate) : m_pImmediate(pImmediate) {}

    ZizImmediateModeBufferDef* m_pImmediate;
};

ZizTightlyPackedBuffer::ZizTightlyPackedBuffer(int nReserve)
    : ZizImmediateModeBuffer(nReserve), m_pTightDef(new ZizTightlyPackedBufferDef(m_pImmediateDef))
{
}

ZizTightlyPackedBuffer::~ZizTightlyPackedBuffer()
{
    delete m_pTightDef;
}

void ZizTightlyPackedBuffer::AppendVertices(int nCount, int nCoords, const float* pData)
{
    if (nCount <= 0 || nCoords <= 0 || pData == nullptr)
        return;
    m_pGeometryDef->m_nMaxCoordSize = nCoords;
    std::vector<float>& vVertices = m_pTightDef->m_pImmediate->m_vVertices;
    vVertices.insert(vVertices.end(), pData, pData + static_cast<size_t>(nCount) * nCoords);
}

void ZizTightlyPackedBuffer::AppendNormals(int nCount, const float* pData)
{
    if (nCount <= 0 || pData == nullptr)
        return;
    std::vector<float>& vNormals = m_pTightDef->m_pImmediate->m_vNormals;
    vNormals.insert(vNormals.end(), pData, pData + static_cast<size_t>(nCount) * 3);
}

void ZizTightlyPackedBuffer::AppendColors(int nCount, const unsigned int* pData)
{
    if (nCount <= 0 || pData == nullptr)
        return;
    std::vector<uint32_t>& vColors = m_pTightDef->m_pImmediate->m_vColors;
    vColors.insert(vColors.end(), pData, pData + nCount);
}

void ZizTightlyPackedBuffer::AppendColors(int nCount, const float* pData)
{
    if (nCount <= 0 || pData == nullptr)
        return;
    std::vector<uint32_t>& vColors = m_pTightDef->m_pImmediate->m_vColors;
    for (int i = 0; i < nCount; ++i)
    {
        const float* pRgba = pData + static_cast<size_t>(i) * 4;
        vColors.push_back(PackColor(pRgba[0], pRgba[1], pRgba[2], pRgba[3]));
    }
}

void ZizTightlyPackedBuffer::AppendTexCoords(int nCount, unsigned int uiLayer, int nCoords, const float* pData)
{
    if (uiLayer >= static_cast<unsigned int>(ZizGeometryBufferDef::c_nNumTexLayers))
    {
        ZizPrintToConsole("<warning> Texture layer %d passed to AppendTexCoords exceeds range of [%d,%d]\n",
                          static_cast<int>(uiLayer), 0, ZizGeometryBufferDef::c_nNumTexLayers - 1);
        return;
    }
    if (nCount <= 0 || nCoords <= 0 || pData == nullptr)
        return;
    if (nCoords > 4)
    {
        ZizPrintToConsole("<warning> Texture coord count must be in range of [1,4]\n");
        return;
    }
    m_pGeometryDef->m_anTexCoordSizes[uiLayer] = nCoords;
    std::vector<float>& vLayer = m_pTightDef->m_pImmediate->m_avTexCoords[uiLayer];
    vLayer.insert(vLayer.end(), pData, pData + static_cast<size_t>(nCount) * nCoords);
}
