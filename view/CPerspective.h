#pragma once

#include "view/CProjection.h"
#include "ziz/math/ZizMatrix4.h"

class C3dCamera;

// The projection of an ordinary 3D view: it owns its main camera and hands it the mouse, draws
// the ground grid sized to the scene, keeps a camera clipboard shared by every perspective view,
// a saved and a reset camera, and glides the orbit pivot to a newly picked point.
class CPerspective : public CProjection
{
public:
    CPerspective(ZizGrid* pGrid, ZizCameraDescription* pDescription);
    CPerspective(const CPerspective&) = delete;
    CPerspective& operator=(const CPerspective&) = delete;
    ~CPerspective() override;

    void PrepareToRender(bool bPicking) override;
    void PostRender() override;
    std::string GetName() const override { return "perspective"; }
    EType GetType() const override { return PERSPECTIVE; }
    Ziz3dCamera* GetCamera() const override;
    void CopyCamera() override;
    void PasteCamera() override;
    void ResetCamera() override;
    bool CanCopyCamera() override { return true; }
    bool CanPasteCamera() override { return m_bCanPaste; }
    bool CanResetCamera() override { return m_bCanReset; }
    void ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomPrevious() override {}
    bool Advance() override;
    bool LeftMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate, bool bHandDraw) override;
    bool LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MiddleMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                     bool& bChanged) override;
    bool MouseWheelMotion(int nX, int nY, int nDelta, const ZizMouseState& cState, bool) override;
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void GlobalScale(float fScale) override;
    void HandleNewNavPoint(ZizVec3 vecPoint) override;
    void StepSequence(float fLeftX, float fLeftY, float fMiddleX, float fMiddleY) override;
    void SaveCamera() override;
    void RestoreCamera() override;
    bool HasSavedCamera() override { return m_bHasSavedCamera; }
    void FillOutSceneCamera(CSceneCamera* pCamera, const ZizBox3& cExtents) override;

    C3dCamera* GetMainCamera() const { return m_pCamera; }
    // The half size of the ground grid for the extents and the grid cell.
    static float GroundHalfSize(const ZizBox3& cExtents, float fCell);

    static ZizMatrix4 m_cCopyBuffer;
    static ZizVec3 m_vecCopyPivot;
    static bool m_bCanPaste;

    C3dCamera* m_pCamera;
    ZizMatrix4 m_matResetCamera;
    ZizVec3 m_vecResetPivot{0.0f, 0.0f, 0.0f};
    bool m_bCanReset = false;
    ZizVec3 m_vecGlideStart{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecGlideTarget{0.0f, 0.0f, 0.0f};
    float m_fGlideStartTime = -1.0f;
    float m_fGlideEndTime = -1.0f;
    ZizMatrix4 m_matSavedCamera;
    ZizVec3 m_vecSavedPivot{0.0f, 0.0f, 0.0f};
    bool m_bHasSavedCamera = false;

private:
    void SetCameraPose(const ZizMatrix4& matTransform, const ZizVec3& vecPivot);
    ZizMatrix4 CameraPose() const;
};
