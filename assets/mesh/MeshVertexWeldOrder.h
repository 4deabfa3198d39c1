#pragma once

#include "assets/SMeshInfo.h"

#include <cmath>

// The order under which mesh readers merge identical corners: position, normal, both texture
// pairs and colour, compared exactly. Readers clean non-finite values first (CleanMeshVertex), so
// the order stays a strict weak order inside their maps.
struct SMeshVertexWeldLess
{
    bool operator()(const SMeshAssetVertex& a, const SMeshAssetVertex& b) const
    {
        const float afA[13] = {a.m_vecPosition.x,   a.m_vecPosition.y,   a.m_vecPosition.z,  a.m_vecNormal.x,
                               a.m_vecNormal.y,     a.m_vecNormal.z,     a.m_vecTexCoords.x, a.m_vecTexCoords.y,
                               a.m_vecTexCoords2.x, a.m_vecTexCoords2.y, a.m_vecColor.x,     a.m_vecColor.y,
                               a.m_vecColor.z};
        const float afB[13] = {b.m_vecPosition.x,   b.m_vecPosition.y,   b.m_vecPosition.z,  b.m_vecNormal.x,
                               b.m_vecNormal.y,     b.m_vecNormal.z,     b.m_vecTexCoords.x, b.m_vecTexCoords.y,
                               b.m_vecTexCoords2.x, b.m_vecTexCoords2.y, b.m_vecColor.x,     b.m_vecColor.y,
                               b.m_vecColor.z};
        for (int i = 0; i < 12; ++i)
        {
            if (afA[i] < afB[i])
                return true;
            if (afA[i] != afB[i])
                return false;
        }
        return afB[12] > afA[12];
    }
};

// Replaces every non-finite value a reader is about to weld by 0: a NaN never compares equal, which
// would break the ordered map the corners are merged in.
inline void CleanMeshVertex(SMeshAssetVertex& v)
{
    float* apValues[13] = {&v.m_vecPosition.x,   &v.m_vecPosition.y,   &v.m_vecPosition.z,  &v.m_vecNormal.x,
                           &v.m_vecNormal.y,     &v.m_vecNormal.z,     &v.m_vecTexCoords.x, &v.m_vecTexCoords.y,
                           &v.m_vecTexCoords2.x, &v.m_vecTexCoords2.y, &v.m_vecColor.x,     &v.m_vecColor.y,
                           &v.m_vecColor.z};
    for (float* p : apValues)
        if (!std::isfinite(*p))
            *p = 0.0f;
}
