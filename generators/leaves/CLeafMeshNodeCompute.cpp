// The leaf mesh node's frame and skin stages.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/tree/CTreeModel.h"

void CLeafMeshNode::ComputeFrame()
{
    CTreeModel* pModel = GetTreeModel();
    const bool bGrowth = pModel && pModel->ComputeGrowth();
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
}

void CLeafMeshNode::ComputeSkin()
{
    m_bBuildFlag = false;
    m_uiFlags.m_bHasSkin = false;
    m_uiFlags.m_bEliminatedDuringCollision = false;
    // The mesh build, season and lighting of a leaf are not made yet: a placed leaf keeps an empty
    // skin, which draws nothing.
    ClearLeaf();
    m_vecBuild = ZizVec3();
    m_uiFlags.m_bHasSkin = true;
    if (m_pGrowthData)
        m_pGrowthData->m_bValid = IsValid(false);
}
