#pragma once

#include "view/CProjection.h"

// A view through a camera object of the scene (such as the window's demo camera): the mouse
// drives that camera unless it is frozen or locked.
class CCamera : public CProjection
{
public:
    CCamera(Ziz3dCamera* pCamera, ZizGrid* pGrid, ZizCameraDescription* pDescription);

    void PrepareToRender(bool bPicking) override;
    void PostRender() override;
    std::string GetName() const override;
    EType GetType() const override { return CAMERA; }
    Ziz3dCamera* GetCamera() const override { return m_pCamera; }
    void ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomPrevious() override {}
    void HandleDisplayObjectDeletion(ZizDisplayObject* pObject) override;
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

    void FindLoadedCamera();

    Ziz3dCamera* m_pCamera;
    int m_nCameraIndex = -1;

private:
    // A camera that takes mouse input: attached and neither frozen nor locked.
    Ziz3dCamera* MovableCamera() const;
};
