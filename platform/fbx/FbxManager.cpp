#include "platform/fbx/FbxManager.h"

#include "platform/fbx/FbxIO.h"
#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxScene.h"

#include <algorithm>

FbxManager::FbxManager() : m_pRegistry(std::make_unique<FbxIOPluginRegistry>()) {}

FbxManager::~FbxManager()
{
    // Objects are released without unpicking their connections one by one.
    m_bTearingDown = true;
    m_vObjects.clear();
}

FbxManager* FbxManager::Create() { return new FbxManager(); }

void FbxManager::Destroy() { delete this; }

void FbxManager::DestroyObject(FbxObject* pObject)
{
    const auto it = std::find_if(m_vObjects.begin(), m_vObjects.end(),
                                 [pObject](const std::unique_ptr<FbxObject>& p) { return p.get() == pObject; });
    if (it != m_vObjects.end())
        m_vObjects.erase(it);
}

bool FbxManager::CreateMissingBindPoses(FbxScene* pScene)
{
    if (!pScene)
        return false;
    for (int n = 0; n < pScene->GetNodeCount(); ++n)
    {
        FbxNode* pNode = pScene->GetNode(n);
        FbxGeometry* pGeometry = pNode->GetGeometry();
        if (!pGeometry || pGeometry->GetDeformerCount(FbxDeformer::eSkin) == 0)
            continue;
        bool bHasPose = false;
        for (int p = 0; p < pScene->GetPoseCount() && !bHasPose; ++p)
            bHasPose = pScene->GetPose(p)->IsBindPose() && pScene->GetPose(p)->Find(pNode) >= 0;
        if (bHasPose)
            continue;
        FbxPose* pPose = FbxPose::Create(pScene, (std::string(pNode->GetName()) + "_BindPose").c_str());
        pPose->SetIsBindPose(true);
        pPose->Add(pNode, FbxMatrix(pNode->EvaluateGlobalTransform()));
        for (int d = 0; d < pGeometry->GetDeformerCount(FbxDeformer::eSkin); ++d)
        {
            auto* pSkin = static_cast<FbxSkin*>(pGeometry->GetDeformer(d, FbxDeformer::eSkin));
            for (int c = 0; c < pSkin->GetClusterCount(); ++c)
            {
                FbxCluster* pCluster = pSkin->GetCluster(c);
                FbxAMatrix cLink;
                if (pCluster->GetLink())
                    pPose->Add(pCluster->GetLink(), FbxMatrix(pCluster->GetTransformLinkMatrix(cLink)));
            }
        }
    }
    return true;
}
