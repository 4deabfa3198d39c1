#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

class ZizDisplayObject;
class ZizMouseState;
class ZizXMLInterface;

// Turns mouse input and framing requests into motion of one camera. The state (pivot, scales,
// extents record, camera-to-pivot offset) is shared by every kind, so a camera switching kinds
// copies it across. Works in the camera's parent space on the camera's local transform.
class CNavigation
{
public:
    static constexpr float c_fSmallFactor = 0.001f;
    static constexpr float c_fDragDistanceBasedMotion = 0.01f;
    static constexpr float c_fWheelDistanceBasedMotion = 0.001f;

    explicit CNavigation(ZizDisplayObject* pCamera);
    CNavigation(const CNavigation&) = default;
    CNavigation& operator=(const CNavigation&) = default;
    virtual ~CNavigation() = default;

    // A new navigation of the same kind bound to pCamera, carrying a copy of this state.
    virtual CNavigation* CloneType(ZizDisplayObject* pCamera) = 0;
    virtual int GetType() = 0;
    virtual void MouseButtonPress(const ZizMouseState&) {}
    virtual void MouseButtonDoublePress(const ZizMouseState&) {}
    virtual void MouseButtonRelease(const ZizMouseState&) {}
    virtual void MouseWheelMotion(const ZizMouseState& cState, short sDelta) = 0;
    virtual void MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled) = 0;
    virtual void Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp) = 0;
    virtual void SetPivot(const ZizVec3& vecPivot) { m_vecPivot = vecPivot; }
    virtual void SetTargetPivot(const ZizVec3& vecPivot);
    virtual const ZizVec3& GetPivot() const { return m_vecPivot; }
    virtual void SetParentTransform(const ZizMatrix4& matParent) { m_matParentTransform = matParent; }
    virtual void ReOrient() {}
    virtual void SetTargeted(bool bTargeted) { m_bTargeted = bTargeted; }
    virtual bool Save(ZizXMLInterface* pXml);
    virtual bool Load(ZizXMLInterface* pXml);
    virtual void DrawPivot(float) {}
    virtual void GlobalScale(float fFactor);
    virtual bool Advance() { return false; }
    virtual void AdvanceCaptureCamera(bool, float, const ZizVec3&, float, float) {}

    // A simulated drag of the capture camera: the motion counts as a rotate (1) or pan (2)
    // gesture whatever the buttons say.
    void StepGesture(int nGesture, ZizVec2 vecDelta);

    void SetUserScale(float fTranslation, float fRotation);
    void GetUserScales(float& fTranslation, float& fRotation) const;
    void GetScaleValues(float& fTranslation, float& fRotation, float& fLongestExtent) const;
    ZizDisplayObject* GetCamera() const { return m_pCamera; }
    const ZizVec3& GetCameraToPivot() const { return m_vecCameraToPivot; }
    const ZizBox3& GetExtentsRecord() const { return m_boxExtents; }

protected:
    // The camera's local transform, and setting one after orthonormalising it.
    ZizMatrix4 CameraTransform() const;
    void ApplyTransform(ZizMatrix4 mat);
    // The standard and trackball marker: three white lines through the pivot.
    void DrawPivotMarker(float fSize) const;

    ZizVec3 m_vecPivot{0.0f, 0.0f, 0.0f};
    ZizBox3 m_boxExtents;
    ZizDisplayObject* m_pCamera;
    float m_fTranslationScale = 1.0f;
    float m_fRotationScale = 0.5f;
    float m_fLongestExtent = 1.0f;
    float m_fUserTranslationScale = 1.0f;
    float m_fUserRotationScale = 1.0f;
    ZizVec3 m_vecCameraToPivot{0.0f, 0.0f, 0.0f};
    ZizMatrix4 m_matParentTransform;
    bool m_bTargeted = false;
    // The gesture a simulated drag forces (0 none).
    int m_nForcedGesture = 0;
};

// Small rotation helpers of the navigation kinds (angles in degrees).
namespace NavigationMath
{
ZizMatrix4 Rotation(const ZizVec3& vecAxis, float fDegrees);
// The 3x3 part alone, translation removed.
ZizMatrix4 RotationPart(const ZizMatrix4& mat);
ZizMatrix4 Placed(const ZizMatrix4& matRotation, const ZizVec3& vecPosition);
ZizVec3 Forward(const ZizMatrix4& mat);
ZizVec3 Right(const ZizMatrix4& mat);
ZizVec3 Up(const ZizMatrix4& mat);
// Rz(yaw) Ry(pitch) Rx(90) Ry(-90): a camera looking along -vecOffset with +Z up and no roll.
ZizMatrix4 LookingAlong(const ZizVec3& vecOffset);
} // namespace NavigationMath
