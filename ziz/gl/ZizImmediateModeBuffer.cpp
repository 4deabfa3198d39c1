#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizImmediateModeBuffer.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizImmediateModeBufferDef.h"

#include <algorithm>

ZizImmediateModeBufferDef::ZizImmediateModeBufferDef(ZizGeometryBufferDef* pGeometry) : m_pGeometry(pGeometry) {}

void ZizImmediateModeBufferDef::Reserve(uint32_t uiAmount)
{
    m_vVertices.reserve(uiAmount);
    m_vColors.reserve(uiAmount);
    m_vNormals.reserve(uiAmount);
    for (std::vector<float>& vLayer : m_avTexCoords)
        vLayer.reserve(uiAmount);
}

bool ZizImmediateModeBufferDef::SetTexCoord(const char* pOperation, unsigned int uiLayer, const float* pCoords,
                                            int nCount)
{
    if (uiLayer >= static_cast<unsigned int>(c_nNumTexLayers))
    {
        ZizPrintToConsole("<warning> Texture layer %d passed to %s exceeds range of [%d,%d]\n",
                          static_cast<int>(uiLayer), pOperation, 0, c_nNumTexLayers - 1);
        return false;
    }
    std::copy(pCoords, pCoords + nCount, m_aafCurrentTexCoords[uiLayer]);
    m_abTexCoordSet[uiLayer] = true;
    m_pGeometry->m_anTexCoordSizes[uiLayer] = std::max(m_pGeometry->m_anTexCoordSizes[uiLayer], nCount);
    return true;
}

void ZizImmediateModeBufferDef::EmitVertex(const float* pXyzw)
{
    m_pGeometry->m_nMaxCoordSize = std::max(m_pGeometry->m_nMaxCoordSize, 4);
    std::copy(pXyzw, pXyzw + 4, m_afCurrentVertex);
    if (m_vVertices.empty())
        Reserve(m_uiReserveAmount);
    m_vVertices.insert(m_vVertices.end(), pXyzw, pXyzw + 4);
    if (m_bColorSet)
        m_vColors.push_back(m_uiCurrentColor);
    if (m_bNormalSet)
        m_vNormals.insert(m_vNormals.end(), m_afCurrentNormal, m_afCurrentNormal + 3);
    for (int i = 0; i < c_nNumTexLayers; ++i)
    {
        const int nSize = m_pGeometry->m_anTexCoordSizes[i];
        if (m_abTexCoordSet[i] && nSize > 0)
            m_avTexCoords[i].insert(m_avTexCoords[i].end(), m_aafCurrentTexCoords[i], m_aafCurrentTexCoords[i] + nSize);
    }
}

void ZizImmediateModeBufferDef::ResetFill()
{
    m_vVertices.clear();
    m_vColors.clear();
    m_vNormals.clear();
    for (std::vector<float>& vLayer : m_avTexCoords)
        vLayer.clear();
    std::fill(m_afCurrentVertex, m_afCurrentVertex + 4, 0.0f);
    m_afCurrentVertex[3] = 1.0f;
    m_uiCurrentColor = 0xFF000000u;
    m_afCurrentNormal[0] = 0.0f;
    m_afCurrentNormal[1] = 0.0f;
    m_afCurrentNormal[2] = 1.0f;
    for (float(&afLayer)[4] : m_aafCurrentTexCoords)
        std::fill(afLayer, afLayer + 4, 0.0f);
    m_bColorSet = false;
    m_bNormalSet = false;
    std::fill(m_abTexCoordSet, m_abTexCoordSet + c_nNumTexLayers, false);
    m_nNumVertices = 0;
}

ZizImmediateModeBuffer::ZizImmediateModeBuffer(int nReserve)
    : m_pImmediateDef(new ZizImmediateModeBufferDef(m_pGeometryDef))
{
    if (nReserve <= 0)
        return;
    const uint32_t uiReserve = static_cast<uint32_t>(nReserve);
    m_pImmediateDef->m_vVertices.reserve(4 * uiReserve);
    m_pImmediateDef->m_vColors.reserve(uiReserve);
    m_pImmediateDef->m_vNormals.reserve(3 * uiReserve);
    for (std::vector<float>& vLayer : m_pImmediateDef->m_avTexCoords)
        vLayer.reserve(4 * uiReserve);
}

ZizImmediateModeBuffer::~ZizImmediateModeBuffer()
{
    delete m_pImmediateDef;
}

int ZizImmediateModeBuffer::NumVertices() const
{
    const int nCoords = m_pGeometryDef->m_nMaxCoordSize;
    if (nCoords >= 1 && !m_pImmediateDef->m_vVertices.empty())
        m_pImmediateDef->m_nNumVertices = static_cast<int>(m_pImmediateDef->m_vVertices.size()) / nCoords;
    return m_pImmediateDef->m_nNumVertices;
}

void ZizImmediateModeBuffer::SetReserveAmount(unsigned int uiAmount)
{
    m_pImmediateDef->m_uiReserveAmount = uiAmount;
}

void ZizImmediateModeBuffer::Reserve(unsigned int uiAmount)
{
    m_pImmediateDef->Reserve(uiAmount);
}

unsigned int ZizImmediateModeBuffer::PackColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    auto Byte = [](float fChannel) { return static_cast<unsigned int>(static_cast<int>(fChannel * 255.0f)) & 0xFFu; };
    return Byte(fRed) | (Byte(fGreen) << 8) | (Byte(fBlue) << 16) | (Byte(fAlpha) << 24);
}

void ZizImmediateModeBuffer::Color3(float fRed, float fGreen, float fBlue)
{
    Color4(PackColor(fRed, fGreen, fBlue, 0.0f) | 0xFF000000u);
}

void ZizImmediateModeBuffer::Color3v(const float* pRgb)
{
    Color3(pRgb[0], pRgb[1], pRgb[2]);
}

void ZizImmediateModeBuffer::Color4(float fRed, float fGreen, float fBlue, float fAlpha)
{
    Color4(PackColor(fRed, fGreen, fBlue, fAlpha));
}

void ZizImmediateModeBuffer::Color4v(const float* pRgba)
{
    Color4(pRgba[0], pRgba[1], pRgba[2], pRgba[3]);
}

void ZizImmediateModeBuffer::Color4(unsigned int uiPacked)
{
    m_pImmediateDef->m_uiCurrentColor = uiPacked;
    m_pImmediateDef->m_bColorSet = true;
}

void ZizImmediateModeBuffer::Normal(float fX, float fY, float fZ)
{
    m_pImmediateDef->m_afCurrentNormal[0] = fX;
    m_pImmediateDef->m_afCurrentNormal[1] = fY;
    m_pImmediateDef->m_afCurrentNormal[2] = fZ;
    m_pImmediateDef->m_bNormalSet = true;
}

void ZizImmediateModeBuffer::Normalv(const float* pXyz)
{
    Normal(pXyz[0], pXyz[1], pXyz[2]);
}

void ZizImmediateModeBuffer::TexCoord1(unsigned int uiLayer, float fS)
{
    m_pImmediateDef->SetTexCoord("TexCoord1", uiLayer, &fS, 1);
}

void ZizImmediateModeBuffer::TexCoord2(unsigned int uiLayer, float fS, float fT)
{
    const float afCoords[2] = {fS, fT};
    m_pImmediateDef->SetTexCoord("TexCoord2", uiLayer, afCoords, 2);
}

void ZizImmediateModeBuffer::TexCoord2v(unsigned int uiLayer, const float* pST)
{
    m_pImmediateDef->SetTexCoord("TexCoord2v", uiLayer, pST, 2);
}

void ZizImmediateModeBuffer::TexCoord3(unsigned int uiLayer, float fS, float fT, float fR)
{
    const float afCoords[3] = {fS, fT, fR};
    m_pImmediateDef->SetTexCoord("TexCoord3", uiLayer, afCoords, 3);
}

void ZizImmediateModeBuffer::TexCoord3v(unsigned int uiLayer, const float* pSTR)
{
    m_pImmediateDef->SetTexCoord("TexCoord3v", uiLayer, pSTR, 3);
}

void ZizImmediateModeBuffer::TexCoord4(unsigned int uiLayer, float fS, float fT, float fR, float fQ)
{
    const float afCoords[4] = {fS, fT, fR, fQ};
    m_pImmediateDef->SetTexCoord("TexCoord4", uiLayer, afCoords, 4);
}

void ZizImmediateModeBuffer::TexCoord4v(unsigned int uiLayer, const float* pSTRQ)
{
    m_pImmediateDef->SetTexCoord("TexCoord4v", uiLayer, pSTRQ, 4);
}

void ZizImmediateModeBuffer::Vertex3(float fX, float fY, float fZ)
{
    const float afVertex[4] = {fX, fY, fZ, 1.0f};
    m_pImmediateDef->EmitVertex(afVertex);
}

void ZizImmediateModeBuffer::Vertex3v(const float* pXyz)
{
    Vertex3(pXyz[0], pXyz[1], pXyz[2]);
}

void ZizImmediateModeBuffer::Vertex4(float fX, float fY, float fZ, float fW)
{
    const float afVertex[4] = {fX, fY, fZ, fW};
    m_pImmediateDef->EmitVertex(afVertex);
}

void ZizImmediateModeBuffer::Vertex4v(const float* pXyzw)
{
    m_pImmediateDef->EmitVertex(pXyzw);
}

void ZizImmediateModeBuffer::Clear()
{
    ZizGeometryBuffer::Clear();
    m_pImmediateDef->ResetFill();
}
