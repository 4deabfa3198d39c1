#include "export/fbx/FbxDeformation.h"

#include <vector>

FbxAMatrix GetGlobalPosition(FbxNode* pNode, const FbxTime& tTime, FbxPose* pPose, FbxAMatrix* pParentGlobalPosition)
{
    const int nIndex = pPose ? pPose->Find(pNode) : -1;
    if (nIndex < 0)
        return pNode->EvaluateGlobalTransform(tTime, FbxNode::eSourcePivot, false, false);
    FbxAMatrix cPoseMatrix;
    const FbxMatrix& rMatrix = pPose->GetMatrix(nIndex);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            cPoseMatrix.Set(r, c, rMatrix.Get(r, c));
    if (pPose->IsBindPose() || !pPose->IsLocalMatrix(nIndex))
        return cPoseMatrix;
    FbxAMatrix cParent;
    if (pParentGlobalPosition)
        cParent = *pParentGlobalPosition;
    else if (FbxNode* pParent = pNode->GetParent())
        cParent = GetGlobalPosition(pParent, tTime, pPose, nullptr);
    return cParent * cPoseMatrix;
}

FbxAMatrix GetGeometry(FbxNode* pNode)
{
    return FbxAMatrix(pNode->GetGeometricTranslation(FbxNode::eSourcePivot),
                      pNode->GetGeometricRotation(FbxNode::eSourcePivot),
                      pNode->GetGeometricScaling(FbxNode::eSourcePivot));
}

void ComputeShapeDeformation(FbxMesh* pMesh, FbxTime& tTime, FbxAnimLayer* pLayer, FbxVector4* pPoints)
{
    const int nCount = pMesh->GetControlPointsCount();
    std::vector<FbxVector4> vDestination(pPoints, pPoints + nCount);
    const int nShapes = pMesh->GetDeformerCount(FbxDeformer::eBlendShape);
    for (int b = 0; b < nShapes; ++b)
    {
        auto* pBlendShape = static_cast<FbxBlendShape*>(pMesh->GetDeformer(b, FbxDeformer::eBlendShape));
        for (int c = 0; c < pBlendShape->GetBlendShapeChannelCount(); ++c)
        {
            FbxBlendShapeChannel* pChannel = pBlendShape->GetBlendShapeChannel(c);
            FbxAnimCurve* pCurve = pChannel ? pMesh->GetShapeChannel(b, c, pLayer) : nullptr;
            if (!pCurve)
                continue;
            const double w = pCurve->Evaluate(tTime);
            const int nTargets = pChannel->GetTargetShapeCount();
            const double* pFull = pChannel->GetTargetShapeFullWeights();
            // Each target adds its offset at most once: the first whose weight interval holds w.
            int nTarget = -1;
            if (nTargets >= 1 && w > 0.0 && w <= pFull[0])
                nTarget = 0;
            for (int k = 1; k < nTargets && nTarget < 0; ++k)
                if (w > pFull[k - 1] && w < pFull[k])
                    nTarget = k;
            FbxShape* pShape = nTarget >= 0 ? pChannel->GetTargetShape(nTarget) : nullptr;
            if (!pShape)
                continue;
            const FbxVector4* pTarget = pShape->GetControlPoints();
            const int nShared = std::min(nCount, pShape->GetControlPointsCount());
            for (int j = 0; j < nShared; ++j)
                vDestination[j] += (pTarget[j] - pPoints[j]) * (w * 0.01);
        }
    }
    std::copy(vDestination.begin(), vDestination.end(), pPoints);
}

void ComputeClusterDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxCluster* pCluster,
                               FbxAMatrix& rVertexTransform, FbxTime tTime, FbxPose* pPose)
{
    FbxAMatrix cReferenceInit, cLinkInit;
    pCluster->GetTransformMatrix(cReferenceInit);
    if (FbxNode* pMeshNode = pMesh->GetNode(0))
        cReferenceInit = cReferenceInit * GetGeometry(pMeshNode);
    pCluster->GetTransformLinkMatrix(cLinkInit);
    FbxNode* pLink = pCluster->GetLink();
    const FbxAMatrix cLinkNow = GetGlobalPosition(pLink, tTime, pPose);
    FbxNode* pAssociate = pCluster->GetAssociateModel();
    if (pCluster->GetLinkMode() == FbxCluster::eAdditive && pAssociate)
    {
        FbxAMatrix cAssociateInit;
        pCluster->GetTransformAssociateModelMatrix(cAssociateInit);
        cAssociateInit = cAssociateInit * GetGeometry(pAssociate);
        const FbxAMatrix cAssociateNow = GetGlobalPosition(pAssociate, tTime, pPose);
        cLinkInit = cLinkInit * GetGeometry(pLink);
        rVertexTransform = cReferenceInit.Inverse() * cAssociateInit * cAssociateNow.Inverse() * cLinkNow *
                           cLinkInit.Inverse() * cReferenceInit;
        return;
    }
    rVertexTransform = (rMeshGlobal.Inverse() * cLinkNow) * (cLinkInit.Inverse() * cReferenceInit);
}

namespace
{
FbxCluster::ELinkMode FirstLinkMode(FbxMesh* pMesh)
{
    auto* pSkin = static_cast<FbxSkin*>(pMesh->GetDeformer(0, FbxDeformer::eSkin));
    FbxCluster* pCluster = pSkin ? pSkin->GetCluster(0) : nullptr;
    return pCluster ? pCluster->GetLinkMode() : FbxCluster::eNormalize;
}

// Calls f(cluster index within its skin, cluster, deformation matrix) for every linked cluster.
template <class F> void ForEachCluster(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxPose* pPose, F f)
{
    for (int s = 0; s < pMesh->GetDeformerCount(FbxDeformer::eSkin); ++s)
    {
        auto* pSkin = static_cast<FbxSkin*>(pMesh->GetDeformer(s, FbxDeformer::eSkin));
        for (int j = 0; j < pSkin->GetClusterCount(); ++j)
        {
            FbxCluster* pCluster = pSkin->GetCluster(j);
            if (!pCluster || !pCluster->GetLink())
                continue;
            FbxAMatrix cTransform;
            ComputeClusterDeformation(rMeshGlobal, pMesh, pCluster, cTransform, tTime, pPose);
            f(j, pCluster, cTransform);
        }
    }
}

// Calls f(point, weight) for every entry of the cluster inside the mesh with a weight other than 0.
template <class F> void ForEachWeight(FbxCluster* pCluster, int nCount, F f)
{
    const int* pIndices = pCluster->GetControlPointIndices();
    const double* pWeights = pCluster->GetControlPointWeights();
    for (int k = 0; k < pCluster->GetControlPointIndicesCount(); ++k)
        if (pIndices[k] >= 0 && pIndices[k] < nCount && pWeights[k] != 0.0)
            f(pIndices[k], pWeights[k]);
}

FbxVector4 Finish(const FbxVector4& vecDeformed, const FbxVector4& vecOriginal, double dSum, FbxCluster::ELinkMode e)
{
    if (e == FbxCluster::eNormalize)
        return vecDeformed * (1.0 / dSum);
    if (e == FbxCluster::eTotalOne)
        return vecDeformed + vecOriginal * (1.0 - dSum);
    return vecDeformed;
}
} // namespace

void ComputeLinearDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                              FbxPose* pPose)
{
    const FbxCluster::ELinkMode eMode = FirstLinkMode(pMesh);
    const bool bAdditive = eMode == FbxCluster::eAdditive;
    const int nCount = pMesh->GetControlPointsCount();
    FbxAMatrix cZero;
    if (!bAdditive)
        cZero = cZero * 0.0;
    std::vector<FbxAMatrix> vMatrices(nCount, cZero);
    std::vector<double> vSums(nCount, 0.0);
    ForEachCluster(rMeshGlobal, pMesh, tTime, pPose,
                   [&](int, FbxCluster* pCluster, const FbxAMatrix& C)
                   {
                       ForEachWeight(pCluster, nCount,
                                     [&](int i, double w)
                                     {
                                         FbxAMatrix I = C * w;
                                         if (bAdditive)
                                         {
                                             for (int d = 0; d < 4; ++d)
                                                 I.Set(d, d, I.Get(d, d) + 1.0 - w);
                                             vMatrices[i] = I * vMatrices[i];
                                             vSums[i] = 1.0;
                                         }
                                         else
                                         {
                                             vMatrices[i] += I;
                                             vSums[i] += w;
                                         }
                                     });
                   });
    for (int i = 0; i < nCount; ++i)
        if (vSums[i] != 0.0)
            pPoints[i] = Finish(vMatrices[i].MultT(pPoints[i]), pPoints[i], vSums[i], eMode);
}

void ComputeDualQuaternionDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                                      FbxPose* pPose)
{
    const FbxCluster::ELinkMode eMode = FirstLinkMode(pMesh);
    const int nCount = pMesh->GetControlPointsCount();
    const FbxQuaternion qZero(0.0, 0.0, 0.0, 0.0);
    std::vector<FbxDualQuaternion> vQuaternions(nCount, FbxDualQuaternion(qZero, qZero, true));
    std::vector<double> vSums(nCount, 0.0);
    ForEachCluster(rMeshGlobal, pMesh, tTime, pPose,
                   [&](int j, FbxCluster* pCluster, const FbxAMatrix& C)
                   {
                       const FbxDualQuaternion d(C.GetQ(), C.GetT());
                       ForEachWeight(
                           pCluster, nCount,
                           [&](int i, double w)
                           {
                               const FbxDualQuaternion I = d * w;
                               if (eMode == FbxCluster::eAdditive)
                               {
                                   vQuaternions[i] = I;
                                   vSums[i] = 1.0;
                                   return;
                               }
                               if (j == 0)
                                   vQuaternions[i] = I;
                               else if (vQuaternions[i].GetFirstQuaternion().DotProduct(d.GetFirstQuaternion()) >= 0.0)
                                   vQuaternions[i] += I;
                               else
                                   vQuaternions[i] -= I;
                               vSums[i] += w;
                           });
                   });
    for (int i = 0; i < nCount; ++i)
        if (vSums[i] != 0.0)
        {
            vQuaternions[i].Normalize();
            pPoints[i] = Finish(vQuaternions[i].Deform(pPoints[i]), pPoints[i], vSums[i], eMode);
        }
}

void ComputeSkinDeformation(FbxAMatrix& rMeshGlobal, FbxMesh* pMesh, FbxTime& tTime, FbxVector4* pPoints,
                            FbxPose* pPose)
{
    auto* pSkin = static_cast<FbxSkin*>(pMesh->GetDeformer(0, FbxDeformer::eSkin));
    if (!pSkin)
        return;
    switch (pSkin->GetSkinningType())
    {
    case FbxSkin::eRigid:
    case FbxSkin::eLinear:
        ComputeLinearDeformation(rMeshGlobal, pMesh, tTime, pPoints, pPose);
        return;
    case FbxSkin::eDualQuaternion:
        ComputeDualQuaternionDeformation(rMeshGlobal, pMesh, tTime, pPoints, pPose);
        return;
    case FbxSkin::eBlend:
        break;
    default:
        return;
    }
    const int nCount = pMesh->GetControlPointsCount();
    std::vector<FbxVector4> vLinear(pMesh->GetControlPoints(), pMesh->GetControlPoints() + nCount);
    std::vector<FbxVector4> vDual = vLinear;
    ComputeLinearDeformation(rMeshGlobal, pMesh, tTime, vLinear.data(), pPose);
    ComputeDualQuaternionDeformation(rMeshGlobal, pMesh, tTime, vDual.data(), pPose);
    const int nBlend = std::min(nCount, pSkin->GetControlPointIndicesCount());
    const double* pBlend = pSkin->GetControlPointBlendWeights();
    for (int i = 0; i < nBlend; ++i)
        pPoints[i] = vLinear[i] * (1.0 - pBlend[i]) + vDual[i] * pBlend[i];
}
