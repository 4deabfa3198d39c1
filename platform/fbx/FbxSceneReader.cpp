#include "platform/fbx/FbxCache.h"
#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNurbsCurve.h"
#include "platform/fbx/FbxScene.h"
#include "platform/fbx/FbxSceneIO.h"
#include "platform/fbx/FbxSurfaceMaterial.h"
#include "platform/fbx/FbxTexture.h"

#include <map>

namespace fbxio
{

namespace
{
FbxAMatrix ToMatrix(const std::vector<double>& v)
{
    FbxAMatrix m;
    if (v.size() == 16)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = v[size_t(r) * 4 + c];
    return m;
}

// The object's name without its class suffix.
std::string PlainName(const SFbxRecord& r)
{
    const std::string strFull = r.m_vValues.size() > 1 ? r.m_vValues[1].AsString() : std::string();
    const size_t n = strFull.find(std::string("\0\1", 2));
    if (n != std::string::npos)
        return strFull.substr(0, n);
    // Text files write "Class::Name".
    const size_t nColons = strFull.find("::");
    return nColons == std::string::npos ? strFull : strFull.substr(nColons + 2);
}

class CSceneReader
{
public:
    CSceneReader(FbxScene& rScene) : m_rScene(rScene), m_pManager(rScene.GetFbxManager()) {}
    bool Read(const std::vector<SFbxRecord>& vRecords, std::string& strError);

private:
    FbxObject* MakeObject(const SFbxRecord& r, std::string& strError, bool& bFailed);
    void Connect(const SFbxRecord& r);
    void Finish();

    FbxScene& m_rScene;
    FbxManager* m_pManager;
    std::map<int64_t, FbxObject*> m_cObjects;
    std::map<int64_t, const SFbxRecord*> m_cRecords;
    std::map<int64_t, std::pair<std::string, std::string>> m_cVideos; // file name, relative name
    std::vector<std::pair<FbxPose*, const SFbxRecord*>> m_vPoses;
};

FbxObject* CSceneReader::MakeObject(const SFbxRecord& r, std::string& strError, bool& bFailed)
{
    const std::string strName = PlainName(r);
    const char* pName = strName.c_str();
    const std::string strSub = r.m_vValues.size() > 2 ? r.m_vValues[2].AsString() : std::string();
    const std::string& strClass = r.m_strName;
    FbxObject* pObject = nullptr;
    if (strClass == "Model")
        pObject = FbxNode::Create(m_pManager, pName);
    else if (strClass == "NodeAttribute")
    {
        if (strSub == "Camera")
            pObject = FbxCamera::Create(m_pManager, pName);
        else if (strSub == "Root" || strSub == "Limb" || strSub == "LimbNode" || strSub == "Effector")
        {
            FbxSkeleton* pSkeleton = FbxSkeleton::Create(m_pManager, pName);
            pSkeleton->SetSkeletonType(strSub == "Root"       ? FbxSkeleton::eRoot
                                       : strSub == "Limb"     ? FbxSkeleton::eLimb
                                       : strSub == "Effector" ? FbxSkeleton::eEffector
                                                              : FbxSkeleton::eLimbNode);
            pObject = pSkeleton;
        }
        else if (strSub == "LodGroup")
            pObject = FbxLODGroup::Create(m_pManager, pName);
        else if (strSub == "CameraSwitcher")
        {
            FbxCameraSwitcher* pSwitcher = FbxCameraSwitcher::Create(m_pManager, pName);
            m_rScene.GetGlobalCameraSettings().SetCameraSwitcher(pSwitcher);
            pObject = pSwitcher;
        }
        else if (strSub == "Null")
            pObject = FbxNull::Create(m_pManager, pName);
        else
            pObject = FbxNodeAttribute::Create(m_pManager, pName);
    }
    else if (strClass == "Geometry")
    {
        if (strSub == "Mesh")
        {
            FbxMesh* pMesh = FbxMesh::Create(m_pManager, pName);
            if (!ReadMeshGeometry(r, *pMesh, strError))
            {
                bFailed = true;
                return nullptr;
            }
            pObject = pMesh;
        }
        else if (strSub == "NurbsCurve")
        {
            FbxNurbsCurve* pCurve = FbxNurbsCurve::Create(m_pManager, pName);
            ReadNurbsCurveGeometry(r, *pCurve);
            pObject = pCurve;
        }
        else if (strSub == "Shape")
            pObject = FbxShape::Create(m_pManager, pName); // filled once its base mesh is known
    }
    else if (strClass == "Material")
    {
        const std::string strModel = r.ChildString("ShadingModel", "phong");
        FbxSurfaceMaterial* pMaterial = strModel == "lambert" || strModel == "Lambert"
                                            ? static_cast<FbxSurfaceMaterial*>(FbxSurfaceLambert::Create(m_pManager, pName))
                                            : FbxSurfacePhong::Create(m_pManager, pName);
        pMaterial->MultiLayer.Set(r.ChildLong("MultiLayer") != 0);
        pObject = pMaterial;
    }
    else if (strClass == "Texture")
    {
        FbxFileTexture* pTexture = FbxFileTexture::Create(m_pManager, pName);
        pTexture->SetFileName(r.ChildString("FileName").c_str());
        pTexture->SetRelativeFileName(r.ChildString("RelativeFilename").c_str());
        pObject = pTexture;
    }
    else if (strClass == "Video")
    {
        if (!r.m_vValues.empty())
            m_cVideos[r.m_vValues[0].AsLong()] = {r.ChildString("Filename", r.ChildString("FileName")),
                                                  r.ChildString("RelativeFilename")};
    }
    else if (strClass == "Deformer")
    {
        if (strSub == "Skin")
        {
            FbxSkin* pSkin = FbxSkin::Create(m_pManager, pName);
            const std::string strType = r.ChildString("SkinningType", "Linear");
            pSkin->SetSkinningType(strType == "Rigid"            ? FbxSkin::eRigid
                                   : strType == "DualQuaternion" ? FbxSkin::eDualQuaternion
                                   : strType == "Blend"          ? FbxSkin::eBlend
                                                                 : FbxSkin::eLinear);
            pSkin->DeformAccuracy.Set(r.ChildDouble("Link_DeformAcuracy", 50.0));
            const std::vector<int32_t> vIndexes = r.ChildInts("Indexes");
            const std::vector<double> vWeights = r.ChildDoubles("BlendWeights");
            for (size_t i = 0; i < vIndexes.size() && i < vWeights.size(); ++i)
                pSkin->AddControlPointIndex(vIndexes[i], vWeights[i]);
            pObject = pSkin;
        }
        else if (strSub == "Cluster")
        {
            FbxCluster* pCluster = FbxCluster::Create(m_pManager, pName);
            const std::string strMode = r.ChildString("Mode", "Normalize");
            pCluster->SetLinkMode(strMode == "Additive"   ? FbxCluster::eAdditive
                                  : strMode == "TotalOne" ? FbxCluster::eTotalOne
                                                          : FbxCluster::eNormalize);
            const std::vector<int32_t> vIndexes = r.ChildInts("Indexes");
            const std::vector<double> vWeights = r.ChildDoubles("Weights");
            for (size_t i = 0; i < vIndexes.size() && i < vWeights.size(); ++i)
                pCluster->AddControlPointIndex(vIndexes[i], vWeights[i]);
            const FbxAMatrix cLink = ToMatrix(r.ChildDoubles("TransformLink"));
            pCluster->SetTransformLinkMatrix(cLink);
            pCluster->SetTransformMatrix(cLink * ToMatrix(r.ChildDoubles("Transform")));
            pCluster->SetTransformAssociateModelMatrix(ToMatrix(r.ChildDoubles("TransformAssociateModel")));
            pObject = pCluster;
        }
        else if (strSub == "BlendShape")
            pObject = FbxBlendShape::Create(m_pManager, pName);
        else if (strSub == "BlendShapeChannel")
        {
            FbxBlendShapeChannel* pChannel = FbxBlendShapeChannel::Create(m_pManager, pName);
            pChannel->DeformPercent.Set(r.ChildDouble("DeformPercent"));
            pObject = pChannel;
        }
        else if (strSub == "VertexCacheDeformer")
            pObject = FbxVertexCacheDeformer::Create(m_pManager, pName);
    }
    else if (strClass == "Cache")
    {
        FbxCache* pCache = FbxCache::Create(m_pManager, pName);
        pObject = pCache;
    }
    else if (strClass == "Pose")
    {
        FbxPose* pPose = FbxPose::Create(m_pManager, pName);
        pPose->SetIsBindPose(r.ChildString("Type", strSub) != "RestPose");
        m_vPoses.emplace_back(pPose, &r);
        pObject = pPose;
    }
    else if (strClass == "AnimationStack")
        pObject = FbxAnimStack::Create(m_pManager, pName);
    else if (strClass == "AnimationLayer")
        pObject = FbxAnimLayer::Create(m_pManager, pName);
    else if (strClass == "AnimationCurveNode")
    {
        FbxAnimCurveNode* pNode = FbxAnimCurveNode::Create(m_pManager, pName);
        if (const SFbxRecord* pProperties = r.Find("Properties70"))
            for (const SFbxRecord* pP : pProperties->FindAll("P"))
            {
                const std::string strChannel = pP->Value(0) ? pP->Value(0)->AsString() : std::string();
                if (strChannel.compare(0, 2, "d|") == 0)
                    pNode->AddChannel(strChannel.substr(2).c_str(), pP->Value(4) ? pP->Value(4)->AsDouble() : 0.0);
            }
        pObject = pNode;
    }
    else if (strClass == "AnimationCurve")
    {
        FbxAnimCurve* pCurve = FbxAnimCurve::Create(m_pManager, pName);
        pCurve->m_dDefault = r.ChildDouble("Default");
        const SFbxRecord* pTimes = r.Find("KeyTime");
        const SFbxRecord* pValues = r.Find("KeyValueFloat");
        const std::vector<int64_t> vTimes = pTimes && pTimes->Value(0) ? pTimes->Value(0)->AsLongs() : std::vector<int64_t>();
        const std::vector<double> vValues = pValues && pValues->Value(0) ? pValues->Value(0)->AsDoubles() : std::vector<double>();
        const std::vector<int32_t> vFlags = r.ChildInts("KeyAttrFlags");
        for (size_t k = 0; k < vTimes.size() && k < vValues.size(); ++k)
        {
            const int nKey = pCurve->KeyAdd(FbxTime(vTimes[k]));
            // Flags name one entry per run of keys; a single entry applies to all.
            const int nFlags = vFlags.empty() ? 0 : vFlags[std::min(k, vFlags.size() - 1)];
            const auto eInterpolation = (nFlags & 0x2) ? FbxAnimCurveDef::eInterpolationConstant
                                        : (nFlags & 0x8) ? FbxAnimCurveDef::eInterpolationCubic
                                                         : FbxAnimCurveDef::eInterpolationLinear;
            pCurve->KeySet(nKey, FbxTime(vTimes[k]), float(vValues[k]), eInterpolation);
        }
        pObject = pCurve;
    }
    if (pObject)
        if (const SFbxRecord* pProperties = r.Find("Properties70"))
            ReadProperties70(*pProperties, *pObject);
    if (auto* pCache = dynamic_cast<FbxCache*>(pObject))
    {
        pCache->SetCacheFileName(pCache->FindProperty("CacheFile").Get<FbxString>(),
                                 pCache->FindProperty("CacheFileAbsolute").Get<FbxString>());
        pCache->SetCacheFileFormat(FbxCache::EFileFormat(pCache->FindProperty("CacheFileType").Get<int>()));
    }
    return pObject;
}

void CSceneReader::Connect(const SFbxRecord& r)
{
    if (r.m_vValues.size() < 3)
        return;
    const std::string strKind = r.m_vValues[0].AsString();
    const int64_t nChild = r.m_vValues[1].AsLong(), nParent = r.m_vValues[2].AsLong();
    const auto itChild = m_cObjects.find(nChild);
    if (itChild == m_cObjects.end())
    {
        // A video feeds its file name to a texture that has none.
        const auto itVideo = m_cVideos.find(nChild);
        const auto itTexture = m_cObjects.find(nParent);
        if (itVideo != m_cVideos.end() && itTexture != m_cObjects.end())
            if (auto* pTexture = dynamic_cast<FbxFileTexture*>(itTexture->second))
            {
                if (!*pTexture->GetFileName())
                    pTexture->SetFileName(itVideo->second.first.c_str());
                if (!*pTexture->GetRelativeFileName())
                    pTexture->SetRelativeFileName(itVideo->second.second.c_str());
            }
        return;
    }
    FbxObject* pChild = itChild->second;
    if (nParent == 0)
    {
        if (auto* pNode = dynamic_cast<FbxNode*>(pChild))
            m_rScene.GetRootNode()->AddChild(pNode);
        return;
    }
    const auto itParent = m_cObjects.find(nParent);
    if (itParent == m_cObjects.end())
        return;
    FbxObject* pParent = itParent->second;
    if (strKind == "OP" && r.m_vValues.size() >= 4)
    {
        const std::string strProperty = r.m_vValues[3].AsString();
        FbxProperty cProperty = pParent->FindProperty(strProperty.c_str());
        if (!cProperty.IsValid())
            cProperty = pParent->CreateProperty(strProperty.c_str(), eFbxReference, "object", "", "");
        cProperty.ConnectSrcObject(pChild);
        return;
    }
    if (strKind != "OO")
        return;
    if (auto* pNode = dynamic_cast<FbxNode*>(pParent))
    {
        if (auto* pChildNode = dynamic_cast<FbxNode*>(pChild))
            pNode->AddChild(pChildNode);
        else if (auto* pMaterial = dynamic_cast<FbxSurfaceMaterial*>(pChild))
            pNode->AddMaterial(pMaterial);
        else
            pNode->ConnectSrcObject(pChild);
    }
    else if (auto* pCluster = dynamic_cast<FbxCluster*>(pParent); pCluster && dynamic_cast<FbxNode*>(pChild))
        pCluster->SetLink(static_cast<FbxNode*>(pChild));
    else if (auto* pChannel = dynamic_cast<FbxBlendShapeChannel*>(pParent); pChannel && dynamic_cast<FbxShape*>(pChild))
    {
        const std::vector<double> vFull = m_cRecords.count(nParent) ? m_cRecords[nParent]->ChildDoubles("FullWeights")
                                                                    : std::vector<double>();
        const size_t n = size_t(pChannel->GetTargetShapeCount());
        pChannel->AddTargetShape(static_cast<FbxShape*>(pChild), n < vFull.size() ? vFull[n] : 100.0);
    }
    else
        pParent->ConnectSrcObject(pChild);
}

void CSceneReader::Finish()
{
    // Shapes hold offsets from their base mesh: rebuild their full control points.
    for (const auto& rEntry : m_cObjects)
    {
        auto* pShape = dynamic_cast<FbxShape*>(rEntry.second);
        if (!pShape)
            continue;
        FbxBlendShapeChannel* pChannel = pShape->GetBlendShapeChannel();
        FbxBlendShape* pBlend = pChannel ? pChannel->GetDstObject<FbxBlendShape>(0) : nullptr;
        FbxGeometry* pBase = pBlend ? pBlend->GetGeometry() : nullptr;
        if (!pBase)
            continue;
        pShape->InitControlPoints(pBase->GetControlPointsCount());
        for (int i = 0; i < pBase->GetControlPointsCount(); ++i)
            pShape->GetControlPoints()[i] = pBase->GetControlPoints()[i];
        const SFbxRecord& r = *m_cRecords[rEntry.first];
        const std::vector<int32_t> vIndexes = r.ChildInts("Indexes");
        const std::vector<double> vOffsets = r.ChildDoubles("Vertices");
        for (size_t i = 0; i < vIndexes.size() && 3 * i + 2 < vOffsets.size(); ++i)
            if (vIndexes[i] >= 0 && vIndexes[i] < pShape->GetControlPointsCount())
                pShape->GetControlPoints()[vIndexes[i]] +=
                    FbxVector4(vOffsets[3 * i], vOffsets[3 * i + 1], vOffsets[3 * i + 2], 0);
    }
    for (auto& [pPose, pRecord] : m_vPoses)
        for (const SFbxRecord* pNode : pRecord->FindAll("PoseNode"))
        {
            const auto it = m_cObjects.find(pNode->ChildLong("Node"));
            auto* pTarget = it != m_cObjects.end() ? dynamic_cast<FbxNode*>(it->second) : nullptr;
            if (pTarget)
                pPose->Add(pTarget, FbxMatrix(ToMatrix(pNode->ChildDoubles("Matrix"))), pNode->ChildLong("Local") != 0);
        }
    // A loaded scene holds every object it read.
    for (const auto& rEntry : m_cObjects)
        m_rScene.ConnectSrcObject(rEntry.second);
}

bool CSceneReader::Read(const std::vector<SFbxRecord>& vRecords, std::string& strError)
{
    const SFbxRecord* pObjects = nullptr;
    const SFbxRecord* pConnections = nullptr;
    for (const SFbxRecord& r : vRecords)
    {
        if (r.m_strName == "Objects")
            pObjects = &r;
        else if (r.m_strName == "Connections")
            pConnections = &r;
        else if (r.m_strName == "GlobalSettings")
        {
            if (const SFbxRecord* pProperties = r.Find("Properties70"))
                ReadProperties70(*pProperties, m_rScene.GetGlobalSettings());
        }
        else if (r.m_strName == "FBXHeaderExtension")
        {
            const SFbxRecord* pInfo = r.Find("SceneInfo");
            if (!pInfo)
                continue;
            FbxDocumentInfo* pDocumentInfo = FbxDocumentInfo::Create(m_pManager, "SceneInfo");
            if (const SFbxRecord* pMeta = pInfo->Find("MetaData"))
            {
                pDocumentInfo->mTitle = pMeta->ChildString("Title");
                pDocumentInfo->mSubject = pMeta->ChildString("Subject");
                pDocumentInfo->mAuthor = pMeta->ChildString("Author");
                pDocumentInfo->mKeywords = pMeta->ChildString("Keywords");
                pDocumentInfo->mRevision = pMeta->ChildString("Revision");
                pDocumentInfo->mComment = pMeta->ChildString("Comment");
            }
            if (const SFbxRecord* pProperties = pInfo->Find("Properties70"))
                ReadProperties70(*pProperties, *pDocumentInfo);
            m_rScene.SetDocumentInfo(pDocumentInfo);
        }
        else if (r.m_strName == "Takes")
            for (const SFbxRecord* pTake : r.FindAll("Take"))
            {
                FbxTakeInfo cInfo;
                cInfo.mName = pTake->m_vValues.empty() ? std::string() : pTake->m_vValues[0].AsString();
                cInfo.mImportName = cInfo.mName;
                if (const SFbxRecord* pLocal = pTake->Find("LocalTime"); pLocal && pLocal->m_vValues.size() >= 2)
                    cInfo.mLocalTimeSpan.Set(FbxTime(pLocal->m_vValues[0].AsLong()), FbxTime(pLocal->m_vValues[1].AsLong()));
                if (const SFbxRecord* pRef = pTake->Find("ReferenceTime"); pRef && pRef->m_vValues.size() >= 2)
                    cInfo.mReferenceTimeSpan.Set(FbxTime(pRef->m_vValues[0].AsLong()), FbxTime(pRef->m_vValues[1].AsLong()));
                m_rScene.SetTakeInfo(cInfo);
            }
    }
    if (!pObjects || !pConnections)
    {
        strError = "file has no Objects or Connections section";
        return false;
    }
    for (const SFbxRecord& r : pObjects->m_vChildren)
    {
        if (r.m_vValues.empty() || !r.m_vValues[0].IsInteger())
            continue;
        const int64_t nId = r.m_vValues[0].AsLong();
        bool bFailed = false;
        FbxObject* pObject = MakeObject(r, strError, bFailed);
        if (bFailed)
            return false;
        if (!pObject || nId == 0)
            continue;
        m_cObjects[nId] = pObject;
        m_cRecords[nId] = &r;
    }
    for (const SFbxRecord& r : pConnections->m_vChildren)
        if (r.m_strName == "C")
            Connect(r);
    Finish();
    return true;
}
} // namespace

void ReadProperties70(const SFbxRecord& rRecord, FbxObject& rObject)
{
    for (const SFbxRecord* pP : rRecord.FindAll("P"))
    {
        if (pP->m_vValues.size() < 4 || !pP->m_vValues[0].IsText())
            continue;
        const std::string strName = pP->m_vValues[0].AsString();
        const std::string strType = pP->m_vValues[1].AsString();
        std::vector<const SFbxValue*> vValues;
        for (size_t i = 4; i < pP->m_vValues.size(); ++i)
            vValues.push_back(&pP->m_vValues[i]);
        FbxProperty cProperty = rObject.FindProperty(strName.c_str());
        if (!cProperty.IsValid())
        {
            EFbxType eType = eFbxReference;
            size_t nNumbers = 0;
            for (const SFbxValue* p : vValues)
                nNumbers += p->IsInteger() || p->IsReal() ? 1 : 0;
            if (!vValues.empty() && vValues[0]->IsText())
                eType = eFbxString;
            else if (nNumbers == 1 && vValues[0]->m_cType == 'L')
                eType = strType == "KTime" ? eFbxTime : eFbxLongLong;
            else if (nNumbers == 1 && vValues[0]->IsInteger())
                eType = strType == "bool" || strType == "Bool" ? eFbxBool : strType == "enum" ? eFbxEnum : eFbxInt;
            else if (nNumbers == 1)
                eType = eFbxDouble;
            else if (nNumbers >= 2 && nNumbers <= 4)
                eType = EFbxType(int(eFbxDouble2) + int(nNumbers) - 2);
            cProperty = rObject.CreateProperty(strName.c_str(), eType, strType.c_str(), pP->m_vValues[2].AsString().c_str(),
                                               pP->m_vValues[3].AsString().c_str());
        }
        FbxPropertyRecord& rTarget = *cProperty.GetRecord();
        if (vValues.empty())
            continue;
        if (vValues[0]->IsText())
            rTarget.m_strText = vValues[0]->AsString();
        else if (rTarget.m_eType == eFbxTime || rTarget.m_eType == eFbxLongLong || rTarget.m_eType == eFbxBool ||
                 rTarget.m_eType == eFbxInt || rTarget.m_eType == eFbxEnum)
            FbxProperty::Store(rTarget, FbxLongLong(vValues[0]->AsLong()));
        else
            for (size_t i = 0; i < vValues.size() && i < 4; ++i)
                if (vValues[i]->IsReal() || vValues[i]->IsInteger())
                    rTarget.m_aReal[i] = vValues[i]->AsDouble();
    }
}

bool ReadSceneRecords(const std::vector<SFbxRecord>& vRecords, FbxScene& rScene, std::string& strError)
{
    return CSceneReader(rScene).Read(vRecords, strError);
}

} // namespace fbxio
