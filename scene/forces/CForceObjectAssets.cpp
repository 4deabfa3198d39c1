// How a force follows the model's mesh and material assets, takes dropped assets, and hands its
// mesh to ambient occlusion and exports. "Mesh:Mesh" and "Mesh:Material:Material" hold the ids.
#include "scene/forces/CForceObject.h"

#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometry.h"
#include "render/CTreeBuffer.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

// Lists the assets as the property's items after "None"; the choice falls back to "None" when
// its asset is gone.
void RefreshAssetChoice(ZizProperty* pProperty, const std::vector<SAssetInfo>& vAssets)
{
    const int nCurrent = pProperty->GetAsInt();
    std::vector<std::string> vNames{"None"};
    std::vector<int> vValues{0};
    bool bFound = false;
    for (const SAssetInfo& sAsset : vAssets)
    {
        vNames.push_back(sAsset.m_strName);
        vValues.push_back(sAsset.m_nId);
        bFound = bFound || sAsset.m_nId == nCurrent;
    }
    pProperty->SetEnumerationNames(vNames, vValues);
    if (vAssets.empty() || !bFound)
        pProperty->SetAsInt(0);
}

} // namespace

unsigned int CForceObject::GetMeshId() const
{
    return m_pType->PeekAsInt() == Geometry ? static_cast<unsigned int>(m_pMesh->PeekAsInt()) : 0xFFFFFFFFu;
}

unsigned int CForceObject::GetMaterialID() const
{
    if (IsHidden() || !IncludeInModel())
        return 0xFFFFFFFFu;
    return static_cast<unsigned int>(m_pMaterial->PeekAsInt());
}

void CForceObject::MaterialAssetsChanged(const std::vector<SAssetInfo>& vMaterials)
{
    RefreshAssetChoice(m_pMaterial, vMaterials);
    MaDestroyEmbreeScene();
}

void CForceObject::MeshAssetsChanged(const std::vector<SAssetInfo>& vMeshes)
{
    RefreshAssetChoice(m_pMesh, vMeshes);
    MaDestroyEmbreeScene();
    if (m_eType == Geometry)
    {
        m_bReloadDisplay = m_bRebuildMeshList = m_bRebuildCollisionMesh = m_bRebuildRayScene = true;
        m_matSuperTransform = ZizMatrix4();
    }
    CVerdeluneBaseObject::UpdateCollections(this, m_vCollections, vMeshes, "Mesh:Collections:");
    if (ZizSysApp::m_pZizSysApp->IsLoading())
        InvokeCalculate();
}

void CForceObject::DropMesh(unsigned int uiMeshId)
{
    if (m_eType != Geometry)
        return;
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "dropped mesh", false);
    m_pMesh->SetAsInt(static_cast<int>(uiMeshId));
}

void CForceObject::DropMaterial(unsigned int uiMaterialId)
{
    if (m_eType != Geometry)
        return;
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "dropped material", false);
    m_pMaterial->SetAsInt(static_cast<int>(uiMaterialId));
    if (!m_pIncludeInModel->GetAsBool())
    {
        m_pIncludeInModel->SetAsBool(true);
        m_pIncludeInModel->ValueChanged();
    }
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}

void CForceObject::CollectRenderBuffersForAO(std::vector<CTreeBuffer*>& vBuffers, std::vector<int>& vMaterials,
                                             std::vector<bool>& vFlags, std::vector<ZizMatrix4>& vTransforms)
{
    if (m_eType != Geometry || !(IncludeInModel() || IsAmbientOccluder()))
        return;
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    for (SLod& sLod : m_vLods)
    {
        if (!sLod.m_pBuffer)
            continue;
        const CSkin* pSkin = sLod.m_pBuffer->m_pDirectSkin;
        const size_t uiCount = pSkin ? pSkin->m_uiNumIndices : sLod.m_pBuffer->m_vIndices.size();
        if (uiCount == 0)
            continue;
        vBuffers.push_back(sLod.m_pBuffer);
        vMaterials.push_back(m_pMaterial->GetAsInt());
        vFlags.push_back(false);
        vTransforms.push_back(matTransform);
    }
}

void CForceObject::GatherExportData(CTreeGeometry& cGeometry)
{
    if (cGeometry.m_sOptions.m_bGroupingOnlySelected && !IsSelected())
        return;
    const int nMaterial = m_pMaterial->GetAsInt();
    if (nMaterial < 1)
        return;
    if (!IsHidden() && IncludedInModel() && m_bRebuildMeshList)
        BuildMeshDL();
    const int l = cGeometry.m_sOptions.m_nCurrentLod;
    if (l < 0 || size_t(l) >= m_vLods.size() || m_eType != Geometry || !IncludeInModel() || IsHidden() ||
        m_vLods[size_t(l)].m_cSkin.GetNumTriangles() == 0)
        return;
    STreeGeometryChunk sChunk;
    sChunk.m_pSourceObject = this;
    sChunk.m_eGeometryType = 6;
    sChunk.m_nMaterialId = nMaterial;
    sChunk.m_pSkin = &m_vLods[size_t(l)].m_cSkin;
    sChunk.m_fLightmapWeight = static_cast<float>(m_pLightmapScale->GetAsDouble());
    cGeometry.AddChunk(sChunk);
}
