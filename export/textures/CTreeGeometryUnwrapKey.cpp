// The unwrap key of a chunk: which group of which atlas its texture area belongs to.
#include "export/geometry/CTreeGeometry.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"

namespace
{
uint64_t Identity(const void* p)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
}

// What the dialog's rows say of a chunk: its control value, its unit and scale.
struct SRowChoice
{
    uint64_t m_uControl = 0;
    uint64_t m_uUnit = 0;
    float m_fScale = 1.0f;
    bool m_bUnwrapped = false;
};

SRowChoice ChooseByRows(CUnwrappedMeshDialog* pDialog, const STreeGeometryChunk* pChunk, int nMaterialRow)
{
    SRowChoice s;
    const CUnwrappedMeshDialog::EControlMode eMode = pDialog->GetControlMode();
    const int eType = pChunk->m_eGeometryType;
    if (!pChunk->m_pTransform)
    {
        int nRow = nMaterialRow;
        if (eMode == CUnwrappedMeshDialog::CONTROL_GEOMETRY_TYPE)
        {
            nRow = eType;
            s.m_uControl = static_cast<uint64_t>(eType);
        }
        else if (eMode == CUnwrappedMeshDialog::CONTROL_GENERATOR)
        {
            nRow = pDialog->GetGeneratorIndex(pChunk->m_pGenerator);
            s.m_uControl = Identity(pChunk->m_pGenerator);
        }
        s.m_bUnwrapped = pDialog->GetUnwrapByIndex(nRow);
        s.m_uUnit = s.m_bUnwrapped ? Identity(pChunk->m_pNode) + static_cast<uint64_t>(pChunk->m_nPart) : 0;
        s.m_fScale = pDialog->GetScaleByIndex(nRow);
        return s;
    }
    const uint64_t uOwner = Identity(pChunk->m_pTransform);
    if (eMode == CUnwrappedMeshDialog::CONTROL_GENERATOR)
        return {uOwner, uOwner, 1.0f, true};
    const int nRow = eMode == CUnwrappedMeshDialog::CONTROL_GEOMETRY_TYPE ? eType : nMaterialRow;
    s.m_uControl = eMode == CUnwrappedMeshDialog::CONTROL_GEOMETRY_TYPE ? static_cast<uint64_t>(eType) : 0;
    s.m_uUnit = pDialog->GetUnwrapByIndex(nRow) ? uOwner : 0;
    s.m_fScale = pDialog->GetScaleByIndex(nRow);
    s.m_bUnwrapped = s.m_uUnit != 0;
    return s;
}
} // namespace

SChunkGroupKey CTreeGeometry::GetUnwrapKey(STreeGeometryChunk* pChunk, bool bInsert, bool bFavorAtlas, int nGroupKind)
{
    CUnwrappedMeshDialog* pDialog = CUnwrappedMeshDialog::Get(false);
    const bool bFull = bFavorAtlas && pDialog->GetFavor() == 100;
    const bool bRows = !bFavorAtlas || bFull;
    SChunkGroupKey sKey;
    sKey.m_nGroupKind = nGroupKind;
    sKey.m_nMaterialId = pChunk->m_nMaterialId;
    const int m = pChunk->m_nMaterialId > 999 ? pChunk->m_nMaterialId % 1000 : pChunk->m_nMaterialId;
    int nMaterialRow = m;
    if (m > 0)
    {
        CAssets* pAssets = m_pModel ? m_pModel->GetAssets() : nullptr;
        if (bRows && pAssets)
        {
            const auto it = pAssets->m_mapMaterialIndices.find(m);
            nMaterialRow = it != pAssets->m_mapMaterialIndices.end() ? it->second : m;
        }
        if (!m_bCaptureMode && !m_bCaptureBlendedMaterial && !m_mapMaterialAtlasNames.empty())
        {
            const auto itName = m_mapMaterialAtlasNames.find(pChunk->m_nMaterialId);
            const auto itIndex = itName != m_mapMaterialAtlasNames.end() ? m_mapAtlasIndices.find(itName->second)
                                                                         : m_mapAtlasIndices.end();
            if (itIndex != m_mapAtlasIndices.end())
                sKey.m_nAtlasIndex = itIndex->second;
        }
    }
    const SRowChoice sChoice = bRows ? ChooseByRows(pDialog, pChunk, nMaterialRow) : SRowChoice();
    sKey.m_uControlId = sChoice.m_uControl;
    sKey.m_uUnitId = sChoice.m_uUnit;

    int nAction = 0;
    if (!m_mapUnwrapActions.empty())
    {
        const auto it = m_mapUnwrapActions.find(pChunk->m_nMaterialId);
        nAction = it != m_mapUnwrapActions.end() ? it->second : 0;
    }
    else if (const auto it = m_mapMaterials.find(pChunk->m_nMaterialId); it != m_mapMaterials.end())
        nAction = it->second.m_nUnwrapAction;
    if (nAction == 1 && m > 0)
        sKey.m_nMeshId = pChunk->m_nUnwrapMeshId != -1 ? pChunk->m_nUnwrapMeshId : pChunk->m_nMeshId;

    if (bInsert)
    {
        SChunkGroup& sGroup = m_mapUnwrapGroups[sKey];
        sGroup.m_bUnwrap = sChoice.m_bUnwrapped || m_bCaptureMode;
        sGroup.m_fUnwrapScale = sChoice.m_fScale;
        sGroup.m_vChunks.push_back(pChunk);
    }
    return sKey;
}
