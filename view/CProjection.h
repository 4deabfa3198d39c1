#pragma once

#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <string>

class CSceneCamera;
class Ziz3dCamera;
class ZizCameraDescription;
class ZizDisplayObject;
class ZizGrid;
class ZizMouseState;
class ZizXMLInterface;

// The root of the projection classes.
class CFrustumCull
{
public:
    virtual ~CFrustumCull() = default;
};

// How one viewport looks at the scene: it sets the OpenGL matrices, fills the viewport's camera
// description, takes the mouse events routed to the viewport, keeps the scene extents for
// framing and draws the viewport's label. Grid and description belong to the display system.
class CProjection : public CFrustumCull
{
public:
    enum EType : int
    {
        PERSPECTIVE = 0,
        XY_PLANE = 1,
        XZ_PLANE = 2,
        YZ_PLANE = 3,
        CAMERA = 4,
        SCENE_CAMERA = 5,
        FBX_CAMERA = 6
    };

    CProjection(ZizGrid* pGrid, ZizCameraDescription* pDescription);

    virtual void PrepareToRender(bool bPicking) = 0;
    virtual void PostRender() {}
    virtual void DrawOverlay(bool bActive, const ZizVec4& vecColor, bool bDrawLabel);
    virtual std::string GetName() const = 0;
    virtual void CollectProjectionInfo(bool bPicking);
    virtual EType GetType() const = 0;
    virtual Ziz3dCamera* GetCamera() const { return nullptr; }
    virtual void CopyCamera() {}
    virtual void PasteCamera() {}
    virtual void ResetCamera() {}
    virtual bool CanCopyCamera() { return false; }
    virtual bool CanPasteCamera() { return false; }
    virtual bool CanResetCamera() { return false; }
    virtual void SetExtents(const ZizBox3& cBox) { m_boxExtents = cBox; }
    virtual ZizBox3 GetExtents() const { return m_boxExtents; }
    virtual void GetCADCoordinate(int, int, ZizVec3&) const {}
    virtual bool IsCADProjection() const { return false; }
    virtual void ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale) = 0;
    virtual void ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale) = 0;
    virtual void ZoomPrevious() = 0;
    virtual int GetLabelWidth() const { return m_nLabelWidth; }
    virtual bool QueryRectangularSelection(ZizBox3&, bool&) const { return false; }
    virtual void HandleDisplayObjectDeletion(ZizDisplayObject*) {}
    virtual bool Advance();
    virtual bool LeftMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate, bool bHandDraw);
    virtual bool LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate);
    virtual bool MiddleMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate);
    virtual bool MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate);
    virtual bool MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                             bool& bChanged);
    virtual bool MouseWheelMotion(int, int, int, const ZizMouseState&, bool) { return false; }
    virtual bool MovedEnough() const;
    virtual void SetProjectionDimensions(unsigned int uiWidth, unsigned int uiHeight);
    virtual void UpdateMousePosition(int nX, int nY);
    virtual bool Save(ZizXMLInterface* pXml);
    virtual bool Load(ZizXMLInterface* pXml);
    virtual void GlobalScale(float) {}
    virtual void SetFbxCameraName(const char*) {}
    virtual float GetAspectRatio() { return -1.0f; }
    virtual void HandleNewNavPoint(ZizVec3) {}
    virtual void StartSequence() {}
    virtual void StepSequence(float, float, float, float) {}
    virtual void StopSequence() {}
    virtual void SaveCamera() {}
    virtual void RestoreCamera() {}
    virtual bool HasSavedCamera() { return false; }
    virtual bool IsSceneCamera() { return false; }
    virtual void FillOutSceneCamera(CSceneCamera*, const ZizBox3&) {}
    virtual CSceneCamera* GetSceneCamera() { return nullptr; }
    virtual void LetterBox() {}

    void SetCaptureCameraData(bool bOn, float fLeftX, float fLeftY, float fMiddleX, float fMiddleY);
    static void SetAspectRatioAjustment(int nX, int nY);

    static int m_nAspectRatioAdjustX;
    static int m_nAspectRatioAdjustY;

    ZizGrid* m_pGrid;
    ZizCameraDescription* m_pCameraDescription;
    bool m_bLeftButtonDown = false;
    bool m_bMiddleButtonDown = false;
    bool m_bNavigate = true;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    int m_nPressX = 0;
    int m_nPressY = 0;
    float m_fAspectRatio = 1.0f;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;
    ZizBox3 m_boxExtents{ZizVec3(-0.5f, -0.5f, -0.5f), ZizVec3(0.5f, 0.5f, 0.5f)};
    bool m_bSelectionBoxReady = false;
    bool m_bMovedEnough = false;
    float m_fMotionScale = 1.0f;
    int m_nLabelWidth = 0;
    bool m_bShowBackground = true;
    bool m_bCaptureCamera = false;
    float m_afCaptureRates[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fLastAdvanceTime = -1.0f;
    ZizVec4 m_vecOverlayColor{1.0f, 1.0f, 1.0f, 1.0f};
    ZizVec4 m_vecActiveOverlayColor{1.0f, 1.0f, 0.7f, 1.0f};
    bool m_bLocked = false;
    ZizBox2 m_aLetterBox[2];

protected:
    // The capture stepping shared by Advance overrides: true while capture is on.
    bool AdvanceCapture();
    // Mouse bookkeeping common to every projection.
    void BaseLeftMouseDown(int nX, int nY, bool bNavigate);
    void BaseMiddleMouseDown(int nX, int nY, bool bNavigate);
};
