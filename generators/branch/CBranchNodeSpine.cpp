// The procedural spine: the gates before it grows, the stepping loop and the work after it.
#include "generators/branch/BranchForceDebug.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineCollision.h"
#include "generators/branch/BranchSpineForces.h"
#include "generators/branch/BranchSpineShaper.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypeSpineOnly = 3;
constexpr int c_nSpineStyleMatchParent = 1;
constexpr EMessage c_eParentTooShort = static_cast<EMessage>(17);
constexpr EMessage c_eExtensionLengthZero = static_cast<EMessage>(18);
constexpr EMessage c_eKillRatio = static_cast<EMessage>(19);
constexpr EMessage c_eNoParentSpine = static_cast<EMessage>(32);
constexpr EMessage c_eLateNoiseDisabled = static_cast<EMessage>(21);
constexpr EMessage c_eStrongForces = static_cast<EMessage>(47);

// Pruning by the initial direction; an extension is exempt from up, down and general.
bool PrunedByDirection(CBranchNode& cNode, const ZizVec3& vecDirection, bool bExtension)
{
    if (bExtension)
        return false;
    const float u = vecDirection.Dot(ZizVec3::kUnitZ);
    const float fUp = cNode.Value(c_nRecSpinePruneUp);
    const float fDown = cNode.Value(c_nRecSpinePruneDown);
    if (fUp > 0.0f && fUp > (1.0f - u) * 0.5f)
        return true;
    if (fDown > 0.0f && fDown > (1.0f + u) * 0.5f)
        return true;
    return cNode.Value(c_nRecSpinePruneGeneral) > 0.5f;
}

// Shrinking and expanding trims scale the grown length.
float FreeHandLengthScale(const CNode::SFreeHandData* pFreeHand)
{
    if (!pFreeHand || (pFreeHand->m_eTrimStyle != TRIM_SHRINK && pFreeHand->m_eTrimStyle != TRIM_EXPAND))
        return 1.0f;
    return pFreeHand->m_fLengthScale;
}

// The rotation that turns the unit direction a onto the unit direction b.
ZizMatrix3 RotationOnto(const ZizVec3& a, const ZizVec3& b)
{
    ZizMatrix3 R(true);
    const float fAngle = a.AngleTo(b);
    if (fAngle > 0.001f)
        R.Rotate(a.Cross(b).Normalized(), fAngle);
    return R;
}

// The shaping after the walk, in its order: breaking at the prune index, late noise (not where a
// geometry force touched the branch, whose contact it would undo), linearity and jink.
void ShapeWalkedSpine(CBranchNode& cNode, int nPruneIndex, bool bObstructed)
{
    cNode.BreakSpine(nPruneIndex);
    const float fLateNoise = 0.1f * cNode.m_fSpineLength * cNode.Value(c_nRecSpineNoiseLateAmount);
    if (fLateNoise > 0.0f)
    {
        if (cNode.m_bCollidedWithForce || bObstructed)
            cNode.ReportNewMessage(c_eLateNoiseDisabled);
        else
            cNode.LateNoise(fLateNoise);
    }
    cNode.Linearity();
    cNode.Jink();
}

} // namespace

float BranchLengthCompensation(float fLength, float fRadius, float fCompensation)
{
    const float b = 2.0f * fRadius * fCompensation;
    if (!(b > 0.0f))
        return 0.0f;
    const float x = (fLength - b) / (5.0f * b);
    if (x <= 0.0f)
        return 1.0f;
    return x < 1.0f ? 1.0f - x : 0.0f;
}

bool CBranchNode::MatchParentSpine(int nCount)
{
    auto* pParent = dynamic_cast<CBranchNode*>(GetNodeParent());
    if (!pParent || pParent->m_vSpine.size() < 2)
    {
        ReportNewMessage(c_eNoParentSpine);
        return false;
    }
    const std::vector<CSpineVertex>& vParent = pParent->m_vSpine;
    const float s = std::clamp(Value(c_nRecSpineMatchParentStart), 0.0f, 1.0f);
    const float e = std::clamp(Value(c_nRecSpineMatchParentEnd), 0.0f, 1.0f);
    const float fLow = std::min(s, e);
    const float fHigh = std::max(s, e) + 0.001f;
    const int nLast = static_cast<int>(vParent.size()) - 1;
    const Verdelune::EWindMode eMode =
        ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetWindMode() : Verdelune::SDK;
    m_vSpine.resize(static_cast<size_t>(nCount));
    m_fSpineLength = 0.0f;
    for (int i = 0; i < nCount; ++i)
    {
        const float u =
            std::clamp(fLow + (fHigh - fLow) * static_cast<float>(i) / static_cast<float>(nCount - 1), 0.0f, 1.0f);
        const int j = static_cast<int>(u * static_cast<float>(nLast));
        const int k = std::min(j + 1, nLast);
        const float f =
            std::clamp((u - static_cast<float>(j) / static_cast<float>(nLast)) * static_cast<float>(nLast), 0.0f, 1.0f);
        m_vSpine[i] = CSpineVertex::Lerp(vParent[j], vParent[k], f, eMode);
        if (i > 0)
            m_fSpineLength += (m_vSpine[i].m_vecPosition - m_vSpine[i - 1].m_vecPosition).Length();
    }
    return true;
}

bool CBranchNode::PassesLengthGates(float fLength, bool bExtension)
{
    if (fLength <= 0.0f)
    {
        if (bExtension)
            ReportNewMessage(c_eExtensionLengthZero);
        m_uiFlags.m_bValidPosition = false;
        ClearBranchData();
        return false;
    }
    const float k = Value(c_nRecSkinRadiusLengthKillRatio);
    if (k > 0.0f && EnumValue(c_nRecSkinType) != c_nSkinTypeSpineOnly && (m_fRadius <= 0.0f || fLength / m_fRadius > k))
    {
        ReportNewMessage(c_eKillRatio);
        m_uiFlags.m_bValidPosition = false;
        ClearBranchData();
        return false;
    }
    return true;
}

void CBranchNode::ComputeSpine()
{
    SBranchForceDebug sDebug;
    sDebug.Prepare(*this);
    m_bSpineComputed = true;
    m_vSpine.clear();
    m_fStopFraction = -1.0f;
    m_bHitGround = false;
    if (IsPruned())
        return;
    const int nCount = std::max(2, IntValue(c_nRecSegmentsAccuracy));
    const bool bExtension = m_uiFlags.m_bExtension;
    CNode* pParent = GetNodeParent();

    if (EnumValue(c_nRecSpineStyle) == c_nSpineStyleMatchParent && BoolValue(c_nRecSpineDroopEnabled))
    {
        MatchParentSpine(nCount);
        return;
    }
    if (!bExtension && pParent && !pParent->IsZoneNode() && !pParent->IsMeshNode() && !pParent->IsSubDivCage() &&
        pParent->GetSize() < 3.0f * m_fRadius)
    {
        ReportNewMessage(c_eParentTooShort);
        m_uiFlags.m_bValidPosition = false;
        ClearBranchData();
        return;
    }

    SBranchSpineShaper sShaper;
    sShaper.m_vecAnchorZ = m_matStart * ZizVec3::kUnitZ;
    sShaper.m_vecAnchorX = m_matStart * ZizVec3::kUnitX;
    sShaper.m_vecAnchorY = m_matStart * ZizVec3::kUnitY;
    const ZizVec3 vecStart = m_bSubDiv && m_pSubDData ? m_pSubDData->m_vecStart : m_vecStartPos;
    ZizMatrix3 matFrame = m_matStart;
    float fAlignment = 0.0f;
    float fLength = ComputeInitialOrientation(matFrame, fAlignment) * FreeHandLengthScale(m_pFreeHand);
    m_fSpineLength = m_fFirstSpineLength = fLength;
    if (!PassesLengthGates(fLength, bExtension))
        return;
    m_fLengthCompensation = BranchLengthCompensation(fLength, m_fRadius, Value(c_nRecSkinRadiusLengthCompensation));
    if (PrunedByDirection(*this, matFrame * ZizVec3::kUnitZ, bExtension))
    {
        m_uiFlags.m_bValidPosition = false;
        return;
    }

    sShaper.Prepare(*this, fLength, nCount);
    if (m_pGrowthCache)
    {
        m_pGrowthCache->m_matInitial = matFrame;
        m_pGrowthCache->m_matStoredAnchor = m_matStart;
        m_pGrowthCache->m_matCorrection =
            RotationOnto(sShaper.m_vecAnchorZ.Normalized(), (matFrame * ZizVec3::kUnitZ).Normalized());
    }
    SBranchSpineCollision sCollision;
    if (!sCollision.FillObstruction(*this))
        return;
    SBranchSpineForces sForces;
    const CTreeModel* pModel = GetTreeModel();
    sForces.Prepare(*this, pModel ? pModel->m_nForceSampleCount : 0);
    sForces.m_pDebug = &sDebug;
    sForces.m_pObstruct = &sCollision.m_sRecord;
    sCollision.m_pDebug = &sDebug;
    if (sForces.Active())
    {
        sForces.m_vecStart = vecStart;
        sForces.m_matInitial = matFrame;
        sForces.m_vecInitialDirection = matFrame * ZizVec3::kUnitZ;
        sForces.m_vecAnchorZ = sShaper.m_vecAnchorZ;
        sShaper.m_pForces = &sForces;
    }
    m_vSpine.resize(static_cast<size_t>(nCount));
    if (!m_vForceProperties.empty())
    {
        sCollision.Prepare(*this, sForces.m_vEnabled, sCollision.m_pObstruct, nCount, sShaper.m_fStep);
        sShaper.m_pCollision = &sCollision;
    }
    const bool bKept = sShaper.Walk(*this, vecStart, matFrame, m_vSpine);
    if (bKept && sForces.m_nStrongForces + sCollision.m_nStrongForces > 0 &&
        sForces.m_nEvaluations + sCollision.m_nEvaluations > 1)
        ReportNewMessage(c_eStrongForces);
    // A branch that reached the ground is removed silently; an extension only reports it. The
    // keep action removes a branch by whether it touched an obstructing mesh.
    if (bKept && sCollision.KeepAfterWalk(*this))
    {
        FinishSpine();
        ShapeWalkedSpine(*this, sCollision.m_nPruneIndex, sCollision.m_bObstructionRan && sForces.Active());
        sDebug.Reanchor(m_vSpine);
    }
    sCollision.EndScene();
}

void CBranchNode::FinishSpine()
{
    float fLength = 0.0f;
    const size_t nCount = m_vSpine.size();
    for (size_t i = 0; i < nCount; ++i)
    {
        if (i > 0)
            fLength += (m_vSpine[i].m_vecPosition - m_vSpine[i - 1].m_vecPosition).Length();
        m_vSpine[i].SetLength(fLength);
        m_vSpine[i].SetPercent(nCount > 1 ? static_cast<float>(i) / static_cast<float>(nCount - 1) : 0.0f);
    }
}
