#pragma once

#include "ziz/math/ZizBox2.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec4.h"

class ZizGridDef;
class ZizXMLInterface;

// The 2D view engine of every flat view: a rectangular window onto an unbounded plane with
// panning, zooming, a history of views, an anchor, snapping, grid drawing and an XML form.
// Pixel coordinates are viewport pixels with the origin at the lower left.
class ZizGrid
{
public:
    enum EDragType : int
    {
        DRAG_NONE = 0,
        DRAG_ZOOM = 1,
        DRAG_BOX_SELECT = 2
    };
    enum EGridType : int
    {
        GRID_LINES = 0,
        GRID_POINTS = 1,
        GRID_CROSSES = 2
    };

    ZizGrid();
    ZizGrid(const ZizGrid& cOther);
    ZizGrid& operator=(const ZizGrid& cOther);
    virtual ~ZizGrid();

    virtual bool Save(ZizXMLInterface* pXml);
    // Returns the rendering switch it read.
    virtual bool Load(ZizXMLInterface* pXml);

    const ZizBox2& GetCurrentView() const;
    void SetCurrentView(const ZizBox2& cView);
    float GetDensity() const;
    float GetUnits() const;
    int GetSpacing() const;
    void GetTransUnits(bool& bSnap, float& fDensity) const;
    void GetRotUnits(bool& bSnap, float& fUnits) const;
    void GetScaleUnits(bool& bSnap, float& fUnits) const;
    void SetRotSnap(bool bSnap, float fUnits);
    void SetScaleSnap(bool bSnap, float fUnits);
    void SetZoomThreshold(float fThreshold);
    void SetClippingPlanes(float fNear, float fFar);
    void GetClippingPlanes(float& fNear, float& fFar) const;
    void SetGridColor(ZizVec4 vecColor);
    ZizVec4 GetGridColor() const;
    void SetType(EGridType eType);
    EGridType GetType() const;
    void SetDragging(EDragType eType);
    EDragType GetDragging() const;
    void SetInserting(bool bInserting);
    bool GetInserting() const;
    void SetMoving(bool bMoving);
    bool GetMoving() const;
    int GetInMotion() const;
    void EnableRendering(bool bEnable);
    bool IsRenderingEnabled() const;
    void SetCuttingAllowed(bool bAllowed);
    bool IsCuttingAllowed() const;
    void SetMapDimensions(int nWidth, int nHeight);
    void GetMouseCoordinates(ZizVec2& vecMouse) const;
    bool ZoomPreviousPossible() const;

    // Each recomputes the grid spacing (density * units * spacing).
    void SetDensity(float fDensity);
    void SetUnits(float fUnits);
    void SetSpacing(int nSpacing);
    void SetTransSnap(bool bSnap, float fDensity);
    void SetUnitsScale(float fScale);

    void Cancel();
    void SetMode(int nMode);
    void New();

    void GetCoordinates(int nPixelX, int nPixelY, ZizVec2& vecPoint) const;
    void SetMouseCoordinates(int nPixelX, int nPixelY);
    void GetWindowCoordinates(const ZizVec2& vecPoint, int& nPixelX, int& nPixelY) const;
    // Plane units per pixel.
    float GetSinglePixelScale() const;
    void GetProjectionInfo(ZizVec2& vecOrigin, ZizVec2& vecSize) const;

    void PushView();
    void PopView();
    void ZoomAll(const ZizBox2& cBox);
    void ZoomTo(const ZizBox2& cBox, float fHeight, float fPixels);
    void CursorZoom(int nX, int nY);
    void PanGrid(int nDeltaX, int nDeltaY);
    void MoveGrid();
    void SetAnchor(int nX, int nY);
    void GoToAnchor();
    void AdjustAspectRatio();
    void CalcAspectRatio();

    void SetZoomStart(int nPixelX, int nPixelY, EDragType eType);
    void UpdateZoomPosition(int nPixelX, int nPixelY);
    // Ends the drag; true for a drag upward or leftward (a crossing selection).
    bool InitiateZoom(int nX, int nY, ZizBox2* pSelection);

    void GetSnapPoint(ZizVec2& vecPoint, bool bNoSnap) const;
    void GetClosestSnapPoint(ZizVec2& vecPoint) const;

    void Setup() const;
    void SetViewport();
    void Draw() const;
    void Draw3D() const;
    void DrawOverlay(bool bUnused, bool bIndexOnly) const;

private:
    ZizGridDef* m_pDef;
};
