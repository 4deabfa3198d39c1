#include "view/COrthoProjection.h"

#include "scene/CSceneCamera.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/Ziz3dCamera.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

void COrthoProjection::PrepareToRender(bool bPicking)
{
    m_pGrid->Draw();
    m_pCameraDescription->m_bOrthographic = true;
    ApplyViewRotation();
    CollectProjectionInfo(bPicking);
}

void CXZPlane::ApplyViewRotation() const
{
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
}

void CYZPlane::ApplyViewRotation() const
{
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
}

void COrthoProjection::DrawOverlay(bool bActive, const ZizVec4& vecColor, bool bDrawLabel)
{
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
    m_pGrid->DrawOverlay(true, false);
    glPopAttrib();
    CProjection::DrawOverlay(bActive, vecColor, bDrawLabel);
}

void COrthoProjection::SetProjectionDimensions(unsigned int uiWidth, unsigned int uiHeight)
{
    CProjection::SetProjectionDimensions(uiWidth, uiHeight);
    m_pGrid->SetMapDimensions(static_cast<int>(uiWidth), static_cast<int>(uiHeight));
    m_pGrid->AdjustAspectRatio();
}

void COrthoProjection::SetExtents(const ZizBox3& cBox)
{
    m_boxExtents = cBox;
    const int d = AxisDepth();
    m_fDepth = 4.0f * std::max(std::fabs(cBox.m_vecMin[d]), std::fabs(cBox.m_vecMax[d]));
    m_pGrid->SetClippingPlanes(-m_fDepth, m_fDepth);
}

void COrthoProjection::ZoomAll(const ZizVec3&, const ZizVec3&, float)
{
    const int u = AxisU(), v = AxisV();
    m_pGrid->ZoomAll(ZizBox2(ZizVec2(m_boxExtents.m_vecMin[u], m_boxExtents.m_vecMin[v]),
                             ZizVec2(m_boxExtents.m_vecMax[u], m_boxExtents.m_vecMax[v])));
}

void COrthoProjection::ZoomRegion(ZizBox3& cBox, const ZizVec3&, const ZizVec3&, float fScale)
{
    const int u = AxisU(), v = AxisV();
    const ZizVec3 c = cBox.Center();
    const ZizVec3 r = cBox.Dimensions() * 0.5f;
    m_pGrid->ZoomAll(ZizBox2(ZizVec2(c[u] - r[u] * fScale, c[v] - r[v] * fScale),
                             ZizVec2(c[u] + r[u] * fScale, c[v] + r[v] * fScale)));
}

bool COrthoProjection::QueryRectangularSelection(ZizBox3& cBox, bool& bCrossing) const
{
    if (!m_bSelectionBoxReady)
        return false;
    const ZizVec2& p = m_vecPressPoint;
    const ZizVec2& r = m_vecReleasePoint;
    bCrossing = !(r.x > p.x && p.y > r.y);
    const int u = AxisU(), v = AxisV(), d = AxisDepth();
    cBox.m_vecMin[u] = std::min(p.x, r.x);
    cBox.m_vecMax[u] = std::max(p.x, r.x);
    cBox.m_vecMin[v] = std::min(p.y, r.y);
    cBox.m_vecMax[v] = std::max(p.y, r.y);
    cBox.m_vecMin[d] = -FLT_MAX;
    cBox.m_vecMax[d] = FLT_MAX;
    return true;
}

ZizVec2 COrthoProjection::GridPoint(int nX, int nY)
{
    m_pGrid->SetMouseCoordinates(nX, nY);
    ZizVec2 vecPoint;
    m_pGrid->GetMouseCoordinates(vecPoint);
    bool bSnap = false;
    float fDensity = 0.0f;
    m_pGrid->GetTransUnits(bSnap, fDensity);
    if (bSnap)
        m_pGrid->GetSnapPoint(vecPoint, false);
    return vecPoint;
}

bool COrthoProjection::LeftMouseDown(int nX, int nY, const ZizMouseState&, bool bNavigate, bool)
{
    BaseLeftMouseDown(nX, nY, bNavigate);
    m_vecPressPoint = GridPoint(nX, nY);
    if (m_bMiddleButtonDown || !bNavigate)
        return false;
    const bool bZoom = ZizSysApp::m_pZizSysApp->IsShiftDown();
    m_pGrid->SetZoomStart(nX, nY, bZoom ? ZizGrid::DRAG_ZOOM : ZizGrid::DRAG_BOX_SELECT);
    return false;
}

bool COrthoProjection::LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::LeftMouseUp(nX, nY, cState, bNavigate);
    m_vecReleasePoint = GridPoint(nX, nY);
    if (bNavigate)
    {
        const ZizGrid::EDragType eDrag = m_pGrid->GetDragging();
        if (eDrag == ZizGrid::DRAG_ZOOM && MovedEnough())
            m_pGrid->InitiateZoom(nX, nY, nullptr);
        else
        {
            if (eDrag == ZizGrid::DRAG_BOX_SELECT && MovedEnough())
            {
                m_bSelectionBoxReady = true;
                m_pGrid->SetMouseCoordinates(nX, nY);
            }
            m_pGrid->SetDragging(ZizGrid::DRAG_NONE);
        }
    }
    return m_bMiddleButtonDown;
}

bool COrthoProjection::MiddleMouseDown(int nX, int nY, const ZizMouseState&, bool bNavigate)
{
    BaseMiddleMouseDown(nX, nY, bNavigate);
    m_pGrid->SetDragging(ZizGrid::DRAG_NONE);
    m_vecPressPoint = GridPoint(nX, nY);
    return false;
}

bool COrthoProjection::MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::MiddleMouseUp(nX, nY, cState, bNavigate);
    m_pGrid->SetDragging(ZizGrid::DRAG_NONE);
    m_vecReleasePoint = GridPoint(nX, nY);
    return m_bLeftButtonDown;
}

void COrthoProjection::GrowView(float k)
{
    ZizBox2 cView = m_pGrid->GetCurrentView();
    const float fGrowX = m_uiHeight > 0 ? k * static_cast<float>(m_uiWidth) / static_cast<float>(m_uiHeight) : k;
    cView.m_vecMin -= ZizVec2(fGrowX, k);
    cView.m_vecMax += ZizVec2(fGrowX, k);
    if (cView.IsValid())
        m_pGrid->SetCurrentView(cView);
}

bool COrthoProjection::MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                                   bool& bChanged)
{
    CProjection::MouseMotion(nX, nY, nDx, nDy, cState, bNavigate, bChanged);
    m_vecCurrentPoint = GridPoint(nX, nY);
    if (!bNavigate)
        return true;
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const ZizBox2 cView = m_pGrid->GetCurrentView();
    const float W = cView.m_vecMax.x - cView.m_vecMin.x, H = cView.m_vecMax.y - cView.m_vecMin.y;
    const float w = static_cast<float>(std::max(1u, m_uiWidth)), h = static_cast<float>(std::max(1u, m_uiHeight));
    const float dx = static_cast<float>(nDx), dy = static_cast<float>(nDy);
    if (pApp->ShouldBeRotating())
    {
        m_pGrid->UpdateZoomPosition(nX, nY);
        return true;
    }
    if (pApp->ShouldBePanning(false))
    {
        ZizVec2 vecMove(-W * dx / w, -H * dy / h);
        if (Ziz3dCameraDef::m_bReverseTranslate)
            vecMove = ZizVec2(-vecMove.x, -vecMove.y);
        m_pGrid->SetCurrentView(ZizBox2(cView.m_vecMin + vecMove, cView.m_vecMax + vecMove));
        return true;
    }
    if (pApp->ShouldBeZooming(false))
    {
        const float e = pApp->ShouldReverseZoom() ? -dy : dy;
        float k = (e / h - dx / w) * H;
        if (Ziz3dCameraDef::m_bReverseZoom)
            k = -k;
        GrowView(k);
        return true;
    }
    return false;
}

bool COrthoProjection::MouseWheelMotion(int, int, int nDelta, const ZizMouseState&, bool)
{
    const bool bPositive = ZizSysApp::m_pZizSysApp->ShouldReverseWheelZoom() == Ziz3dCameraDef::m_bReverseZoom;
    const int q = (bPositive ? 1 : -1) * (nDelta / 2);
    const ZizBox2 cView = m_pGrid->GetCurrentView();
    const float H = cView.m_vecMax.y - cView.m_vecMin.y;
    const float h = static_cast<float>(std::max(1u, m_uiHeight));
    GrowView(static_cast<float>(q) / h * H);
    return true;
}

void COrthoProjection::SaveCamera()
{
    ZizMasterXMLInterface cDocument;
    cDocument.NewData("Grid", "SavedCamera");
    m_pGrid->Save(&cDocument);
    m_strSavedCamera = cDocument.SaveDataToString();
}

void COrthoProjection::RestoreCamera()
{
    if (m_strSavedCamera.empty())
        return;
    ZizMasterXMLInterface cDocument;
    if (cDocument.LoadDataFromString(m_strSavedCamera) && cDocument.MoveToRootNode())
        m_pGrid->Load(&cDocument);
}

bool COrthoProjection::Save(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Save(pXml);
    if (!ZizSysApp::m_pZizSysApp->IsInUndoRedo() && !m_strSavedCamera.empty())
    {
        pXml->AddAndMoveToChildNode("SavedCamera");
        pXml->WriteString("m_strSavedCamera", m_strSavedCamera);
        pXml->MoveToParent();
    }
    return bResult;
}

bool COrthoProjection::Load(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Load(pXml);
    if (!ZizSysApp::m_pZizSysApp->IsInUndoRedo() && pXml->MoveToChildNode("SavedCamera"))
    {
        m_strSavedCamera = pXml->ReadString("m_strSavedCamera", "");
        pXml->MoveToParent();
    }
    return bResult;
}

void COrthoProjection::FillOutSceneCamera(CSceneCamera* pCamera, const ZizBox3& cExtents)
{
    const ZizBox2 cView = m_pGrid->GetCurrentView();
    pCamera->SetName(SceneCameraName());
    if (ZizProperty* pType = pCamera->GetProperty("Settings:Type"))
        pType->SetAsInt(1);
    const int u = AxisU(), v = AxisV(), d = AxisDepth();
    const bool bValid = cExtents.IsValid();
    const auto set = [pCamera](const char* szName, double dValue)
    {
        if (ZizProperty* pProperty = pCamera->GetProperty(szName))
            pProperty->SetAsDouble(dValue);
    };
    set("Settings:Width", cView.m_vecMax.x - cView.m_vecMin.x);
    set("Settings:Height", cView.m_vecMax.y - cView.m_vecMin.y);
    set("Settings:Depth", bValid ? cExtents.m_vecMax[d] - cExtents.m_vecMin[d] : 0.0f);
    ZizVec3 vecPosition;
    vecPosition[u] = 0.5f * (cView.m_vecMin.x + cView.m_vecMax.x);
    vecPosition[v] = cView.m_vecMin.y;
    vecPosition[d] = bValid ? cExtents.Center()[d] : 0.0f;
    pCamera->SetTranslation(vecPosition);
    if (pCamera->GetTransformProperties() != nullptr)
        OrientSceneCamera(pCamera);
}

void CXZPlane::OrientSceneCamera(CSceneCamera* pCamera) const
{
    pCamera->SetRotation(ZizVec4(1.0f, 0.0f, 0.0f, 90.0f));
}

void CYZPlane::OrientSceneCamera(CSceneCamera* pCamera) const
{
    ZizMatrix4 mat;
    mat.Rotate(ZizVec3(0.0f, 1.0f, 0.0f), 90.0f);
    mat.Rotate(ZizVec3(0.0f, 0.0f, 1.0f), 90.0f);
    pCamera->SetRotation(mat.ConvertToAxisAngle());
}
