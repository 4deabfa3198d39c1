#pragma once

#include "ziz/math/CSubDivVertex.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <vector>

// A quad of the subdivision cage: four corner indices into the cage's vertex list, in
// winding order, and whether a node may still take it.
class CQuad
{
public:
    CQuad() = default;

    // The unit normal from the corners' positions (counter-clockwise corners seen from the
    // front give the front normal). A corner outside the list, an unset -1 included, is
    // reported as a warning and gives the zero vector.
    ZizVec3 ComputeNormal(const std::vector<CSubDivVertex>* pVertices) const;

    int32_t m_anCorners[4] = {-1, -1, -1, -1};
    bool m_bAvailable = true;
    // Kept for the cage, which resets them whenever it fills quads.
    uint8_t m_aucReserved[8] = {};
    uint32_t m_auiReserved[16] = {};
    float m_afReserved[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
