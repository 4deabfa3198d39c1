// Mesh collections: mesh assets whose geometry is gathered from the skins of model nodes instead
// of being read from their files.
#include "assets/CAssets.h"

#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>

namespace
{

// The level keeps its file name, so that switching the collection off can read it again; its
// ray-cast skin described the geometry that is gone, so it goes too.
void EmptyLevel(SMeshInfo::SLod& sLod)
{
    sLod.m_vVertices.clear();
    sLod.m_vIndices.clear();
    sLod.m_vQuadIndices.clear();
    sLod.m_vDistanceScales.clear();
    sLod.m_boxExtents.Reset();
    sLod.m_boxOrigExtents.Reset();
    sLod.ReleaseRayCast();
}

void ForgetGathered(CAssets::SMesh& sMesh)
{
    sMesh.m_nCollectionSavedVertexCount = 0;
    sMesh.m_nCollectionSavedIndexCount = 0;
    sMesh.m_vecCollectionOrigin = ZizVec3(0.0f, 0.0f, 0.0f);
}

// Stages 0 and 4 draw a spine style's own geometry, stage 6 the other; the rest always count.
bool StageTakesSkin(int nStage, int nSpineStyle)
{
    if (nStage == 0 || nStage == 4)
        return nSpineStyle != 1;
    if (nStage == 6)
        return nSpineStyle != 0;
    return true;
}

// Stages 3 and 5 are drawn twice over the same collection; the second pass restores the first's
// counts instead of appending again.
void SaveOrRestoreCounts(CAssets::SMesh& sMesh, SMeshInfo::SLod& sLod, bool bRestore)
{
    if (bRestore)
    {
        sLod.m_vVertices.resize(std::min(sLod.m_vVertices.size(), size_t(sMesh.m_nCollectionSavedVertexCount)));
        sLod.m_vIndices.resize(std::min(sLod.m_vIndices.size(), size_t(sMesh.m_nCollectionSavedIndexCount)));
        return;
    }
    sMesh.m_nCollectionSavedVertexCount = static_cast<int>(sLod.m_vVertices.size());
    sMesh.m_nCollectionSavedIndexCount = static_cast<int>(sLod.m_vIndices.size());
}

void AppendSkin(const CSkin& cSkin, const CAssets::SMesh& sMesh, SMeshInfo::SLod& sLod, int nStage,
                const ZizMatrix4* pTransform)
{
    const uint32_t uiBase = static_cast<uint32_t>(sLod.m_vVertices.size());
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
        sLod.m_vIndices.push_back(uiBase + cSkin.m_pIndices[i]);
    const bool bPerVertexOffset = nStage >= 7 && nStage <= 10;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = cSkin.m_pVertices[i];
        ZizVec3 vecPos = v.m_vecPosition;
        if (cSkin.m_bUsePositionOffset)
            vecPos += cSkin.m_vecPositionOffset;
        if (bPerVertexOffset)
            vecPos += v.m_vecAnchor;
        if (pTransform)
            vecPos = *pTransform * vecPos;
        vecPos -= sMesh.m_vecCollectionOrigin;
        SMeshAssetVertex sVertex;
        sVertex.m_vecPosition = vecPos;
        sVertex.m_vecNormal = v.m_vecNormal;
        sVertex.m_vecBinormal = v.m_vecBinormal;
        sVertex.m_vecTangent = v.m_vecTangent;
        sVertex.m_vecTexCoords = v.m_vecTexCoord;
        sLod.m_vVertices.push_back(sVertex);
        sLod.m_boxExtents.ExpandAround(vecPos);
        sLod.m_boxOrigExtents.ExpandAround(vecPos);
    }
}

void ScalePositions(SMeshInfo::SLod& sLod, float fScale)
{
    for (SMeshAssetVertex& sVertex : sLod.m_vVertices)
        sVertex.m_vecPosition *= fScale;
}

} // namespace

void CAssets::SetCollectionOnMesh(SMesh& sMesh, bool bCollection)
{
    if (sMesh.m_bCollection == bCollection)
        return;
    sMesh.m_bCollection = bCollection;
    if (!bCollection)
    {
        for (int i = 0; i < 3; ++i)
            LoadMesh(sMesh, i);
        return;
    }
    ForgetGathered(sMesh);
    for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
        EmptyLevel(sLod);
}

bool CAssets::CollectionsInUse() const
{
    return std::any_of(m_vMeshes.begin(), m_vMeshes.end(), [](const SMesh& sMesh) { return sMesh.m_bCollection; });
}

bool CAssets::IsMeshACollection(unsigned int uiMeshId) const
{
    const auto it = m_mapMeshIndices.find(static_cast<int>(uiMeshId));
    return it != m_mapMeshIndices.end() && m_vMeshes[static_cast<size_t>(it->second)].m_bCollection;
}

void CAssets::ClearDirtyCollections(const std::set<int>& setMeshIds)
{
    for (SMesh& sMesh : m_vMeshes)
    {
        if (!sMesh.m_bCollection || setMeshIds.count(sMesh.m_nId) == 0)
            continue;
        ForgetGathered(sMesh);
        for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
        {
            EmptyLevel(sLod);
            sLod.m_strFilename.clear();
        }
    }
}

bool CAssets::DeleteCollections()
{
    bool bDeleted = false;
    for (;;)
    {
        const auto it =
            std::find_if(m_vMeshes.begin(), m_vMeshes.end(), [](const SMesh& sMesh) { return sMesh.m_bCollection; });
        if (it == m_vMeshes.end())
            break;
        DeleteMesh(static_cast<unsigned int>(it - m_vMeshes.begin()));
        bDeleted = true;
    }
    if (m_pModel)
        m_pModel->MeshAssetsChanged(true, true, false);
    return bDeleted;
}

void CAssets::ContributeSkinToCollection(CSkin* pSkin, unsigned int uiMeshId, const ZizVec3& vecOrigin,
                                         ERenderStage eStage, ZizMatrix4* pTransform, bool bRestore,
                                         bool bFilterByStage)
{
    const auto it = m_mapMeshIndices.find(static_cast<int>(uiMeshId));
    if (it == m_mapMeshIndices.end())
        return;
    SMesh& sMesh = m_vMeshes[static_cast<size_t>(it->second)];
    const int nStage = static_cast<int>(eStage);
    if (!sMesh.m_bCollection || (bFilterByStage && !StageTakesSkin(nStage, sMesh.m_nSpineStyle)))
        return;
    SMeshInfo::SLod& sLod = sMesh.m_vLods[0];
    sLod.m_vDistanceScales.clear();
    sLod.m_vQuadIndices.clear();
    if (nStage == 3 || nStage == 5)
        SaveOrRestoreCounts(sMesh, sLod, bRestore);
    if (sLod.m_vVertices.empty() && sMesh.m_vecCollectionOrigin == ZizVec3(0.0f, 0.0f, 0.0f) &&
        sMesh.m_nPivotStyle == 1)
        sMesh.m_vecCollectionOrigin = vecOrigin;
    if (pSkin)
    {
        ScalePositions(sLod, sLod.m_fOrigScale);
        AppendSkin(*pSkin, sMesh, sLod, nStage, pTransform);
    }
    const ZizVec3 vecDims = sLod.m_boxOrigExtents.Dimensions();
    sLod.m_fOrigScale = std::max({vecDims.x, vecDims.y, vecDims.z});
    if (sLod.m_fOrigScale == 0.0f)
        return;
    // The level's box is kept at unit scale with its positions, the original box at full size.
    const float fInverse = 1.0f / sLod.m_fOrigScale;
    ScalePositions(sLod, fInverse);
    sLod.m_boxExtents = ZizBox3(sLod.m_boxOrigExtents.m_vecMin * fInverse, sLod.m_boxOrigExtents.m_vecMax * fInverse);
}
