#include "export/usd/CUSDLeafPrototypes.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"

#include <cmath>
#include <set>
#include <tuple>

using namespace pxr;

namespace
{
// The arrays of one prototype, filled in parallel from a mesh asset's level of detail.
struct SPrototypeArrays
{
    VtVec3fArray m_vPoints, m_vNormals, m_vColors;
    VtVec2fArray m_vTexCoords;
    VtIntArray m_vIndices, m_vCounts, m_vSubset;
};

void FillArrays(const SMeshInfo::SLod& sLod, const STreeGeometryChunk& sChunk, const SChunkGroup* pGroup,
                SPrototypeArrays& a)
{
    const int n = static_cast<int>(sLod.m_vVertices.size());
    const int t = static_cast<int>(sLod.m_vIndices.size() / 3);
    a.m_vPoints.resize(n);
    a.m_vNormals.resize(n);
    a.m_vColors.resize(n);
    a.m_vTexCoords.resize(n);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i)
    {
        const SMeshAssetVertex& v = sLod.m_vVertices[i];
        a.m_vPoints[i] = GfVec3f(v.m_vecPosition.x, v.m_vecPosition.y, v.m_vecPosition.z);
        a.m_vNormals[i] = GfVec3f(v.m_vecNormal.x, v.m_vecNormal.y, v.m_vecNormal.z);
        a.m_vColors[i] = GfVec3f(v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z);
        const ZizVec2 uv =
            pGroup ? RemapUSDTexCoord(v.m_vecTexCoords, sChunk.m_vecTexCoordOffset, *pGroup) : v.m_vecTexCoords;
        a.m_vTexCoords[i] = GfVec2f(uv.x, uv.y);
    }
    a.m_vIndices.resize(3 * static_cast<size_t>(t));
    a.m_vCounts.resize(t);
    a.m_vSubset.resize(t);
#pragma omp parallel for schedule(static)
    for (int k = 0; k < t; ++k)
    {
        a.m_vCounts[k] = 3;
        a.m_vSubset[k] = k;
        for (int c = 0; c < 3; ++c)
            a.m_vIndices[3 * k + c] = static_cast<int>(sLod.m_vIndices[3 * k + c]);
    }
}

const SChunkGroup* UnwrapGroup(CTreeGeometry& cGeometry, STreeGeometryChunk& sChunk, bool bGame)
{
    const bool bUnwrap = bGame ? cGeometry.m_sOptions.m_nAtlasInclude != 0 : cGeometry.m_sOptions.m_bTextureUnwrapUVs;
    if (!bUnwrap)
        return nullptr;
    const auto it = cGeometry.m_mapUnwrapGroups.find(cGeometry.GetUnwrapKey(&sChunk, false, bGame, 0));
    return it == cGeometry.m_mapUnwrapGroups.end() ? nullptr : &it->second;
}
} // namespace

bool SUSDRefKey::operator<(const SUSDRefKey& o) const
{
    return std::tie(m_nMaterialId, m_nMeshId, m_nMeshLod) < std::tie(o.m_nMaterialId, o.m_nMeshId, o.m_nMeshLod);
}

bool IsUSDLeafReference(const STreeGeometryChunk& sChunk)
{
    return (sChunk.m_eGeometryType == EXPORT_GEOMETRY_LEAVES ||
            sChunk.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES) &&
           sChunk.m_nMeshId > 0;
}

SUSDRefKey USDRefKeyOf(const STreeGeometryChunk& sChunk)
{
    return {sChunk.m_nMaterialId, sChunk.m_nMeshId, sChunk.m_nMeshLod};
}

ZizVec2 RemapUSDTexCoord(ZizVec2 uv, const ZizVec2& vecOffset, const SChunkGroup& g)
{
    return g.MapTexCoord(uv + vecOffset);
}

void CUSDLeafPrototypes::Export(const UsdStagePtr& pStage, CTreeGeometry& cGeometry, const std::string& strRootPath,
                                std::map<int, UsdShadeMaterial>& mapMaterials, bool bGame)
{
    const bool bColors = cGeometry.m_pModel && cGeometry.m_pModel->m_bComputeVertexColors;
    pStage->DefinePrim(SanitizeUSDPath(strRootPath + "/LeafMeshes"));
    m_mapMeshes.clear();
    std::set<std::string> setNames;
    CAssets* pAssets = cGeometry.m_pModel ? cGeometry.m_pModel->GetAssets() : nullptr;

    for (STreeGeometryChunk& sChunk : cGeometry.m_vChunks)
    {
        if (!IsUSDLeafReference(sChunk))
            continue;
        const SUSDRefKey sKey = USDRefKeyOf(sChunk);
        if (m_mapMeshes.count(sKey))
            continue;
        SMeshInfo* pMesh = pAssets ? pAssets->GetMesh(static_cast<unsigned>(sKey.m_nMeshId)) : nullptr;
        if (!pMesh || sKey.m_nMeshLod < 0 || sKey.m_nMeshLod >= static_cast<int>(pMesh->m_vLods.size()))
            continue; // nothing to place: the asset or its level is gone
        const SMeshInfo::SLod& sLod = pMesh->m_vLods[sKey.m_nMeshLod];
        CAssets::SMaterial& sMaterial = cGeometry.m_mapMaterials[sKey.m_nMaterialId];
        const SChunkGroup* pGroup = UnwrapGroup(cGeometry, sChunk, bGame);

        const std::string strName = UniqueUSDName(sMaterial.m_strName + "_" + SanitizeUSDName(pMesh->m_strName) +
                                                      ZizFormatString("_lod%d", sKey.m_nMeshLod),
                                                  setNames);
        const std::string strPath = strRootPath + "/LeafMeshes/" + strName;
        UsdGeomMesh mesh = UsdGeomMesh::Define(pStage, SanitizeUSDPath(strPath));
        mesh.GetPrim().SetInstanceable(true);
        mesh.GetPrim().SetHidden(true);
        m_mapMeshes[sKey] = mesh;

        UsdGeomPrimvarsAPI primvars(mesh);
        const UsdGeomPrimvar st =
            primvars.CreatePrimvar(TfToken("st"), SdfValueTypeNames->TexCoord2fArray, UsdGeomTokens->vertex);
        const UsdGeomPrimvar color =
            bColors ? primvars.CreatePrimvar(TfToken("color"), SdfValueTypeNames->Color3fArray, UsdGeomTokens->vertex)
                    : UsdGeomPrimvar();
        SPrototypeArrays a;
        FillArrays(sLod, sChunk, pGroup, a);
        mesh.CreatePointsAttr().Set(a.m_vPoints);
        mesh.CreateNormalsAttr().Set(a.m_vNormals);
        st.Set(a.m_vTexCoords);
        if (color)
            color.Set(a.m_vColors);
        mesh.CreateFaceVertexIndicesAttr().Set(a.m_vIndices);
        mesh.CreateFaceVertexCountsAttr().Set(a.m_vCounts);
        if (bGame)
            continue;

        const UsdGeomSubset subset =
            UsdGeomSubset::Define(pStage, SanitizeUSDPath(strPath + "/" + sMaterial.m_strName + "SG"));
        subset.CreateIndicesAttr().Set(a.m_vSubset);
        UsdShadeMaterialBindingAPI(subset.GetPrim()).Bind(mapMaterials[sMaterial.m_nID]);
    }

    int nIndex = 0;
    for (const auto& [sKey, mesh] : m_mapMeshes)
        m_mapIndices[sKey] = nIndex++;
}

void CUSDLeafPrototypes::Clear()
{
    m_mapMeshes.clear();
}
