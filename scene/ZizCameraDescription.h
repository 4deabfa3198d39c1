#pragma once

#include "ziz/math/ZizVec3.h"

// The description of one view at the moment it is drawn or picked. Only the fields that the
// skin's screen-area measure reads exist so far; the scene-object layer completes the record.
class ZizCameraDescription
{
public:
    ZizVec3 m_vecLookDir{0.0f, -1.0f, 0.0f}; // viewing direction in world space
    double m_adModelview[16] = {};           // OpenGL order, for gluProject
    double m_adProjection[16] = {};
    int m_anViewport[4] = {}; // x, y, width, height in pixels
};
