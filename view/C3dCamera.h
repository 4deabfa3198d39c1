#pragma once

#include "ziz/display/Ziz3dCamera.h"

class CNavigation;
class ZizTexture;
class ZizXMLInterface;

inline constexpr ZizVec4 c_vecCameraIconColor{153.0f / 255.0f, 174.0f / 255.0f, 229.0f / 255.0f, 1.0f};

// The camera of a perspective view: a display object whose transform is the camera pose, with
// the settings the user edits, one navigation object that turns the mouse into motion, framing,
// and its part of the view-setup section of the model file.
class C3dCamera : public Ziz3dCamera
{
public:
    C3dCamera();
    C3dCamera(const C3dCamera&) = delete;
    C3dCamera& operator=(const C3dCamera&) = delete;
    ~C3dCamera() override;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Camera"; }
    const ZizVec4& GetIconColor() const override { return c_vecCameraIconColor; }
    ZizTexture* GetSandboxIconTexture() const override;

    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    std::string GetPropertyDescription(const ZizProperty* pProperty) const override;
    void ObjectTransformed(bool bFromParent) override;
    bool Advance() override;
    void Draw3D(unsigned int, bool, const ZizCameraDescription*, bool) override {}

    void SetupCamera(ZizCameraDescription* pCamera) override;
    int GetCameraState() override;
    void DuplicateFrom(Ziz3dCamera* pOther) override;
    void MouseButtonRelease(const ZizMouseState& cState) override;
    void MouseWheelMotion(const ZizMouseState& cState, short sDelta) override;
    void MouseMotion(const ZizMouseState& cState, ZizVec2 vecDelta, bool& bHandled) override;
    void Zoom(const ZizBox3& cBox, const ZizVec3& vecRight, const ZizVec3& vecUp, float fScale) override;
    void GetDisplaySystemControlledProperties(std::vector<const ZizProperty*>& vProperties) override;
    void SelectFocus() override;
    void LookAtFocus() override;
    ZizProperty* GetGuiProperty() const override { return m_pNavigationType; }
    float GetGridSize() const override;
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;

    virtual void SaveSpecial(ZizXMLInterface* pXml);
    virtual void LoadSpecial(ZizXMLInterface* pXml);
    virtual void GlobalScale(float fFactor);
    virtual CNavigation* GetNavigation() { return m_pNavigation; }

    void UpdateNavigationType();
    void AdjustParentOffset();
    static void AdjustZoomData(const ZizVec3& vecOrigin, ZizBox3& cBox, ZizVec3& vecRight, ZizVec3& vecUp);
    static void ComputeTransforms(ZizDisplayObject* pObject, ZizMatrix4 matParent);

    static ZizTexture m_atexSandboxIcons[3];

private:
    void CreateCameraProperties();
    void CopyUserScales();
    // 4 with Alt alone, 0.25 with Ctrl alone, else 1; negated under reverse zooming.
    static float FieldOfViewFactor();
    void SetClamped(ZizProperty* pProperty, double dValue);

    ZizProperty* m_pProjectionType = nullptr;
    ZizProperty* m_pNavigationType = nullptr;
    ZizProperty* m_pTranslationScale = nullptr;
    ZizProperty* m_pRotationScale = nullptr;
    ZizProperty* m_pGridSize = nullptr;
    ZizProperty* m_pFrozen = nullptr;
    ZizProperty* m_pColor = nullptr;
    ZizProperty* m_pFieldOfView = nullptr;
    ZizProperty* m_pIconSizeScale = nullptr;
    ZizProperty* m_pTarget = nullptr;
    ZizProperty* m_pHandleZoomingBy = nullptr;
    ZizProperty* m_pLookAtFocalPoint = nullptr;
    int m_eNavigationType = 0;
    CNavigation* m_pNavigation = nullptr;
};
