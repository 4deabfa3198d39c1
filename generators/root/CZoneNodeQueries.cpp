// What a computed zone hands to drawing and the tree buffers, and how it answers ray, wind,
// colour and alignment questions.
#include "generators/root/CZoneNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{

constexpr int c_nStageWindBranches = 0;
constexpr int c_nStageMeshes = 15;
constexpr int c_nStageHelperLines = 16;
constexpr int c_nStageHelperAreas = 17;

bool TakingPicture()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    return pApp && (pApp->IsTakingScreenShot() || pApp->IsBeautyRender());
}

} // namespace

void CZoneNode::GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bSolidOnly)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    const bool bIncluded = RecordBool(REC_INCLUDE_IN_MODEL);
    bool bSkip = !m_uiFlags.m_bValidPosition;
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && pModel->m_bRenderingVisibilityLookup && !(m_bUseMesh && bIncluded))
        bSkip = true;
    if (TakingPicture() && !(m_bUseMesh && bIncluded))
        bSkip = true;
    if (bSkip)
        return;
    CSkin* pMeshSkin = nLod >= 0 && nLod < static_cast<int>(m_vMeshSkins.size()) ? &m_vMeshSkins[nLod] : nullptr;
    const bool bHidden = IsHidden() || (m_pGenerator && m_pGenerator->IsHidden());
    if (bHidden && !bSolidOnly)
        return;
    if (m_bUseMesh)
    {
        if (pMeshSkin)
            vSkins.push_back(pMeshSkin);
        return;
    }
    if (!bSolidOnly)
        vSkins.push_back(&m_cOutlineSkin);
    vSkins.push_back(&m_cAreaSkin);
}

bool CZoneNode::ContributeToTreeBuffers(int a, int b, int nColumn, int nColumns, bool bForce)
{
    if (!bForce && m_uiFlags.m_bTreeBuffersFilled)
        return false;
    if (m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return false;
    const bool bIncluded = RecordBool(REC_INCLUDE_IN_MODEL);
    if (TakingPicture() && !(m_bUseMesh && bIncluded))
        return false;
    if (nColumns <= 0 || m_nBufferRandom % nColumns != nColumn || !m_uiFlags.m_bValidPosition || IsHidden() ||
        (m_pGenerator && m_pGenerator->IsHidden()))
        return false;
    if (m_pGenerator)
    {
        if (m_bUseMesh && !m_vMeshSkins.empty())
        {
            CSkin& cSkin = m_vMeshSkins[0];
            cSkin.m_boxExtents = GetExtents();
            const unsigned int uiMaterial =
                bIncluded ? m_aOffsetProperties[REC_MESHES].GetAsMaterial(m_vNodeEdits) : 0u;
            const int nStage = RecordBool(REC_APPLY_WIND) ? c_nStageWindBranches : c_nStageMeshes;
            m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(nStage), a, REC_MESHES, b, nColumn,
                                                 uiMaterial, &cSkin, 0, 0, 0);
        }
        else if (!m_bUseMesh)
        {
            m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(c_nStageHelperLines), a, -1, b, nColumn, 0,
                                                 &m_cOutlineSkin, 0, 0, 0);
            m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(c_nStageHelperAreas), a, -1, b, nColumn, 0,
                                                 &m_cAreaSkin, 0, 0, 0);
        }
    }
    m_uiFlags.m_bTreeBuffersFilled = true;
    return true;
}

bool CZoneNode::RayIntersects(const ZizRay& cRay, CSkinVertex& sVertex, CSkinVertexExtra& sExtra, float fMaxDistance,
                              int& nOut)
{
    nOut = 0;
    if (!m_bUseMesh || m_vMeshSkins.empty())
        return false;
    float fDistance = 0.0f;
    if (!m_vMeshSkins[0].RayIntersects(cRay, sVertex, sExtra, fDistance, fMaxDistance, 0, true, false, 1.0f))
        return false;
    return fDistance <= 20.0f * fMaxDistance;
}

SBranchWindData CZoneNode::GetBranchWindData(float, int, unsigned int, int& nLevel, bool bFlag)
{
    CNode* pParent = GetNodeParent();
    if (!pParent)
    {
        nLevel = 0;
        return SBranchWindData();
    }
    return pParent->GetBranchWindData(GetAdjustedPosition(), m_nAnchorIndex, m_uiSeedId, nLevel, bFlag);
}

ZizVec3 CZoneNode::GetVertexColorFromPosition(float fPercent, int nAnchor, bool bFlag, const ZizVec3& vecPosition)
{
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->ConfirmParent()->GetVertexColorFromPosition(fPercent, nAnchor, bFlag, vecPosition)
                   : ZizVec3::kZero;
}

float CZoneNode::GetForceAlignValue() const
{
    return RecordFloat(REC_ALIGN_AMOUNT);
}

int CZoneNode::GetAlignStyle() const
{
    return m_aOffsetProperties[REC_ALIGN_STYLE].GetAsEnumeration(m_vNodeEdits, false);
}
