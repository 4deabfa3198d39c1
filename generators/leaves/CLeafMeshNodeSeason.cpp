// The season percent of a leaf, with its fallen and gone states.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

namespace
{
enum ERecord
{
    R_SEASON_START_OFFSET = 35,
    R_SEASON_TIME_SCALE = 36,
    R_SEASON_DROP_TIME = 37,
    R_SEASON_GROUND_DURATION = 41
};
} // namespace

ZizVec3 CLeafMeshNode::ComputeAnatomicalAnchor(int nLevels, float fOffset)
{
    if (m_fStartDistance == 0.0f)
        return ZizVec3();
    float p = GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION);
    CNode* pNode = this;
    for (int i = 0; i < nLevels; ++i)
    {
        CNode* pParent = pNode->GetNodeParent();
        if (!pParent)
            break;
        p = pNode->GetAbsoluteStartPercent();
        pNode = pParent;
    }
    if (pNode->GetSize() <= 0.0f)
        return ZizVec3();
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame(true), matAnchor(true);
    float fPath = 0.0f, fRadius = 0.0f;
    if (!pNode->ComputeAnchorPoint(std::clamp(p + fOffset, 0.0f, 1.0f), 0.0f, m_nAnchorIndex, vecPosition, matFrame,
                                   matAnchor, fPath, fRadius, nullptr, m_uiSeedId, m_pGenerator, true))
        return ZizVec3();
    return vecPosition;
}

// The largest push of the enabled season-light forces, each weighted by how far it points along
// the way from an ancestor to the leaf.
float CLeafMeshNode::SeasonLightPush()
{
    float fPush = 0.0f;
    bool bDirection = false;
    ZizVec3 d;
    const ZizMatrix3 matIdentity(true);
    for (const CForceGroup* pGroup : m_pGenerator ? m_pGenerator->m_vForceGroups : std::vector<CForceGroup*>())
    {
        CForceObject* pForce = pGroup ? pGroup->m_pForce : nullptr;
        if (!pForce || !pGroup->m_bEnabled || pForce->m_eType != CForceObject::SeasonLight)
            continue;
        if (!bDirection)
        {
            bDirection = true;
            d = m_vecStartPos - ComputeAnatomicalAnchor(m_pGenerator->GetLevel() / 2, 0.0f);
            if (d.LengthSquared() > 0.0f)
                d = d.Normalized();
        }
        ZizVec3 f;
        const float fStrength = pGroup->m_pStrength ? pGroup->m_pStrength->m_fValue : 1.0f;
        pForce->Compute(false, 0, fStrength, m_vecStartPos, matIdentity, m_vecStartPos, matIdentity, d, d, f, 0);
        const float fMagnitude = f.Length();
        const ZizVec3 vecUnit = fMagnitude > 0.0f ? f / fMagnitude : f;
        fPush = std::max(fPush, (vecUnit.Dot(d) + 1.0f) * 0.5f * fMagnitude);
    }
    return fPush;
}

float CLeafMeshNode::GetSeasonPercent(bool& bFallen, bool& bGone)
{
    const float o = Property(R_SEASON_START_OFFSET) + GetEffectiveSeasonOffset() + SeasonLightPush();
    CTreeModel* pModel = GetTreeModel();
    const float fSeason = pModel ? pModel->m_sTimelineData.m_fSeason : 0.0f;
    const float s = std::clamp(Property(R_SEASON_TIME_SCALE) * fSeason + o, 0.0f, 1.0f);
    const float fDrop = Property(R_SEASON_DROP_TIME);
    if (s > fDrop)
        bFallen = true;
    bGone = s > fDrop + Property(R_SEASON_GROUND_DURATION);
    if (bFallen && !(pModel && pModel->m_sTimelineData.m_bSeasonShowDroppedLeaves))
        bGone = true;
    return s;
}
