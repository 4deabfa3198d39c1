#pragma once

#include "ziz/gl/ZizGeometryBuffer.h"

class ZizImmediateModeBufferDef;

// A geometry buffer filled one vertex at a time, as in immediate-mode OpenGL: set the current
// colour, normal and texture coordinates, then emit a vertex. FinishVertices packs what was
// given into one interleaved record per vertex.
class ZizImmediateModeBuffer : public ZizGeometryBuffer
{
public:
    explicit ZizImmediateModeBuffer(int nReserve = 0);
    ~ZizImmediateModeBuffer() override;

    void FinishVertices() override;
    int NumVertices() const override;
    bool DrawImmediateIndexed(EPrimitiveType eType) const override;

    void SetReserveAmount(unsigned int uiAmount);
    void Reserve(unsigned int uiAmount);

    void Color3(float fRed, float fGreen, float fBlue);
    void Color3v(const float* pRgb);
    void Color4(float fRed, float fGreen, float fBlue, float fAlpha);
    void Color4v(const float* pRgba);
    void Color4(unsigned int uiPacked);
    void Normal(float fX, float fY, float fZ);
    void Normalv(const float* pXyz);
    void TexCoord1(unsigned int uiLayer, float fS);
    void TexCoord2(unsigned int uiLayer, float fS, float fT);
    void TexCoord2v(unsigned int uiLayer, const float* pST);
    void TexCoord3(unsigned int uiLayer, float fS, float fT, float fR);
    void TexCoord3v(unsigned int uiLayer, const float* pSTR);
    void TexCoord4(unsigned int uiLayer, float fS, float fT, float fR, float fQ);
    void TexCoord4v(unsigned int uiLayer, const float* pSTRQ);
    void Vertex3(float fX, float fY, float fZ);
    void Vertex3v(const float* pXyz);
    void Vertex4(float fX, float fY, float fZ, float fW);
    void Vertex4v(const float* pXyzw);

    void Clear() override;

    // A float colour as one word, red in the low byte: in memory the bytes read R, G, B, A.
    static unsigned int PackColor(float fRed, float fGreen, float fBlue, float fAlpha);

protected:
    ZizImmediateModeBufferDef* m_pImmediateDef;
};
