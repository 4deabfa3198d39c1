#pragma once

#include "ziz/display/ZizGrid.h"

#include <vector>

// The state and behaviour of a 2D grid view; ZizGrid forwards to it.
class ZizGridDef
{
public:
    explicit ZizGridDef(ZizGrid* pOwner);
    virtual ~ZizGridDef() = default;
    // Copies every field except the owner and the history.
    void CopyFrom(const ZizGridDef& cOther);

    virtual bool Save(ZizXMLInterface* pXml);
    virtual bool Load(ZizXMLInterface* pXml);

    ZizGrid* m_pOwner;
    ZizBox2 m_cView{ZizVec2(-50.0f, -50.0f), ZizVec2(50.0f, 50.0f)};
    ZizBox2 m_cTarget;
    ZizBox2 m_cOriginal;
    // Start corner in the minimum, current corner in the maximum, in viewport pixels.
    ZizBox2 m_cZoom;
    float m_fDensity = 1.0f;
    float m_fUnits = 1.0f;
    float m_fGridDensity = 1.0f;
    ZizVec2 m_vecMouse;
    ZizVec2 m_vecAnchor;
    int m_nSpacing = 1;
    int m_nInMotion = 0;
    int m_nMapWidth = 0;
    int m_nMapHeight = 0;
    bool m_bInserting = false;
    bool m_bMoving = false;
    ZizGrid::EDragType m_eDragType = ZizGrid::DRAG_NONE;
    ZizGrid::EGridType m_eGridType = ZizGrid::GRID_LINES;
    ZizVec4 m_vecGridColor{0.4f, 0.4f, 0.4f, 1.0f};
    bool m_bTransSnap = false;
    bool m_bRotSnap = false;
    bool m_bScaleSnap = false;
    float m_fRotUnits = 15.0f;
    float m_fScaleUnits = 0.5f;
    float m_fNearClip = -100.0f;
    float m_fFarClip = 100.0f;
    float m_fUnitsScale = 1.0f;
    float m_fZoomThreshhold = 1.0f;
    std::vector<ZizBox2> m_vViewHistory; // the top is the back
    bool m_bEnableRendering = true;
    bool m_bCuttingAllowed = true;

    static bool ValidBox(const ZizBox2& cBox);
    // Plane units per pixel of b's width; a viewport under one pixel counts as one pixel.
    float GetSinglePixelScale(const ZizBox2& cBox) const;
    void UpdateGridDensity();

    void SetAndRestrictView(ZizBox2 cBox);
    // Grows the box about its centre to the viewport's aspect; false (box unchanged) when it cannot.
    bool GrowToAspect(ZizBox2& cBox) const;
    void CalcAspectRatio();
    void AdjustAspectRatio();
    void JumpTo(const ZizBox2& cTarget);
    void PushView();
    void PopView();
    void ZoomAll(ZizBox2 cBox);
    void ZoomTo(ZizBox2 cBox, float fHeight, float fPixels);
    void CursorZoom(int nX, int nY);
    void PanGrid(int nDeltaX, int nDeltaY);
    void MoveGrid();
    void GoToAnchor();
    bool InitiateZoom(ZizBox2* pSelection);

    void GetCoordinates(int nPixelX, int nPixelY, ZizVec2& vecPoint) const;
    void GetWindowCoordinates(const ZizVec2& vecPoint, int& nPixelX, int& nPixelY) const;
    void GetSnapPoint(ZizVec2& vecPoint, bool bNoSnap) const;
    void GetClosestSnapPoint(ZizVec2& vecPoint) const;

    void Setup() const;
    void SetViewport() const;
    void Draw() const;
    void Draw3D() const;
    void DrawOverlay(bool bIndexOnly) const;
    void DrawLines() const;
    void DrawPoints() const;
    void DrawCrossHairs() const;
    void DrawSnapCrossHairs(bool bIndex) const;
    void DrawReticle(float fX, float fY, float fScaleX, float fScaleY, bool bIndex) const;

private:
    // More grid positions than this on one axis would lie closer than two pixels apart on any
    // screen, where the flat drawing leaves the grid out; every grid drawing leaves it out then.
    static constexpr int c_nMaxGridPositions = 2048;

    // The grid positions of the view at one step.
    struct SGridLayout
    {
        float m_fStep = 0.0f;
        float m_fFirstX = 0.0f, m_fFirstY = 0.0f;
        int m_nColumns = 0, m_nRows = 0;
        float X(int i) const { return m_fFirstX + m_fStep * static_cast<float>(i); }
        float Y(int j) const { return m_fFirstY + m_fStep * static_cast<float>(j); }
    };

    // Grid positions on one axis: the first multiple of fStep inside [fMin, fMax] and their count,
    // any count above c_nMaxGridPositions given as c_nMaxGridPositions + 1.
    static int GridPositions(float fMin, float fMax, float fStep, float& fFirst);
    // False when the grid at fStep would be too dense to draw.
    bool GridLayout(float fStep, SGridLayout& sLayout) const;
    void DrawLineSet(float fStep) const;
    void DrawAxes() const;
};
