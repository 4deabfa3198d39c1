// The library's side of mesh loading: the mesh asset's own settings are handed to the mesh loader,
// the levels of an asset are kept at one scale, and assets that name a following asset get their
// combined level-of-detail chain.
#include "assets/CAssets.h"

#include "assets/mesh/MeshDisplayLists.h"
#include "assets/mesh/MeshLoading.h"
#include "assets/mesh/MeshLodChain.h"

bool CAssets::LoadMesh(SMesh& sMesh, int nLod)
{
    SMeshLoadSettings cSettings;
    cSettings.m_bEmbedded = sMesh.m_bEmbedded;
    cSettings.m_bFixWinding = sMesh.m_bFixWinding;
    cSettings.m_bFlipNormals = sMesh.m_bFlipNormals;
    cSettings.m_nCutoutMaterialId = sMesh.m_nCutoutMaterialId;
    return MeshLoading::LoadMesh(&sMesh, cSettings, nLod);
}

bool CAssets::LoadMeshSingle(SMeshInfo::SLod& sLod)
{
    return MeshLoading::LoadMeshSingle(&sLod);
}

void CAssets::ComputeMeshDistanceScales(SMeshInfo::SLod& sLod)
{
    MeshLoading::ComputeMeshDistanceScales(&sLod);
}

void CAssets::UpdateVertexDistanceScalesIfNecessary(SMesh& sMesh)
{
    for (SMeshInfo::SLod& sLod : sMesh.m_vLods)
        if (sLod.m_vDistanceScales.size() != sLod.m_vVertices.size())
            ComputeMeshDistanceScales(sLod);
}

bool CAssets::CorrectBinormalTangentProblems(SMeshAssetVertex& sVertex)
{
    return MeshLoading::CorrectBinormalTangentProblems(&sVertex);
}

void CAssets::ReturnLodMeshToOriginalSize(SMesh& sMesh, SMeshInfo::SLod& sLod)
{
    MeshLoading::ReturnLodMeshToOriginalSize(&sMesh, &sLod);
}

void CAssets::ScaleLodMeshFromOriginalLikeTheFirstOne(SMesh& sMesh, SMeshInfo::SLod& sLod)
{
    MeshLoading::ScaleLodMeshFromOriginalLikeTheFirstOne(&sMesh, &sLod);
}

void CAssets::ScaleLodMeshLikeTheFirstOne(SMesh& sMesh, SMeshInfo::SLod& sLod)
{
    MeshLoading::ScaleLodMeshLikeTheFirstOne(&sMesh, &sLod);
}

void CAssets::UnitizeLodMesh(SMesh& sMesh, SMeshInfo::SLod& sLod)
{
    MeshLoading::UnitizeLodMesh(&sMesh, &sLod);
}

void CAssets::UnitizeLodMeshes(SMesh& sMesh, bool bUnitized)
{
    MeshLoading::UnitizeLodMeshes(&sMesh, bUnitized);
}

void CAssets::UpdateMeshCombinedLODs()
{
    std::vector<SMeshChainLink> vLinks;
    vLinks.reserve(m_vMeshes.size());
    for (const SMesh& sMesh : m_vMeshes)
        vLinks.push_back({sMesh.m_nId, sMesh.m_nMoreLodsMeshId, &sMesh});
    for (size_t i = 0; i < m_vMeshes.size(); ++i)
    {
        SMesh& sMesh = m_vMeshes[i];
        if (sMesh.m_nMoreLodsMeshId == -1)
        {
            delete sMesh.m_pCombinedLods;
            sMesh.m_pCombinedLods = nullptr;
            continue;
        }
        if (sMesh.m_pCombinedLods == nullptr)
            sMesh.m_pCombinedLods = new SMeshInfo;
        MeshLodChain::BuildCombinedLods(vLinks, i, *sMesh.m_pCombinedLods);
    }
}

unsigned int CAssets::MakeDisplayListFromVQMFile(const std::string& strPath)
{
    return MeshDisplayLists::FromVqmFile(strPath);
}
