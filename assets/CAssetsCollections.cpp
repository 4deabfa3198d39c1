// Mesh collections: mesh assets whose geometry is gathered from the skins of model nodes instead
// of being read from their files.
#include "assets/CAssets.h"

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
