#include "platform/fbx/FbxScene.h"

#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxSurfaceMaterial.h"

#include <algorithm>

FBXSDK_OBJECT_IMPLEMENT(FbxDocument)
FBXSDK_OBJECT_IMPLEMENT(FbxScene)

FbxDocument::FbxDocument(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}
FbxDocument::~FbxDocument() = default;

void FbxDocument::SetDocumentInfo(FbxDocumentInfo* pInfo) { m_pInfo = pInfo; }

void FbxDocument::FillAnimStackNameArray(FbxArray<FbxString*>& rNames) const
{
    for (int i = 0; i < GetSrcObjectCount<FbxAnimStack>(); ++i)
        rNames.Add(new FbxString(GetSrcObject<FbxAnimStack>(i)->GetName()));
}

bool FbxDocument::SetTakeInfo(const FbxTakeInfo& rInfo)
{
    if (FbxTakeInfo* pExisting = GetTakeInfo(rInfo.mName))
    {
        *pExisting = rInfo;
        return true;
    }
    m_vTakes.push_back(std::make_unique<FbxTakeInfo>(rInfo));
    return true;
}

FbxTakeInfo* FbxDocument::GetTakeInfo(const FbxString& rName) const
{
    for (const auto& pTake : m_vTakes)
        if (pTake->mName == rName)
            return pTake.get();
    return nullptr;
}

FbxScene::FbxScene(FbxManager& rManager, const char* pName) : FbxDocument(rManager, pName)
{
    m_pRootNode = FbxNode::Create(&rManager, "RootNode");
    ConnectSrcObject(m_pRootNode);
    m_pGlobalSettings = FbxGlobalSettings::Create(&rManager, "GlobalSettings");
    m_pCameraSettings = std::make_unique<FbxGlobalCameraSettings>(&rManager);
}

FbxAnimStack* FbxScene::GetCurrentAnimationStack() const
{
    return m_pCurrentStack ? m_pCurrentStack : GetSrcObject<FbxAnimStack>(0);
}

std::vector<FbxNode*> FbxScene::AllNodes() const
{
    std::vector<FbxNode*> v;
    std::vector<FbxNode*> vStack{m_pRootNode};
    while (!vStack.empty())
    {
        FbxNode* p = vStack.back();
        vStack.pop_back();
        v.push_back(p);
        for (int i = p->GetChildCount() - 1; i >= 0; --i)
            vStack.push_back(p->GetChild(i));
    }
    return v;
}

int FbxScene::GetNodeCount() const { return static_cast<int>(AllNodes().size()); }

FbxNode* FbxScene::GetNode(int nIndex) const
{
    const std::vector<FbxNode*> v = AllNodes();
    return nIndex >= 0 && nIndex < static_cast<int>(v.size()) ? v[nIndex] : nullptr;
}

FbxNode* FbxScene::FindNodeByName(const FbxString& rName) const
{
    for (FbxNode* p : AllNodes())
        if (rName == p->GetName())
            return p;
    return nullptr;
}

int FbxScene::GetMaterialCount() const
{
    std::vector<FbxSurfaceMaterial*> v;
    for (FbxNode* p : AllNodes())
        for (int i = 0; i < p->GetMaterialCount(); ++i)
            if (std::find(v.begin(), v.end(), p->GetMaterial(i)) == v.end())
                v.push_back(p->GetMaterial(i));
    return static_cast<int>(v.size());
}

FbxSurfaceMaterial* FbxScene::GetMaterial(int nIndex) const
{
    std::vector<FbxSurfaceMaterial*> v;
    for (FbxNode* p : AllNodes())
        for (int i = 0; i < p->GetMaterialCount(); ++i)
            if (std::find(v.begin(), v.end(), p->GetMaterial(i)) == v.end())
                v.push_back(p->GetMaterial(i));
    return nIndex >= 0 && nIndex < static_cast<int>(v.size()) ? v[nIndex] : nullptr;
}

void FbxScene::ConnectAllToScene()
{
    for (FbxNode* p : AllNodes())
        if (p != m_pRootNode)
            ConnectSrcObject(p);
}
