// The tree window's camera commands: scene cameras that follow a camera of an FBX file.
#include "view/CTreeWindow.h"

#include "assets/mesh/CFbxWrapper.h"
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

bool HoldsCameras(const std::string& strPath)
{
    CFbxWrapper cWrapper(strPath, false);
    SceneContext* pContext = cWrapper.GetSceneContext();
    return pContext != nullptr && pContext->LoadFile() && pContext->m_vCameras.GetCount() > 0;
}

} // namespace

void CTreeWindow::AddFbxCamera(const std::string& strPath)
{
    if (strPath.empty())
        return;
    if (!HoldsCameras(strPath))
    {
        ZizPrintToConsole("<alert>No cameras were found in '%s'", strPath.c_str());
        return;
    }
    CSceneCamera* pCamera = CObjectManager::NewCamera(&m_cModel);
    pCamera->GetProperty("Settings:Type")->SetAsInt(CSceneCamera::TYPE_FBX);
    pCamera->SetName(m_cModel.UniqueCameraName("FBX camera"));
    AddObject(pCamera);
    SelectAll(false);
    pCamera->SetFbxFile(strPath, 0, false);
    pCamera->Select(true);
}
