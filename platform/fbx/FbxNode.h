#pragma once

#include "platform/fbx/FbxNodeAttribute.h"

class FbxMesh;
class FbxCamera;
class FbxNurbsCurve;
class FbxGeometry;
class FbxSurfaceMaterial;

// A place in the scene tree: a local transform, child nodes, an attribute and materials.
class FbxNode : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxNode, FbxObject)
public:
    enum EShadingMode
    {
        eHardShading,
        eWireFrame,
        eFlatShading,
        eLightShading,
        eTextureShading,
        eFullShading
    };
    enum EPivotSet
    {
        eSourcePivot,
        eDestinationPivot
    };

    FbxPropertyT<FbxDouble3> LclTranslation, LclRotation, LclScaling;
    FbxPropertyT<FbxDouble> Visibility;
    FbxPropertyT<FbxEnum> RotationOrder; // 0 XYZ, 1 XZY, 2 YZX, 3 YXZ, 4 ZXY, 5 ZYX
    FbxPropertyT<FbxBool> RotationActive;
    FbxPropertyT<FbxDouble3> PreRotation, PostRotation;
    FbxPropertyT<FbxDouble3> RotationOffset, RotationPivot, ScalingOffset, ScalingPivot;
    FbxPropertyT<FbxDouble3> GeometricTranslation, GeometricRotation, GeometricScaling;
    FbxPropertyT<FbxEnum> InheritType;
    FbxPropertyT<FbxInt> DefaultAttributeIndex;
    // A node this one looks at (cameras); connected as an object to this property.
    FbxProperty LookAtProperty;

    FbxNode* GetParent() const { return GetDstObject<FbxNode>(0); }
    bool AddChild(FbxNode* pChild);
    FbxNode* RemoveChild(FbxNode* pChild);
    int GetChildCount(bool bRecursive = false) const;
    FbxNode* GetChild(int nIndex) const { return GetSrcObject<FbxNode>(nIndex); }
    FbxNode* FindChild(const char* pName, bool bRecursive = true) const;

    // Replaces the node's attribute.
    FbxNodeAttribute* SetNodeAttribute(FbxNodeAttribute* pAttribute);
    FbxNodeAttribute* GetNodeAttribute() const { return GetSrcObject<FbxNodeAttribute>(0); }
    int GetNodeAttributeCount() const { return GetSrcObjectCount<FbxNodeAttribute>(); }
    FbxMesh* GetMesh() const;
    FbxCamera* GetCamera() const;
    FbxSkeleton* GetSkeleton() const;
    FbxNurbsCurve* GetNurbsCurve() const;
    FbxLODGroup* GetLodGroup() const;
    FbxNull* GetNull() const;
    FbxGeometry* GetGeometry() const;

    void SetShadingMode(EShadingMode eMode) { m_eShadingMode = eMode; }
    EShadingMode GetShadingMode() const { return m_eShadingMode; }

    // Materials in the order they were added; the index is the one polygons use.
    int AddMaterial(FbxSurfaceMaterial* pMaterial);
    int GetMaterialCount() const;
    FbxSurfaceMaterial* GetMaterial(int nIndex) const;
    int GetMaterialIndex(const char* pName) const;

    FbxNode* GetTarget() const { return LookAtProperty.GetSrcObject<FbxNode>(0); }
    void SetTarget(FbxNode* pTarget);

    void SetGeometricTranslation(EPivotSet, const FbxVector4& v) { GeometricTranslation.Set(FbxDouble3(v[0], v[1], v[2])); }
    void SetGeometricRotation(EPivotSet, const FbxVector4& v) { GeometricRotation.Set(FbxDouble3(v[0], v[1], v[2])); }
    void SetGeometricScaling(EPivotSet, const FbxVector4& v) { GeometricScaling.Set(FbxDouble3(v[0], v[1], v[2])); }
    FbxVector4 GetGeometricTranslation(EPivotSet) const;
    FbxVector4 GetGeometricRotation(EPivotSet) const;
    FbxVector4 GetGeometricScaling(EPivotSet) const;

    // The node's transform at a time, from the current animation stack's first layer where its
    // transform is animated; the infinite time reads the stored values.
    FbxAMatrix& EvaluateLocalTransform(FbxTime tTime = FBXSDK_TIME_INFINITE, EPivotSet ePivot = eSourcePivot,
                                       bool bApplyTarget = false, bool bForceEval = false);
    FbxAMatrix& EvaluateGlobalTransform(FbxTime tTime = FBXSDK_TIME_INFINITE, EPivotSet ePivot = eSourcePivot,
                                        bool bApplyTarget = false, bool bForceEval = false);
    FbxVector4 EvaluateLocalTranslation(FbxTime tTime = FBXSDK_TIME_INFINITE);
    FbxVector4 EvaluateLocalRotation(FbxTime tTime = FBXSDK_TIME_INFINITE);
    FbxVector4 EvaluateLocalScaling(FbxTime tTime = FBXSDK_TIME_INFINITE);

private:
    FbxAMatrix ComputeLocal(FbxTime tTime);

    EShadingMode m_eShadingMode = eHardShading;
    FbxAMatrix m_cLocalCache;
    FbxAMatrix m_cGlobalCache;
};
