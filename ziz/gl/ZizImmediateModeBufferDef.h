#pragma once

#include "ziz/gl/ZizGeometryBufferDef.h"

#include <cstdint>
#include <vector>

// The per-attribute arrays and the current state of an immediate-mode buffer.
class ZizImmediateModeBufferDef
{
public:
    static constexpr int c_nNumTexLayers = ZizGeometryBufferDef::c_nNumTexLayers;

    explicit ZizImmediateModeBufferDef(ZizGeometryBufferDef* pGeometry);

    ZizGeometryBufferDef* m_pGeometry;
    std::vector<float> m_vVertices;
    std::vector<uint32_t> m_vColors;
    std::vector<float> m_vNormals;
    std::vector<float> m_avTexCoords[c_nNumTexLayers];
    float m_afCurrentVertex[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t m_uiCurrentColor = 0xFF000000u;
    float m_afCurrentNormal[3] = {0.0f, 0.0f, 1.0f};
    float m_aafCurrentTexCoords[c_nNumTexLayers][4] = {};
    bool m_bColorSet = false;
    bool m_bNormalSet = false;
    bool m_abTexCoordSet[c_nNumTexLayers] = {};
    mutable int m_nNumVertices = 0;
    uint32_t m_uiReserveAmount = 0;

    void Reserve(uint32_t uiAmount);
    // Stores the given components of a layer's current coordinates; false for a layer out of range.
    bool SetTexCoord(const char* pOperation, unsigned int uiLayer, const float* pCoords, int nCount);
    void EmitVertex(const float* pXyzw);
    // Empties the arrays (keeping capacity) and restores the current state.
    void ResetFill();
};
