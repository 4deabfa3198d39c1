#include "assets/mesh/CFbxWrapper.h"

#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{

// Camera nodes, each before its children, children in index order.
void FillCameraArrayRecursive(FbxNode* pNode, FbxArray<FbxNode*>& rCameras)
{
    if (!pNode)
        return;
    if (FbxNodeAttribute* pAttribute = pNode->GetNodeAttribute();
        pAttribute && pAttribute->GetAttributeType() == FbxNodeAttribute::eCamera)
        rCameras.Add(pNode);
    for (int n = 0; n < pNode->GetChildCount(); ++n)
        FillCameraArrayRecursive(pNode->GetChild(n), rCameras);
}

} // namespace

SceneContext::SceneContext(const char* pFileName, int nWindowWidth, int nWindowHeight, bool bFlag)
    : m_strFileName(pFileName ? pFileName : "humanoid.fbx"), m_nWindowWidth(nWindowWidth),
      m_nWindowHeight(nWindowHeight), m_bFlag(bFlag)
{
    m_pSdkManager = FbxManager::Create();
    m_pSdkManager->SetIOSettings(FbxIOSettings::Create(m_pSdkManager, IOSROOT));
    m_pScene = FbxScene::Create(m_pSdkManager, "My Scene");
    m_pImporter = FbxImporter::Create(m_pSdkManager, "");
    int nFormat = -1;
    if (!m_pSdkManager->GetIOPluginRegistry()->DetectReaderFileFormat(m_strFileName.c_str(), nFormat))
        nFormat = m_pSdkManager->GetIOPluginRegistry()->FindReaderIDByDescription("FBX binary (*.fbx)");
    if (m_pImporter->Initialize(m_strFileName.c_str(), nFormat, nullptr))
        m_eStatus = MustBeLoaded;
}

SceneContext::~SceneContext()
{
    for (FbxString* pName : m_vAnimStackNames)
        delete pName;
    m_pSdkManager->Destroy();
}

bool SceneContext::LoadFile()
{
    if (m_eStatus != MustBeLoaded)
        return false;
    const bool bImported = m_pImporter->Import(m_pScene, false);
    if (bImported)
    {
        m_eStatus = MustBeRefreshed;
        if (m_pScene->GetGlobalSettings().GetAxisSystem() != FbxAxisSystem::MayaZUp)
            FbxAxisSystem::MayaZUp.ConvertScene(m_pScene);
        m_pScene->FillAnimStackNameArray(m_vAnimStackNames);
        m_vCameras.Clear();
        FillCameraArrayRecursive(m_pScene->GetRootNode(), m_vCameras);
    }
    else
        m_eStatus = Unloaded;
    m_pImporter->Destroy();
    m_pImporter = nullptr;
    return bImported;
}

bool SceneContext::SetCurrentAnimStack(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_vAnimStackNames.GetCount())
        return false;
    const FbxString& strName = *m_vAnimStackNames[nIndex];
    FbxAnimStack* pStack = nullptr;
    for (int n = 0; n < m_pScene->GetSrcObjectCount<FbxAnimStack>() && !pStack; ++n)
        if (strName == FbxString(m_pScene->GetSrcObject<FbxAnimStack>(n)->GetName()))
            pStack = m_pScene->GetSrcObject<FbxAnimStack>(n);
    if (!pStack)
        return false;
    m_pCurrentAnimLayer = pStack->GetSrcObject<FbxAnimLayer>(0);
    m_pScene->SetCurrentAnimationStack(pStack);
    if (const FbxTakeInfo* pTake = m_pScene->GetTakeInfo(strName))
        m_tStart = pTake->mLocalTimeSpan.GetStart(), m_tStop = pTake->mLocalTimeSpan.GetStop();
    else
    {
        FbxTimeSpan cSpan;
        m_pScene->GetGlobalSettings().GetTimelineDefaultTimeSpan(cSpan);
        m_tStart = cSpan.GetStart(), m_tStop = cSpan.GetStop();
    }
    m_tCurrentTime = m_tStart;
    m_eStatus = MustBeRefreshed;
    return true;
}

void SceneContext::FillMeshData(SMeshInfo::SLod* /*pLod*/)
{
    // Scenes load (cameras use them), but their meshes are not read into levels of detail here.
    ZizPrintToConsole("<warning>FBX reading is not available in this build; [%s] was not read.\n",
                      m_strFileName.c_str());
}

CFbxWrapper::CFbxWrapper(const std::string& strPath, bool bFlag)
    : m_pSceneContext(std::make_unique<SceneContext>(strPath.c_str(), 720, 486, bFlag))
{
}

void CFbxWrapper::GoToTimelineFrame(long nFrame)
{
    SceneContext* p = m_pSceneContext.get();
    if (!p)
        return;
    FbxTime t;
    t.SetTime(0, 0, 0, static_cast<int>(nFrame), 0, FbxTime::eDefaultMode);
    p->m_tCurrentTime = std::clamp(t.Get(), p->m_tStart.Get(), std::max(p->m_tStart.Get(), p->m_tStop.Get()));
    p->m_eStatus = SceneContext::MustBeRefreshed;
}
