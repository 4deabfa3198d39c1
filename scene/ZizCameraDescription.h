#pragma once

#include "ziz/math/ZizVec3.h"

// The description of one view at the moment it is drawn or picked. Only the fields that the
// skin's screen-area measure and the scene icons read exist so far; the scene-object layer
// completes the record.
class ZizCameraDescription
{
public:
    // When the scene objects draw their 3D icons.
    enum E3dIconStyle : int
    {
        ICON_STYLE_NONE = 0,
        ICON_STYLE_SELECTED_ONLY = 1,
        ICON_STYLE_ALL = 2
    };

    ZizVec3 m_vecLookDir{0.0f, -1.0f, 0.0f}; // viewing direction in world space
    ZizVec3 m_vecRight{1.0f, 0.0f, 0.0f};    // camera right axis in world space
    ZizVec3 m_vecUp{0.0f, 0.0f, 1.0f};       // camera up axis in world space
    double m_adModelview[16] = {};           // OpenGL order, for gluProject
    double m_adProjection[16] = {};
    float m_fNearClip = 0.1f;
    float m_fFarClip = 100.0f;
    int m_anViewport[4] = {}; // x, y, width, height in pixels
    E3dIconStyle m_e3dIconStyle = ICON_STYLE_ALL;
    int m_nNumViews = 1;  // views in the window's layout: 1, 2 or 4
    int m_nViewIndex = 0; // 0 for the first view drawn
    bool m_bShadowPass = false;
    bool m_bPickingPass = false;
    float m_f3dIconScale = 1.0f; // the view's scale of 3D icons
};
