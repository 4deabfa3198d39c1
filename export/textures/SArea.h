#pragma once

#include "ziz/math/ZizVec2.h"

// One rectangle handed to the packer: the caller fills the size, the packer the result.
struct SArea
{
    ZizVec2 m_vecPixelSize{0.0f, 0.0f};
    // Kept by the caller; the packer never reads it.
    ZizVec2 m_vecBaseSize{0.0f, 0.0f};
    // Equalisation exponent, used while CAreaFast::m_fLargest is positive.
    float m_fPower = 1.0f;
    // A full-height strip: only its width is tested and it takes the height of its region.
    bool m_bFixed = false;
    // Position and size of the placed region, as fractions of the canvas.
    ZizVec2 m_vecAtlasPos{0.0f, 0.0f};
    ZizVec2 m_vecAtlasSize{0.0f, 0.0f};
};
