#pragma once

#include "ziz/display/ZizDisplayObject.h"

#include <vector>

class Ziz3dCameraDef;

// The base of the cameras of the 3D views: the camera interface (set-up, projection type, mouse
// navigation, zooming to a box, focus, heads-up display) and the navigation preferences that
// every mouse handler of the system reads.
class Ziz3dCamera : public ZizDisplayObject
{
public:
    enum EProjectionType : int
    {
        PROJECTION_PERSPECTIVE = 0,
        PROJECTION_ORTHOGRAPHIC = 1
    };
    // The styles belong to the concrete cameras; this layer only stores the value (2 at start).
    enum EHudStyle : int
    {
    };

    Ziz3dCamera();
    // A copy starts with projection type 0.
    Ziz3dCamera(const Ziz3dCamera& cOther);
    Ziz3dCamera& operator=(const Ziz3dCamera& cOther);
    ~Ziz3dCamera() override;

    void DrawSandboxIcon() override;

    virtual void SetupCamera(ZizCameraDescription* pCamera) = 0;
    virtual int GetCameraState();
    virtual void DuplicateFrom(Ziz3dCamera* pOther);
    virtual void DrawHud(const ZizCameraDescription* pCamera);
    virtual bool OrientsBasedOnPosition() const;
    virtual EProjectionType GetProjectionType() const;
    virtual void SetProjectionType(EProjectionType eType);
    virtual void MouseButtonPress(const ZizMouseState& cState);
    virtual void MouseButtonDoublePress(const ZizMouseState& cState);
    virtual void MouseButtonRelease(const ZizMouseState& cState);
    virtual void MouseWheelMotion(const ZizMouseState& cState, short sDelta);
    virtual void MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bRestart);
    virtual void Zoom(const ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fValue);
    virtual void GetDisplaySystemControlledProperties(std::vector<const ZizProperty*>& vProperties);
    virtual void SelectFocus();
    virtual void LookAtFocus();
    virtual ZizProperty* GetGuiProperty() const;
    virtual float GetGridSize() const;

    static void SetReverseStates(bool bTranslate, bool bRotate, bool bZoom);
    static void GetReverseStates(bool& bTranslate, bool& bRotate, bool& bZoom);
    static void SetHudStyle(EHudStyle eStyle);
    static EHudStyle GetHudStyle();

protected:
    Ziz3dCameraDef* m_pCameraDef;
};

class Ziz3dCameraDef
{
public:
    explicit Ziz3dCameraDef(Ziz3dCamera* pOwner) : m_pOwner(pOwner) {}
    virtual ~Ziz3dCameraDef() = default;

    virtual int GetCameraState() { return 0; }
    virtual void DuplicateFrom(Ziz3dCamera*) {}
    virtual void DrawHud(const ZizCameraDescription*) {}
    virtual bool OrientsBasedOnPosition() const { return false; }
    virtual Ziz3dCamera::EProjectionType GetProjectionType() const { return m_eProjectionType; }
    virtual void SetProjectionType(Ziz3dCamera::EProjectionType eType) { m_eProjectionType = eType; }
    virtual void MouseButtonPress(const ZizMouseState&) {}
    virtual void MouseButtonDoublePress(const ZizMouseState&) {}
    virtual void MouseButtonRelease(const ZizMouseState&) {}
    virtual void MouseWheelMotion(const ZizMouseState&, short) {}
    virtual void MouseMotion(const ZizMouseState&, ZizVec2, bool&) {}
    virtual void Zoom(const ZizBox3&, const ZizVec3&, const ZizVec3&, float) {}
    virtual void GetDisplaySystemControlledProperties(std::vector<const ZizProperty*>&) {}
    virtual void SelectFocus() {}
    virtual void LookAtFocus() {}
    virtual ZizProperty* GetGuiProperty() const { return nullptr; }
    virtual float GetGridSize() const { return 10.0f; }
    virtual void DrawSandboxIcon();

    static void SetReverseStates(bool bTranslate, bool bRotate, bool bZoom);
    static void GetReverseStates(bool& bTranslate, bool& bRotate, bool& bZoom);

    // The navigation preferences, one set for the program; the main window sets them.
    static bool m_bReverseTranslate;
    static bool m_bReverseRotate;
    static bool m_bReverseZoom;
    static Ziz3dCamera::EHudStyle m_eHudStyle;

    Ziz3dCamera* m_pOwner;
    Ziz3dCamera::EProjectionType m_eProjectionType = Ziz3dCamera::PROJECTION_PERSPECTIVE;
};
