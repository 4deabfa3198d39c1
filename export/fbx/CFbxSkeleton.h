#pragma once

#include "platform/fbx/fbxsdk.h"
#include "ziz/math/ZizVec3.h"

#include <map>

class CTreeGeometry;
struct STreeGeometryBone;

// The skeleton both FBX exporters write from the geometry's bones, and the skin that binds a mesh
// to it: a "Bone_%d_Start" node per chain with one "Bone_%d_End" node per bone, an extra "Root"
// node over several top-level bones, and clusters filled control point by control point.
class CFbxSkeleton
{
public:
    struct SBoneNodes
    {
        STreeGeometryBone* m_pBone = nullptr;
        FbxNode* m_pStart = nullptr;
        FbxNode* m_pEnd = nullptr;
    };
    using ClusterMap = std::map<FbxNode*, FbxCluster*>;

    // Builds the nodes of every bone of the geometry under the scene's root node.
    void Build(CTreeGeometry& cGeometry, FbxManager* pManager, FbxScene* pScene);
    void MakeBonesRecursive(STreeGeometryBone* pBone, STreeGeometryBone* pParent, FbxNode* pParentStart,
                            FbxNode* pParentEnd);
    // Adds one control point to the cluster of its bone's start node: rigidly with weight 1, or
    // (bSmooth) shared with the parent bone by its distance along the bone.
    void AssociateVertexToSkin(const ZizVec3& vecPosition, unsigned uiBoneId, unsigned uiControlPoint,
                               ClusterMap& mapClusters, bool bSmooth);
    // Gives the mesh a skin of the clusters, each bound at its bone node's global transform.
    void AddSkin(FbxMesh* pMesh, ClusterMap& mapClusters);
    void Clear();
    bool IsEmpty() const { return m_mapBones.empty(); }

    std::map<unsigned, SBoneNodes> m_mapBones;
    FbxNode* m_pRootSkeletonNode = nullptr;

private:
    FbxNode* MakeBoneNode(const char* szName, double dSize, FbxSkeleton::EType eType, const FbxDouble3& vecTranslation);
    FbxCluster* ClusterOf(FbxNode* pNode, ClusterMap& mapClusters);
    unsigned TopOfFirstChain() const;

    CTreeGeometry* m_pGeometry = nullptr;
    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
};
