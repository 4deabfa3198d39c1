// Forces on a node: which ones act, how strongly, knockout, and turning the start frame toward them.
#include "ziz/properties/CSplineProperty.h"

#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/FrameOrientation.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{

bool IsKnockout(const CForceObject* pForce)
{
    return pForce && pForce->m_eType == CForceObject::Knockout;
}

// Active forces: acting on the node and not of the Knockout kind.
bool IsActive(const CNode::SForceOffsetProperty& r, const CNode* pNode)
{
    return r.m_pForce && r.IsEnabled(pNode, false);
}

// The per-node properties of removed forces go with them. The set is built again rather than cut:
// the record properties follow the force properties in the list, at positions that the kind's
// records share with every node.
void RebuildPropertySet(CNode& cNode)
{
    cNode.StoreNodeEditsAndDeleteProperties();
    cNode.AddPropertiesIfNecessary();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

float EvaluateClamped(ZizBezierSpline* pCurve, float t)
{
    return pCurve ? pCurve->Evaluate(std::clamp(t, 0.0f, 1.0f)) : 1.0f;
}

} // namespace

bool CNode::SForceOffsetProperty::IsEnabled(const CNode* pNode, bool bIncludeKnockout) const
{
    if (!bIncludeKnockout && IsKnockout(m_pForce))
        return false;
    const bool bAllow = pNode->m_uiFlags.m_bAllowForces;
    const SEdit* pEdit = pNode->GetNodeEdit(m_nEditIndex);
    if (!pEdit)
        return m_bEnabledOnGenerator && bAllow;
    switch (pEdit->m_nForceState)
    {
    case 1:
        return bAllow; // on for this node, still only where forces are allowed
    case 2:
        return false;
    default:
        return bAllow && m_bEnabledOnGenerator;
    }
}

bool CNode::SForceOffsetProperty::IsEnabledForCompute(const CNode* pNode, bool bIncludeKnockout) const
{
    return m_pForce && m_pForce->IsEnabled() && IsEnabled(pNode, bIncludeKnockout);
}

bool CNode::SForceOffsetProperty::IsEnabledForAlign(const CNode* pNode, bool bIncludeKnockout) const
{
    return IsEnabledForCompute(pNode, bIncludeKnockout) && m_pForce->GetAlignStrength() > 0.0f;
}

float CNode::SForceOffsetProperty::ComputeStrength(float t, const CNode* pNode, float fGrowth) const
{
    const SEdit* pEdit = pNode->GetNodeEdit(m_nEditIndex);
    const float fBase = m_fValue + (pEdit ? pEdit->m_Value.AsFloat() : 0.0f);
    float fCurve = EvaluateClamped(m_pProfile, t);
    if (pEdit && pEdit->m_pSpline)
        fCurve += EvaluateClamped(pEdit->m_pSpline, t);
    float fStrength = fBase * fCurve;
    if (fGrowth >= 0.0f && m_pForce)
        fStrength *= m_pForce->EvaluateLocalGrowthProfile(fGrowth);
    return fStrength;
}

void CNode::AddForceProperty(CForceObject* pForce, bool bEnabled)
{
    SForceOffsetProperty r;
    r.m_pForce = pForce;
    r.m_bEnabledOnGenerator = bEnabled;
    m_vForceProperties.push_back(r);
}

void CNode::SetForcePropertyValue(unsigned int uiIndex, bool bEnabled, float fValue, ZizBezierSpline* pProfile)
{
    if (uiIndex >= m_vForceProperties.size())
        return;
    SForceOffsetProperty& r = m_vForceProperties[uiIndex];
    r.m_fValue = fValue;
    r.m_pProfile = pProfile;
    r.m_bEnabledOnGenerator = bEnabled;
    // A per-node property whose combo was never chosen follows the difference between its own
    // check box and the generator's switch.
    if (!r.m_pProperty || r.m_pProperty->m_nEnabledCombo != -1)
        return;
    const bool bChecked = r.m_pProperty->m_bEnabled;
    r.m_pProperty->SetEnabledComboValue(bChecked == bEnabled ? 0 : (bChecked ? 1 : 2));
    r.m_pProperty->MarkAsDirty();
}

void CNode::UpdateForces(const std::vector<CForceObject*>& vForces)
{
    // Positions are compared, not membership: a record stays only where the generator's list
    // still holds the same force, known by its GUID, at the same place.
    bool bRemoved = false;
    size_t i = 0;
    while (i < m_vForceProperties.size())
    {
        CForceObject* pRecorded = m_vForceProperties[i].m_pForce;
        if (i < vForces.size() && vForces[i] && pRecorded && vForces[i]->GetGuid() == pRecorded->GetGuid())
        {
            m_vForceProperties[i].m_pForce = vForces[i];
            ++i;
        }
        else
        {
            m_vForceProperties.erase(m_vForceProperties.begin() + static_cast<std::ptrdiff_t>(i));
            bRemoved = true;
        }
    }
    if (bRemoved && m_pCommonProperties)
        RebuildPropertySet(*this);
}

void CNode::CheckForce(int nIndex)
{
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_vForceProperties.size() &&
        m_vForceProperties[static_cast<size_t>(nIndex)].IsEnabled(this, true))
        MarkFrameAsDirty();
}

bool CNode::CheckKnockoutForces()
{
    for (const SForceOffsetProperty& r : m_vForceProperties)
    {
        if (!IsKnockout(r.m_pForce) || !r.IsEnabled(this, true))
            continue;
        const ZizVec3 vecUp = m_matStart * ZizVec3(0.0f, 1.0f, 0.0f);
        ZizVec3 vecEffect;
        r.m_pForce->Compute(false, 0, r.ComputeStrength(0.0f, this, 0.0f), m_vecStartPos, m_matStart, m_vecStartPos,
                            m_matStart, vecUp, vecUp, vecEffect, 0);
        if (vecEffect.x > 0.0f)
            return false;
    }
    return true;
}

bool CNode::AnyActiveForceUsesMesh(int nMeshId) const
{
    for (const SForceOffsetProperty& r : m_vForceProperties)
        if (IsActive(r, this) &&
            (r.m_pForce->m_eType == CForceObject::Geometry ? static_cast<int>(r.m_pForce->GetMeshId()) : -1) == nMeshId)
            return true;
    return false;
}

void CNode::TagForces()
{
    for (SForceOffsetProperty& r : m_vForceProperties)
        if (IsActive(r, this))
            r.m_pForce->m_bAffectsSelection = true;
}

bool CNode::AlignToForces(bool bAlignReference, float fAmount, CNode* pParent, ZizMatrix3& matFrame,
                          ZizMatrix3& matReference)
{
    if (fAmount == 0.0f)
        return true;
    const ZizMatrix3 matOriginal = matFrame;
    const bool bParentBranch = pParent && pParent->IsBranchNode();
    ZizVec3 a, b;
    int k = 0;
    GetAlignVectors(a, b, k);
    const ZizVec3 A = matReference * a, B = matReference * b;
    ZizMatrix3 M = bAlignReference ? matReference : matFrame;
    if (IsBranchNode())
        M.Rotate(ZizVec3(-1.0f, 0.0f, 0.0f), 90.0f);
    ZizVec3 S;
    bool bAny = false, bCollide = false;
    for (const SForceOffsetProperty& r : m_vForceProperties)
    {
        if (!r.m_pForce || !r.IsEnabledForAlign(this, false))
            continue;
        ZizVec3 vecEffect;
        r.m_pForce->Compute(true, k, r.m_pForce->GetAlignStrength(), m_vecStartPos, matFrame, m_vecStartPos, M, B, B,
                            vecEffect, 0);
        S += vecEffect;
        bAny = true;
        const std::vector<int>& vModes = r.m_pForce->m_vAlignCollisionModes;
        if (r.m_pForce->m_eType == CForceObject::Geometry && !vModes.empty() && vModes.front() == 1)
            bCollide = true;
    }
    if (!bAny)
        return true;
    S.Normalize();
    ZizVec3 R = A + (S - A) * std::clamp(fAmount, 0.0f, 1.0f);
    R.Normalize();
    if (bCollide)
        CollideForAlign(m_vecStartPos, m_vecStartPos, R);
    // All effects cancelled: there is no direction to turn toward.
    if (R == ZizVec3::kZero)
        return true;
    const bool bAroundAxis = bParentBranch && ShouldMatchAlignToBranchParent();
    ZizMatrix3& matTurned = bAlignReference ? matReference : matFrame;
    ZizMatrix3 matReferenceInverse = matReference;
    matReferenceInverse.Invert();
    if (bAroundAxis)
        OrientMatrixToVectorAroundAxis(R, A, B, matTurned);
    else
        OrientMatrixToVectorAlreadyMultiplied(R, A, matTurned);
    // The turn the reference took, carried over to the frame: reference, then its old inverse,
    // then the old frame.
    if (bAlignReference)
        matFrame = matOriginal * matReferenceInverse * matReference;
    ZizMatrix3 matOriginalInverse = matOriginal;
    matOriginalInverse.Invert();
    m_matForceAlignment = matOriginalInverse * matFrame;
    return true;
}
