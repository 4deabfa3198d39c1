#pragma once

#include "platform/fbx/fbxsdk.h"

// Node transforms of a loaded scene and the deformation of a mesh's control points at a time:
// blend shapes first, then skinning by the FBX cluster model (linear, dual quaternion or a blend).
// Vertex caches are not applied.

// The node's world transform: from the pose when it holds the node, else evaluated at the time.
FbxAMatrix GetGlobalPosition(FbxNode* pNode, const FbxTime& tTime, FbxPose* pPose = nullptr,
                             FbxAMatrix* pParentGlobalPosition = nullptr);
// The node's geometric offset (translation, rotation, scaling of the source pivot set).
FbxAMatrix GetGeometry(FbxNode* pNode);

void ComputeShapeDeformation(FbxMesh* pMesh, FbxTime& tTime, FbxAnimLayer* pLayer, FbxVector4* pPoints);
void ComputeSkinDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                            FbxPose* pPose);
void ComputeLinearDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                              FbxPose* pPose);
void ComputeDualQuaternionDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                                      FbxPose* pPose);
// The matrix that carries a bound control point from the bind configuration to the one at the time.
void ComputeClusterDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxCluster* pCluster,
                               FbxAMatrix& rVertexTransform, FbxTime tTime, FbxPose* pPose);
