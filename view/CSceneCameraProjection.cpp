#include "view/CSceneCameraProjection.h"

#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

CSceneCameraProjection::CSceneCameraProjection(ZizGrid* pGrid, ZizCameraDescription* pDescription)
    : CProjection(pGrid, pDescription)
{
}

CTreeModel* CSceneCameraProjection::IndexModel() const
{
    return m_pOwnerModel != nullptr ? m_pOwnerModel : ZizSysApp::m_pZizSysApp->GetActiveTreeModel(false);
}

void CSceneCameraProjection::RetrieveCamera() const
{
    if (m_pSceneCamera != nullptr || m_nSceneCameraIndex == -1)
        return;
    CTreeModel* pModel = IndexModel();
    if (pModel == nullptr)
        return;
    m_pSceneCamera = pModel->GetSceneCamera(m_nSceneCameraIndex);
    if (m_pSceneCamera != nullptr)
        m_nSceneCameraIndex = -1;
}

std::string CSceneCameraProjection::GetName() const
{
    RetrieveCamera();
    if (m_pSceneCamera == nullptr)
        return "Camera Projection (ERROR: no camera)";
    const std::string strName = m_pSceneCamera->GetName();
    return strName.empty() ? "undefined" : strName;
}

void CSceneCameraProjection::FitViewport(float a)
{
    const int W = static_cast<int>(m_uiWidth), H = static_cast<int>(m_uiHeight);
    const auto& vp = m_aiViewport;
    const float fW = static_cast<float>(W), fH = static_cast<float>(H);
    if (a > m_fAspectRatio)
    {
        const int h = static_cast<int>(fW / a);
        const int o = (H - h) / 2;
        glViewport(vp[0], vp[1] + o, W, h);
        m_aLetterBox[0] = ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(fW, static_cast<float>(o)));
        m_aLetterBox[1] = ZizBox2(ZizVec2(0.0f, static_cast<float>(H - o)), ZizVec2(fW, fH));
    }
    else
    {
        const int w = static_cast<int>(fH * a);
        const int o = (W - w) / 2;
        glViewport(vp[0] + o, vp[1], w, H);
        m_aLetterBox[0] = ZizBox2(ZizVec2(static_cast<float>(W - o), 0.0f), ZizVec2(fW, fH));
        m_aLetterBox[1] = ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(static_cast<float>(o), fH));
    }
    if (m_pCameraDescription->m_bViewportOverride)
        glViewport(vp[0], vp[1], vp[2], vp[3]);
}

void CSceneCameraProjection::SetupOrthographic(float a)
{
    const auto value = [this](const char* szName)
    {
        ZizProperty* pProperty = m_pSceneCamera->GetProperty(szName);
        return pProperty != nullptr ? static_cast<float>(pProperty->GetAsDouble()) : 0.0f;
    };
    const float cw = value("Settings:Width"), ch = value("Settings:Height"), d = value("Settings:Depth");
    const float v = m_fAspectRatio, fW = static_cast<float>(m_uiWidth), fH = static_cast<float>(m_uiHeight);
    if (a > v)
    {
        const float q = cw / v, l = (q - ch) / 2.0f;
        glOrtho(-cw / 2.0f, cw / 2.0f, -l, q - l, -d / 2.0f, d / 2.0f);
        const float k = (1.0f - ch / q) * fH / 2.0f;
        m_aLetterBox[0] = ZizBox2(ZizVec2(0.0f, fH - k), ZizVec2(fW, fH));
        m_aLetterBox[1] = ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(fW, k));
    }
    else
    {
        const float q = v * ch;
        glOrtho(-q / 2.0f, q / 2.0f, 0.0f, ch, -d / 2.0f, d / 2.0f);
        const float k = (1.0f - cw / q) * fW / 2.0f;
        m_aLetterBox[0] = ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(k, fH));
        m_aLetterBox[1] = ZizBox2(ZizVec2(fW - k, 0.0f), ZizVec2(fW, fH));
    }
}

void CSceneCameraProjection::SetupFbx(float a)
{
    ZizCameraDescription* d = m_pCameraDescription;
    FitViewport(a);
    float fNear = 0.01f, fFar = 10.0f, fAspect = a;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_pSceneCamera->SetCameraFromFbx(fNear, fFar, fAspect);
    d->m_fNearClip = fNear;
    d->m_fFarClip = fFar;
    // The file camera's pose arrives as a modelview, which is reset before the scene draws; it
    // joins the lens in the projection so that the view follows the animated camera.
    GLfloat afView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, afView);
    glMatrixMode(GL_PROJECTION);
    glMultMatrixf(afView);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CSceneCameraProjection::PrepareToRender(bool bPicking)
{
    ZizCameraDescription* d = m_pCameraDescription;
    RetrieveCamera();
    m_aLetterBox[0] = m_aLetterBox[1] = ZizBox2();
    glGetIntegerv(GL_VIEWPORT, m_aiViewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    int nType = -1;
    if (m_pSceneCamera != nullptr)
    {
        nType = m_pSceneCamera->GetProperty("Settings:Type")->GetAsInt();
        const float a = m_pSceneCamera->GetAspectRatio();
        const auto value = [this](const char* szName)
        { return static_cast<float>(m_pSceneCamera->GetProperty(szName)->GetAsDouble()); };
        if (nType == 1)
            SetupOrthographic(a);
        else if (nType == 2)
            SetupFbx(a);
        else
        {
            d->m_fNearClip = value("Settings:Near");
            d->m_fFarClip = value("Settings:Far");
            FitViewport(a);
            gluPerspective(value("Settings:FOV"), a, d->m_fNearClip, d->m_fFarClip);
        }
        ZizMatrix4 M = m_pSceneCamera->GetCompositeTransform();
        if (nType == 0)
            M.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), 90.0f);
        M.Invert();
        glMatrixMode(GL_PROJECTION);
        glMultMatrixf(M.Data());
    }
    else
        glOrtho(0.0, 1.0, 0.0, 1.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    CollectProjectionInfo(bPicking);
    d->m_bOrthographic = nType == 1;
    d->m_bSceneCameraView = true;
    d->m_pSceneCamera = m_pSceneCamera;
    if (m_pSceneCamera != nullptr)
    {
        ZizMatrix4 matRotation;
        const ZizVec4 vecAxisAngle = m_pSceneCamera->GetRotation();
        if (vecAxisAngle.w != 0.0f)
            matRotation.Rotate(vecAxisAngle);
        if (nType == 0)
            matRotation.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), 90.0f);
        d->m_matInvModelview = matRotation;
    }
    glLoadIdentity();
}

bool CSceneCameraProjection::Save(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Save(pXml);
    CTreeModel* pModel = IndexModel();
    if (!ZizSysApp::m_pZizSysApp->IsInUndoRedo() && pModel != nullptr)
        pXml->WriteInt("index", m_pSceneCamera != nullptr ? pModel->GetSceneCameraIndex(m_pSceneCamera) : -1);
    return bResult;
}

bool CSceneCameraProjection::Load(ZizXMLInterface* pXml)
{
    const bool bResult = CProjection::Load(pXml);
    if (!ZizSysApp::m_pZizSysApp->IsInUndoRedo())
    {
        m_nSceneCameraIndex = pXml->ReadInt("index", m_nSceneCameraIndex);
        RetrieveCamera();
    }
    return bResult;
}
