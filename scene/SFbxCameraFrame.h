#pragma once

#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"

// One frame of an FBX camera as a scene camera sampled it: its view, the inverse, the camera's
// axes and lens. The defaults are the record handed out when nothing was sampled.
struct SFbxCameraFrame
{
    ZizMatrix4 m_matModelview;
    ZizMatrix4 m_matTransform;
    ZizMatrix4 m_matOrientation;
    ZizVec3 m_vecPosition{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecUp{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecRight{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecLookDir{0.0f, 0.0f, 0.0f};
    float m_fFieldOfView = 45.0f;
    float m_fAspectRatio = 1.0f;
    float m_fNearClip = 0.1f;
    float m_fFarClip = 10.0f;
    float m_fOrthoFrameWidth = 1.0f;
    float m_fOrthoFrameHeight = 1.0f;
    bool m_bOrthographic = false;
};
