#include "platform/fbx/FbxAxisSystem.h"

#include "platform/fbx/FbxCamera.h"
#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNode.h"
#include "platform/fbx/FbxPose.h"
#include "platform/fbx/FbxScene.h"

#include <cstdlib>

const FbxAxisSystem FbxAxisSystem::MayaZUp(eMayaZUp);
const FbxAxisSystem FbxAxisSystem::MayaYUp(eMayaYUp);
const FbxAxisSystem FbxAxisSystem::Max(eMax);
const FbxAxisSystem FbxAxisSystem::Motionbuilder(eMotionBuilder);
const FbxAxisSystem FbxAxisSystem::OpenGL(eOpenGL);
const FbxAxisSystem FbxAxisSystem::DirectX(eDirectX);
const FbxAxisSystem FbxAxisSystem::Lightwave(eLightwave);

namespace
{
FbxVector4 Axis(int nAxis, int nSign)
{
    FbxVector4 v(0, 0, 0, 0);
    v[nAxis] = nSign;
    return v;
}
} // namespace

FbxAxisSystem::FbxAxisSystem() = default;

FbxAxisSystem::FbxAxisSystem(EUpVector eUp, EFrontVector eFront, ECoordSystem eCoord)
{
    const int nUp = std::abs(int(eUp));
    m_nUp = (nUp >= 1 && nUp <= 3 ? nUp : 2) - 1;
    m_nUpSign = int(eUp) < 0 ? -1 : 1;
    const int nFirst = m_nUp == 0 ? 1 : 0, nSecond = m_nUp == 2 ? 1 : 2;
    m_nFront = std::abs(int(eFront)) == eParityEven ? nFirst : nSecond;
    m_nFrontSign = int(eFront) < 0 ? -1 : 1;
    m_nCoord = 3 - m_nUp - m_nFront;
    // Right-handed means coord x up = front.
    const FbxVector4 cCross = Axis(m_nCoord, 1).CrossProduct(Axis(m_nUp, m_nUpSign));
    const int nSign = cCross[m_nFront] * m_nFrontSign > 0 ? 1 : -1;
    m_nCoordSign = eCoord == eRightHanded ? nSign : -nSign;
}

namespace
{
FbxAxisSystem Predefined(FbxAxisSystem::EPreDefinedAxisSystem e)
{
    using A = FbxAxisSystem;
    switch (e)
    {
    case A::eMayaZUp:
    case A::eMax:
        return A(A::eZAxis, A::EFrontVector(-A::eParityOdd), A::eRightHanded);
    case A::eDirectX:
    case A::eLightwave:
        return A(A::eYAxis, A::eParityOdd, A::eLeftHanded);
    default:
        return A(A::eYAxis, A::eParityOdd, A::eRightHanded);
    }
}
} // namespace

FbxAxisSystem::FbxAxisSystem(EPreDefinedAxisSystem ePredefined) { *this = Predefined(ePredefined); }

bool FbxAxisSystem::SetFromFileAxes(int nUp, int nUpSign, int nFront, int nFrontSign, int nCoord, int nCoordSign)
{
    if (nUp < 0 || nUp > 2 || nFront < 0 || nFront > 2 || nCoord < 0 || nCoord > 2 || nUp == nFront ||
        nUp == nCoord || nFront == nCoord)
        return false;
    m_nUp = nUp;
    m_nUpSign = nUpSign < 0 ? -1 : 1;
    m_nFront = nFront;
    m_nFrontSign = nFrontSign < 0 ? -1 : 1;
    m_nCoord = nCoord;
    m_nCoordSign = nCoordSign < 0 ? -1 : 1;
    return true;
}

void FbxAxisSystem::GetFileAxes(int& nUp, int& nUpSign, int& nFront, int& nFrontSign, int& nCoord,
                                int& nCoordSign) const
{
    nUp = m_nUp;
    nUpSign = m_nUpSign;
    nFront = m_nFront;
    nFrontSign = m_nFrontSign;
    nCoord = m_nCoord;
    nCoordSign = m_nCoordSign;
}

FbxAxisSystem::EUpVector FbxAxisSystem::GetUpVector(int& nSign) const
{
    nSign = m_nUpSign;
    return EUpVector(m_nUp + 1);
}

FbxAxisSystem::ECoordSystem FbxAxisSystem::GetCoorSystem() const
{
    const FbxVector4 cCross = Axis(m_nCoord, m_nCoordSign).CrossProduct(Axis(m_nUp, m_nUpSign));
    return cCross[m_nFront] * m_nFrontSign > 0 ? eRightHanded : eLeftHanded;
}

bool FbxAxisSystem::operator==(const FbxAxisSystem& o) const
{
    return m_nUp == o.m_nUp && m_nUpSign == o.m_nUpSign && m_nFront == o.m_nFront &&
           m_nFrontSign == o.m_nFrontSign && m_nCoord == o.m_nCoord && m_nCoordSign == o.m_nCoordSign;
}

FbxAMatrix FbxAxisSystem::GetConversionMatrixFrom(const FbxAxisSystem& rFrom) const
{
    // Column-vector form: M = B * A^T, with A and B the signed axis frames (coord, up, front).
    const FbxVector4 a[3] = {Axis(rFrom.m_nCoord, rFrom.m_nCoordSign), Axis(rFrom.m_nUp, rFrom.m_nUpSign),
                             Axis(rFrom.m_nFront, rFrom.m_nFrontSign)};
    const FbxVector4 b[3] = {Axis(m_nCoord, m_nCoordSign), Axis(m_nUp, m_nUpSign), Axis(m_nFront, m_nFrontSign)};
    FbxAMatrix m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            double d = 0;
            for (int k = 0; k < 3; ++k)
                d += b[k][i] * a[k][j];
            m.mData[j][i] = d; // storage is transposed
        }
    return m;
}

namespace
{
// Writes a matrix back into a node's local transform as translation, Euler rotation and scale.
void SetLocal(FbxNode& rNode, const FbxAMatrix& m)
{
    FbxVector4 t, r, shear, s;
    double dSign;
    FbxMatrix(m).GetElements(t, r, shear, s, dSign);
    rNode.LclTranslation.Set(FbxDouble3(t[0], t[1], t[2]));
    rNode.LclRotation.Set(FbxDouble3(r[0], r[1], r[2]));
    rNode.LclScaling.Set(FbxDouble3(s[0], s[1], s[2]));
    for (FbxPropertyT<FbxDouble3>* p : {&rNode.PreRotation, &rNode.PostRotation, &rNode.RotationOffset,
                                        &rNode.RotationPivot, &rNode.ScalingOffset, &rNode.ScalingPivot})
        p->Set(FbxDouble3(0, 0, 0));
    rNode.RotationOrder.Set(0);
}

void ConvertVectors(FbxGeometryBase& rGeometry, const FbxAMatrix& m)
{
    FbxVector4* p = rGeometry.GetControlPoints();
    for (int i = 0; i < rGeometry.GetControlPointsCount(); ++i)
    {
        const double w = p[i][3];
        p[i] = m.MultR(p[i]);
        p[i][3] = w;
    }
    for (int l = 0; l < rGeometry.GetLayerCount(); ++l)
    {
        FbxLayer* pLayer = rGeometry.GetLayer(l);
        auto convert = [&](auto* pElement)
        {
            if (!pElement)
                return;
            for (FbxVector4& v : pElement->GetDirectArray().Values())
                v = m.MultR(v);
        };
        convert(pLayer->GetNormals());
        convert(pLayer->GetBinormals());
        convert(pLayer->GetTangents());
    }
}

void ConvertNodeDeep(FbxNode& rNode, const FbxAMatrix& m, const FbxAMatrix& mInverse)
{
    SetLocal(rNode, m * rNode.EvaluateLocalTransform() * mInverse);
    if (FbxGeometry* pGeometry = rNode.GetGeometry())
    {
        // Shared attributes are converted once: only through their first node.
        if (pGeometry->GetNode(0) == &rNode)
        {
            ConvertVectors(*pGeometry, m);
            for (int d = 0; d < pGeometry->GetDeformerCount(FbxDeformer::eSkin); ++d)
            {
                auto* pSkin = static_cast<FbxSkin*>(pGeometry->GetDeformer(d, FbxDeformer::eSkin));
                for (int c = 0; c < pSkin->GetClusterCount(); ++c)
                {
                    FbxCluster* pCluster = pSkin->GetCluster(c);
                    FbxAMatrix a;
                    pCluster->SetTransformMatrix(m * pCluster->GetTransformMatrix(a) * mInverse);
                    pCluster->SetTransformLinkMatrix(m * pCluster->GetTransformLinkMatrix(a) * mInverse);
                    pCluster->SetTransformAssociateModelMatrix(m * pCluster->GetTransformAssociateModelMatrix(a) *
                                                               mInverse);
                }
            }
            for (int d = 0; d < pGeometry->GetDeformerCount(FbxDeformer::eBlendShape); ++d)
            {
                auto* pBlend = static_cast<FbxBlendShape*>(pGeometry->GetDeformer(d, FbxDeformer::eBlendShape));
                for (int c = 0; c < pBlend->GetBlendShapeChannelCount(); ++c)
                    for (int s = 0; s < pBlend->GetBlendShapeChannel(c)->GetTargetShapeCount(); ++s)
                        ConvertVectors(*pBlend->GetBlendShapeChannel(c)->GetTargetShape(s), m);
            }
        }
    }
    if (FbxCamera* pCamera = rNode.GetCamera())
        for (FbxPropertyT<FbxDouble3>* p : {&pCamera->Position, &pCamera->UpVector, &pCamera->InterestPosition})
        {
            const FbxDouble3 v = p->Get();
            const FbxVector4 w = m.MultR(FbxVector4(v[0], v[1], v[2]));
            p->Set(FbxDouble3(w[0], w[1], w[2]));
        }
    for (int i = 0; i < rNode.GetChildCount(); ++i)
        ConvertNodeDeep(*rNode.GetChild(i), m, mInverse);
}
} // namespace

void FbxAxisSystem::ConvertScene(FbxScene* pScene) const
{
    if (!pScene)
        return;
    const FbxAxisSystem cFrom = pScene->GetGlobalSettings().GetAxisSystem();
    if (cFrom == *this)
        return;
    const FbxAMatrix m = GetConversionMatrixFrom(cFrom);
    FbxNode* pRoot = pScene->GetRootNode();
    for (int i = 0; i < pRoot->GetChildCount(); ++i)
    {
        FbxNode* pNode = pRoot->GetChild(i);
        SetLocal(*pNode, m * pNode->EvaluateLocalTransform());
    }
    pScene->GetGlobalSettings().SetAxisSystem(*this);
}

void FbxAxisSystem::DeepConvertScene(FbxScene* pScene) const
{
    if (!pScene)
        return;
    const FbxAxisSystem cFrom = pScene->GetGlobalSettings().GetAxisSystem();
    if (cFrom == *this)
        return;
    const FbxAMatrix m = GetConversionMatrixFrom(cFrom), mInverse = m.Inverse();
    FbxNode* pRoot = pScene->GetRootNode();
    for (int i = 0; i < pRoot->GetChildCount(); ++i)
        ConvertNodeDeep(*pRoot->GetChild(i), m, mInverse);
    for (int p = 0; p < pScene->GetPoseCount(); ++p)
    {
        FbxPose* pPose = pScene->GetPose(p);
        for (int i = 0; i < pPose->GetCount(); ++i)
            pPose->Add(pPose->GetNode(i), FbxMatrix(m) * pPose->GetMatrix(i) * FbxMatrix(mInverse),
                       pPose->IsLocalMatrix(i));
    }
    pScene->GetGlobalSettings().SetAxisSystem(*this);
}
