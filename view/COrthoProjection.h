#pragma once

#include "view/CProjection.h"
#include "ziz/math/ZizVec2.h"

// A flat view straight along one world axis. The view is the viewport's grid: its box pans and
// zooms, its history keeps zoom rectangles, and a left drag draws a zoom (Shift) or selection
// rectangle. Each plane maps the grid's horizontal u and vertical v onto two world axes and sets
// the clipping depth along the third from the scene.
class COrthoProjection : public CProjection
{
public:
    using CProjection::CProjection;

    void PrepareToRender(bool bPicking) override;
    void DrawOverlay(bool bActive, const ZizVec4& vecColor, bool bDrawLabel) override;
    void SetExtents(const ZizBox3& cBox) override;
    void ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale) override;
    void ZoomPrevious() override {}
    bool QueryRectangularSelection(ZizBox3& cBox, bool& bCrossing) const override;
    bool LeftMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate, bool bHandDraw) override;
    bool LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MiddleMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate) override;
    bool MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                     bool& bChanged) override;
    bool MouseWheelMotion(int nX, int nY, int nDelta, const ZizMouseState& cState, bool) override;
    void SetProjectionDimensions(unsigned int uiWidth, unsigned int uiHeight) override;
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void SaveCamera() override;
    void RestoreCamera() override;
    bool HasSavedCamera() override { return !m_strSavedCamera.empty(); }
    void FillOutSceneCamera(CSceneCamera* pCamera, const ZizBox3& cExtents) override;

    // The world axes of the grid's horizontal and vertical axes and of the depth.
    virtual int AxisU() const = 0;
    virtual int AxisV() const = 0;
    virtual int AxisDepth() const = 0;
    // The plane's rotation onto the model-view and its orientation as a scene camera.
    virtual void ApplyViewRotation() const {}
    virtual void OrientSceneCamera(CSceneCamera*) const {}
    virtual const char* SceneCameraName() const = 0;

    // The grid point at a pixel, snapped when the grid snaps.
    ZizVec2 GridPoint(int nX, int nY);
    // Grows the view box by k vertically and k w / h horizontally on each side.
    void GrowView(float k);

    ZizVec2 m_vecPressPoint;
    ZizVec2 m_vecReleasePoint;
    ZizVec2 m_vecCurrentPoint;
    float m_fDepth = 0.0f;
    std::string m_strSavedCamera;
};

class CXYPlane : public COrthoProjection
{
public:
    using COrthoProjection::COrthoProjection;
    std::string GetName() const override { return "xy plane"; }
    EType GetType() const override { return XY_PLANE; }
    int AxisU() const override { return 0; }
    int AxisV() const override { return 1; }
    int AxisDepth() const override { return 2; }
    const char* SceneCameraName() const override { return "Dropped XY plane camera"; }
};

class CXZPlane : public COrthoProjection
{
public:
    using COrthoProjection::COrthoProjection;
    std::string GetName() const override { return "xz plane"; }
    EType GetType() const override { return XZ_PLANE; }
    int AxisU() const override { return 0; }
    int AxisV() const override { return 2; }
    int AxisDepth() const override { return 1; }
    void ApplyViewRotation() const override;
    void OrientSceneCamera(CSceneCamera* pCamera) const override;
    const char* SceneCameraName() const override { return "Dropped XZ plane camera"; }
};

class CYZPlane : public COrthoProjection
{
public:
    using COrthoProjection::COrthoProjection;
    std::string GetName() const override { return "yz plane"; }
    EType GetType() const override { return YZ_PLANE; }
    int AxisU() const override { return 1; }
    int AxisV() const override { return 2; }
    int AxisDepth() const override { return 0; }
    void ApplyViewRotation() const override;
    void OrientSceneCamera(CSceneCamera* pCamera) const override;
    const char* SceneCameraName() const override { return "Dropped YZ plane camera"; }
};
