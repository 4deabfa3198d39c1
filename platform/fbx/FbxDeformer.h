#pragma once

#include "platform/fbx/FbxObject.h"

#include <vector>

class FbxNode;
class FbxGeometry;
class FbxShape;
class FbxCache;

class FbxDeformer : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxDeformer, FbxObject)
public:
    enum EDeformerType
    {
        eUnknown,
        eSkin,
        eBlendShape,
        eVertexCache
    };
    virtual EDeformerType GetDeformerType() const { return eUnknown; }
};

class FbxSubDeformer : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxSubDeformer, FbxObject)
};

// Binds control points with weights to a link node (a bone).
class FbxCluster : public FbxSubDeformer
{
    FBXSDK_OBJECT_DECLARE(FbxCluster, FbxSubDeformer)
public:
    enum ELinkMode
    {
        eNormalize,
        eAdditive,
        eTotalOne
    };

    void SetLink(FbxNode* pNode);
    FbxNode* GetLink() const;
    void SetLinkMode(ELinkMode eMode) { m_eLinkMode = eMode; }
    ELinkMode GetLinkMode() const { return m_eLinkMode; }
    void SetAssociateModel(FbxNode* pNode);
    FbxNode* GetAssociateModel() const;

    void AddControlPointIndex(int nIndex, double dWeight);
    int GetControlPointIndicesCount() const { return static_cast<int>(m_vIndices.size()); }
    int* GetControlPointIndices() { return m_vIndices.data(); }
    double* GetControlPointWeights() { return m_vWeights.data(); }
    void SetControlPointIWCount(int nCount);

    // The mesh's global transform at bind time.
    void SetTransformMatrix(const FbxAMatrix& m) { m_cTransform = m; }
    FbxAMatrix& GetTransformMatrix(FbxAMatrix& m) const { return m = m_cTransform; }
    // The link node's global transform at bind time.
    void SetTransformLinkMatrix(const FbxAMatrix& m) { m_cTransformLink = m; }
    FbxAMatrix& GetTransformLinkMatrix(FbxAMatrix& m) const { return m = m_cTransformLink; }
    void SetTransformAssociateModelMatrix(const FbxAMatrix& m) { m_cAssociate = m; }
    FbxAMatrix& GetTransformAssociateModelMatrix(FbxAMatrix& m) const { return m = m_cAssociate; }
    bool IsTransformAssociateModelSet() const { return GetAssociateModel() != nullptr; }

private:
    FbxProperty m_cAssociateProperty;
    ELinkMode m_eLinkMode = eNormalize;
    std::vector<int> m_vIndices;
    std::vector<double> m_vWeights;
    FbxAMatrix m_cTransform, m_cTransformLink, m_cAssociate;
};

class FbxSkin : public FbxDeformer
{
    FBXSDK_OBJECT_DECLARE(FbxSkin, FbxDeformer)
public:
    enum EType
    {
        eRigid,
        eLinear,
        eDualQuaternion,
        eBlend
    };
    EDeformerType GetDeformerType() const override { return eSkin; }

    bool AddCluster(FbxCluster* pCluster) { return ConnectSrcObject(pCluster); }
    int GetClusterCount() const { return GetSrcObjectCount<FbxCluster>(); }
    FbxCluster* GetCluster(int nIndex) const { return GetSrcObject<FbxCluster>(nIndex); }
    void SetSkinningType(EType eType) { m_eSkinningType = eType; }
    EType GetSkinningType() const { return m_eSkinningType; }
    FbxGeometry* GetGeometry() const;

    // Per-point blend between linear (0) and dual-quaternion (1) skinning.
    void AddControlPointIndex(int nIndex, double dBlendWeight);
    int GetControlPointIndicesCount() const { return static_cast<int>(m_vIndices.size()); }
    int* GetControlPointIndices() { return m_vIndices.data(); }
    double* GetControlPointBlendWeights() { return m_vBlendWeights.data(); }

    FbxPropertyT<FbxDouble> DeformAccuracy;

private:
    EType m_eSkinningType = eLinear;
    std::vector<int> m_vIndices;
    std::vector<double> m_vBlendWeights;
};

class FbxBlendShapeChannel : public FbxSubDeformer
{
    FBXSDK_OBJECT_DECLARE(FbxBlendShapeChannel, FbxSubDeformer)
public:
    // The channel's weight in percent.
    FbxPropertyT<FbxDouble> DeformPercent;

    bool AddTargetShape(FbxShape* pShape, double dFullWeight = 100.0);
    int GetTargetShapeCount() const;
    FbxShape* GetTargetShape(int nIndex) const;
    double* GetTargetShapeFullWeights() { return m_vFullWeights.data(); }
    void SetFullWeights(std::vector<double> v) { m_vFullWeights = std::move(v); }

private:
    std::vector<double> m_vFullWeights;
};

class FbxBlendShape : public FbxDeformer
{
    FBXSDK_OBJECT_DECLARE(FbxBlendShape, FbxDeformer)
public:
    EDeformerType GetDeformerType() const override { return eBlendShape; }
    bool AddBlendShapeChannel(FbxBlendShapeChannel* pChannel) { return ConnectSrcObject(pChannel); }
    int GetBlendShapeChannelCount() const { return GetSrcObjectCount<FbxBlendShapeChannel>(); }
    FbxBlendShapeChannel* GetBlendShapeChannel(int nIndex) const { return GetSrcObject<FbxBlendShapeChannel>(nIndex); }
    FbxGeometry* GetGeometry() const;
};

// Plays control-point positions from a cache file.
class FbxVertexCacheDeformer : public FbxDeformer
{
    FBXSDK_OBJECT_DECLARE(FbxVertexCacheDeformer, FbxDeformer)
public:
    enum ECacheChannelType
    {
        ePositions,
        eNormals,
        eUVs,
        eTangents,
        eBinormals,
        eUserDefined
    };
    EDeformerType GetDeformerType() const override { return eVertexCache; }
    void SetCache(FbxCache* pCache);
    FbxCache* GetCache() const;

    FbxPropertyT<FbxBool> Active;
    FbxPropertyT<FbxString> ChannelName;
    FbxPropertyT<FbxEnum> ChannelType;
};
