// The leaf mesh node's frame and skin stages.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "model/tree/CTreeModel.h"

void CLeafMeshNode::ComputeFrame()
{
    CTreeModel* pModel = GetTreeModel();
    const bool bGrowth = pModel && pModel->m_sTimelineData.m_bGrowth;
    if (bGrowth && !m_pGrowthData)
        m_pGrowthData = new SGrowthData;
    else if (!bGrowth && m_pGrowthData)
    {
        delete m_pGrowthData;
        m_pGrowthData = nullptr;
    }
    m_bWeld = m_bHasBackSkin = m_bDropped = false;
    m_uiFlags.m_bValidPosition = false;
    m_uiFlags.m_bHasSkin = false;
    DeleteLowerLods();

    m_bWeld = m_aOffsetProperties[LEAVES_WELD].GetAsBool(m_vNodeEdits);
    if (m_bWeld && !m_pWeldHints)
        m_pWeldHints = new SWeldHints;
    if (FetchStartData(m_pWeldHints, nullptr))
    {
        if (m_pGrowthData)
        {
            m_pGrowthData->m_fStartPercent = GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION);
            m_pGrowthData->m_fAnglePercent = GetAngleStartPercent();
            m_pGrowthData->SetStartPosition(m_vecStartPos);
        }
    }
    else
    {
        m_sFirstLod.m_cSkin.Clear();
        m_sFirstLod.m_cBackSkin.Clear();
        m_sFirstLod.m_bComputed = false;
        m_sFirstLod.m_nMeshLod = 0;
    }
    SetActualExtents();
}

void CLeafMeshNode::ComputeSkin()
{
    m_bBuildFlag = false;
    m_uiFlags.m_bHasSkin = false;
    m_uiFlags.m_bEliminatedDuringCollision = false;
    ChooseMaterialAndMesh();
    bool bFallen = false, bGone = false;
    m_fSeasonPercent = GetSeasonPercent(bFallen, bGone);
    m_bDropped = m_bFallen = bFallen;
    m_bReversedWinding = false;
    if (bGone)
        ClearLeaf();
    else if (ComputeLeafMeshBasics(m_matOrientation, m_fSeasonPercent, m_vecUp))
    {
        m_sFirstLod.m_bComputed = false;
        ComputeLeafMesh(m_nMeshId, m_sFirstLod, 0.0f, m_matOrientation, m_fSeasonPercent, m_vecUp, ZizVec3());
        m_uiFlags.m_bValidPosition = true;
        SetActualExtents();
    }
    else
        ClearLeaf();
    m_vecBuild = ZizVec3();
    m_uiFlags.m_bHasSkin = true;
    if (m_pGrowthData)
        m_pGrowthData->m_bValid = IsValid(false);
}

void CLeafMeshNode::ChooseMaterialAndMesh()
{
    m_nMaterialId = m_aOffsetProperties[LEAVES_TYPE].GetAsInt(m_vNodeEdits);
    CTreeModel* pModel = GetTreeModel();
    const int nSelector = IsAltValueGenerated(0) ? m_nAltGeneratorValue : m_nAltOffsetValue;
    CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
    // A material without a cut-out mesh shows the built-in simple leaf.
    m_nMeshId = CAssets::c_nSimpleLeaf;
    if (pAssets && m_nMaterialId >= 0 && pAssets->GetMaterial(m_nMaterialId))
        m_nMeshId = pAssets->GetMaterialAssignedCutout(static_cast<unsigned int>(m_nMaterialId), nSelector, m_uiSeedId);
    if (m_nMeshId < 0)
        m_nMeshId = CAssets::c_nSimpleLeaf;
}
