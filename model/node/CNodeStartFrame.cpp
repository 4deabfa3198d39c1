// Where a node starts on its parent: the start frame with the position and anchor edits, and
// anchor points for lighting.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/FrameOrientation.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "scene/SRayHitLocation.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{

constexpr int32_t c_nFrameNeverComputed = 5000000;

// (x, y, z) taken in a frame: x times its X axis plus y times its Y axis plus z times its Z axis.
ZizVec3 InFrame(const ZizMatrix3& matFrame, const ZizVec3& v)
{
    return matFrame * v;
}

// The rotation of an anchor edit. A zero axis gives no rotation: turning about no axis would
// scale the frame instead of turning it.
bool AnchorRotation(const ZizVec3& vecAxis, float fDegrees, ZizMatrix3& matRotation)
{
    const ZizVec3 vecUnit = vecAxis.Normalized();
    if (fDegrees == 0.0f || vecUnit == ZizVec3::kZero)
        return false;
    matRotation.SetIdentity();
    matRotation.Rotate(vecUnit, fDegrees);
    return true;
}

ZizVec3 Edits(const CNode& n, CNode::ECommonOffsets eX)
{
    return ZizVec3(n.GetCommonEditValue(eX), n.GetCommonEditValue(CNode::ECommonOffsets(eX + 1)),
                   n.GetCommonEditValue(CNode::ECommonOffsets(eX + 2)));
}

// The number of generations above the node's parent (-1 when the parent is the plant's root).
int DepthAboveParent(const CNode& n)
{
    const CNode* pParent = n.GetNodeParent();
    if (!pParent)
        return -2;
    int k = 0;
    for (const CNode* p = pParent->GetNodeParent(); p; p = p->GetNodeParent())
        ++k;
    return k - 1;
}

int LevelsUp(CNode::EAnchorType eType, int d, bool bDeeper)
{
    switch (eType)
    {
    case CNode::ANCHOR_DEEP:
        return static_cast<int>(static_cast<float>(d) * (bDeeper ? 0.95f : 0.8f) + 0.5f);
    case CNode::ANCHOR_INTERMEDIATE:
        return static_cast<int>(static_cast<float>(d) * 0.4f + 0.4f);
    case CNode::ANCHOR_LOCAL:
        return static_cast<int>(static_cast<float>(d) * 0.15f + 0.5f);
    case CNode::ANCHOR_HEIGHT:
        return d + 2;
    default:
        return d;
    }
}

bool IsTrunkLevel(const CNode* p)
{
    return p->m_pGenerator && p->m_pGenerator->GetLevel() == 1;
}

} // namespace

void CNode::ApplyPositionAndRotationOffsets(ZizVec3& vecPosition, ZizMatrix3& matFrame)
{
    vecPosition += InFrame(matFrame, Edits(*this, COMMON_X));
    const ZizVec3 vecAnchor = Edits(*this, COMMON_ANCHOR_X);
    const float fAngle = GetCommonEditValue(COMMON_ANCHOR_ANGLE);
    if (vecAnchor == ZizVec3::kZero && fAngle == 0.0f)
        return;
    vecPosition += InFrame(matFrame, vecAnchor);
    ZizMatrix3 matRotation;
    // The turn is about the axis as the node's own frame sees it.
    if (AnchorRotation(Edits(*this, COMMON_ANCHOR_AXIS_X), fAngle, matRotation))
        matFrame = matFrame * matRotation;
}

bool CNode::ComputeAnchor(EAnchorType eType, ZizVec3& vecAnchor, float fShiftPosition, float fShiftAmount, bool bDeeper,
                          bool bFromSelf)
{
    if (eType == ANCHOR_NONE)
        return false;
    const int n = LevelsUp(eType, DepthAboveParent(*this), bDeeper);
    CNode* pStart = bFromSelf ? this : GetNodeParent();
    if (!pStart)
    {
        vecAnchor = m_vecStartPos;
        return true;
    }
    // Climb n generations; the trunk-level node passed on the way is the reference for height.
    CNode* pTrunk = IsTrunkLevel(pStart) ? pStart : nullptr;
    CNode* pAncestor = pStart;
    for (int i = 0; i < n && pAncestor; ++i)
    {
        pAncestor = pAncestor->GetNodeParent();
        if (pAncestor && IsTrunkLevel(pAncestor))
            pTrunk = pAncestor;
    }
    if (eType == ANCHOR_HEIGHT)
    {
        const float h = pTrunk ? pTrunk->GetSize() : 10.0f;
        vecAnchor = (pTrunk ? pTrunk->GetStartPosition() : ZizVec3::kZero) +
                    ZizVec3(0.0f, 0.0f, h * fShiftPosition * fShiftAmount);
        return true;
    }
    if (eType >= ANCHOR_SURFACE_X)
    {
        const ZizVec3 v = m_matAnchorStart.GetAxis(eType - ANCHOR_SURFACE_X).Normalized();
        vecAnchor = m_vecStartPos - v * (GetSize() * 1000000.0f);
        return true;
    }
    if (!pAncestor)
        return false;
    vecAnchor = pAncestor->GetStartPosition();
    if (fShiftAmount == 0.0f)
        return true;
    CNode* pGrandParent = pAncestor->GetNodeParent();
    if (!pGrandParent)
        return true;
    CNode* pReference = pGrandParent;
    float t;
    const CGenerator* pGenerator = pGrandParent->m_pGenerator;
    if (pGenerator && pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsStartNode())
    {
        if (!pTrunk)
            return true;
        pReference = pTrunk;
        t = fShiftAmount * fShiftPosition;
    }
    else
    {
        const float q = pAncestor->GetAdjustedPosition();
        t = q + fShiftAmount * (fShiftPosition - q);
    }
    ZizMatrix3 matFrame, matAnchorFrame;
    float fDistance = 0.0f, fRadius = 0.0f;
    ZizVec3 vecPoint = vecAnchor;
    if (pReference->ComputeAnchorPoint(std::clamp(t, 0.0f, 1.0f), 0.0f, -1, vecPoint, matFrame, matAnchorFrame,
                                       fDistance, fRadius, nullptr, 0, pReference->m_pGenerator, false))
        vecAnchor = vecPoint;
    return true;
}

namespace
{

// A node placed by a ray hit takes its frame from the hit (or from the node it copies).
bool StartFromRayHit(CNode& n)
{
    SRayHitLocation sHit;
    if (!n.m_pGenerator || !n.m_pGenerator->GetRayPlacedHit(n.m_nSpotReference, sHit) || !sHit.m_bHit)
        return false;
    if (sHit.m_bCopyNode && sHit.m_pHitNode)
    {
        const CNode& c = *sHit.m_pHitNode;
        n.m_vecStartPos = c.GetStartPosition();
        n.m_matStart = n.m_matAnchorStart = c.m_matStart;
        n.m_fAbsoluteStartPercent = n.m_fRelativeStartPercent = c.GetAdjustedPosition();
        n.m_fAngleStartPercent = c.GetAdjustedAngle();
        n.m_fParentRadiusAtStart = c.m_fParentRadiusAtStart;
        n.m_uiFlags.m_bExtension = c.m_uiFlags.m_bExtension;
        return true;
    }
    n.m_vecStartPos = sHit.m_vecHitPoint;
    n.m_matStart.SetIdentity();
    CNode* pHitNode = sHit.m_pHitNode ? sHit.m_pHitNode : sHit.m_pParentNode;
    int nRequirements = 0;
    if (!pHitNode || !pHitNode->GetNearestHandDrawnOriginationPercents(sHit.m_vecHitPoint, n.m_fAbsoluteStartPercent,
                                                                       n.m_fAngleStartPercent, nRequirements))
    {
        n.m_fAbsoluteStartPercent = n.m_fRelativeStartPercent = n.m_fRelativeStartPercentForParentCurve = 1.0f;
        n.m_fParentRadiusAtStart = 0.0f;
        return true;
    }
    n.m_fRelativeStartPercent = n.m_fAbsoluteStartPercent;
    float fUnused = 0.0f;
    n.m_fParentRadiusAtStart = pHitNode->GetRadiusLimitFromPosition(n.m_fAbsoluteStartPercent, 0, fUnused);
    return true;
}

// Reports a geometry force that the node uses before its geometry is computed; true stops the
// start-frame computation.
bool ReportForcePassConflict(CNode& n)
{
    for (const CNode::SForceOffsetProperty& r : n.m_vForceProperties)
    {
        if (!r.m_pForce || !r.IsEnabled(&n, false) || !r.m_pForce->MaShouldWarnAboutPasses(n.m_pGenerator))
            continue;
        bool bDescendant = false;
        for (CGenerator* pOther : r.m_pForce->m_setSourceGenerators)
            bDescendant = bDescendant || (n.m_pGenerator && n.m_pGenerator->IsAncestorOf(pOther));
        n.ReportNewMessage(static_cast<EMessage>(bDescendant ? 103 : 102));
        return true;
    }
    return false;
}

// Under triangle placement the frame is the point of a triangle of the parent's edit mesh.
bool StartOnTriangle(CNode& n, CNode& cParent)
{
    CSkin* pSkin = cParent.GetEditSkin(0, 0);
    const int64_t nFirst = n.m_nAnchorIndex;
    if (!pSkin || nFirst < 0 || nFirst + 2 >= static_cast<int64_t>(pSkin->m_uiNumIndices))
        return false;
    const CSkinVertex* apCorners[3];
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t uiVertex = pSkin->m_pIndices[nFirst + i];
        if (uiVertex >= pSkin->m_uiNumVertices)
            return false;
        apCorners[i] = &pSkin->m_pVertices[uiVertex];
    }
    const float u = n.m_fAbsoluteStartPercent, v = n.m_fRelativeStartPercent, w = 1.0f - u - v;
    auto Blend = [&](ZizVec3 CSkinVertex::*pMember)
    { return apCorners[0]->*pMember * w + apCorners[1]->*pMember * u + apCorners[2]->*pMember * v; };
    n.m_vecStartPos = Blend(&CSkinVertex::m_vecPosition);
    const ZizVec3 vecBinormal = Blend(&CSkinVertex::m_vecBinormal), vecNormal = Blend(&CSkinVertex::m_vecNormal),
                  vecTangent = Blend(&CSkinVertex::m_vecTangent);
    n.m_matStart.SetAxis(0, vecBinormal);
    n.m_matStart.SetAxis(1, vecNormal);
    n.m_matStart.SetAxis(2, vecTangent);
    ZizVec3 vecAlign;
    if (n.m_pGenerator &&
        n.m_pGenerator->ComputeMeshAlignAxis(vecAlign, vecNormal, vecBinormal, vecTangent, cParent.m_matStart))
        OrientMatrixToVectorAroundAxis(vecAlign, n.m_matStart.GetAxis(2), n.m_matStart.GetAxis(1), n.m_matStart);
    n.m_matAnchorStart = n.m_matStart;
    n.m_fParentRadiusAtStart = cParent.GetRadialSize();
    return true;
}

void ApplyFrameChange(CNode& n, const ZizMatrix3* pFrameChange)
{
    if (!pFrameChange)
        return;
    n.m_matStart = n.m_matStart * *pFrameChange;
    n.m_matAnchorStart = n.m_matAnchorStart * *pFrameChange;
}

enum EAnchorResult
{
    ANCHOR_OK,
    ANCHOR_MISSING,    // the parent has no anchor there
    ANCHOR_NOT_ALIGNED // turning toward the forces failed
};

// The parent's anchor point at (p, a), unified with the parent's frame when it asks for that and
// turned toward the forces by the node's align style.
EAnchorResult AnchorOnParent(CNode& n, CNode& cParent, float p, float a, CNode::SWeldHints* pHints)
{
    if (!cParent.ComputeAnchorPoint(p, a, n.m_nAnchorIndex, n.m_vecStartPos, n.m_matStart, n.m_matAnchorStart,
                                    n.m_fStartDistance, n.m_fParentRadiusAtStart, pHints, n.m_uiSeedId, n.m_pGenerator,
                                    true))
        return ANCHOR_MISSING;
    if (cParent.UnifyChildOrientations())
        n.m_matStart = cParent.m_matStart;
    const int nStyle = n.GetAlignStyle();
    const float fStrength = n.GetForceAlignValue();
    if (nStyle == 0 || !(fStrength > 0.0f))
        return ANCHOR_OK;
    if (nStyle == 2)
    {
        // The reference is the parent's frame at angle 0, without the node's turn around it.
        ZizVec3 vecPosition;
        ZizMatrix3 matReference, matAnchor;
        float fDistance = 0.0f, fRadius = 0.0f;
        if (!cParent.ComputeAnchorPoint(p, 0.0f, n.m_nAnchorIndex, vecPosition, matReference, matAnchor, fDistance,
                                        fRadius, pHints, n.m_uiSeedId, n.m_pGenerator, true))
            return ANCHOR_NOT_ALIGNED;
        return n.AlignToForces(true, fStrength, &cParent, n.m_matStart, matReference) ? ANCHOR_OK : ANCHOR_NOT_ALIGNED;
    }
    if (nStyle == 1)
        return n.AlignToForces(false, fStrength, &cParent, n.m_matStart, n.m_matStart) ? ANCHOR_OK : ANCHOR_NOT_ALIGNED;
    return ANCHOR_OK;
}

// Steps on a parent with a size: subdivision parents, extensions, triangle placement, anchor
// receivers and the parent's anchor point, then the frame change and the offset edits.
bool StartOnParent(CNode& n, CNode& cParent, CNode::SWeldHints* pHints, ZizMatrix3* pFrameChange)
{
    const float p = std::clamp(n.m_fAbsoluteStartPercent + n.GetCommonEditValue(CNode::COMMON_POSITION), 0.0f, 1.0f);
    n.m_fEffectiveStartPercent = p;
    const float a = n.m_fAngleStartPercent + n.GetCommonEditValue(CNode::COMMON_ROTATION);
    if (!n.IsSubDivNode() && cParent.IsSubDivNode() && cParent.SupportsPolygonSubdivPlacement())
    {
        if (!cParent.ComputeApproximateSubDAnchorPoint(p, a, n.m_vecStartPos, n.m_matStart, n.m_fStartDistance,
                                                       n.m_uiSeedId, n.m_pGenerator))
            return false;
        n.m_fParentRadiusAtStart =
            cParent.GetRadiusLimitFromPosition(p, n.m_uiSeedId, n.m_fPreviousParentRadiusAtStart);
        ApplyFrameChange(n, pFrameChange);
        n.m_vecStartPos += InFrame(n.m_matStart, Edits(n, CNode::COMMON_X));
        return true;
    }
    if (n.m_uiFlags.m_bExtension)
    {
        n.m_fAbsoluteStartPercent = n.m_fRelativeStartPercent = n.m_fRelativeStartPercentForParentCurve = 1.0f;
        if (n.HandlesExtensionsInternally())
            return true;
    }
    if (n.m_uiFlags.m_bAlternateAnchor)
        return StartOnTriangle(n, cParent);
    if (n.IsNodeThatGetsAnAnchor())
    {
        n.m_vecStartPos = cParent.GetStartPosition();
        n.m_matStart = n.m_matAnchorStart = cParent.m_matStart;
        const ZizBox3 cBox = cParent.GetExtents();
        const ZizVec3 vecSize = cBox.m_vecMax - cBox.m_vecMin;
        // A box never set (minimum above maximum) has no extent.
        n.m_fParentRadiusAtStart = 0.2f * std::max({vecSize.x, vecSize.y, vecSize.z, 0.0f});
        n.m_vecStartPos += InFrame(n.m_matStart, n.GetGizmoOffset());
    }
    else
    {
        const EAnchorResult eResult = AnchorOnParent(n, cParent, p, a, pHints);
        if (eResult != ANCHOR_OK)
            return eResult == ANCHOR_MISSING && n.m_uiFlags.m_bExtension;
    }
    n.m_fPreviousParentRadiusAtStart = n.m_fParentRadiusAtStart;
    ApplyFrameChange(n, pFrameChange);
    n.ApplyPositionAndRotationOffsets(n.m_vecStartPos, n.m_matStart);
    const CTreeModel* pModel = n.GetTreeModel();
    return !(pModel && pModel->m_sTimelineData.m_bGrowth) || n.m_nFrameStamp != c_nFrameNeverComputed;
}

} // namespace

bool CNode::FetchStartData(SWeldHints* pHints, ZizMatrix3* pFrameChange)
{
    bool bValid = false;
    if (m_nSpotReference != -1)
        bValid = StartFromRayHit(*this);
    else if (CNode* pParent = GetNodeParent())
    {
        if (m_pHandDrawn)
            m_nAnchorIndex = -1;
        pParent->AdjustStartValues(m_fAbsoluteStartPercent, m_fRelativeStartPercent, m_fAngleStartPercent);
        if (ReportForcePassConflict(*this))
            return false;
        if (m_uiFlags.m_bParentGeneration || (m_pHandDrawn && pParent->IsMeshNode() && !IsTargetNode()))
        {
            // Parent generation: the node sits at its parent's own origin, with its offset edits.
            m_vecStartPos = pParent->GetStartPosition() + InFrame(pParent->m_matStart, Edits(*this, COMMON_X)) +
                            InFrame(pParent->m_matStart, Edits(*this, COMMON_ANCHOR_X));
            m_matStart = pParent->m_matStart;
            bValid = true;
        }
        else
        {
            m_uiFlags.m_bChainedExtension =
                m_uiFlags.m_bExtension && (pParent->m_uiFlags.m_bChainedExtension || m_nExtensionKey == -5);
            if (pParent->GetSize() > 0.0f)
            {
                bValid = StartOnParent(*this, *pParent, pHints, pFrameChange);
                m_fSeasonOffset = pParent->GetEffectiveSeasonOffset() + GetSeasonOffset();
            }
        }
    }
    else
        ZizPrintToConsole("<error>Attempting to compute node with no parent\n");
    if (m_pFreeHand && m_pFreeHand->m_eTrimStyle == TRIM_PRUNE)
        bValid = false;
    m_uiFlags.m_bValidPosition = bValid;
    return bValid;
}
