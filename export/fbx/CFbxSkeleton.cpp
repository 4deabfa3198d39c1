#include "export/fbx/CFbxSkeleton.h"

#include "export/geometry/CTreeGeometry.h"
#include "ziz/core/ZizString.h"

#include <cmath>

FbxNode* CFbxSkeleton::MakeBoneNode(const char* szName, double dSize, FbxSkeleton::EType eType,
                                    const FbxDouble3& vecTranslation)
{
    FbxSkeleton* pAttribute = FbxSkeleton::Create(m_pManager, "");
    pAttribute->SetSkeletonType(eType);
    pAttribute->Size.Set(dSize);
    FbxNode* pNode = FbxNode::Create(m_pManager, szName);
    pNode->LclTranslation.Set(vecTranslation);
    pNode->SetNodeAttribute(pAttribute);
    return pNode;
}

void CFbxSkeleton::Build(CTreeGeometry& cGeometry, FbxManager* pManager, FbxScene* pScene)
{
    m_pGeometry = &cGeometry;
    m_pManager = pManager;
    m_pScene = pScene;
    int nTopLevel = 0;
    for (const auto& [uiId, sBone] : cGeometry.m_mapBones)
        nTopLevel += sBone.m_nParentID == 0;
    if (nTopLevel > 1)
    {
        m_pRootSkeletonNode = MakeBoneNode("Root", 100.0, FbxSkeleton::eRoot, FbxDouble3());
        pScene->GetRootNode()->AddChild(m_pRootSkeletonNode);
    }
    for (auto& [uiId, sBone] : cGeometry.m_mapBones)
        if (sBone.m_nParentID == 0)
            MakeBonesRecursive(&sBone, nullptr, nullptr, nullptr);
}

void CFbxSkeleton::MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent, FbxNode* pParentStart,
                                      FbxNode* pParentEnd)
{
    const ZizVec3& s = pBone->m_vecStart;
    FbxDouble3 d(s.x, s.y, s.z);
    if (pParent)
        for (int i = 0; i < 3; ++i)
            d[i] -= static_cast<double>(pParent->m_vecStart[i]);
    const double dSize = static_cast<double>(pBone->m_fRadius * 100.0f);

    FbxNode* pStart = nullptr;
    if (pParent && pParentEnd && pBone->m_pNode == pParent->m_pNode && d == pParentEnd->LclTranslation.Get())
        pStart = pParentEnd; // the bone continues its parent's chain
    else
    {
        const std::string strName = ZizFormatString("Bone_%d_Start", pBone->m_uiID);
        const bool bRoot = !pParent && !m_pRootSkeletonNode;
        pStart = MakeBoneNode(strName.c_str(), dSize, bRoot ? FbxSkeleton::eRoot : FbxSkeleton::eLimbNode, d);
        if (pParent)
            pParentStart->AddChild(pStart);
        else if (m_pRootSkeletonNode)
            m_pRootSkeletonNode->AddChild(pStart);
        else
        {
            m_pScene->GetRootNode()->AddChild(pStart);
            pStart->SetName("Root");
        }
    }
    const ZizVec3& e = pBone->m_vecEnd;
    const FbxDouble3 vecLength(double(e.x) - double(s.x), double(e.y) - double(s.y), double(e.z) - double(s.z));
    const std::string strEnd = ZizFormatString("Bone_%d_End", pBone->m_uiID);
    FbxNode* pEnd = MakeBoneNode(strEnd.c_str(), dSize, FbxSkeleton::eLimbNode, vecLength);
    pStart->AddChild(pEnd);
    m_mapBones[pBone->m_uiID] = {pBone, pStart, pEnd};

    // The bone records keep parent ids only: children are the bones naming this one, in id order.
    for (auto& [uiId, sChild] : m_pGeometry->m_mapBones)
        if (sChild.m_nParentID == static_cast<int>(pBone->m_uiID) && uiId != pBone->m_uiID)
            MakeBonesRecursive(&sChild, pBone, pStart, pEnd);
}

FbxCluster* CFbxSkeleton::ClusterOf(FbxNode* pNode, ClusterMap& mapClusters)
{
    FbxCluster*& pCluster = mapClusters[pNode];
    if (!pCluster)
    {
        pCluster = FbxCluster::Create(m_pManager, "");
        pCluster->SetLink(pNode);
        pCluster->SetLinkMode(FbxCluster::eNormalize);
    }
    return pCluster;
}

unsigned CFbxSkeleton::TopOfFirstChain() const
{
    unsigned uiId = m_mapBones.begin()->first;
    // Bounded by the bone count, so a parent cycle in the records cannot hang the export.
    for (size_t n = 0; n <= m_pGeometry->m_mapBones.size(); ++n)
    {
        auto it = m_pGeometry->m_mapBones.find(uiId);
        if (it == m_pGeometry->m_mapBones.end() || it->second.m_nParentID == 0)
            break;
        uiId = static_cast<unsigned>(it->second.m_nParentID);
    }
    return uiId;
}

void CFbxSkeleton::AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId, unsigned uiControlPoint,
                                         ClusterMap& mapClusters, bool bSmooth)
{
    if (m_mapBones.empty())
        return;
    const int nPoint = static_cast<int>(uiControlPoint);
    if (uiBoneId == 0)
    {
        if (m_pRootSkeletonNode)
        {
            ClusterOf(m_pRootSkeletonNode, mapClusters)->AddControlPointIndex(nPoint, 1.0);
            return;
        }
        uiBoneId = TopOfFirstChain();
    }
    auto it = m_mapBones.find(uiBoneId);
    if (it == m_mapBones.end())
        return; // a bone that was not built has no node to bind to
    const SBoneNodes& sNodes = it->second;
    if (!bSmooth)
    {
        ClusterOf(sNodes.m_pStart, mapClusters)->AddControlPointIndex(nPoint, 1.0);
        return;
    }
    const STreeGeometryBone& sBone = *sNodes.m_pBone;
    const float fLength = (sBone.m_vecEnd - sBone.m_vecStart).Length();
    const float t = (vecPosition - sBone.m_vecStart).Length() / fLength;
    float w = 1.0f;
    if (fLength > 0.0f && t < 1.0f)
        w = t >= 1e-5f ? std::sqrt(t) : 1e-5f;
    ClusterOf(sNodes.m_pStart, mapClusters)->AddControlPointIndex(nPoint, w);
    if (sBone.m_nParentID == 0)
        return;
    auto itParent = m_mapBones.find(static_cast<unsigned>(sBone.m_nParentID));
    if (itParent != m_mapBones.end())
        ClusterOf(itParent->second.m_pStart, mapClusters)->AddControlPointIndex(nPoint, 1.0 - w);
}

void CFbxSkeleton::AddSkin(FbxMesh* pMesh, ClusterMap& mapClusters)
{
    if (mapClusters.empty())
        return;
    FbxSkin* pSkin = FbxSkin::Create(m_pManager, "");
    for (auto& [pNode, pCluster] : mapClusters)
    {
        pCluster->SetTransformLinkMatrix(pNode->EvaluateGlobalTransform(FBXSDK_TIME_INFINITE, FbxNode::eSourcePivot));
        pSkin->AddCluster(pCluster);
    }
    pMesh->AddDeformer(pSkin);
}

void CFbxSkeleton::Clear()
{
    m_mapBones.clear();
    m_pRootSkeletonNode = nullptr;
    m_pManager = nullptr;
    m_pScene = nullptr;
}
