#pragma once

#include "ziz/math/ZizVec2.h"

// A manual adjustment of one unwrap group in the atlas: offset, scale and rotation (radians).
struct SAtlasTransform
{
    ZizVec2 m_vecOffset{0.0f, 0.0f};
    ZizVec2 m_vecScale{1.0f, 1.0f};
    float m_fRotation = 0.0f;
};
