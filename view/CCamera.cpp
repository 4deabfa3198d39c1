#include "view/CCamera.h"

#include "scene/ZizCameraDescription.h"
#include "view/CPerspective.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/Ziz3dCamera.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>

CCamera::CCamera(Ziz3dCamera* pCamera, ZizGrid* pGrid, ZizCameraDescription* pDescription)
    : CProjection(pGrid, pDescription), m_pCamera(pCamera)
{
}

std::string CCamera::GetName() const
{
    if (m_pCamera == nullptr)
        return "No camera specified";
    const std::string strName = m_pCamera->GetName();
    return strName.empty() ? "undefined" : strName;
}

Ziz3dCamera* CCamera::MovableCamera() const
{
    return m_pCamera != nullptr && m_pCamera->GetCameraState() == 0 ? m_pCamera : nullptr;
}

void CCamera::FindLoadedCamera()
{
    std::vector<Ziz3dCamera*> vCameras;
    ZizSysApp::m_pZizSysApp->GetCameras(vCameras);
    if (m_nCameraIndex >= 0 && m_nCameraIndex < static_cast<int>(vCameras.size()))
    {
        m_pCamera = vCameras[static_cast<size_t>(m_nCameraIndex)];
        m_nCameraIndex = -1;
    }
}

void CCamera::PrepareToRender(bool bPicking)
{
    ZizCameraDescription* d = m_pCameraDescription;
    if (m_nCameraIndex != -1)
        FindLoadedCamera();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    float g = 1.0f;
    if (m_pCamera != nullptr)
    {
        m_pCamera->SetupCamera(d);
        const float fov = d->m_fFieldOfView, v = m_fAspectRatio;
        d->m_bOrthographic = m_pCamera->GetProjectionType() == Ziz3dCamera::PROJECTION_ORTHOGRAPHIC;
        if (d->m_bOrthographic)
            glOrtho(-v * fov * 0.02f, v * fov * 0.02f, -fov * 0.02f, fov * 0.02f, d->m_fNearClip, d->m_fFarClip);
        else
            gluPerspective(fov, v, d->m_fNearClip, d->m_fFarClip);
        ZizMatrix4 matCamera = d->m_matInvModelview;
        matCamera.OrthoNormalize();
        matCamera.Invert();
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matCamera.Data());
        g = m_pCamera->GetGridSize();
    }
    else
    {
        gluPerspective(d->m_fFieldOfView, m_fAspectRatio, d->m_fNearClip, d->m_fFarClip);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    m_pGrid->SetCurrentView(ZizBox2(ZizVec2(-g, -g), ZizVec2(g, g)));
    CollectProjectionInfo(bPicking);
}

void CCamera::PostRender()
{
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    const float h =
        CPerspective::GroundHalfSize(m_boxExtents, static_cast<float>(m_pGrid->GetSpacing()) * m_pGrid->GetUnits());
    m_pGrid->SetCurrentView(ZizBox2(ZizVec2(-h, -h), ZizVec2(h, h)));
    m_pGrid->Draw3D();
    glPopAttrib();
}

void CCamera::HandleDisplayObjectDeletion(ZizDisplayObject* pObject)
{
    if (pObject == m_pCamera)
        m_pCamera = nullptr;
}

bool CCamera::Advance()
{
    return m_pCamera != nullptr && m_pCamera->Advance();
}

bool CCamera::LeftMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate, bool)
{
    BaseLeftMouseDown(nX, nY, bNavigate);
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseButtonPress(cState);
    return true;
}

bool CCamera::MiddleMouseDown(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    BaseMiddleMouseDown(nX, nY, bNavigate);
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseButtonPress(cState);
    return true;
}

bool CCamera::LeftMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::LeftMouseUp(nX, nY, cState, bNavigate);
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseButtonRelease(cState);
    return true;
}

bool CCamera::MiddleMouseUp(int nX, int nY, const ZizMouseState& cState, bool bNavigate)
{
    CProjection::MiddleMouseUp(nX, nY, cState, bNavigate);
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseButtonRelease(cState);
    return true;
}

bool CCamera::MouseMotion(int nX, int nY, int nDx, int nDy, const ZizMouseState& cState, bool bNavigate,
                          bool& bChanged)
{
    CProjection::MouseMotion(nX, nY, nDx, nDy, cState, bNavigate, bChanged);
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseMotion(cState, ZizVec2(static_cast<float>(nDx), static_cast<float>(nDy)), bChanged);
    return true;
}

bool CCamera::MouseWheelMotion(int, int, int nDelta, const ZizMouseState& cState, bool)
{
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->MouseWheelMotion(cState, static_cast<short>(nDelta));
    return true;
}

void CCamera::ZoomAll(const ZizVec3& vecA, const ZizVec3& vecB, float fScale)
{
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->Zoom(m_boxExtents, vecA, vecB, fScale);
}

void CCamera::ZoomRegion(ZizBox3& cBox, const ZizVec3& vecA, const ZizVec3& vecB, float fScale)
{
    if (Ziz3dCamera* pCamera = MovableCamera())
        pCamera->Zoom(cBox, vecA, vecB, fScale);
}

bool CCamera::Save(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Save(pXml);
    if (m_pCamera != nullptr)
    {
        std::vector<Ziz3dCamera*> vCameras;
        ZizSysApp::m_pZizSysApp->GetCameras(vCameras);
        const auto it = std::find(vCameras.begin(), vCameras.end(), m_pCamera);
        pXml->WriteInt("Camera_Index", it == vCameras.end() ? -1 : static_cast<int>(it - vCameras.begin()));
    }
    return bResult;
}

bool CCamera::Load(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Load(pXml);
    m_nCameraIndex = pXml->ReadInt("Camera_Index", -1);
    return bResult && m_nCameraIndex != -1;
}
