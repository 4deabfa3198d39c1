#include "ziz/display/ZizGrid.h"

#include "ziz/display/ZizGridDef.h"

ZizGrid::ZizGrid() : m_pDef(new ZizGridDef(this)) {}

ZizGrid::ZizGrid(const ZizGrid& cOther) : m_pDef(new ZizGridDef(this))
{
    m_pDef->CopyFrom(*cOther.m_pDef);
}

ZizGrid& ZizGrid::operator=(const ZizGrid& cOther)
{
    if (this != &cOther)
        m_pDef->CopyFrom(*cOther.m_pDef);
    return *this;
}

ZizGrid::~ZizGrid()
{
    delete m_pDef;
}

bool ZizGrid::Save(ZizXMLInterface* pXml)
{
    return m_pDef->Save(pXml);
}

bool ZizGrid::Load(ZizXMLInterface* pXml)
{
    return m_pDef->Load(pXml);
}

const ZizBox2& ZizGrid::GetCurrentView() const
{
    return m_pDef->m_cView;
}

void ZizGrid::SetCurrentView(const ZizBox2& cView)
{
    m_pDef->m_cView = cView;
}

float ZizGrid::GetDensity() const
{
    return m_pDef->m_fDensity;
}

float ZizGrid::GetUnits() const
{
    return m_pDef->m_fUnits;
}

int ZizGrid::GetSpacing() const
{
    return m_pDef->m_nSpacing;
}

void ZizGrid::GetTransUnits(bool& bSnap, float& fDensity) const
{
    bSnap = m_pDef->m_bTransSnap;
    fDensity = m_pDef->m_fDensity;
}

void ZizGrid::GetRotUnits(bool& bSnap, float& fUnits) const
{
    bSnap = m_pDef->m_bRotSnap;
    fUnits = m_pDef->m_fRotUnits;
}

void ZizGrid::GetScaleUnits(bool& bSnap, float& fUnits) const
{
    bSnap = m_pDef->m_bScaleSnap;
    fUnits = m_pDef->m_fScaleUnits;
}

void ZizGrid::SetRotSnap(bool bSnap, float fUnits)
{
    m_pDef->m_bRotSnap = bSnap;
    m_pDef->m_fRotUnits = fUnits;
}

void ZizGrid::SetScaleSnap(bool bSnap, float fUnits)
{
    m_pDef->m_bScaleSnap = bSnap;
    m_pDef->m_fScaleUnits = fUnits;
}

void ZizGrid::SetZoomThreshold(float fThreshold)
{
    m_pDef->m_fZoomThreshhold = fThreshold;
}

void ZizGrid::SetClippingPlanes(float fNear, float fFar)
{
    m_pDef->m_fNearClip = fNear;
    m_pDef->m_fFarClip = fFar;
}

void ZizGrid::GetClippingPlanes(float& fNear, float& fFar) const
{
    fNear = m_pDef->m_fNearClip;
    fFar = m_pDef->m_fFarClip;
}

void ZizGrid::SetGridColor(ZizVec4 vecColor)
{
    m_pDef->m_vecGridColor = vecColor;
}

ZizVec4 ZizGrid::GetGridColor() const
{
    return m_pDef->m_vecGridColor;
}

void ZizGrid::SetType(EGridType eType)
{
    m_pDef->m_eGridType = eType;
}

ZizGrid::EGridType ZizGrid::GetType() const
{
    return m_pDef->m_eGridType;
}

void ZizGrid::SetDragging(EDragType eType)
{
    m_pDef->m_eDragType = eType;
}

ZizGrid::EDragType ZizGrid::GetDragging() const
{
    return m_pDef->m_eDragType;
}

void ZizGrid::SetInserting(bool bInserting)
{
    m_pDef->m_bInserting = bInserting;
}

bool ZizGrid::GetInserting() const
{
    return m_pDef->m_bInserting;
}

void ZizGrid::SetMoving(bool bMoving)
{
    m_pDef->m_bMoving = bMoving;
}

bool ZizGrid::GetMoving() const
{
    return m_pDef->m_bMoving;
}

int ZizGrid::GetInMotion() const
{
    return m_pDef->m_nInMotion;
}

void ZizGrid::EnableRendering(bool bEnable)
{
    m_pDef->m_bEnableRendering = bEnable;
}

bool ZizGrid::IsRenderingEnabled() const
{
    return m_pDef->m_bEnableRendering;
}

void ZizGrid::SetCuttingAllowed(bool bAllowed)
{
    m_pDef->m_bCuttingAllowed = bAllowed;
}

bool ZizGrid::IsCuttingAllowed() const
{
    return m_pDef->m_bCuttingAllowed;
}

void ZizGrid::SetMapDimensions(int nWidth, int nHeight)
{
    m_pDef->m_nMapWidth = nWidth;
    m_pDef->m_nMapHeight = nHeight;
}

void ZizGrid::GetMouseCoordinates(ZizVec2& vecMouse) const
{
    vecMouse = m_pDef->m_vecMouse;
}

bool ZizGrid::ZoomPreviousPossible() const
{
    return !m_pDef->m_vViewHistory.empty();
}

void ZizGrid::SetDensity(float fDensity)
{
    m_pDef->m_fDensity = fDensity;
    m_pDef->UpdateGridDensity();
}

void ZizGrid::SetUnits(float fUnits)
{
    m_pDef->m_fUnits = fUnits;
    m_pDef->UpdateGridDensity();
}

void ZizGrid::SetSpacing(int nSpacing)
{
    m_pDef->m_nSpacing = nSpacing;
    m_pDef->UpdateGridDensity();
}

void ZizGrid::SetTransSnap(bool bSnap, float fDensity)
{
    m_pDef->m_bTransSnap = bSnap;
    m_pDef->m_fDensity = fDensity;
    m_pDef->UpdateGridDensity();
}

void ZizGrid::SetUnitsScale(float fScale)
{
    m_pDef->m_fUnitsScale = fScale;
    m_pDef->m_fDensity *= fScale;
    m_pDef->UpdateGridDensity();
}

void ZizGrid::Cancel()
{
    m_pDef->m_bInserting = false;
}

void ZizGrid::SetMode(int)
{
    m_pDef->m_bInserting = false;
}

void ZizGrid::New()
{
    m_pDef->m_bInserting = false;
    m_pDef->m_cView = ZizBox2(ZizVec2(-10.0f, -10.0f), ZizVec2(10.0f, 10.0f));
}

void ZizGrid::GetCoordinates(int nPixelX, int nPixelY, ZizVec2& vecPoint) const
{
    m_pDef->GetCoordinates(nPixelX, nPixelY, vecPoint);
}

void ZizGrid::SetMouseCoordinates(int nPixelX, int nPixelY)
{
    m_pDef->GetCoordinates(nPixelX, nPixelY, m_pDef->m_vecMouse);
}

void ZizGrid::GetWindowCoordinates(const ZizVec2& vecPoint, int& nPixelX, int& nPixelY) const
{
    m_pDef->GetWindowCoordinates(vecPoint, nPixelX, nPixelY);
}

float ZizGrid::GetSinglePixelScale() const
{
    return m_pDef->GetSinglePixelScale(m_pDef->m_cView);
}

void ZizGrid::GetProjectionInfo(ZizVec2& vecOrigin, ZizVec2& vecSize) const
{
    vecOrigin = m_pDef->m_cView.m_vecMin;
    vecSize = m_pDef->m_cView.m_vecMax - m_pDef->m_cView.m_vecMin;
}

void ZizGrid::PushView()
{
    m_pDef->PushView();
}

void ZizGrid::PopView()
{
    m_pDef->PopView();
}

void ZizGrid::ZoomAll(const ZizBox2& cBox)
{
    m_pDef->ZoomAll(cBox);
}

void ZizGrid::ZoomTo(const ZizBox2& cBox, float fHeight, float fPixels)
{
    m_pDef->ZoomTo(cBox, fHeight, fPixels);
}

void ZizGrid::CursorZoom(int nX, int nY)
{
    m_pDef->CursorZoom(nX, nY);
}

void ZizGrid::PanGrid(int nDeltaX, int nDeltaY)
{
    m_pDef->PanGrid(nDeltaX, nDeltaY);
}

void ZizGrid::MoveGrid()
{
    m_pDef->MoveGrid();
}

void ZizGrid::SetAnchor(int, int)
{
    m_pDef->GetSnapPoint(m_pDef->m_vecAnchor, false);
}

void ZizGrid::GoToAnchor()
{
    m_pDef->GoToAnchor();
}

void ZizGrid::AdjustAspectRatio()
{
    m_pDef->AdjustAspectRatio();
}

void ZizGrid::CalcAspectRatio()
{
    m_pDef->CalcAspectRatio();
}

void ZizGrid::SetZoomStart(int nPixelX, int nPixelY, EDragType eType)
{
    m_pDef->m_eDragType = eType;
    const ZizVec2 vecPixel(static_cast<float>(nPixelX), static_cast<float>(nPixelY));
    m_pDef->m_cZoom = ZizBox2(vecPixel, vecPixel);
    if (eType == DRAG_ZOOM)
        m_pDef->PushView();
}

void ZizGrid::UpdateZoomPosition(int nPixelX, int nPixelY)
{
    m_pDef->m_cZoom.m_vecMax = ZizVec2(static_cast<float>(nPixelX), static_cast<float>(nPixelY));
}

bool ZizGrid::InitiateZoom(int, int, ZizBox2* pSelection)
{
    return m_pDef->InitiateZoom(pSelection);
}

void ZizGrid::GetSnapPoint(ZizVec2& vecPoint, bool bNoSnap) const
{
    m_pDef->GetSnapPoint(vecPoint, bNoSnap);
}

void ZizGrid::GetClosestSnapPoint(ZizVec2& vecPoint) const
{
    m_pDef->GetClosestSnapPoint(vecPoint);
}

void ZizGrid::Setup() const
{
    m_pDef->Setup();
}

void ZizGrid::SetViewport()
{
    m_pDef->SetViewport();
}

void ZizGrid::Draw() const
{
    m_pDef->Draw();
}

void ZizGrid::Draw3D() const
{
    m_pDef->Draw3D();
}

void ZizGrid::DrawOverlay(bool, bool bIndexOnly) const
{
    m_pDef->DrawOverlay(bIndexOnly);
}
