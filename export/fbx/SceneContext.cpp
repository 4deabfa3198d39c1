#include "export/fbx/SceneContext.h"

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
    : m_strFileName(pFileName ? pFileName : ""), m_nWindowWidth(nWindowWidth), m_nWindowHeight(nWindowHeight),
      m_bFlag(bFlag)
{
    m_pSdkManager = FbxManager::Create();
    if (!m_pSdkManager)
        return;
    m_pSdkManager->SetIOSettings(FbxIOSettings::Create(m_pSdkManager, IOSROOT));
    m_pScene = FbxScene::Create(m_pSdkManager, "My Scene");
    // Without a scene or a file name there is nothing to read into or from: the context stays
    // unloaded, and its readers add nothing.
    if (!m_pScene || !pFileName)
        return;
    m_pImporter = FbxImporter::Create(m_pSdkManager, "");
    int nFormat = -1;
    if (!m_pSdkManager->GetIOPluginRegistry()->DetectReaderFileFormat(m_strFileName.c_str(), nFormat))
        nFormat = m_pSdkManager->GetIOPluginRegistry()->FindReaderIDByDescription("FBX binary (*.fbx)");
    if (m_pImporter->Initialize(m_strFileName.c_str(), nFormat, nullptr))
        m_eStatus = MustBeLoaded;
    else
        m_strError = m_pImporter->GetStatus().GetErrorString();
}

SceneContext::~SceneContext()
{
    for (FbxString* pName : m_vAnimStackNames)
        delete pName;
    if (m_pSdkManager)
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
        FbxGeometryConverter(m_pSdkManager).Triangulate(m_pScene, true, false);
        // Vertex caches named inside the file are not opened: a file must not make the reader open
        // or write files elsewhere. Their range stays empty and their deformers play nothing.
        for (int n = 0; n < m_pScene->GetPoseCount(); ++n)
            m_vPoses.Add(m_pScene->GetPose(n));
        m_tFrameTime.SetTime(0, 0, 0, 1, 0, m_pScene->GetGlobalSettings().GetTimeMode());
    }
    else
    {
        m_eStatus = Unloaded;
        m_strError = m_pImporter->GetStatus().GetErrorString();
    }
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
    m_tStart = std::min(m_tStart, m_tCacheStart);
    m_tStop = std::max(m_tStop, m_tCacheStop);
    m_tCurrentTime = m_tStart;
    m_eStatus = MustBeRefreshed;
    return true;
}
