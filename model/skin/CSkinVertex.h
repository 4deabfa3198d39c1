#pragma once

#include "scene/SBranchWindData.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cstddef>
#include <cstdint>

// One skin vertex: 41 consecutive 32-bit words. It is copied with memcpy, compared word by word
// and sent to the GPU word by word; the word order is also the tree shaders' attribute layout.
class CSkinVertex
{
public:
    ZizVec3 m_vecPosition;             // words 0-2
    float m_fAmbientOcclusion;         // 3: occlusion of the render copy (1 = unoccluded)
    ZizVec3 m_vecNormal;               // 4-6
    float m_fNormalW;                  // 7
    ZizVec3 m_vecBinormal;             // 8-10
    float m_fBinormalW;                // 11
    ZizVec3 m_vecTangent;              // 12-14
    ZizVec2 m_vecTexCoord;             // 15-16
    ZizVec2 m_vecWindExtraXY;          // 17-18
    ZizVec3 m_vecLodPosition;          // 19-21
    float m_fBlendValue;               // 22
    SBranchWindData m_sBranchWindData; // 23-34
    ZizVec3 m_vecAnchor;               // 35-37
    float m_fWindExtraZ;               // 38
    uint32_t m_uiPickIndex;            // 39
    uint32_t m_uiColor;                // 40: red in the lowest byte, alpha in the highest

    static constexpr int c_nWords = 41;

    CSkinVertex();

    static void SetDefaultValues(CSkinVertex* pVertex);
    // Writes the vertex between a (t = 0) and b into pOut; frame vectors are renormalised.
    static void Lerp(CSkinVertex* pOut, const CSkinVertex* a, const CSkinVertex* b, float t,
                     Verdelune::EWindMode eMode);
    // Wind data at barycentric weights (x for a, y for b, z for c).
    static SBranchWindData BaryWind(const CSkinVertex* a, const CSkinVertex* b, const CSkinVertex* c,
                                    const ZizVec3& vecBary, Verdelune::EWindMode eMode);

    // Strict total order over the 41 words, for maps that weld equal vertices.
    bool operator<(const CSkinVertex& other) const;

    const uint32_t* Words() const { return reinterpret_cast<const uint32_t*>(this); }
    uint32_t* Words() { return reinterpret_cast<uint32_t*>(this); }
    const float* Floats() const { return reinterpret_cast<const float*>(this); }
    float* Floats() { return reinterpret_cast<float*>(this); }
};

static_assert(sizeof(CSkinVertex) == 41 * 4, "CSkinVertex is 41 packed words");
static_assert(offsetof(CSkinVertex, m_fAmbientOcclusion) == 3 * 4);
static_assert(offsetof(CSkinVertex, m_vecNormal) == 4 * 4);
static_assert(offsetof(CSkinVertex, m_vecBinormal) == 8 * 4);
static_assert(offsetof(CSkinVertex, m_vecTangent) == 12 * 4);
static_assert(offsetof(CSkinVertex, m_vecTexCoord) == 15 * 4);
static_assert(offsetof(CSkinVertex, m_vecWindExtraXY) == 17 * 4);
static_assert(offsetof(CSkinVertex, m_vecLodPosition) == 19 * 4);
static_assert(offsetof(CSkinVertex, m_fBlendValue) == 22 * 4);
static_assert(offsetof(CSkinVertex, m_sBranchWindData) == 23 * 4);
static_assert(offsetof(CSkinVertex, m_vecAnchor) == 35 * 4);
static_assert(offsetof(CSkinVertex, m_fWindExtraZ) == 38 * 4);
static_assert(offsetof(CSkinVertex, m_uiPickIndex) == 39 * 4);
static_assert(offsetof(CSkinVertex, m_uiColor) == 40 * 4);

// The companion record of each skin vertex: 26 words kept beside it.
class CSkinVertexExtra
{
public:
    ZizVec2 m_vecAux;              // words 0-1
    ZizVec4 m_vecAmbientOcclusion; // 2-5: w is the ambient occlusion
    uint32_t m_uiBoneId;           // 6
    ZizVec2 m_vecAux2;             // 7-8
    ZizVec3 m_vecVelocity;         // 9-11
    ZizVec2 m_vecLightmapTexCoord; // 12-13
    uint32_t m_auiTag[2];          // 14-15
    ZizVec2 m_vecAux3;             // 16-17
    ZizVec3 m_vecRestPosition;     // 18-20
    ZizVec3 m_vecSpinePosition;    // 21-23
    ZizVec2 m_vecAux4;             // 24-25

    static constexpr int c_nWords = 26;

    CSkinVertexExtra();

    static void SetDefaultValues(CSkinVertexExtra* pExtra);
    // Blends every float word; the bone id and the tags come from a. The mode is not used.
    static void Lerp(CSkinVertexExtra* pOut, const CSkinVertexExtra* a, const CSkinVertexExtra* b, float t,
                     Verdelune::EWindMode eMode);
};

static_assert(sizeof(CSkinVertexExtra) == 26 * 4, "CSkinVertexExtra is 26 packed words");
static_assert(offsetof(CSkinVertexExtra, m_uiBoneId) == 6 * 4);
static_assert(offsetof(CSkinVertexExtra, m_vecAux2) == 7 * 4);
static_assert(offsetof(CSkinVertexExtra, m_auiTag) == 14 * 4);
static_assert(offsetof(CSkinVertexExtra, m_vecRestPosition) == 18 * 4);
static_assert(offsetof(CSkinVertexExtra, m_vecAux4) == 24 * 4);

// The frame record of a spine: 42 words and a byte of two flags.
class CSpineVertex
{
public:
    ZizMatrix3 m_matFrame;             // words 0-8: rows are the X, Y and Z axes
    SBranchWindData m_sBranchWindData; // 9-20
    ZizVec3 m_vecPosition;             // 21-23
    float m_afValuesA[5];              // 24-28: values the node kinds fill
    float m_afValuesB[4];              // 29-32
    uint32_t m_uiRingStart;            // 33: first skin vertex of the ring built here
    int32_t m_nRingVertices;           // 34
    int32_t m_anValues[2];             // 35-36
    float m_afValuesC[3];              // 37-39
    float m_fValueD;                   // 40
    uint32_t m_uiColor;                // 41: packed RGBA
    uint8_t m_bFlag0 : 1;
    uint8_t m_bFlag1 : 1;

    CSpineVertex();
    CSpineVertex(const CSpineVertex& other) = default;
    CSpineVertex& operator=(const CSpineVertex& other) = default;

    static CSpineVertex Lerp(const CSpineVertex& a, const CSpineVertex& b, float t, Verdelune::EWindMode eMode);

    // Word 31 holds the ring radius at this point of the spine.
    float GetRadius() const { return m_afValuesB[2]; }
    void SetRadius(float fRadius) { m_afValuesB[2] = fRadius; }
    // Word 32: the second radius, used where a ring is not round.
    float GetSecondRadius() const { return m_afValuesB[3]; }
    void SetSecondRadius(float fRadius) { m_afValuesB[3] = fRadius; }
    // Word 28: the distance along the spine from its first vertex.
    float GetLength() const { return m_afValuesA[4]; }
    void SetLength(float fLength) { m_afValuesA[4] = fLength; }
    // Word 29: the fraction of the spine, non-decreasing along it.
    float GetPercent() const { return m_afValuesB[0]; }
    void SetPercent(float fPercent) { m_afValuesB[0] = fPercent; }
};

static_assert(offsetof(CSpineVertex, m_sBranchWindData) == 9 * 4);
static_assert(offsetof(CSpineVertex, m_vecPosition) == 21 * 4);
static_assert(offsetof(CSpineVertex, m_uiRingStart) == 33 * 4);
static_assert(offsetof(CSpineVertex, m_uiColor) == 41 * 4);
static_assert(sizeof(CSpineVertex) == 43 * 4, "42 words and the flag byte, padded");

// Blends two packed RGBA colours channel by channel with rounding.
uint32_t LerpPackedColor(uint32_t uiA, uint32_t uiB, float t);
// The weighted sum of packed RGBA colours, channel by channel as value / 255, rounded back.
uint32_t WeightPackedColors(const uint32_t* pColors, const float* pWeights, int nCount);
