// The zone mesh skin: a level of the zone's mesh asset placed in the zone's frame.
#include "generators/root/CZoneNode.h"

#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{

bool HasVertices(const SMeshInfo& sMesh, int nLod)
{
    return nLod >= 0 && nLod < static_cast<int>(sMesh.m_vLods.size()) &&
           !sMesh.m_vLods[static_cast<size_t>(nLod)].m_vVertices.empty();
}

void CopyQuads(CSkin& cSkin, const std::vector<uint32_t>& vQuads, bool bKeep)
{
    if (!bKeep)
    {
        cSkin.ClearQuadIndices(true);
        return;
    }
    cSkin.SetNumQuadIndices(static_cast<uint32_t>(vQuads.size()));
    if (!vQuads.empty())
        std::memcpy(cSkin.m_pQuadIndices, vQuads.data(), vQuads.size() * sizeof(uint32_t));
}

} // namespace

int CZoneNode::SelectMeshLod(const SMeshInfo& sMesh, float t)
{
    if (1.0f - t > 1.0f)
        return -1;
    const int n = static_cast<int>(2.0f * (1.0f - t) + 0.5f);
    if (n <= 0)
        return 0;
    const int nWanted = std::min(n, 2);
    if (HasVertices(sMesh, nWanted))
        return nWanted;
    if (n == 1)
        return 0;
    return HasVertices(sMesh, 1) ? 1 : 0;
}

void CZoneNode::ComputeMesh()
{
    m_vMeshSkins.resize(1);
    m_bUseMesh = true;
    CSkin& cSkin = m_vMeshSkins[0];
    CAssets* pAssets = Assets();
    const int nMeshId = GetMeshId();
    SMeshInfo* pMesh = pAssets ? pAssets->GetMesh(static_cast<unsigned int>(nMeshId)) : nullptr;
    if (!pMesh)
    {
        m_vWeightedTriangles.clear();
        m_mapMaskedTriangles.clear();
        m_vMeshSkins[0] = CSkin();
        return;
    }
    m_bCollectionMesh = pAssets->IsMeshACollection(static_cast<unsigned int>(nMeshId));

    SBranchWindData sWind;
    if (CNode* pParent = GetNodeParent())
    {
        int nLevel = 0;
        sWind = pParent->GetBranchWindParent()->GetBranchWindData(GetAbsoluteStartPercent(), m_nAnchorIndex, m_uiSeedId,
                                                                  nLevel, false);
    }

    m_fMinHeight = FLT_MAX;
    m_fMaxHeight = -FLT_MAX;
    const int nLod = SelectMeshLod(*pMesh, RecordProfile(REC_LEVEL_OF_DETAIL, 0.0f));
    if (nLod < 0)
    {
        cSkin.Clear();
        ComputeWeightedTriangles();
        if (RecordBool(REC_INCLUDE_IN_MODEL))
            m_uiFlags.m_bHasSkin = true;
        return;
    }
    const SMeshInfo::SLod& sLod = pMesh->m_vLods[static_cast<size_t>(nLod)];
    const CTreeModel* pModel = GetTreeModel();
    const bool bApplyWind = RecordBool(REC_APPLY_WIND);
    cSkin.CopyIndices(sLod.m_vIndices);
    const bool bKeepQuads =
        pModel && (bApplyWind ? pModel->UseQuadsOnBranchesAndCaps() : pModel->UseQuadsOnFrondsAndMeshes());
    CopyQuads(cSkin, sLod.m_vQuadIndices, bKeepQuads);

    const float fSize = RecordBool(REC_USE_ACTUAL_SIZE) ? sLod.m_fOrigScale : RecordFloat(REC_MESH_SIZE);
    const float q = fSize * GetEffectiveSizeScalar();
    if (m_bCollectionMesh)
        cSkin.SetPositionOffset(ZizVec3(0.0f, 0.0f, 0.0f), true);
    else if (bApplyWind)
        cSkin.SetPositionOffset(ZizVec3(0.0f, 0.0f, 0.0f), false);
    else
        cSkin.SetPositionOffset(m_vecCenter, true);

    const uint32_t uiColor = HelperVertexColor();
    const ZizMatrix3& F = m_matStart;
    const uint32_t uiCount = static_cast<uint32_t>(sLod.m_vVertices.size());
    cSkin.SetNumVertices(uiCount);
    for (uint32_t i = 0; i < uiCount; ++i)
    {
        const SMeshAssetVertex& sIn = sLod.m_vVertices[i];
        // Every field starts from its default, so nothing of an earlier compute stays behind.
        CSkinVertex& v = cSkin.m_pVertices[i];
        CSkinVertexExtra& x = cSkin.m_pVertexExtras[i];
        v = CSkinVertex();
        x = CSkinVertexExtra();
        float fHeight;
        if (m_bCollectionMesh)
        {
            v.m_vecPosition = sIn.m_vecPosition * sLod.m_fOrigScale;
            v.m_vecNormal = sIn.m_vecNormal;
            v.m_vecBinormal = sIn.m_vecBinormal;
            v.m_vecTangent = sIn.m_vecTangent;
            fHeight = v.m_vecPosition.z;
        }
        else
        {
            const ZizVec3 p = sIn.m_vecPosition * q;
            v.m_vecPosition = F * p;
            v.m_vecNormal = F * sIn.m_vecNormal;
            v.m_vecBinormal = F * sIn.m_vecBinormal;
            v.m_vecTangent = F * sIn.m_vecTangent;
            if (bApplyWind)
                v.m_vecPosition += m_vecCenter;
            fHeight = p.z;
        }
        v.m_vecTexCoord = sIn.m_vecTexCoords;
        v.m_vecWindExtraXY = ZizVec2(0.0f, 0.0f);
        v.m_vecLodPosition = v.m_vecPosition;
        v.m_fBlendValue = 1.0f;
        v.m_sBranchWindData = sWind;
        v.m_uiColor = uiColor;
        x.m_vecAmbientOcclusion = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
        x.m_vecLightmapTexCoord = sIn.m_vecTexCoords2;
        m_fMinHeight = std::min(m_fMinHeight, fHeight);
        m_fMaxHeight = std::max(m_fMaxHeight, fHeight);
    }
    cSkin.ClearAmbientOcclusion(false, false);
    ComputeWeightedTriangles();
    if (RecordBool(REC_INCLUDE_IN_MODEL))
        m_uiFlags.m_bHasSkin = true;
}
