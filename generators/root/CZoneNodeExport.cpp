// The size range a zone generator reports for levels of detail, the zone's export chunk and its
// part of a world-building export.
#include "generators/root/CZoneNode.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

namespace
{
constexpr int c_nZoneGeometry = 6;
constexpr unsigned int c_uiDrawProxies = 0x1000;
} // namespace

void CZoneNode::ComputeLodValues(const CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties)
{
    SLodBasis& sBasis = m_mapLodBasis[pGenerator];
    ZizProperty* pProperty = vProperties.empty() ? nullptr : vProperties[REC_MESH_SIZE];
    if (!pProperty || !pProperty->IsSplineProperty())
        return;
    auto* pSize = static_cast<CSplineProperty*>(pProperty);
    if (pSize->m_vParentSplines.empty())
        pSize->AllocateParentSpline();
    ZizBezierSpline& cCurve = pSize->m_vParentSplines[0];
    // Evaluating brings the curve's samples, and with them its value range, up to date.
    cCurve.Evaluate(0.0f);
    const float v = pSize->m_fValue;
    const float r = std::fabs(pSize->m_fVariance);
    sBasis.m_fLargest = v * cCurve.m_fMaxValue + r;
    sBasis.m_fSmallest = v * cCurve.m_fMinValue - r;
}

const CZoneNode::SLodBasis* CZoneNode::GetLodValues(const CGenerator* pGenerator) const
{
    const auto it = m_mapLodBasis.find(pGenerator);
    if (it != m_mapLodBasis.end())
        return &it->second;
    ZizPrintToConsole("<error>[INTERNAL ERROR - %s]Failed to find LOD basis data for generator '%s'.\n",
                      GetName().c_str(), pGenerator ? pGenerator->GetName().c_str() : "undefined");
    return nullptr;
}

void CZoneNode::GatherExportData(CTreeGeometry* pGeometry)
{
    if (!pGeometry)
        return;
    if (pGeometry->m_sOptions.m_bGroupingOnlySelected && !IsSelected() && !(m_pGenerator && m_pGenerator->IsSelected()))
        return;
    const int nLod = pGeometry->m_sOptions.m_nCurrentLod;
    if (nLod < 0 || nLod >= static_cast<int>(m_vMeshSkins.size()) || !IsVisible(false))
        return;
    CSkin& cSkin = m_vMeshSkins[static_cast<size_t>(nLod)];
    if (!RecordBool(REC_INCLUDE_IN_MODEL) || cSkin.m_uiNumIndices == 0)
        return;
    STreeGeometryChunk sChunk;
    sChunk.m_pNode = this;
    sChunk.m_pGenerator = m_pGenerator;
    sChunk.m_eGeometryType = c_nZoneGeometry;
    sChunk.m_pSkin = &cSkin;
    sChunk.m_nMaterialId = static_cast<int>(m_aOffsetProperties[REC_MESHES].GetAsMaterial(m_vNodeEdits));
    sChunk.m_fLightmapWeight = RecordFloat(REC_LIGHTMAP_WEIGHT);
    CNode* pParent = GetNodeParent();
    const int nBone =
        pParent ? pParent->GetBoneIDForPercent(GetAbsoluteStartPercent(), static_cast<int>(m_uiSeedId)) : 0;
    cSkin.SetBoneID(static_cast<uint32_t>(nBone));
    pGeometry->AddChunk(sChunk);
}

void CZoneNode::CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData, int eSource,
                                         ZizBox3& cBox, std::string& strName)
{
    const CTreeModel* pModel = GetTreeModel();
    if (!m_uiFlags.m_bCulled && !m_uiFlags.m_bPruned && !m_uiFlags.m_bDeleted && pModel &&
        (pModel->m_uiDrawFlags & c_uiDrawProxies) != 0 && !IsHidden() && !(m_pGenerator && m_pGenerator->IsHidden()) &&
        m_uiFlags.m_bValidPosition)
        cBox += GetExtents();
    for (CNode* pChild : GetNodeChildren())
    {
        if (auto* pZone = dynamic_cast<CZoneNode*>(pChild))
            pZone->CollectWorldBuildingData(mapData, eSource, cBox, strName);
        else
            pChild->GetInstanceInfo(mapData);
    }
}
