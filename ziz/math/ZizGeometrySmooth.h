#pragma once

#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <vector>

// Turns a triangle soup into an indexed mesh with per-vertex normals, smoothing across corners
// at one position unless their faces meet at more than a crease angle. Holds no state.
class ZizGeometrySmooth
{
public:
    struct SCorner
    {
        ZizVec3 m_vecPosition;
        uint32_t m_uiUnused = 0; // carried by callers, ignored by smoothing
        float m_fAttribute0 = 0.0f;
        float m_fAttribute1 = 0.0f;
    };

    struct STriangle
    {
        SCorner m_asCorners[3];
    };

    // Exactly eight floats, so two vertices are equal exactly when their bytes are.
    struct SSmoothedVert
    {
        ZizVec3 m_vecPosition;
        ZizVec3 m_vecNormal;
        float m_fAttribute0 = 0.0f;
        float m_fAttribute1 = 0.0f;
    };

    // A corner is a (triangle index, corner 0 to 2) pair.
    struct SMember
    {
        uint32_t m_uiTriangle;
        uint8_t m_uiCorner;
    };

    // The corners sharing one position and one smoothing group.
    struct SNormalVert
    {
        ZizVec3 m_vecPosition;
        int m_nGroup = 0;
        ZizVec3 m_vecNormal;
        std::vector<SMember> m_vMembers;
    };

    // Replaces vVertices with the distinct output vertices, in the byte order of the records,
    // and vIndices with three indices per input triangle. The crease angle (degrees) is
    // clamped to [0, 180]; faces meeting at exactly the crease angle still smooth.
    static bool Smooth(const std::vector<STriangle>& vTriangles, float fCreaseAngle,
                       std::vector<SSmoothedVert>& vVertices, std::vector<unsigned int>& vIndices);
};

static_assert(sizeof(ZizGeometrySmooth::SSmoothedVert) == 32);
