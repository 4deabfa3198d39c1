#include "platform/fbx/FbxNode.h"

#include "platform/fbx/FbxAnimation.h"
#include "platform/fbx/FbxCamera.h"
#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNurbsCurve.h"
#include "platform/fbx/FbxScene.h"
#include "platform/fbx/FbxSurfaceMaterial.h"

#include <cstring>

FBXSDK_OBJECT_IMPLEMENT(FbxNode)

namespace
{
FbxVector4 ToVector(const FbxDouble3& d, double w = 1.0) { return FbxVector4(d[0], d[1], d[2], w); }

FbxAMatrix Translation(const FbxDouble3& d)
{
    FbxAMatrix m;
    m.SetT(ToVector(d));
    return m;
}

FbxAMatrix Rotation(const FbxVector4& r, int nOrder)
{
    // Each order names the axes in the order they apply.
    static const int c_aOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    const int* pAxes = c_aOrders[nOrder >= 0 && nOrder < 6 ? nOrder : 0];
    FbxAMatrix m;
    for (int i = 0; i < 3; ++i)
    {
        FbxVector4 axis(0, 0, 0, 0);
        axis[pAxes[i]] = r[pAxes[i]];
        FbxAMatrix step;
        step.SetR(axis);
        m = step * m;
    }
    return m;
}
} // namespace

FbxNode::FbxNode(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    LclTranslation.Bind(CreateProperty("Lcl Translation", eFbxDouble3, "Lcl Translation", "", "A"));
    LclRotation.Bind(CreateProperty("Lcl Rotation", eFbxDouble3, "Lcl Rotation", "", "A"));
    LclScaling.Bind(CreateProperty("Lcl Scaling", eFbxDouble3, "Lcl Scaling", "", "A"));
    LclScaling.Set(FbxDouble3(1, 1, 1));
    Visibility.Bind(CreateProperty("Visibility", eFbxDouble, "Visibility", "", "A"));
    Visibility.Set(1.0);
    RotationOrder.Bind(CreateProperty("RotationOrder", eFbxEnum, "enum", "", ""));
    RotationActive.Bind(CreateProperty("RotationActive", eFbxBool, "bool", "", ""));
    PreRotation.Bind(CreateProperty("PreRotation", eFbxDouble3, "Vector3D", "Vector", ""));
    PostRotation.Bind(CreateProperty("PostRotation", eFbxDouble3, "Vector3D", "Vector", ""));
    RotationOffset.Bind(CreateProperty("RotationOffset", eFbxDouble3, "Vector3D", "Vector", ""));
    RotationPivot.Bind(CreateProperty("RotationPivot", eFbxDouble3, "Vector3D", "Vector", ""));
    ScalingOffset.Bind(CreateProperty("ScalingOffset", eFbxDouble3, "Vector3D", "Vector", ""));
    ScalingPivot.Bind(CreateProperty("ScalingPivot", eFbxDouble3, "Vector3D", "Vector", ""));
    GeometricTranslation.Bind(CreateProperty("GeometricTranslation", eFbxDouble3, "Vector3D", "Vector", ""));
    GeometricRotation.Bind(CreateProperty("GeometricRotation", eFbxDouble3, "Vector3D", "Vector", ""));
    GeometricScaling.Bind(CreateProperty("GeometricScaling", eFbxDouble3, "Vector3D", "Vector", ""));
    GeometricScaling.Set(FbxDouble3(1, 1, 1));
    InheritType.Bind(CreateProperty("InheritType", eFbxEnum, "enum", "", ""));
    InheritType.Set(1);
    DefaultAttributeIndex.Bind(CreateProperty("DefaultAttributeIndex", eFbxInt, "int", "Integer", ""));
    DefaultAttributeIndex.Set(-1);
    LookAtProperty = CreateProperty("LookAtProperty", eFbxReference, "object", "", "");
}

bool FbxNode::AddChild(FbxNode* pChild)
{
    if (!pChild || pChild == this)
        return false;
    for (FbxNode* p = this; p; p = p->GetParent())
        if (p == pChild)
            return false; // a node cannot become its own ancestor
    if (FbxNode* pOld = pChild->GetParent())
        pOld->DisconnectSrcObject(pChild);
    return ConnectSrcObject(pChild);
}

FbxNode* FbxNode::RemoveChild(FbxNode* pChild) { return DisconnectSrcObject(pChild) ? pChild : nullptr; }

int FbxNode::GetChildCount(bool bRecursive) const
{
    int n = GetSrcObjectCount<FbxNode>();
    if (bRecursive)
        for (int i = 0, nDirect = n; i < nDirect; ++i)
            n += GetChild(i)->GetChildCount(true);
    return n;
}

FbxNode* FbxNode::FindChild(const char* pName, bool bRecursive) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (std::strcmp(GetChild(i)->GetName(), pName ? pName : "") == 0)
            return GetChild(i);
    if (bRecursive)
        for (int i = 0; i < GetChildCount(); ++i)
            if (FbxNode* p = GetChild(i)->FindChild(pName, true))
                return p;
    return nullptr;
}

FbxNodeAttribute* FbxNode::SetNodeAttribute(FbxNodeAttribute* pAttribute)
{
    FbxNodeAttribute* pOld = GetNodeAttribute();
    while (FbxNodeAttribute* p = GetNodeAttribute())
        DisconnectSrcObject(p);
    if (pAttribute)
        ConnectSrcObject(pAttribute);
    return pOld;
}

FbxMesh* FbxNode::GetMesh() const { return dynamic_cast<FbxMesh*>(GetNodeAttribute()); }
FbxCamera* FbxNode::GetCamera() const { return dynamic_cast<FbxCamera*>(GetNodeAttribute()); }
FbxSkeleton* FbxNode::GetSkeleton() const { return dynamic_cast<FbxSkeleton*>(GetNodeAttribute()); }
FbxNurbsCurve* FbxNode::GetNurbsCurve() const { return dynamic_cast<FbxNurbsCurve*>(GetNodeAttribute()); }
FbxLODGroup* FbxNode::GetLodGroup() const { return dynamic_cast<FbxLODGroup*>(GetNodeAttribute()); }
FbxNull* FbxNode::GetNull() const { return dynamic_cast<FbxNull*>(GetNodeAttribute()); }
FbxGeometry* FbxNode::GetGeometry() const { return dynamic_cast<FbxGeometry*>(GetNodeAttribute()); }

int FbxNode::AddMaterial(FbxSurfaceMaterial* pMaterial)
{
    if (!pMaterial)
        return -1;
    for (int i = 0; i < GetMaterialCount(); ++i)
        if (GetMaterial(i) == pMaterial)
            return i;
    ConnectSrcObject(pMaterial);
    return GetMaterialCount() - 1;
}

int FbxNode::GetMaterialCount() const { return GetSrcObjectCount<FbxSurfaceMaterial>(); }
FbxSurfaceMaterial* FbxNode::GetMaterial(int nIndex) const { return GetSrcObject<FbxSurfaceMaterial>(nIndex); }

int FbxNode::GetMaterialIndex(const char* pName) const
{
    for (int i = 0; i < GetMaterialCount(); ++i)
        if (std::strcmp(GetMaterial(i)->GetName(), pName ? pName : "") == 0)
            return i;
    return -1;
}

void FbxNode::SetTarget(FbxNode* pTarget)
{
    while (FbxObject* p = LookAtProperty.GetSrcObject(0))
        LookAtProperty.DisconnectSrcObject(p);
    if (pTarget)
        LookAtProperty.ConnectSrcObject(pTarget);
}

FbxVector4 FbxNode::GetGeometricTranslation(EPivotSet) const { return ToVector(GeometricTranslation.Get()); }
FbxVector4 FbxNode::GetGeometricRotation(EPivotSet) const { return ToVector(GeometricRotation.Get()); }
FbxVector4 FbxNode::GetGeometricScaling(EPivotSet) const { return ToVector(GeometricScaling.Get()); }

namespace
{
FbxAnimLayer* CurrentLayer(const FbxNode& rNode, const FbxTime& tTime)
{
    if (tTime == FBXSDK_TIME_INFINITE)
        return nullptr;
    FbxScene* pScene = rNode.GetScene();
    FbxAnimStack* pStack = pScene ? pScene->GetCurrentAnimationStack() : nullptr;
    return pStack ? pStack->GetSrcObject<FbxAnimLayer>(0) : nullptr;
}

FbxVector4 Evaluate3(const FbxProperty& rProperty, FbxAnimLayer* pLayer, const FbxTime& tTime)
{
    if (!pLayer)
        return ToVector(rProperty.Get<FbxDouble3>());
    return FbxVector4(rProperty.EvaluateDouble(pLayer, tTime, 0), rProperty.EvaluateDouble(pLayer, tTime, 1),
                      rProperty.EvaluateDouble(pLayer, tTime, 2));
}
} // namespace

FbxVector4 FbxNode::EvaluateLocalTranslation(FbxTime tTime)
{
    return Evaluate3(LclTranslation, CurrentLayer(*this, tTime), tTime);
}
FbxVector4 FbxNode::EvaluateLocalRotation(FbxTime tTime)
{
    return Evaluate3(LclRotation, CurrentLayer(*this, tTime), tTime);
}
FbxVector4 FbxNode::EvaluateLocalScaling(FbxTime tTime)
{
    return Evaluate3(LclScaling, CurrentLayer(*this, tTime), tTime);
}

FbxAMatrix FbxNode::ComputeLocal(FbxTime tTime)
{
    const int nOrder = RotationOrder.Get();
    FbxAMatrix cT;
    cT.SetT(EvaluateLocalTranslation(tTime));
    FbxAMatrix cS;
    cS.SetS(EvaluateLocalScaling(tTime));
    const FbxAMatrix cR = Rotation(EvaluateLocalRotation(tTime), nOrder);
    const FbxAMatrix cPre = Rotation(ToVector(PreRotation.Get()), 0);
    const FbxAMatrix cPost = Rotation(ToVector(PostRotation.Get()), 0);
    const FbxAMatrix cRp = Translation(RotationPivot.Get()), cSp = Translation(ScalingPivot.Get());
    return cT * Translation(RotationOffset.Get()) * cRp * cPre * cR * cPost.Inverse() * cRp.Inverse() *
           Translation(ScalingOffset.Get()) * cSp * cS * cSp.Inverse();
}

FbxAMatrix& FbxNode::EvaluateLocalTransform(FbxTime tTime, EPivotSet, bool, bool)
{
    m_cLocalCache = ComputeLocal(tTime);
    return m_cLocalCache;
}

FbxAMatrix& FbxNode::EvaluateGlobalTransform(FbxTime tTime, EPivotSet, bool, bool)
{
    FbxAMatrix cGlobal = ComputeLocal(tTime);
    int nGuard = 0;
    for (FbxNode* pParent = GetParent(); pParent && nGuard < 100000; pParent = pParent->GetParent(), ++nGuard)
        cGlobal = pParent->ComputeLocal(tTime) * cGlobal;
    m_cGlobalCache = cGlobal;
    return m_cGlobalCache;
}
