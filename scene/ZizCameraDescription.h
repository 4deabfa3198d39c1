#pragma once

#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"

class CSceneCamera;
class Ziz3dCamera;
class ZizDisplayObject;

// The description of one view at the moment it is drawn or picked: matrices in float and double
// form, the camera's position and axes, viewport, projection values, the world size of a pixel,
// the 3D-icon settings and the flags of the pass. A plain value: copying copies every field, and
// the three pointers are borrowed.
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

    Ziz3dCamera* m_pCamera = nullptr;
    ZizVec3 m_vecCameraPos{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecLookDir{0.0f, -1.0f, 0.0f}; // viewing direction in world space
    ZizVec3 m_vecRight{1.0f, 0.0f, 0.0f};    // camera right axis in world space
    ZizVec3 m_vecUp{0.0f, 0.0f, 1.0f};       // camera up axis in world space
    ZizMatrix4 m_matModelview;               // world to camera
    ZizMatrix4 m_matInvModelview;            // camera to world (a scene camera's orientation only)
    ZizMatrix4 m_matProjection;
    double m_adModelview[16] = {}; // OpenGL order, for gluProject
    double m_adProjection[16] = {};
    double m_adPickProjection[16] = {}; // with the pick matrix during a pick pass
    float m_fFieldOfView = 45.0f;
    float m_fNearClip = 0.1f;
    float m_fFarClip = 100.0f;
    bool m_bAutoClipPlanes = true;
    bool m_bOrthographic = false;
    int m_anViewport[4] = {}; // x, y, width, height in pixels
    // Renders at a fixed size keep their viewport instead of reading OpenGL's.
    bool m_bViewportOverride = false;
    // The viewport in which the view's label was last drawn: the label's hit rectangle.
    int m_anLabelViewport[4] = {};
    int m_nProjectionWidth = 0;
    int m_nProjectionHeight = 0;
    bool m_bActiveView = false;
    bool m_bHasFocus = false;
    float m_fIconScale = 1.0f;
    float m_fIconSize = 1.0f;
    float m_fPixelSize = 1.0f; // world length of one pixel near the scene
    E3dIconStyle m_e3dIconStyle = ICON_STYLE_ALL;
    int m_nNumViews = 1;  // views in the window's layout: 1, 2 or 4
    int m_nViewIndex = 0; // 0 for the first view drawn
    bool m_bPicking = false;
    bool m_bPickingObjects = false;
    bool m_bPickModeActive = false;
    bool m_bMouseDragging = false;
    ZizDisplayObject* m_pMouseObject = nullptr;
    ZizVec3 m_vecPickPoint{0.0f, 0.0f, 0.0f};
    bool m_bShadowPass = false;
    bool m_bHandDrawing = false;
    float m_fBillboardHeightScale = -1.0f; // non-negative only while billboards are rendered
    bool m_bSceneCameraView = false;
    CSceneCamera* m_pSceneCamera = nullptr;

    // Reads the current OpenGL matrices and viewport into the description and derives the
    // camera's position, axes and pixel size from them. The projection's pixel size is taken
    // as given; outside a pick pass the pick projection is the plain one.
    void CollectFromOpenGL(int nProjectionWidth, int nProjectionHeight);
    // Recomputes the world size of a pixel from the matrices and viewport; kept when the right
    // axis projects to no distance.
    void UpdatePixelSize();
};
