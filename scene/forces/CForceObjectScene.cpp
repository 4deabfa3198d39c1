// The ray-query scenes of a geometry force: built from a mesh asset or fed with the skins of its
// source generators as they finish. Everything here runs on the GUI thread between node computes;
// the compute workers only query the committed scenes.
#include "scene/forces/CForceObject.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <cstddef>

bool ForceClosestPointCallback(RTCPointQueryFunctionArguments* pArgs);

namespace
{

RTCScene NewForceScene(RTCDevice pDevice)
{
    RTCScene pScene = rtcNewScene(pDevice);
    rtcSetSceneBuildQuality(pScene, RTC_BUILD_QUALITY_HIGH);
    rtcSetSceneFlags(pScene, RTC_SCENE_FLAG_DYNAMIC | RTC_SCENE_FLAG_ROBUST);
    return pScene;
}

// A triangle geometry over a vertex array whose records start with the position, followed by the
// three vectors that become vertex attributes 0 to 2.
template <class TVertex>
RTCGeometry NewTriangles(RTCDevice pDevice, const TVertex* pVertices, size_t uiVertices, const uint32_t* pIndices,
                         size_t uiIndices, size_t uiNormal, size_t uiBinormal, size_t uiTangent)
{
    RTCGeometry pGeometry = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_TRIANGLE);
    rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, pVertices, 0, sizeof(TVertex),
                               uiVertices);
    rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, pIndices, 0, 3 * sizeof(uint32_t),
                               uiIndices / 3);
    rtcSetGeometryVertexAttributeCount(pGeometry, 3);
    const size_t auiOffsets[3] = {uiNormal, uiBinormal, uiTangent};
    for (unsigned uiSlot = 0; uiSlot < 3; ++uiSlot)
        rtcSetSharedGeometryBuffer(pGeometry, RTC_BUFFER_TYPE_VERTEX_ATTRIBUTE, uiSlot, RTC_FORMAT_FLOAT3, pVertices,
                                   auiOffsets[uiSlot], sizeof(TVertex), uiVertices);
    rtcSetGeometryPointQueryFunction(pGeometry, ForceClosestPointCallback);
    rtcCommitGeometry(pGeometry);
    return pGeometry;
}

void ReleaseNodes(RTCScene pScene, std::map<unsigned int, CForceObject::SMaNode>& mapNodes)
{
    for (auto& [uiId, sNode] : mapNodes)
    {
        if (pScene)
            rtcDetachGeometry(pScene, uiId);
        if (sNode.m_pGeometry)
            rtcReleaseGeometry(sNode.m_pGeometry);
    }
    mapNodes.clear();
}

ZizMatrix3 UpperLeft(const ZizMatrix4& m)
{
    return ZizMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
}

} // namespace

void CForceObject::MaDestroyEmbreeScene()
{
    // With the mesh scene gone the asset's triangles must be loaded again, not only re-placed.
    m_bRebuildCollisionMesh = m_bRebuildRayScene = true;
    if (m_pMeshInstance)
        rtcReleaseGeometry(m_pMeshInstance);
    if (m_pMeshScene)
        rtcReleaseScene(m_pMeshScene);
    ReleaseNodes(nullptr, m_mapNodes);
    if (m_pRayScene)
        rtcReleaseScene(m_pRayScene);
    m_pMeshInstance = nullptr;
    m_pMeshScene = m_pRayScene = nullptr;
    m_uiMeshGeometryId = m_uiMeshInstanceId = 0xFFFFFFFFu;
    // The asset records may move once the library changes; both are found again when rebuilt.
    m_pMeshInfo = nullptr;
    m_pCollisionMesh = nullptr;
}

void CForceObject::MaInitRayCasting()
{
    RTCDevice pDevice = ZizSysApp::m_pZizSysApp->GetEmbreeDevice();
    if (!pDevice)
        return;
    if (!m_pRayScene)
        m_pRayScene = NewForceScene(pDevice);
    if (m_eSource == 1)
    {
        m_uiMeshGeometryId = 0xFFFFFFFFu;
        m_bSourcesComplete = true;
        rtcCommitScene(m_pRayScene);
        return;
    }
    const auto uiMesh = static_cast<unsigned int>(m_pMesh->GetAsInt());
    m_pMeshInfo = uiMesh != 0 && m_pModel ? m_pModel->GetAssets()->GetMesh(uiMesh) : nullptr;
    if (m_bRebuildRayScene || !m_pMeshInfo)
    {
        MaAddAssetMesh(m_pMeshInfo);
        m_bRebuildRayScene = false;
    }
    MaSetInstanceTransform();
    m_bSourcesComplete = true;
    rtcCommitScene(m_pRayScene);
}

void CForceObject::MaAddAssetMesh(SMeshInfo* pMesh)
{
    m_uiMeshGeometryId = 0xFFFFFFFFu;
    if (m_pMeshInstance)
    {
        if (m_pRayScene && m_uiMeshInstanceId != 0xFFFFFFFFu)
            rtcDetachGeometry(m_pRayScene, m_uiMeshInstanceId);
        rtcReleaseGeometry(m_pMeshInstance);
    }
    m_uiMeshInstanceId = 0xFFFFFFFFu;
    if (m_pMeshScene)
        rtcReleaseScene(m_pMeshScene);
    m_pMeshInstance = nullptr;
    m_pMeshScene = nullptr;
    RTCDevice pDevice = ZizSysApp::m_pZizSysApp->GetEmbreeDevice();
    if (!pMesh || m_eSource != 0 || !pDevice)
        return;
    m_pMeshScene = NewForceScene(pDevice);
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
    if (sLod.m_vVertices.empty() || sLod.m_vIndices.size() < 3)
        return;
    // The asset's arrays are shared: the asset outlives the scene, which is released whenever
    // the mesh choice or the asset list changes.
    RTCGeometry pTriangles =
        NewTriangles(pDevice, sLod.m_vVertices.data(), sLod.m_vVertices.size(), sLod.m_vIndices.data(),
                     sLod.m_vIndices.size(), offsetof(SMeshAssetVertex, m_vecNormal),
                     offsetof(SMeshAssetVertex, m_vecBinormal), offsetof(SMeshAssetVertex, m_vecTangent));
    m_uiMeshGeometryId = rtcAttachGeometry(m_pMeshScene, pTriangles);
    rtcCommitScene(m_pMeshScene);
    rtcReleaseGeometry(pTriangles);
    m_pMeshInstance = rtcNewGeometry(pDevice, RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(m_pMeshInstance, m_pMeshScene);
    rtcSetGeometryTimeStepCount(m_pMeshInstance, 1);
    rtcCommitGeometry(m_pMeshInstance);
    if (m_pRayScene)
        m_uiMeshInstanceId = rtcAttachGeometry(m_pRayScene, m_pMeshInstance);
}

void CForceObject::MaSetInstanceTransform()
{
    if (!m_pMeshInstance || !m_pMeshInfo)
        return;
    const float s = m_pMeshInfo->m_fCollisionScale * m_pMeshInfo->m_vLods[0].m_fOrigScale;
    ZizMatrix4 matScale(true);
    for (int i = 0; i < 12; ++i)
        matScale[i] *= s;
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    m_matSuperTransform = matTransform * matScale;
    m_matFaceNormalTransform = ZizMatrix3(true);
    m_matFaceNormalTransform.Rotate(GetRotation());
    const ZizVec3 vecScale = GetScale();
    float* m = m_matFaceNormalTransform.Data();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r * 3 + c] *= vecScale[c];
    m_sMeshInstanceInfo = {m_pMeshScene, &m_matFaceNormalTransform};
    rtcSetGeometryUserData(m_pMeshInstance, &m_sMeshInstanceInfo);
    rtcSetGeometryTransform(m_pMeshInstance, 0, RTC_FORMAT_FLOAT4X4_COLUMN_MAJOR, m_matSuperTransform.Data());
    rtcCommitGeometry(m_pMeshInstance);
}

void CForceObject::MaPrepareForCompute()
{
    if (m_bRebuildCollisionMesh)
    {
        ComputeCollisionMesh();
        MaInitRayCasting();
    }
    ReleaseNodes(m_pRayScene, m_mapNodes);
    if (m_pRayScene)
        rtcCommitScene(m_pRayScene);
    MaFetchGenerators();
    m_setFedGenerators.clear();
    m_bSourcesComplete = false;
}

void CForceObject::AddSkinToScene(CNode* pNode, CSkin* pSkin)
{
    RTCDevice pDevice = ZizSysApp::m_pZizSysApp->GetEmbreeDevice();
    if (!pSkin || !pDevice || pSkin->m_uiNumVertices == 0 || pSkin->m_uiNumIndices < 3)
        return;
    // The scene holds a copy: the node may be deleted, or grow its skin into new arrays, while the
    // scene still refers to the triangles.
    SMaNode sNode;
    sNode.m_pCopy = std::make_shared<CSkin>(*pSkin);
    sNode.m_pNode = pNode;
    sNode.m_pGenerator = pNode ? pNode->GetGenerator() : nullptr;
    sNode.m_pSkin = sNode.m_pCopy.get();
    const CSkin& c = *sNode.m_pSkin;
    sNode.m_pGeometry = NewTriangles(pDevice, c.m_pVertices, c.m_uiNumVertices, c.m_pIndices, c.m_uiNumIndices,
                                     offsetof(CSkinVertex, m_vecNormal), offsetof(CSkinVertex, m_vecBinormal),
                                     offsetof(CSkinVertex, m_vecTangent));
    const unsigned int uiId = rtcAttachGeometry(m_pRayScene, sNode.m_pGeometry);
    m_mapNodes[uiId] = std::move(sNode);
}

void CForceObject::AddComputedSkins(CNode* pNode)
{
    std::vector<CSkin*> vSkins;
    pNode->GetRenderedSkins(vSkins);
    for (CSkin* pSkin : vSkins)
        AddSkinToScene(pNode, pSkin);
}

void CForceObject::FinishFeeding(CGenerator* pGenerator, size_t uiNodesBefore)
{
    rtcCommitScene(m_pRayScene);
    m_setFedGenerators.insert(pGenerator);
    m_bSourcesComplete = m_setFedGenerators == m_setSourceGenerators;
    if (m_mapNodes.size() != uiNodesBefore && m_pModel)
        m_pModel->ForceChanged(this, false);
}

void CForceObject::MaHandleComputedNode(CNode* pNode)
{
    CGenerator* pGenerator = pNode ? pNode->GetGenerator() : nullptr;
    if (!m_pRayScene || m_setSourceGenerators.empty() || !m_setSourceGenerators.count(pGenerator))
        return;
    const size_t uiBefore = m_mapNodes.size();
    AddComputedSkins(pNode);
    FinishFeeding(pGenerator, uiBefore);
}

void CForceObject::MaHandleComputedGenerator(CGenerator* pGenerator)
{
    if (!m_pRayScene || m_setSourceGenerators.empty() || m_eSource != 1 || !m_setSourceGenerators.count(pGenerator))
        return;
    const size_t uiBefore = m_mapNodes.size();
    for (CNode* pNode : pGenerator->GetGeneratedNodes())
    {
        if (pNode)
            AddComputedSkins(pNode);
    }
    FinishFeeding(pGenerator, uiBefore);
    m_bRebuildIndicator = true;
}

const CSkin* CForceObject::MaGetSkinForID(unsigned int uiId) const
{
    const auto it = m_mapNodes.find(uiId);
    return it == m_mapNodes.end() ? nullptr : it->second.m_pSkin;
}

void CForceObject::ComputeCollisionMesh()
{
    const auto uiId = static_cast<unsigned int>(m_pMesh->GetAsInt());
    SMeshInfo* pMesh = uiId != 0 && m_pModel ? m_pModel->GetAssets()->GetMesh(uiId) : nullptr;
    m_pCollisionMesh = pMesh;
    if (pMesh)
    {
        SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
        if (m_bResetCollisionSkin)
            sLod.m_cRayCastState.Reset();
        sLod.m_cRayCastState.Prepare(sLod.m_vVertices, sLod.m_vIndices, sLod.m_fOrigScale, sLod.m_boxExtents);
        GetTransform(m_matCollisionTransform);
        m_matCollisionInverse = m_matCollisionTransform;
        m_matCollisionInverse.Invert();
        m_matCollisionRotation = UpperLeft(m_matCollisionTransform);
        m_matCollisionInverseRotation = UpperLeft(m_matCollisionInverse);
    }
    m_bResetCollisionSkin = false;
    m_bRebuildCollisionMesh = false;
}

void CForceObject::ComputeCollisionMeshIfIdMatches(int nId)
{
    if (m_eType != Geometry || m_pMesh->GetAsInt() != nId || !m_pModel)
        return;
    SMeshInfo* pMesh = m_pModel->GetAssets()->GetMesh(static_cast<unsigned int>(nId));
    if (!pMesh)
        return;
    m_bRebuildCollisionMesh = true;
    // The level's ray-cast skin is shared with the compute workers' ray casts: while a compute is
    // under way it is replaced at the next preparation instead.
    if (m_pModel->m_bInCompute)
    {
        m_bResetCollisionSkin = true;
        return;
    }
    pMesh->m_vLods[0].m_cRayCastState.Reset();
    ComputeCollisionMesh();
}
