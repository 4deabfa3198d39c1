#include "platform/fbx/FbxCache.h"
#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNurbsCurve.h"
#include "platform/fbx/FbxScene.h"
#include "platform/fbx/FbxSceneIO.h"
#include "platform/fbx/FbxSurfaceMaterial.h"
#include "platform/fbx/FbxTexture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace fbxio
{

namespace
{
const char* const c_pCreator = "FBX scene layer";
const char* const c_pCreationTime = "1970-01-01 10:00:00:000";
const uint8_t c_aFileId[16] = {0x28, 0xb3, 0x2a, 0xeb, 0xb6, 0x24, 0xcc, 0xc2,
                               0xbf, 0xc8, 0xb0, 0x2a, 0xa9, 0x2b, 0xfc, 0xf1};
// Objects the scene layer makes up while writing (videos) take ids far above those of real objects.
constexpr int64_t c_nSyntheticIdBase = int64_t(1) << 40;

std::vector<double> Matrix16(const FbxAMatrix& m)
{
    std::vector<double> v;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            v.push_back(m[r][c]);
    return v;
}

std::vector<double> Matrix16(const FbxMatrix& m)
{
    std::vector<double> v;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            v.push_back(m[r][c]);
    return v;
}

class CSceneWriter
{
public:
    CSceneWriter(FbxScene& rScene, uint32_t nVersion) : m_rScene(rScene), m_nVersion(nVersion) {}

    std::vector<SFbxRecord> Write();

private:
    int64_t Id(const FbxObject* p) const { return p ? p->GetUniqueID() : 0; }
    bool Add(FbxObject* p, std::vector<FbxObject*>& v)
    {
        if (!p || !m_cSeen.insert(p).second)
            return false;
        v.push_back(p);
        return true;
    }
    void Collect();
    void CollectNode(FbxNode* pNode);
    void CollectMaterial(FbxSurfaceMaterial* pMaterial);
    void CollectGeometry(FbxGeometry* pGeometry);
    void OO(const FbxObject* pChild, const FbxObject* pParent)
    {
        m_rConnections->Add("C", {SFbxValue::String("OO"), SFbxValue::Long(Id(pChild)), SFbxValue::Long(Id(pParent))});
    }
    void OO(int64_t nChild, int64_t nParent)
    {
        m_rConnections->Add("C", {SFbxValue::String("OO"), SFbxValue::Long(nChild), SFbxValue::Long(nParent)});
    }
    void OP(int64_t nChild, const FbxObject* pParent, const std::string& strProperty)
    {
        m_rConnections->Add("C", {SFbxValue::String("OP"), SFbxValue::Long(nChild), SFbxValue::Long(Id(pParent)),
                                  SFbxValue::String(strProperty)});
    }

    SFbxRecord HeaderExtension();
    void WriteModel(SFbxRecord& rObjects, FbxNode* pNode);
    void WriteAttribute(SFbxRecord& rObjects, FbxNodeAttribute* pAttribute);
    void WriteMaterial(SFbxRecord& rObjects, FbxSurfaceMaterial* pMaterial);
    void WriteTexture(SFbxRecord& rObjects, FbxFileTexture* pTexture);
    void WriteDeformer(SFbxRecord& rObjects, FbxObject* pDeformer);
    void WritePose(SFbxRecord& rObjects, FbxPose* pPose);
    void WriteAnimation(SFbxRecord& rObjects, FbxObject* pObject);
    void WritePropertyConnections(const FbxObject* pObject);

    FbxScene& m_rScene;
    uint32_t m_nVersion;
    std::set<const FbxObject*> m_cSeen;
    std::vector<FbxObject*> m_vNodes, m_vAttributes, m_vMaterials, m_vTextures, m_vDeformers, m_vPoses, m_vAnimation;
    std::map<std::string, int> m_cDefinitionCounts;
    SFbxRecord* m_rConnections = nullptr;
    int64_t m_nNextSynthetic = c_nSyntheticIdBase;
};

void CSceneWriter::Collect()
{
    FbxNode* pRoot = m_rScene.GetRootNode();
    m_cSeen.insert(pRoot);
    for (int i = 0; i < pRoot->GetChildCount(); ++i)
        CollectNode(pRoot->GetChild(i));
    // Deformers and caches made in the scene but attached to nothing are kept too.
    for (int i = 0; i < m_rScene.GetSrcObjectCount(); ++i)
    {
        FbxObject* p = m_rScene.GetSrcObject(i);
        if (auto* pDeformer = dynamic_cast<FbxVertexCacheDeformer*>(p))
        {
            Add(pDeformer, m_vDeformers);
            Add(pDeformer->GetCache(), m_vDeformers);
        }
        else if (auto* pCache = dynamic_cast<FbxCache*>(p))
            Add(pCache, m_vDeformers);
        else if (auto* pPose = dynamic_cast<FbxPose*>(p))
            Add(pPose, m_vPoses);
    }
    for (int s = 0; s < m_rScene.GetSrcObjectCount<FbxAnimStack>(); ++s)
    {
        FbxAnimStack* pStack = m_rScene.GetSrcObject<FbxAnimStack>(s);
        Add(pStack, m_vAnimation);
        for (int l = 0; l < pStack->GetSrcObjectCount<FbxAnimLayer>(); ++l)
        {
            FbxAnimLayer* pLayer = pStack->GetSrcObject<FbxAnimLayer>(l);
            Add(pLayer, m_vAnimation);
            for (int n = 0; n < pLayer->GetSrcObjectCount<FbxAnimCurveNode>(); ++n)
            {
                FbxAnimCurveNode* pNode = pLayer->GetSrcObject<FbxAnimCurveNode>(n);
                Add(pNode, m_vAnimation);
                for (unsigned c = 0; c < pNode->GetChannelsCount(); ++c)
                    for (int k = 0; k < pNode->GetCurveCount(c); ++k)
                        Add(pNode->GetCurve(c, k), m_vAnimation);
            }
        }
    }
}

void CSceneWriter::CollectNode(FbxNode* pNode)
{
    if (!Add(pNode, m_vNodes))
        return;
    for (int i = 0; i < pNode->GetNodeAttributeCount(); ++i)
    {
        FbxNodeAttribute* pAttribute = pNode->GetSrcObject<FbxNodeAttribute>(i);
        if (Add(pAttribute, m_vAttributes))
            if (auto* pGeometry = dynamic_cast<FbxGeometry*>(pAttribute))
                CollectGeometry(pGeometry);
    }
    for (int i = 0; i < pNode->GetMaterialCount(); ++i)
        CollectMaterial(pNode->GetMaterial(i));
    for (int i = 0; i < pNode->GetChildCount(); ++i)
        CollectNode(pNode->GetChild(i));
}

void CSceneWriter::CollectMaterial(FbxSurfaceMaterial* pMaterial)
{
    if (!Add(pMaterial, m_vMaterials))
        return;
    for (int i = 0; i < pMaterial->GetPropertyCount(); ++i)
    {
        FbxProperty cProperty = pMaterial->GetPropertyAt(i);
        for (int k = 0; k < cProperty.GetSrcObjectCount<FbxFileTexture>(); ++k)
            Add(cProperty.GetSrcObject<FbxFileTexture>(k), m_vTextures);
    }
}

void CSceneWriter::CollectGeometry(FbxGeometry* pGeometry)
{
    for (int d = 0; d < pGeometry->GetDeformerCount(); ++d)
    {
        FbxDeformer* pDeformer = pGeometry->GetDeformer(d);
        if (!Add(pDeformer, m_vDeformers))
            continue;
        if (auto* pSkin = dynamic_cast<FbxSkin*>(pDeformer))
            for (int c = 0; c < pSkin->GetClusterCount(); ++c)
                Add(pSkin->GetCluster(c), m_vDeformers);
        if (auto* pBlend = dynamic_cast<FbxBlendShape*>(pDeformer))
            for (int c = 0; c < pBlend->GetBlendShapeChannelCount(); ++c)
            {
                FbxBlendShapeChannel* pChannel = pBlend->GetBlendShapeChannel(c);
                Add(pChannel, m_vDeformers);
                for (int s = 0; s < pChannel->GetTargetShapeCount(); ++s)
                    Add(pChannel->GetTargetShape(s), m_vDeformers);
            }
        if (auto* pCacheDeformer = dynamic_cast<FbxVertexCacheDeformer*>(pDeformer))
            Add(pCacheDeformer->GetCache(), m_vDeformers);
    }
}

SFbxRecord CSceneWriter::HeaderExtension()
{
    SFbxRecord r("FBXHeaderExtension");
    r.Add("FBXHeaderVersion", {SFbxValue::Int(1003)});
    r.Add("FBXVersion", {SFbxValue::Int(int32_t(m_nVersion))});
    r.Add("EncryptionType", {SFbxValue::Int(0)});
    SFbxRecord& rStamp = r.Add("CreationTimeStamp");
    for (auto [pName, nValue] : std::vector<std::pair<const char*, int>>{
             {"Version", 1000}, {"Year", 1970}, {"Month", 1}, {"Day", 1}, {"Hour", 10}, {"Minute", 0}, {"Second", 0},
             {"Millisecond", 0}})
        rStamp.Add(pName, {SFbxValue::Int(nValue)});
    r.Add("Creator", {SFbxValue::String(c_pCreator)});
    SFbxRecord& rInfo = r.Add("SceneInfo", {SFbxValue::String(std::string("GlobalInfo\0\1SceneInfo", 22)),
                                            SFbxValue::String("UserData")});
    rInfo.Add("Type", {SFbxValue::String("UserData")});
    rInfo.Add("Version", {SFbxValue::Int(100)});
    SFbxRecord& rMeta = rInfo.Add("MetaData");
    rMeta.Add("Version", {SFbxValue::Int(100)});
    FbxDocumentInfo* pInfo = m_rScene.GetDocumentInfo();
    const FbxString empty;
    rMeta.Add("Title", {SFbxValue::String((pInfo ? pInfo->mTitle : empty).Str())});
    rMeta.Add("Subject", {SFbxValue::String((pInfo ? pInfo->mSubject : empty).Str())});
    rMeta.Add("Author", {SFbxValue::String((pInfo ? pInfo->mAuthor : empty).Str())});
    rMeta.Add("Keywords", {SFbxValue::String((pInfo ? pInfo->mKeywords : empty).Str())});
    rMeta.Add("Revision", {SFbxValue::String((pInfo ? pInfo->mRevision : empty).Str())});
    rMeta.Add("Comment", {SFbxValue::String((pInfo ? pInfo->mComment : empty).Str())});
    if (pInfo)
        WriteProperties70(rInfo, *pInfo);
    else
        rInfo.AddScope("Properties70");
    return r;
}

void CSceneWriter::WriteModel(SFbxRecord& rObjects, FbxNode* pNode)
{
    const FbxNodeAttribute* pAttribute = pNode->GetNodeAttribute();
    std::string strSub = "Null";
    if (pAttribute)
        switch (pAttribute->GetAttributeType())
        {
        case FbxNodeAttribute::eMesh:
            strSub = "Mesh";
            break;
        case FbxNodeAttribute::eCamera:
            strSub = "Camera";
            break;
        case FbxNodeAttribute::eSkeleton:
            strSub = static_cast<const FbxSkeleton*>(pAttribute)->GetSkeletonType() == FbxSkeleton::eRoot ? "Root"
                                                                                                           : "LimbNode";
            break;
        case FbxNodeAttribute::eLODGroup:
            strSub = "LodGroup";
            break;
        case FbxNodeAttribute::eNurbsCurve:
            strSub = "NurbsCurve";
            break;
        case FbxNodeAttribute::eCameraSwitcher:
            strSub = "CameraSwitcher";
            break;
        default:
            break;
        }
    SFbxRecord& r = rObjects.Add("Model", {SFbxValue::Long(Id(pNode)), SFbxValue::String(ObjectName(*pNode, "Model")),
                                           SFbxValue::String(strSub)});
    r.Add("Version", {SFbxValue::Int(232)});
    WriteProperties70(r, *pNode, {"LookAtProperty"});
    r.Add("MultiLayer", {SFbxValue::Int(0)});
    r.Add("MultiTake", {SFbxValue::Int(0)});
    r.Add("Shading", {SFbxValue::Char(pNode->GetShadingMode() == FbxNode::eHardShading ? 'Y' : 'T')});
    r.Add("Culling", {SFbxValue::String("CullingOff")});
    ++m_cDefinitionCounts["Model"];
}

void CSceneWriter::WriteAttribute(SFbxRecord& rObjects, FbxNodeAttribute* pAttribute)
{
    const int64_t nId = Id(pAttribute);
    if (auto* pMesh = dynamic_cast<FbxMesh*>(pAttribute))
    {
        SFbxRecord& r = rObjects.Add(
            "Geometry", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pMesh, "Geometry")), SFbxValue::String("Mesh")});
        WriteProperties70(r, *pMesh);
        WriteMeshGeometry(r, *pMesh);
        ++m_cDefinitionCounts["Geometry"];
        return;
    }
    if (auto* pCurve = dynamic_cast<FbxNurbsCurve*>(pAttribute))
    {
        SFbxRecord& r = rObjects.Add("Geometry", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pCurve, "Geometry")),
                                                  SFbxValue::String("NurbsCurve")});
        WriteProperties70(r, *pCurve);
        WriteNurbsCurveGeometry(r, *pCurve);
        ++m_cDefinitionCounts["Geometry"];
        return;
    }
    std::string strSub = "Null", strFlags = "Null";
    switch (pAttribute->GetAttributeType())
    {
    case FbxNodeAttribute::eSkeleton:
    {
        const auto eType = static_cast<FbxSkeleton*>(pAttribute)->GetSkeletonType();
        strSub = eType == FbxSkeleton::eRoot       ? "Root"
                 : eType == FbxSkeleton::eLimb     ? "Limb"
                 : eType == FbxSkeleton::eEffector ? "Effector"
                                                   : "LimbNode";
        strFlags = "Skeleton";
        break;
    }
    case FbxNodeAttribute::eCamera:
        strSub = strFlags = "Camera";
        break;
    case FbxNodeAttribute::eLODGroup:
        strSub = strFlags = "LodGroup";
        break;
    case FbxNodeAttribute::eCameraSwitcher:
        strSub = strFlags = "CameraSwitcher";
        break;
    default:
        break;
    }
    SFbxRecord& r = rObjects.Add("NodeAttribute", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pAttribute, "NodeAttribute")),
                                                   SFbxValue::String(strSub)});
    WriteProperties70(r, *pAttribute);
    r.Add("TypeFlags", {SFbxValue::String(strFlags)});
    if (auto* pCamera = dynamic_cast<FbxCamera*>(pAttribute))
    {
        r.Add("GeometryVersion", {SFbxValue::Int(124)});
        const FbxDouble3 p = pCamera->Position.Get(), u = pCamera->UpVector.Get(), l = pCamera->InterestPosition.Get();
        r.Add("Position", {SFbxValue::Double(p[0]), SFbxValue::Double(p[1]), SFbxValue::Double(p[2])});
        r.Add("Up", {SFbxValue::Double(u[0]), SFbxValue::Double(u[1]), SFbxValue::Double(u[2])});
        r.Add("LookAt", {SFbxValue::Double(l[0]), SFbxValue::Double(l[1]), SFbxValue::Double(l[2])});
        r.Add("CameraOrthoZoom", {SFbxValue::Double(pCamera->OrthoZoom.Get())});
    }
    ++m_cDefinitionCounts["NodeAttribute"];
}

void CSceneWriter::WriteMaterial(SFbxRecord& rObjects, FbxSurfaceMaterial* pMaterial)
{
    SFbxRecord& r = rObjects.Add("Material", {SFbxValue::Long(Id(pMaterial)),
                                              SFbxValue::String(ObjectName(*pMaterial, "Material")), SFbxValue::String("")});
    r.Add("Version", {SFbxValue::Int(102)});
    std::string strModel = pMaterial->ShadingModel.Get().Str();
    std::transform(strModel.begin(), strModel.end(), strModel.begin(), [](unsigned char c) { return std::tolower(c); });
    r.Add("ShadingModel", {SFbxValue::String(strModel)});
    r.Add("MultiLayer", {SFbxValue::Int(pMaterial->MultiLayer.Get() ? 1 : 0)});
    WriteProperties70(r, *pMaterial, {FbxSurfaceMaterial::sShadingModel, FbxSurfaceMaterial::sMultiLayer});
    ++m_cDefinitionCounts["Material"];
}

void CSceneWriter::WriteTexture(SFbxRecord& rObjects, FbxFileTexture* pTexture)
{
    const int64_t nVideo = m_nNextSynthetic++;
    const std::string strVideoName = std::string(pTexture->GetName()) + std::string("\0\1Video", 7);
    SFbxRecord& rVideo = rObjects.Add("Video", {SFbxValue::Long(nVideo), SFbxValue::String(strVideoName),
                                                SFbxValue::String("Clip")});
    rVideo.Add("Type", {SFbxValue::String("Clip")});
    SFbxRecord& rVideoProperties = rVideo.AddScope("Properties70");
    rVideoProperties.Add("P", {SFbxValue::String("Path"), SFbxValue::String("KString"), SFbxValue::String("XRefUrl"),
                               SFbxValue::String(""), SFbxValue::String(pTexture->GetFileName())});
    rVideo.Add("UseMipMap", {SFbxValue::Int(0)});
    rVideo.Add("Filename", {SFbxValue::String(pTexture->GetFileName())});
    rVideo.Add("RelativeFilename", {SFbxValue::String(pTexture->GetRelativeFileName())});

    SFbxRecord& r = rObjects.Add("Texture", {SFbxValue::Long(Id(pTexture)),
                                             SFbxValue::String(ObjectName(*pTexture, "Texture")), SFbxValue::String("")});
    r.Add("Type", {SFbxValue::String("TextureVideoClip")});
    r.Add("Version", {SFbxValue::Int(202)});
    r.Add("TextureName", {SFbxValue::String(ObjectName(*pTexture, "Texture"))});
    WriteProperties70(r, *pTexture);
    r.Add("Media", {SFbxValue::String(strVideoName)});
    r.Add("FileName", {SFbxValue::String(pTexture->GetFileName())});
    r.Add("RelativeFilename", {SFbxValue::String(pTexture->GetRelativeFileName())});
    r.Add("ModelUVTranslation", {SFbxValue::Double(0), SFbxValue::Double(0)});
    r.Add("ModelUVScaling", {SFbxValue::Double(1), SFbxValue::Double(1)});
    r.Add("Texture_Alpha_Source", {SFbxValue::String("None")});
    r.Add("Cropping", {SFbxValue::Int(0), SFbxValue::Int(0), SFbxValue::Int(0), SFbxValue::Int(0)});
    OO(nVideo, Id(pTexture));
    ++m_cDefinitionCounts["Texture"];
    ++m_cDefinitionCounts["Video"];
}

void CSceneWriter::WriteDeformer(SFbxRecord& rObjects, FbxObject* pObject)
{
    const int64_t nId = Id(pObject);
    if (auto* pSkin = dynamic_cast<FbxSkin*>(pObject))
    {
        SFbxRecord& r = rObjects.Add(
            "Deformer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pSkin, "Deformer")), SFbxValue::String("Skin")});
        r.Add("Version", {SFbxValue::Int(101)});
        r.Add("Link_DeformAcuracy", {SFbxValue::Double(pSkin->DeformAccuracy.Get())});
        static const char* const c_apTypes[4] = {"Rigid", "Linear", "DualQuaternion", "Blend"};
        r.Add("SkinningType", {SFbxValue::String(c_apTypes[int(pSkin->GetSkinningType()) & 3])});
        if (pSkin->GetControlPointIndicesCount() > 0)
        {
            const int n = pSkin->GetControlPointIndicesCount();
            r.Add("Indexes", {SFbxValue::Ints(std::vector<int32_t>(pSkin->GetControlPointIndices(),
                                                                   pSkin->GetControlPointIndices() + n))});
            r.Add("BlendWeights", {SFbxValue::Doubles(std::vector<double>(pSkin->GetControlPointBlendWeights(),
                                                                          pSkin->GetControlPointBlendWeights() + n))});
        }
        for (int i = 0; i < pSkin->GetDstObjectCount<FbxGeometry>(); ++i)
            OO(pSkin, pSkin->GetDstObject<FbxGeometry>(i));
    }
    else if (auto* pCluster = dynamic_cast<FbxCluster*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("Deformer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pCluster, "SubDeformer")),
                                                  SFbxValue::String("Cluster")});
        r.Add("Version", {SFbxValue::Int(100)});
        r.Add("UserData", {SFbxValue::String(""), SFbxValue::String("")});
        static const char* const c_apModes[3] = {"Normalize", "Additive", "TotalOne"};
        r.Add("Mode", {SFbxValue::String(c_apModes[int(pCluster->GetLinkMode()) % 3])});
        const int n = pCluster->GetControlPointIndicesCount();
        if (n > 0)
        {
            r.Add("Indexes", {SFbxValue::Ints(std::vector<int32_t>(pCluster->GetControlPointIndices(),
                                                                   pCluster->GetControlPointIndices() + n))});
            r.Add("Weights", {SFbxValue::Doubles(std::vector<double>(pCluster->GetControlPointWeights(),
                                                                     pCluster->GetControlPointWeights() + n))});
        }
        FbxAMatrix cMesh, cLink, cAssociate;
        pCluster->GetTransformMatrix(cMesh);
        pCluster->GetTransformLinkMatrix(cLink);
        // The file keeps the mesh's bind matrix relative to the bone.
        r.Add("Transform", {SFbxValue::Doubles(Matrix16(cLink.Inverse() * cMesh))});
        r.Add("TransformLink", {SFbxValue::Doubles(Matrix16(cLink))});
        if (pCluster->GetAssociateModel())
            r.Add("TransformAssociateModel",
                  {SFbxValue::Doubles(Matrix16(pCluster->GetTransformAssociateModelMatrix(cAssociate)))});
        for (int i = 0; i < pCluster->GetDstObjectCount<FbxSkin>(); ++i)
            OO(pCluster, pCluster->GetDstObject<FbxSkin>(i));
        if (FbxNode* pLink = pCluster->GetLink())
            OO(pLink, pCluster);
    }
    else if (auto* pBlend = dynamic_cast<FbxBlendShape*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("Deformer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pBlend, "Deformer")),
                                                  SFbxValue::String("BlendShape")});
        r.Add("Version", {SFbxValue::Int(100)});
        for (int i = 0; i < pBlend->GetDstObjectCount<FbxGeometry>(); ++i)
            OO(pBlend, pBlend->GetDstObject<FbxGeometry>(i));
    }
    else if (auto* pChannel = dynamic_cast<FbxBlendShapeChannel*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("Deformer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pChannel, "SubDeformer")),
                                                  SFbxValue::String("BlendShapeChannel")});
        r.Add("Version", {SFbxValue::Int(100)});
        r.Add("DeformPercent", {SFbxValue::Double(pChannel->DeformPercent.Get())});
        const int n = pChannel->GetTargetShapeCount();
        r.Add("FullWeights", {SFbxValue::Doubles(std::vector<double>(pChannel->GetTargetShapeFullWeights(),
                                                                     pChannel->GetTargetShapeFullWeights() + n))});
        WriteProperties70(r, *pChannel);
        for (int i = 0; i < pChannel->GetDstObjectCount<FbxBlendShape>(); ++i)
            OO(pChannel, pChannel->GetDstObject<FbxBlendShape>(i));
    }
    else if (auto* pShape = dynamic_cast<FbxShape*>(pObject))
    {
        FbxBlendShapeChannel* pOwner = pShape->GetBlendShapeChannel();
        FbxBlendShape* pBlendOwner = pOwner ? pOwner->GetDstObject<FbxBlendShape>(0) : nullptr;
        const FbxGeometryBase* pBase = pBlendOwner ? pBlendOwner->GetGeometry() : nullptr;
        SFbxRecord& r = rObjects.Add("Geometry", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pShape, "Geometry")),
                                                  SFbxValue::String("Shape")});
        WriteShapeGeometry(r, *pShape, pBase);
        for (int i = 0; i < pShape->GetDstObjectCount<FbxBlendShapeChannel>(); ++i)
            OO(pShape, pShape->GetDstObject<FbxBlendShapeChannel>(i));
        ++m_cDefinitionCounts["Geometry"];
        return;
    }
    else if (auto* pCacheDeformer = dynamic_cast<FbxVertexCacheDeformer*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("Deformer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pCacheDeformer, "Deformer")),
                                                  SFbxValue::String("VertexCacheDeformer")});
        r.Add("Version", {SFbxValue::Int(100)});
        WriteProperties70(r, *pCacheDeformer);
        for (int i = 0; i < pCacheDeformer->GetDstObjectCount<FbxGeometry>(); ++i)
            OO(pCacheDeformer, pCacheDeformer->GetDstObject<FbxGeometry>(i));
    }
    else if (auto* pCache = dynamic_cast<FbxCache*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("Cache", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pCache, "Cache")),
                                               SFbxValue::String("")});
        r.Add("Version", {SFbxValue::Int(100)});
        FbxString strRelative, strAbsolute;
        pCache->GetCacheFileName(strRelative, strAbsolute);
        SFbxRecord& rProperties = r.AddScope("Properties70");
        rProperties.Add("P", {SFbxValue::String("CacheFile"), SFbxValue::String("KString"), SFbxValue::String("XRefUrl"),
                              SFbxValue::String(""), SFbxValue::String(strRelative.Str())});
        rProperties.Add("P", {SFbxValue::String("CacheFileAbsolute"), SFbxValue::String("KString"),
                              SFbxValue::String("XRefUrl"), SFbxValue::String(""), SFbxValue::String(strAbsolute.Str())});
        rProperties.Add("P", {SFbxValue::String("CacheFileType"), SFbxValue::String("enum"), SFbxValue::String(""),
                              SFbxValue::String(""), SFbxValue::Int(int(pCache->GetCacheFileFormat()))});
        for (int i = 0; i < pCache->GetDstObjectCount<FbxVertexCacheDeformer>(); ++i)
            OO(pCache, pCache->GetDstObject<FbxVertexCacheDeformer>(i));
        ++m_cDefinitionCounts["Cache"];
        return;
    }
    ++m_cDefinitionCounts["Deformer"];
}

void CSceneWriter::WritePose(SFbxRecord& rObjects, FbxPose* pPose)
{
    const char* pType = pPose->IsBindPose() ? "BindPose" : "RestPose";
    SFbxRecord& r = rObjects.Add("Pose", {SFbxValue::Long(Id(pPose)), SFbxValue::String(ObjectName(*pPose, "Pose")),
                                          SFbxValue::String(pType)});
    r.Add("Type", {SFbxValue::String(pType)});
    r.Add("Version", {SFbxValue::Int(100)});
    int nCount = 0;
    for (int i = 0; i < pPose->GetCount(); ++i)
        nCount += m_cSeen.count(pPose->GetNode(i)) ? 1 : 0;
    r.Add("NbPoseNodes", {SFbxValue::Int(nCount)});
    for (int i = 0; i < pPose->GetCount(); ++i)
    {
        if (!m_cSeen.count(pPose->GetNode(i)))
            continue; // a node that is not written cannot be named
        SFbxRecord& rNode = r.Add("PoseNode");
        rNode.Add("Node", {SFbxValue::Long(Id(pPose->GetNode(i)))});
        rNode.Add("Matrix", {SFbxValue::Doubles(Matrix16(pPose->GetMatrix(i)))});
        if (pPose->IsLocalMatrix(i))
            rNode.Add("Local", {SFbxValue::Int(1)});
    }
    ++m_cDefinitionCounts["Pose"];
}

void CSceneWriter::WriteAnimation(SFbxRecord& rObjects, FbxObject* pObject)
{
    const int64_t nId = Id(pObject);
    if (auto* pStack = dynamic_cast<FbxAnimStack*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("AnimationStack", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pStack, "AnimStack")),
                                                        SFbxValue::String("")});
        WriteProperties70(r, *pStack);
        ++m_cDefinitionCounts["AnimationStack"];
    }
    else if (auto* pLayer = dynamic_cast<FbxAnimLayer*>(pObject))
    {
        SFbxRecord& r = rObjects.AddScope("AnimationLayer", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pLayer, "AnimLayer")),
                                                              SFbxValue::String("")});
        (void)r;
        for (int i = 0; i < pLayer->GetDstObjectCount<FbxAnimStack>(); ++i)
            OO(pLayer, pLayer->GetDstObject<FbxAnimStack>(i));
        ++m_cDefinitionCounts["AnimationLayer"];
    }
    else if (auto* pNode = dynamic_cast<FbxAnimCurveNode*>(pObject))
    {
        SFbxRecord& r = rObjects.Add("AnimationCurveNode", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pNode, "AnimCurveNode")),
                                                            SFbxValue::String("")});
        WriteProperties70(r, *pNode);
        for (int i = 0; i < pNode->GetDstObjectCount<FbxAnimLayer>(); ++i)
            OO(pNode, pNode->GetDstObject<FbxAnimLayer>(i));
        for (int i = 0; i < pNode->GetDstPropertyCount(); ++i)
        {
            FbxProperty cTarget = pNode->GetDstProperty(i);
            if (m_cSeen.count(cTarget.GetFbxObject()))
                OP(nId, cTarget.GetFbxObject(), cTarget.GetName().Str());
        }
        ++m_cDefinitionCounts["AnimationCurveNode"];
    }
    else if (auto* pCurve = dynamic_cast<FbxAnimCurve*>(pObject))
    {
        if (pCurve->KeyGetCount() == 0)
            return; // readers reject curves without keys
        SFbxRecord& r = rObjects.Add("AnimationCurve", {SFbxValue::Long(nId), SFbxValue::String(ObjectName(*pCurve, "AnimCurve")),
                                                        SFbxValue::String("")});
        r.Add("Default", {SFbxValue::Double(pCurve->m_dDefault)});
        r.Add("KeyVer", {SFbxValue::Int(4008)});
        std::vector<int64_t> vTimes;
        std::vector<float> vValues, vData;
        std::vector<int32_t> vFlags, vRefCounts;
        for (int k = 0; k < pCurve->KeyGetCount(); ++k)
        {
            vTimes.push_back(pCurve->KeyGetTime(k).Get());
            vValues.push_back(pCurve->KeyGetValue(k));
            vFlags.push_back(int32_t(pCurve->KeyGetInterpolation(k)));
            vData.insert(vData.end(), {0.0f, 0.0f, 0.0f, 0.0f});
            vRefCounts.push_back(1);
        }
        r.Add("KeyTime", {SFbxValue::Longs(std::move(vTimes))});
        r.Add("KeyValueFloat", {SFbxValue::Floats(std::move(vValues))});
        r.Add("KeyAttrFlags", {SFbxValue::Ints(std::move(vFlags))});
        r.Add("KeyAttrDataFloat", {SFbxValue::Floats(std::move(vData))});
        r.Add("KeyAttrRefCount", {SFbxValue::Ints(std::move(vRefCounts))});
        for (int i = 0; i < pCurve->GetDstPropertyCount(); ++i)
        {
            FbxProperty cTarget = pCurve->GetDstProperty(i);
            OP(nId, cTarget.GetFbxObject(), cTarget.GetName().Str());
        }
        ++m_cDefinitionCounts["AnimationCurve"];
    }
}

std::vector<SFbxRecord> CSceneWriter::Write()
{
    Collect();
    std::vector<SFbxRecord> vOut;
    vOut.push_back(HeaderExtension());
    vOut.emplace_back("FileId", std::vector<SFbxValue>{SFbxValue::Raw(std::string(reinterpret_cast<const char*>(c_aFileId), 16))});
    vOut.emplace_back("CreationTime", std::vector<SFbxValue>{SFbxValue::String(c_pCreationTime)});
    vOut.emplace_back("Creator", std::vector<SFbxValue>{SFbxValue::String(c_pCreator)});

    SFbxRecord cGlobal("GlobalSettings");
    cGlobal.Add("Version", {SFbxValue::Int(1000)});
    WriteProperties70(cGlobal, m_rScene.GetGlobalSettings());
    vOut.push_back(std::move(cGlobal));

    SFbxRecord cDocuments("Documents");
    cDocuments.Add("Count", {SFbxValue::Int(1)});
    SFbxRecord& rDocument = cDocuments.Add("Document", {SFbxValue::Long(Id(&m_rScene)), SFbxValue::String("Scene"),
                                                         SFbxValue::String("Scene")});
    SFbxRecord& rDocumentProperties = rDocument.AddScope("Properties70");
    rDocumentProperties.Add("P", {SFbxValue::String("SourceObject"), SFbxValue::String("object"), SFbxValue::String(""),
                                  SFbxValue::String("")});
    FbxAnimStack* pCurrent = m_rScene.GetCurrentAnimationStack();
    rDocumentProperties.Add("P", {SFbxValue::String("ActiveAnimStackName"), SFbxValue::String("KString"),
                                  SFbxValue::String(""), SFbxValue::String(""),
                                  SFbxValue::String(pCurrent ? pCurrent->GetName() : "")});
    rDocument.Add("RootNode", {SFbxValue::Long(0)});
    vOut.push_back(std::move(cDocuments));
    SFbxRecord cReferences("References");
    cReferences.m_bScope = true;
    vOut.push_back(std::move(cReferences));

    SFbxRecord cObjects("Objects");
    cObjects.m_bScope = true;
    SFbxRecord cConnections("Connections");
    cConnections.m_bScope = true;
    m_rConnections = &cConnections;
    for (FbxObject* p : m_vAttributes)
        WriteAttribute(cObjects, static_cast<FbxNodeAttribute*>(p));
    for (FbxObject* p : m_vNodes)
        WriteModel(cObjects, static_cast<FbxNode*>(p));
    for (FbxObject* p : m_vPoses)
        WritePose(cObjects, static_cast<FbxPose*>(p));
    for (FbxObject* p : m_vMaterials)
        WriteMaterial(cObjects, static_cast<FbxSurfaceMaterial*>(p));
    for (FbxObject* p : m_vTextures)
        WriteTexture(cObjects, static_cast<FbxFileTexture*>(p));

    // Connections of the tree come first, each node's attribute and materials in their order.
    for (FbxObject* p : m_vNodes)
    {
        auto* pNode = static_cast<FbxNode*>(p);
        FbxNode* pParent = pNode->GetParent();
        OO(Id(pNode), pParent == m_rScene.GetRootNode() || !pParent ? 0 : Id(pParent));
        for (int i = 0; i < pNode->GetNodeAttributeCount(); ++i)
            OO(pNode->GetSrcObject<FbxNodeAttribute>(i), pNode);
        for (int i = 0; i < pNode->GetMaterialCount(); ++i)
            OO(pNode->GetMaterial(i), pNode);
        if (FbxNode* pTarget = pNode->GetTarget())
            if (m_cSeen.count(pTarget))
                OP(Id(pTarget), pNode, "LookAtProperty");
    }
    for (FbxObject* p : m_vMaterials)
        for (int i = 0; i < p->GetPropertyCount(); ++i)
        {
            FbxProperty cProperty = p->GetPropertyAt(i);
            for (int k = 0; k < cProperty.GetSrcObjectCount<FbxFileTexture>(); ++k)
                OP(Id(cProperty.GetSrcObject<FbxFileTexture>(k)), p, cProperty.GetName().Str());
        }
    for (FbxObject* p : m_vDeformers)
        WriteDeformer(cObjects, p);
    for (FbxObject* p : m_vAnimation)
        WriteAnimation(cObjects, p);

    SFbxRecord cDefinitions("Definitions");
    cDefinitions.Add("Version", {SFbxValue::Int(100)});
    int nTotal = 1;
    for (const auto& rEntry : m_cDefinitionCounts)
        nTotal += rEntry.second;
    cDefinitions.Add("Count", {SFbxValue::Int(nTotal)});
    cDefinitions.Add("ObjectType", {SFbxValue::String("GlobalSettings")}).Add("Count", {SFbxValue::Int(1)});
    for (const auto& rEntry : m_cDefinitionCounts)
        cDefinitions.Add("ObjectType", {SFbxValue::String(rEntry.first)}).Add("Count", {SFbxValue::Int(rEntry.second)});
    vOut.push_back(std::move(cDefinitions));
    vOut.push_back(std::move(cObjects));
    vOut.push_back(std::move(cConnections));

    SFbxRecord cTakes("Takes");
    cTakes.Add("Current", {SFbxValue::String(pCurrent ? pCurrent->GetName() : "")});
    for (int s = 0; s < m_rScene.GetSrcObjectCount<FbxAnimStack>(); ++s)
    {
        FbxAnimStack* pStack = m_rScene.GetSrcObject<FbxAnimStack>(s);
        FbxTimeSpan cLocal = pStack->GetLocalTimeSpan(), cReference = pStack->GetReferenceTimeSpan();
        if (const FbxTakeInfo* pTake = m_rScene.GetTakeInfo(pStack->GetName()))
        {
            cLocal = pTake->mLocalTimeSpan;
            cReference = pTake->mReferenceTimeSpan;
        }
        SFbxRecord& rTake = cTakes.Add("Take", {SFbxValue::String(pStack->GetName())});
        rTake.Add("FileName", {SFbxValue::String(std::string(pStack->GetName()) + ".tak")});
        rTake.Add("LocalTime", {SFbxValue::Long(cLocal.GetStart().Get()), SFbxValue::Long(cLocal.GetStop().Get())});
        rTake.Add("ReferenceTime",
                  {SFbxValue::Long(cReference.GetStart().Get()), SFbxValue::Long(cReference.GetStop().Get())});
    }
    vOut.push_back(std::move(cTakes));
    return vOut;
}
} // namespace

std::string ObjectName(const FbxObject& rObject, const char* pClass)
{
    return std::string(rObject.GetName()) + std::string("\0\1", 2) + pClass;
}

SFbxRecord& WriteProperties70(SFbxRecord& rParent, const FbxObject& rObject, const std::vector<std::string>& vSkip)
{
    SFbxRecord& r = rParent.AddScope("Properties70");
    for (int i = 0; i < rObject.GetPropertyCount(); ++i)
    {
        const FbxPropertyRecord& p = *rObject.GetPropertyAt(i).GetRecord();
        if (std::find(vSkip.begin(), vSkip.end(), p.m_strName) != vSkip.end() || p.m_eType == eFbxReference ||
            p.m_eType == eFbxUndefined)
            continue;
        std::vector<SFbxValue> v{SFbxValue::String(p.m_strName), SFbxValue::String(p.m_strFileType),
                                 SFbxValue::String(p.m_strLabel), SFbxValue::String(p.m_strFlags)};
        switch (p.m_eType)
        {
        case eFbxBool:
        case eFbxInt:
        case eFbxEnum:
            v.push_back(SFbxValue::Int(int32_t(p.m_nInteger)));
            break;
        case eFbxDouble:
            v.push_back(SFbxValue::Double(p.m_aReal[0]));
            if (p.m_strFileType == "Distance")
                v.push_back(SFbxValue::String("cm"));
            break;
        case eFbxDouble2:
        case eFbxDouble3:
        case eFbxDouble4:
            for (int k = 0; k < int(p.m_eType) - int(eFbxDouble2) + 2; ++k)
                v.push_back(SFbxValue::Double(p.m_aReal[k]));
            break;
        case eFbxString:
            v.push_back(SFbxValue::String(p.m_strText));
            break;
        case eFbxTime:
        case eFbxLongLong:
            v.push_back(SFbxValue::Long(p.m_nInteger));
            break;
        default:
            break;
        }
        r.Add("P", std::move(v));
    }
    return r;
}

std::vector<SFbxRecord> WriteSceneRecords(FbxScene& rScene, uint32_t nVersion)
{
    return CSceneWriter(rScene, nVersion).Write();
}

} // namespace fbxio
