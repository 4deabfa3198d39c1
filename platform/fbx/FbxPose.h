#pragma once

#include "platform/fbx/FbxObject.h"

#include <vector>

class FbxNode;

// A set of node matrices: a bind pose (global matrices at bind time) or a rest pose.
class FbxPose : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxPose, FbxObject)
public:
    void SetIsBindPose(bool b) { m_bBindPose = b; }
    bool IsBindPose() const { return m_bBindPose; }
    bool IsRestPose() const { return !m_bBindPose; }
    // Adds or replaces the node's matrix; returns its index.
    int Add(FbxNode* pNode, const FbxMatrix& m, bool bLocalMatrix = false, bool bMultipleBindPose = true);
    int GetCount() const { return static_cast<int>(m_vEntries.size()); }
    FbxNode* GetNode(int nIndex) const;
    const FbxMatrix& GetMatrix(int nIndex) const;
    bool IsLocalMatrix(int nIndex) const;
    int Find(const FbxNode* pNode) const;

private:
    struct SEntry
    {
        FbxNode* m_pNode;
        FbxMatrix m_cMatrix;
        bool m_bLocal;
    };
    std::vector<SEntry> m_vEntries;
    bool m_bBindPose = true;
};
