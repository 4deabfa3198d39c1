#include "platform/fbx/FbxDeformer.h"

#include "platform/fbx/FbxCache.h"
#include "platform/fbx/FbxGeometry.h"
#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxNode.h"

FBXSDK_OBJECT_IMPLEMENT(FbxDeformer)
FBXSDK_OBJECT_IMPLEMENT(FbxSubDeformer)
FBXSDK_OBJECT_IMPLEMENT(FbxCluster)
FBXSDK_OBJECT_IMPLEMENT(FbxSkin)
FBXSDK_OBJECT_IMPLEMENT(FbxBlendShapeChannel)
FBXSDK_OBJECT_IMPLEMENT(FbxBlendShape)
FBXSDK_OBJECT_IMPLEMENT(FbxVertexCacheDeformer)

FbxDeformer::FbxDeformer(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}
FbxSubDeformer::FbxSubDeformer(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

FbxCluster::FbxCluster(FbxManager& rManager, const char* pName) : FbxSubDeformer(rManager, pName)
{
    m_cAssociateProperty = CreateProperty("AssociateModel", eFbxReference, "object", "", "");
}

void FbxCluster::SetLink(FbxNode* pNode)
{
    while (FbxNode* pOld = GetLink())
        DisconnectSrcObject(pOld);
    if (pNode)
        ConnectSrcObject(pNode);
}

FbxNode* FbxCluster::GetLink() const { return GetSrcObject<FbxNode>(0); }

void FbxCluster::SetAssociateModel(FbxNode* pNode)
{
    while (FbxObject* pOld = m_cAssociateProperty.GetSrcObject(0))
        m_cAssociateProperty.DisconnectSrcObject(pOld);
    if (pNode)
        m_cAssociateProperty.ConnectSrcObject(pNode);
}

FbxNode* FbxCluster::GetAssociateModel() const { return m_cAssociateProperty.GetSrcObject<FbxNode>(0); }

void FbxCluster::AddControlPointIndex(int nIndex, double dWeight)
{
    m_vIndices.push_back(nIndex);
    m_vWeights.push_back(dWeight);
}

void FbxCluster::SetControlPointIWCount(int nCount)
{
    m_vIndices.resize(nCount > 0 ? nCount : 0);
    m_vWeights.resize(nCount > 0 ? nCount : 0);
}

FbxSkin::FbxSkin(FbxManager& rManager, const char* pName) : FbxDeformer(rManager, pName)
{
    DeformAccuracy.Bind(CreateProperty("DeformAccuracy", eFbxDouble, "double", "Number", ""));
    DeformAccuracy.Set(50.0);
}

FbxGeometry* FbxSkin::GetGeometry() const { return GetDstObject<FbxGeometry>(0); }

void FbxSkin::AddControlPointIndex(int nIndex, double dBlendWeight)
{
    m_vIndices.push_back(nIndex);
    m_vBlendWeights.push_back(dBlendWeight);
}

FbxBlendShapeChannel::FbxBlendShapeChannel(FbxManager& rManager, const char* pName) : FbxSubDeformer(rManager, pName)
{
    DeformPercent.Bind(CreateProperty("DeformPercent", eFbxDouble, "Number", "", "A"));
}

bool FbxBlendShapeChannel::AddTargetShape(FbxShape* pShape, double dFullWeight)
{
    if (!pShape || !ConnectSrcObject(pShape))
        return false;
    m_vFullWeights.push_back(dFullWeight);
    return true;
}

int FbxBlendShapeChannel::GetTargetShapeCount() const { return GetSrcObjectCount<FbxShape>(); }
FbxShape* FbxBlendShapeChannel::GetTargetShape(int nIndex) const { return GetSrcObject<FbxShape>(nIndex); }

FbxBlendShape::FbxBlendShape(FbxManager& rManager, const char* pName) : FbxDeformer(rManager, pName) {}
FbxGeometry* FbxBlendShape::GetGeometry() const { return GetDstObject<FbxGeometry>(0); }

FbxVertexCacheDeformer::FbxVertexCacheDeformer(FbxManager& rManager, const char* pName) : FbxDeformer(rManager, pName)
{
    Active.Bind(CreateProperty("Active", eFbxBool, "bool", "", ""));
    ChannelName.Bind(CreateProperty("ChannelName", eFbxString, "KString", "", ""));
    ChannelType.Bind(CreateProperty("ChannelType", eFbxEnum, "enum", "", ""));
}

void FbxVertexCacheDeformer::SetCache(FbxCache* pCache)
{
    while (FbxCache* pOld = GetCache())
        DisconnectSrcObject(pOld);
    if (pCache)
        ConnectSrcObject(pCache);
}

FbxCache* FbxVertexCacheDeformer::GetCache() const { return GetSrcObject<FbxCache>(0); }
