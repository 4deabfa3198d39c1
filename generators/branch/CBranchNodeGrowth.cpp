#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/curves/CNoise.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

// A parent asked for the frame at which it reaches a length answers with this when it never will.
constexpr float c_fNeverFrame = 5000000.0f;

enum ETimingStyle
{
    TIMING_IN_PLACE = 0,
    TIMING_PARENT = 1,
    TIMING_PARENT_START_END = 2
};

} // namespace

float CBranchNode::FullLength() const
{
    return m_pGrowthCache && !m_pGrowthCache->m_vSpine.empty() ? m_pGrowthCache->m_vSpine.back().GetLength() : 0.0f;
}

// Kind-1 noise along the stored start direction speeds some branches up and slows others.
float CBranchNode::SpeedNoise(float h)
{
    const float fAmount = Value(c_nRecGrowthNoiseSpeedAmount);
    if (fAmount == 0.0f || !m_pGrowthCache)
        return h;
    CNoise cNoise(1, Value(c_nRecGrowthNoiseSpeedFrequency));
    cNoise.SetSeed(2 * IntValue(c_nRecGrowthNoiseSeed));
    const ZizVec3 p = m_pGrowthCache->m_vecStoredBase + m_pGrowthCache->m_matStoredAnchor.GetAxis(2) * h;
    const float s = cNoise.GetNoise(p.x, p.y, p.z);
    const float n = (s * cNoise.GetAmplitude() + 0.81f) / 1.62f;
    return h + fAmount * h * Profile(h, c_nRecGrowthNoiseSpeedAmount) * n;
}

float CBranchNode::ComputeGrowthPercent(const STimelineData& sTimeline, const SGrowthProgress& sParent, bool& bInPlace,
                                        bool& bParentStyle, float& fVelocity, bool& bSynced)
{
    const float k = Value(c_nRecGrowthSpeedScale);
    const float L = FullLength();
    const float r = sTimeline.m_fBranchRate;
    const float F = static_cast<float>(sTimeline.m_uiCurrentFrame);
    const float fOffset = static_cast<float>(IntValue(c_nRecGrowthTimingOffset));
    const bool bExtension = m_uiFlags.m_bExtension;
    float S = 0.0f;
    bool bOutOfRange = false;
    auto fnElapsed = [&](float fStart) { return L != 0.0f ? k * r * (F - fStart) / L : 0.0f; };
    auto fnProfileAt = [&](float fStart)
    {
        const float x = fnElapsed(fStart);
        bOutOfRange = x < 0.0f || x > 1.0f;
        return Profile(std::clamp(x, 0.0f, 1.0f), c_nRecGrowthSpeedScale);
    };

    int nStyle = EnumValue(c_nRecGrowthTimingStyle);
    if (bExtension && !BoolValue(c_nRecGrowthAllowExtensionControl) && m_pGrowthCache)
    {
        m_pGrowthCache->m_fAnchorFraction = 0.99f;
        nStyle = TIMING_IN_PLACE;
    }
    CNode* pParent = GetNodeParent();
    float h = 0.0f;
    if (!sParent.m_bValid || !pParent)
    {
        // Without a growing parent the offset counts from frame 0, negative offsets included.
        S = fOffset;
        h = F >= S ? fnProfileAt(S) : -1.0f;
    }
    else if (nStyle == TIMING_IN_PLACE)
    {
        bInPlace = true;
        const float fAnchor = m_pGrowthCache ? m_pGrowthCache->m_fAnchorFraction : 0.0f;
        S = pParent->GetFrameForLength(GetRealRadius() * sParent.m_fRadiusScale + sParent.m_fFullLength * fAnchor);
        if (!bExtension)
            S += std::max(0.0f, fOffset);
        h = (S == -1.0f || F <= S) ? -1.0f : fnProfileAt(S);
    }
    else if (nStyle == TIMING_PARENT)
    {
        bParentStyle = true;
        const float q = sParent.m_bExtension ? 0.95f : Value(c_nRecGrowthTimingStartPct);
        const float fDivisor = sParent.m_fSpeedScale * r;
        S = (fDivisor != 0.0f ? sParent.m_fFullLength * q / fDivisor : 0.0f) + sParent.m_fGrowthStartFrame;
        if (!bExtension)
            S += std::max(0.0f, fOffset);
        const float fAnchor = m_pGrowthCache ? m_pGrowthCache->m_fAnchorFraction : 0.0f;
        S = std::max(S, pParent->GetFrameForLength(GetRealRadius() + sParent.m_fFullLength * (1.0f - fAnchor)));
        h = F <= S ? -1.0f : fnProfileAt(S);
    }
    else if (nStyle == TIMING_PARENT_START_END)
    {
        h = sParent.m_fGrownFraction;
        bOutOfRange = h < 0.0f || h > 1.0f;
        S = sParent.m_fGrowthStartFrame;
        const float fParentSize = pParent->GetSize();
        fVelocity = fParentSize > 0.0f ? sParent.m_fVelocity * (GetSize() / fParentSize) : sParent.m_fVelocity;
        bSynced = true;
    }
    if (m_pGrowthCache)
        m_pGrowthCache->m_fGrowthStartFrame = S;

    const float w = SpeedNoise(h);
    if (w > 1.0f)
        bOutOfRange = true;
    const float fResult = w >= 1.0f ? 1.0f : std::max(w, 0.0f);
    if (!bSynced)
        fVelocity = bOutOfRange ? 0.0f
                                : m_pOffsetProperties[c_nRecGrowthSpeedScale].EvaluateProfileDerivative(
                                      fResult, m_pGenerator->GetProfileCurveForDerivedProperty(c_nRecGrowthSpeedScale),
                                      m_vNodeEdits);
    return fResult;
}

float CBranchNode::GetFrameForLength(float fLength)
{
    if (!m_pGrowthCache)
        return c_fNeverFrame;
    const float L = FullLength();
    const float a = L != 0.0f ? fLength / L : 0.0f;
    // Inverts the speed profile by a walk over a thousand steps, interpolating the crossing.
    float x = a;
    float u0 = 0.0f;
    float P0 = 0.0f;
    for (int i = 0; i <= 999; ++i)
    {
        const float u = static_cast<float>(i) / 999.0f;
        const float P = Profile(u, c_nRecGrowthSpeedScale);
        if (a < P)
        {
            x = i == 0 || P == P0 ? (i == 0 ? 0.0f : u) : u0 + (u - u0) * (a - P0) / (P - P0);
            break;
        }
        u0 = u;
        P0 = P;
    }
    CTreeModel* pModel = GetTreeModel();
    const float r = pModel ? pModel->m_sTimelineData.m_fBranchRate : 0.0f;
    const float g = r * Value(c_nRecGrowthSpeedScale);
    if (g == 0.0f)
        return -1.0f;
    return L * x / g + m_pGrowthCache->m_fGrowthStartFrame;
}

CNode::SGrowthProgress CBranchNode::GetGrowthProgress() const
{
    SGrowthProgress sProgress;
    if (!m_pGrowthCache)
        return sProgress;
    sProgress.m_bValid = true;
    const float fFull = FullLength();
    const float fCurrent = m_vSpine.empty() ? 0.0f : m_vSpine.back().GetLength();
    sProgress.m_fGrownFraction =
        m_vSpine.empty() || m_pGrowthCache->m_vSpine.empty() || fFull == 0.0f ? 0.0f : fCurrent / fFull;
    sProgress.m_fCurrentLength = fCurrent;
    sProgress.m_fFullLength = fFull;
    sProgress.m_fSpeedScale = Value(c_nRecGrowthSpeedScale);
    sProgress.m_fGrowthStartFrame = m_pGrowthCache->m_fGrowthStartFrame;
    sProgress.m_bExtension = m_uiFlags.m_bExtension;
    sProgress.m_fRadiusScale = sProgress.m_bExtension ? m_pGrowthCache->m_fExtensionRadiusScale : m_fGrowthRadiusScale;
    sProgress.m_fVelocity = m_pGrowthCache->m_fVelocity;
    return sProgress;
}

CNode::SGrowthWind CBranchNode::GetGrowthWind() const
{
    return m_pGrowthCache ? m_pGrowthCache->m_sGrowthWind : SGrowthWind();
}

float CBranchNode::GetSeasonOffset() const
{
    return Value(c_nRecSeasonDescendantOffset);
}

float CBranchNode::GetSeasonPercentLocal(bool bIncludeOwnOffset) const
{
    float s = Value(c_nRecSeasonStartOffset) + GetEffectiveSeasonOffset();
    if (!bIncludeOwnOffset)
        s -= GetSeasonOffset();
    // Season-light forces push a branch that faces them further into the season.
    float fPush = 0.0f;
    const ZizVec3 d = m_matStart.GetAxis(2).Normalized();
    const ZizMatrix3 matIdentity;
    for (const CForceGroup* pGroup : m_pGenerator ? m_pGenerator->m_vForceGroups : std::vector<CForceGroup*>())
    {
        CForceObject* pForce = pGroup ? pGroup->m_pForce : nullptr;
        if (!pForce || !pGroup->m_bEnabled || pForce->m_eType != CForceObject::SeasonLight ||
            pForce->GetAlignStrength() > 0.0f)
            continue;
        ZizVec3 f;
        const float fStrength = pGroup->m_pStrength ? pGroup->m_pStrength->m_fValue : 1.0f;
        pForce->Compute(false, 0, fStrength, m_vecStartPos, matIdentity, m_vecStartPos, matIdentity, d, d, f, 0);
        const float fMagnitude = f.Length();
        if (fMagnitude > 0.0f)
            fPush = std::max(fPush, ((f / fMagnitude).Dot(d) + 1.0f) * 0.5f * fMagnitude);
    }
    CTreeModel* pModel = GetTreeModel();
    const float fSeason = pModel ? pModel->m_sTimelineData.m_fSeason : 0.0f;
    return std::clamp(Value(c_nRecSeasonTimeScale) * fSeason + s + fPush, 0.0f, 1.0f);
}
