#pragma once

#include "platform/fbx/FbxDeformer.h"
#include "platform/fbx/FbxLayer.h"

class FbxAnimCurve;
class FbxAnimLayer;

// Control points and the per-vertex elements read through their names.
class FbxGeometryBase : public FbxLayerContainer
{
    FBXSDK_OBJECT_DECLARE(FbxGeometryBase, FbxLayerContainer)
public:
    void InitControlPoints(int nCount);
    int GetControlPointsCount() const { return static_cast<int>(m_vControlPoints.size()); }
    FbxVector4* GetControlPoints() { return m_vControlPoints.data(); }
    const FbxVector4* GetControlPoints() const { return m_vControlPoints.data(); }
    void SetControlPointAt(const FbxVector4& v, int nIndex);
    FbxVector4 GetControlPointAt(int nIndex) const;

    // UV set names in layer order, one per UV element.
    void GetUVSetNames(FbxStringList& rNames) const;
    int GetElementUVCount() const;
    FbxLayerElementUV* GetElementUV(int nIndex = 0) const;
    FbxLayerElementUV* GetElementUV(const char* pName) const;
    int GetElementNormalCount() const;
    FbxLayerElementNormal* GetElementNormal(int nIndex = 0) const;
    int GetElementVertexColorCount() const;
    FbxLayerElementVertexColor* GetElementVertexColor(int nIndex = 0) const;
    int GetElementMaterialCount() const;
    FbxLayerElementMaterial* GetElementMaterial(int nIndex = 0) const;

private:
    std::vector<FbxVector4> m_vControlPoints;
};

// Geometry with deformers (skins, blend shapes, vertex caches).
class FbxGeometry : public FbxGeometryBase
{
    FBXSDK_OBJECT_DECLARE(FbxGeometry, FbxGeometryBase)
public:
    int AddDeformer(FbxDeformer* pDeformer);
    int GetDeformerCount() const { return GetSrcObjectCount<FbxDeformer>(); }
    int GetDeformerCount(FbxDeformer::EDeformerType eType) const;
    FbxDeformer* GetDeformer(int nIndex) const { return GetSrcObject<FbxDeformer>(nIndex); }
    FbxDeformer* GetDeformer(int nIndex, FbxDeformer::EDeformerType eType) const;
    // Target shapes of every blend-shape channel.
    int GetShapeCount() const;
    // The weight curve of a blend-shape channel on a layer.
    FbxAnimCurve* GetShapeChannel(int nBlendShape, int nChannel, FbxAnimLayer* pLayer, bool bCreate = false) const;
};

// A blend-shape target: the full control points of the deformed shape.
class FbxShape : public FbxGeometryBase
{
    FBXSDK_OBJECT_DECLARE(FbxShape, FbxGeometryBase)
public:
    EType GetAttributeType() const override { return eShape; }
    FbxBlendShapeChannel* GetBlendShapeChannel() const;
};
