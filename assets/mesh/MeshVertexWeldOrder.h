#pragma once

#include "assets/SMeshInfo.h"

#include <cmath>

// The order under which mesh readers merge identical corners: the vertex record's own order
// (position, normal, both texture pairs and colour, compared exactly). Readers clean non-finite
// values first (CleanMeshVertex), so the order stays a strict weak order inside their maps.
struct SMeshVertexWeldLess
{
    bool operator()(const SMeshAssetVertex& a, const SMeshAssetVertex& b) const { return a < b; }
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
