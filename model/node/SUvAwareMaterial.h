#pragma once

#include <cstdint>

// A material a UV-tiled node can take: the material, its weight and the UV area within it (-10
// for the whole material).
struct SUvAwareMaterial
{
    uint32_t m_uiMaterialId = 0;
    float m_fWeight = 1.0f;
    int m_nUvArea = -10;
};
