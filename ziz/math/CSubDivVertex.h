#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstddef>

// The vertex record of the subdivision cage's quads: 22 floats that the cage and the branch and
// subdivision nodes exchange in std::vector<CSubDivVertex>. Slots are also addressed by number
// (0-2 position, 3 unused, 4-5 base UV, 6-7 detail UV, 8-10 tangent, 11-13 normal, 14-17 wind,
// 18-20 displacement, 21 relax weight).
class CSubDivVertex
{
public:
    static constexpr int c_nNumSlots = 22;

    ZizVec3 m_vecPosition;
    float m_fUnused = 0.0f;
    float m_afTexCoords[2] = {0.0f, 0.0f};
    float m_afDetailTexCoords[2] = {0.0f, 0.0f};
    ZizVec3 m_vecTangent;
    ZizVec3 m_vecNormal;
    float m_afWind[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecDisplacement;
    float m_fRelaxWeight = 0.0f;

    // Every slot zero.
    CSubDivVertex() = default;

    // Every slot zero except 8, 13 and 20, which are 1.
    void SetDefaultValues();

    float* Data() { return &m_vecPosition.x; }
    const float* Data() const { return &m_vecPosition.x; }
    float& operator[](int slot) { return Data()[slot]; }
    const float& operator[](int slot) const { return Data()[slot]; }

    // Compares the 22 floats in order: the first smaller one decides; all equal is not less
    // (a NaN pair counts as equal).
    bool operator<(const CSubDivVertex& other) const;
};

static_assert(sizeof(CSubDivVertex) == CSubDivVertex::c_nNumSlots * sizeof(float),
              "slots are addressed by number, so the record has no padding");
static_assert(offsetof(CSubDivVertex, m_vecTangent) == 8 * sizeof(float));
static_assert(offsetof(CSubDivVertex, m_vecDisplacement) == 18 * sizeof(float));
