// What a finished leaf hands to exports: its skins as geometry chunks and its place as a
// world-building instance.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

namespace
{
constexpr int c_nLeafMeshGeometry = 4;
} // namespace

void CLeafMeshNode::GatherExportData(CTreeGeometry* pGeometry)
{
    if (!pGeometry || !IsVisible(false))
        return;
    if (pGeometry->m_sOptions.m_bGroupingOnlySelected && !IsSelected() && !(m_pGenerator && m_pGenerator->IsSelected()))
        return;
    SLod* pLod = GetLod(pGeometry->m_sOptions.m_nCurrentLod);
    if (!pLod || pLod->m_bComputed)
        return;
    CSkin& cSkin = pLod->m_cSkin;
    if (cSkin.m_uiNumIndices == 0 || cSkin.m_uiNumVertices == 0 ||
        cSkin.m_pVertices[0].m_vecNormal == ZizVec3(0.0f, 0.0f, 0.0f))
        return;

    const int nMode = ZizSysApp::m_pZizSysApp ? static_cast<int>(ZizSysApp::m_pZizSysApp->GetWindMode()) : 9;
    const ZizVec4 vecAxisAngle = m_matFinal.ConvertToAxisAngle();
    STreeGeometryChunk sChunk;
    sChunk.m_pNode = this;
    sChunk.m_pGenerator = m_pGenerator;
    sChunk.m_eGeometryType = c_nLeafMeshGeometry;
    sChunk.m_bLeafGroup2 = nMode == 7 && m_aOffsetProperties[WIND_VFX_GROUP].GetAsInt(m_vNodeEdits) == 1;
    sChunk.m_pSkin = &cSkin;
    sChunk.m_nMaterialId = m_nMaterialId;
    sChunk.m_fLightmapWeight = Property(LIGHTMAP_WEIGHT);
    sChunk.m_nMeshId = m_nMeshId;
    sChunk.m_nMeshLod = pLod->m_nMeshLod;
    const ZizVec4 vecPositionAndSize = GetPositionAndSize(false, false);
    sChunk.m_vecPosition = ZizVec3(vecPositionAndSize.x, vecPositionAndSize.y, vecPositionAndSize.z);
    sChunk.m_fScale = vecPositionAndSize.w * 3.0f;
    sChunk.m_vecRotationAxis = ZizVec3(vecAxisAngle.x, vecAxisAngle.y, vecAxisAngle.z);
    sChunk.m_fRotationAngle = vecAxisAngle.w;

    CNode* pParent = GetNodeParent();
    const int nBone =
        pParent ? pParent->GetBoneIDForPercent(GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION),
                                               static_cast<int>(m_uiSeedId))
                : 0;
    cSkin.SetBoneID(static_cast<uint32_t>(nBone));
    pGeometry->AddChunk(sChunk);
    if (pLod->m_cBackSkin.m_uiNumIndices > 0)
    {
        pLod->m_cBackSkin.SetBoneID(static_cast<uint32_t>(nBone));
        sChunk.m_pSkin = &pLod->m_cBackSkin;
        sChunk.m_nMaterialId = m_nBackMaterialId;
        pGeometry->AddChunk(sChunk);
    }
}

void CLeafMeshNode::GetInstanceInfo(std::map<std::string, std::vector<SWorldBuildingData>>& mapData)
{
    std::string strKey = m_pGenerator && !m_pGenerator->GetName().empty() ? m_pGenerator->GetName() : "undefined";
    const COffsetProperty& cType = m_aOffsetProperties[LEAVES_TYPE];
    const SEdit* pEdit = GetNodeEdit(cType.GetNodeEditIndex());
    const int nEdit = pEdit ? pEdit->m_Value.AsInt() : 0;
    const int nMaterial = nEdit != 0 ? nEdit : cType.GetBaseValueAsInt();
    CTreeModel* pModel = GetTreeModel();
    if (nEdit != -1 && nMaterial != 0 && pModel)
        strKey = pModel->GetAssets()->GetMaterialName(static_cast<unsigned int>(nMaterial));
    const ZizVec4 vecPositionAndSize = GetPositionAndSize(false, false);
    SWorldBuildingData sInstance;
    sInstance.m_vecPosition = ZizVec3(vecPositionAndSize.x, vecPositionAndSize.y, vecPositionAndSize.z);
    sInstance.m_matOrientation = m_matStart;
    sInstance.m_fScale = vecPositionAndSize.w;
    mapData[strKey].push_back(sInstance);
}
