#include "platform/fbx/FbxPose.h"

#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxNode.h"

FBXSDK_OBJECT_IMPLEMENT(FbxPose)

FbxPose::FbxPose(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

int FbxPose::Add(FbxNode* pNode, const FbxMatrix& m, bool bLocalMatrix, bool)
{
    if (!pNode)
        return -1;
    const int nExisting = Find(pNode);
    if (nExisting >= 0)
    {
        m_vEntries[nExisting] = {pNode, m, bLocalMatrix};
        return nExisting;
    }
    m_vEntries.push_back({pNode, m, bLocalMatrix});
    return GetCount() - 1;
}

FbxNode* FbxPose::GetNode(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_vEntries[nIndex].m_pNode : nullptr;
}

const FbxMatrix& FbxPose::GetMatrix(int nIndex) const
{
    static const FbxMatrix c_cIdentity;
    return nIndex >= 0 && nIndex < GetCount() ? m_vEntries[nIndex].m_cMatrix : c_cIdentity;
}

bool FbxPose::IsLocalMatrix(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() && m_vEntries[nIndex].m_bLocal;
}

int FbxPose::Find(const FbxNode* pNode) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_vEntries[i].m_pNode == pNode)
            return i;
    return -1;
}
