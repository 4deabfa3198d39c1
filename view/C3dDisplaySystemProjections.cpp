// Replacing a viewport's projection and stepping through the scene's cameras.
#include "view/C3dDisplaySystem.h"

#include "scene/CSceneCamera.h"
#include "view/C3dCamera.h"
#include "view/CCamera.h"
#include "view/COrthoProjection.h"
#include "view/CPerspective.h"
#include "view/CSceneCameraProjection.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizFocalPoint.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cstdio>

CProjection* C3dDisplaySystem::NewProjection(int nViewport, CProjection::EType eType, Ziz3dCamera* pCamera)
{
    ZizGrid* pGrid = m_apGrids[nViewport];
    ZizCameraDescription* pDescription = m_apCameraDescriptions[nViewport];
    switch (eType)
    {
    case CProjection::PERSPECTIVE:
    case CProjection::FBX_CAMERA:
        return new CPerspective(pGrid, pDescription);
    case CProjection::XY_PLANE:
        return new CXYPlane(pGrid, pDescription);
    case CProjection::XZ_PLANE:
        return new CXZPlane(pGrid, pDescription);
    case CProjection::YZ_PLANE:
        return new CYZPlane(pGrid, pDescription);
    case CProjection::CAMERA:
        return new CCamera(pCamera, pGrid, pDescription);
    case CProjection::SCENE_CAMERA:
    {
        auto* pProjection = new CSceneCameraProjection(pGrid, pDescription);
        pProjection->m_pOwnerModel = m_pTreeModel;
        return pProjection;
    }
    }
    return nullptr;
}

void C3dDisplaySystem::ReplaceProjection(int nViewport, CProjection* pProjection)
{
    delete m_apProjections[nViewport];
    m_apProjections[nViewport] = pProjection;
}

void C3dDisplaySystem::ChangeProjection(EProjectionType eViewport, CProjection::EType eType)
{
    const int v = eViewport;
    const bool bBackground = m_apProjections[v]->m_bShowBackground;
    CProjection* pNew = NewProjection(v, eType, nullptr);
    if (pNew == nullptr)
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string("<error>Invalid projection type (projection unchanged)."));
    else
    {
        ReplaceProjection(v, pNew);
        if ((eType == CProjection::PERSPECTIVE || eType == CProjection::FBX_CAMERA) &&
            !ZizSysApp::m_pZizSysApp->IsInUndoRedo())
            ZoomAll(false);
    }
    m_apProjections[v]->m_bShowBackground = bBackground;
    m_apProjections[v]->SetExtents(ComputeExtents());
}

void C3dDisplaySystem::SetCurrentProjectionType(CProjection::EType eType, Ziz3dCamera* pCamera, const char* szName)
{
    const int v = m_nCurrentViewport;
    CProjection* pCurrent = m_apProjections[v];
    if (pCurrent->GetType() == eType && eType != CProjection::CAMERA && eType != CProjection::FBX_CAMERA)
        return;
    const ZizBox3 cExtents = pCurrent->GetExtents();
    const bool bBackground = pCurrent->m_bShowBackground;
    switch (eType)
    {
    case CProjection::PERSPECTIVE:
        ReplaceProjection(v, NewProjection(v, eType, nullptr));
        ZoomAll(false);
        break;
    case CProjection::XY_PLANE:
    case CProjection::XZ_PLANE:
    case CProjection::YZ_PLANE:
        ReplaceProjection(v, NewProjection(v, eType, nullptr));
        break;
    case CProjection::CAMERA:
        if (pCamera != nullptr)
            ReplaceProjection(v, NewProjection(v, eType, pCamera));
        else
        {
            FindAllCameras();
            if (m_vCameras.empty())
            {
                if (pCurrent->GetType() != CProjection::PERSPECTIVE)
                    ReplaceProjection(v, NewProjection(v, CProjection::PERSPECTIVE, nullptr));
                ZoomAll(false);
            }
            else if (pCurrent->GetType() != CProjection::CAMERA)
                ReplaceProjection(v, NewProjection(v, eType, m_vCameras.front()));
        }
        break;
    case CProjection::FBX_CAMERA:
    {
        const char* szShown = szName != nullptr ? szName : "";
        char szText[512];
        std::snprintf(szText, sizeof(szText),
                      "<alert>Deprecated FBX camera detected (%s). Re-import %s as a scene camera.\n", szShown, szShown);
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string(szText));
        ReplaceProjection(v, NewProjection(v, CProjection::PERSPECTIVE, nullptr));
        ZoomAll(false);
        break;
    }
    default:
    {
        char szText[128];
        std::snprintf(szText, sizeof(szText), "<error>[INTERNAL ERROR] Invalid projection type [%d]\n",
                      static_cast<int>(eType));
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string(szText));
        break;
    }
    }
    m_apProjections[v]->m_bShowBackground = bBackground;
    m_apProjections[v]->SetExtents(cExtents);
}

void C3dDisplaySystem::FindCameras(ZizDisplayObject* pObject)
{
    if (auto* pCamera = dynamic_cast<Ziz3dCamera*>(pObject))
        m_vCameras.push_back(pCamera);
    for (ZizDisplayObject* pChild : pObject->GetChildren())
        FindCameras(pChild);
}

void C3dDisplaySystem::FindAllCameras()
{
    m_vCameras.clear();
    for (ZizDisplayObject* pObject : m_vObjects)
    {
        if (auto* pCamera = dynamic_cast<Ziz3dCamera*>(pObject))
            m_vCameras.push_back(pCamera);
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            FindCameras(pChild);
    }
}

void C3dDisplaySystem::GetCameras(std::vector<Ziz3dCamera*>& vCameras) const
{
    for (CProjection* pProjection : m_apProjections)
        if (pProjection->GetType() != CProjection::PERSPECTIVE && pProjection->GetCamera() != nullptr)
            vCameras.push_back(pProjection->GetCamera());
}

void C3dDisplaySystem::SwitchCamera(int nStep, bool bSelectedOnly)
{
    Ziz3dCamera* pCurrent = GetCurrentProjection()->GetCamera();
    FindAllCameras();
    if (bSelectedOnly)
        std::erase_if(m_vCameras,
                      [](Ziz3dCamera* pCamera)
                      {
                          ZizDisplayObject* pParent = pCamera->GetParent();
                          if (pParent == nullptr)
                              return true;
                          if (pParent->IsSelected())
                              return false;
                          const bool bFocal = dynamic_cast<ZizFocalPoint*>(pParent) != nullptr;
                          return !(bFocal && pParent->GetParent() != nullptr && pParent->GetParent()->IsSelected());
                      });
    if (m_vCameras.empty())
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(std::string("<warning>No cameras found (projection unchanged)\n"));
        return;
    }
    Ziz3dCamera* pTarget = m_vCameras.front();
    if (pCurrent != nullptr)
    {
        const auto it = std::find(m_vCameras.begin(), m_vCameras.end(), pCurrent);
        const int nCount = static_cast<int>(m_vCameras.size());
        const int i = (it == m_vCameras.end() ? -1 : static_cast<int>(it - m_vCameras.begin())) + nStep;
        pTarget = i < 0 ? m_vCameras.back() : i >= nCount ? m_vCameras.front() : m_vCameras[static_cast<size_t>(i)];
        if (pTarget == pCurrent)
        {
            ZizSysApp::m_pZizSysApp->PrintToConsole(
                std::string("<warning>The current camera is the only eligible camera (projection unchanged)\n"));
            return;
        }
    }
    SetCurrentProjectionType(CProjection::CAMERA, pTarget, nullptr);
}

void C3dDisplaySystem::SetCameraByName(const std::string& strName)
{
    FindAllCameras();
    for (Ziz3dCamera* pCamera : m_vCameras)
    {
        const std::string strCamera = pCamera->GetName().empty() ? "undefined" : pCamera->GetName();
        if (strCamera == strName)
        {
            SetCurrentProjectionType(CProjection::CAMERA, pCamera, nullptr);
            return;
        }
    }
    ZizSysApp::m_pZizSysApp->PrintToConsole("<error>Camera '" + strName + "' not found (projection unchanged)\n");
}

void C3dDisplaySystem::CameraAction(ECameraAction eAction)
{
    CProjection* pProjection = GetCurrentProjection();
    if (eAction == CA_COPY)
        pProjection->CopyCamera();
    else if (eAction == CA_PASTE)
        pProjection->PasteCamera();
    else if (eAction == CA_RESET)
        pProjection->ResetCamera();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

Ziz3dCamera* C3dDisplaySystem::GetActiveViewportCamera() const
{
    return GetCurrentProjection()->GetCamera();
}

Ziz3dCamera* C3dDisplaySystem::GetActiveViewportCameraIfPerspective() const
{
    return GetCurrentProjection()->GetType() == CProjection::PERSPECTIVE ? GetCurrentProjection()->GetCamera() : nullptr;
}

bool C3dDisplaySystem::IsActiveViewOrtho() const
{
    return dynamic_cast<const COrthoProjection*>(GetCurrentProjection()) != nullptr;
}

bool C3dDisplaySystem::IsCameraView() const
{
    return GetCurrentProjection()->GetCamera() != nullptr && GetCurrentProjection()->GetType() == CProjection::CAMERA;
}

void C3dDisplaySystem::LookAtCameraFocus()
{
    if (Ziz3dCamera* pCamera = GetCurrentProjection()->GetCamera())
        pCamera->LookAtFocus();
}

void C3dDisplaySystem::SelectCameraFocus()
{
    if (Ziz3dCamera* pCamera = GetCurrentProjection()->GetCamera())
    {
        ZizSysApp::m_pZizSysApp->SelectAll(false, false);
        pCamera->SelectFocus();
        ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    }
}

bool C3dDisplaySystem::HandleFrozenCamera()
{
    CProjection* pProjection = GetCurrentProjection();
    Ziz3dCamera* pCamera = pProjection->GetCamera();
    if (pProjection->GetType() != CProjection::CAMERA || pCamera == nullptr)
        return true;
    const int nState = pCamera->GetCameraState();
    if (nState == 2)
        return false;
    if (nState != 1)
        return true;
    ZizMatrix4 matFrozen;
    pCamera->GetTransform(matFrozen);
    ChangeProjection(static_cast<EProjectionType>(m_nCurrentViewport), CProjection::PERSPECTIVE);
    auto* pPerspective = static_cast<CPerspective*>(GetCurrentProjection());
    pPerspective->ZoomAll(ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), 1.0f);
    pPerspective->GetMainCamera()->SetTransform(matFrozen);
    pPerspective->GetMainCamera()->DuplicateFrom(pCamera);
    return true;
}

void C3dDisplaySystem::ResetProjectionsForDeletedCamera(CSceneCamera* pCamera)
{
    for (int i = 0; i < 4; ++i)
        if (m_apCameraDescriptions[i]->m_pSceneCamera == pCamera ||
            m_apProjections[i]->GetSceneCamera() == pCamera)
        {
            ZizProperty* pType = pCamera->GetProperty("Settings:Type");
            const bool bOrtho = pType != nullptr && pType->GetAsInt() == 1;
            ReplaceProjection(i, NewProjection(i, bOrtho ? CProjection::XY_PLANE : CProjection::PERSPECTIVE, nullptr));
        }
}
