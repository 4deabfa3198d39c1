// Switching a branch between drawn and procedural, and the branch's share of converting a
// procedural branch into a drawn one that keeps its look: the spine as points, the data where
// the skin wrapped round, and the roll that keeps the bark's orientation.
#include "generators/branch/BranchAngle.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/SEdit.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>

using namespace BranchRec;

namespace
{

// The edit of a common slot keeps existing; only its offset goes back to 0.
void ZeroCommonEdit(CNode& cNode, CNode::ECommonOffsets eSlot)
{
    if (SEdit* pEdit = cNode.GetNodeEdit(cNode.m_anCommonEditIndex[eSlot]))
        pEdit->m_Value = 0.0f;
}

ZizVec3 Normalized(ZizVec3 v)
{
    if (v.Dot(v) > 0.0f)
        v.Normalize();
    return v;
}

} // namespace

void CBranchNode::SetHandDrawn(bool bOn, const ZizVec3& vecStart, const ZizMatrix3& matFrame, float fCurveFit,
                               bool bKeepForces)
{
    if (!bOn)
    {
        CeaseBeingHandDrawn();
        return;
    }
    ZizProperty* pAllow = m_pCommonProperties ? m_pCommonProperties[c_nAllowForcesProperty] : nullptr;
    if (!bKeepForces && pAllow)
        pAllow->SetAsBool(false);
    // The drawn curve carries the roll the branch shows.
    if (ZizProperty* pRoll = GetNodeEditProperty(c_nRecSpineOrientationRoll))
        pRoll->SetAsDouble(0.0);
    ZeroCommonEdit(*this, COMMON_ROTATION);
    ZeroCommonEdit(*this, COMMON_POSITION);
    CNode::SetHandDrawn(true, vecStart, matFrame, fCurveFit, bKeepForces);
}

bool CBranchNode::CeaseBeingHandDrawn()
{
    // The base lets the model forget the handles, which this node then deletes.
    CNode::CeaseBeingHandDrawn();
    KillControlPoints();
    delete m_pHandDrawnSpine;
    m_pHandDrawnSpine = nullptr;
    const ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (!pApp || (!pApp->IsInUndoRedo() && !pApp->IsLoading()))
        MatchForcesToGenerator();
    return !m_bSpineComputed;
}

void CBranchNode::GetConvertToHandDrawnPoints(std::vector<ZizVec3>& vPoints)
{
    for (const CSpineVertex& v : m_vSpine)
        vPoints.push_back(v.m_vecPosition);
}

void CBranchNode::GetAnchorDataForConversion(ZizVec3& vecPoint, float& fValue, ZizVec3& vecDirection)
{
    const CSkin& cSkin = m_sLod.m_cSkin;
    if (cSkin.m_uiNumVertices == 0 || !cSkin.m_pVertices)
        return;
    const CSkinVertex& v = cSkin.m_pVertices[0];
    vecPoint = v.m_vecPosition;
    fValue = v.m_vecTexCoord.x;
    if (!m_sLod.m_vSpineSamples.empty())
        vecDirection = m_sLod.m_vSpineSamples.front().m_matFrame.GetAxis(0);
}

void CBranchNode::ComputeConversionRollCorrection()
{
    if (!m_pHandDrawn || !m_pHandDrawn->m_bWrapAroundPending || !m_pHandDrawnSpine)
        return;
    const ZizMatrix3& F = m_pHandDrawnSpine->m_matFirstFrame;
    const ZizVec3 x = Normalized(F.GetAxis(0));
    const ZizVec3& a = m_pHandDrawn->m_vecWrapAroundDirection;
    float fCorrection = BranchAngle::Between(x, a);
    const ZizVec3 vecAxis = Normalized(x.Cross(a));
    const ZizVec3 z = F.GetAxis(2);
    if (vecAxis.Length() * z.Length() != 0.0f && BranchAngle::Between(vecAxis, z) > 90.0f)
        fCorrection = -fCorrection;
    m_pHandDrawn->m_fRollCorrection = fCorrection;
}

void CBranchNode::CompleteConversionToHandDrawn()
{
    if (m_pHandDrawn)
    {
        m_pHandDrawn->m_bWrapAroundPending = false;
        m_pHandDrawn->m_bResetBendsPending = false;
    }
    ClearBends();
}
