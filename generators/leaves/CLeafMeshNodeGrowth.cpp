// A leaf growing along the timeline: its growth percent, the per-frame rebuild, what it hands its
// children and the growth wizard's preset.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/curves/CNoise.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cmath>

namespace
{
enum ETimingStyle
{
    TIMING_IN_PLACE = 0,
    TIMING_PARENT = 1,
    TIMING_PARENT_START_END = 2
};

// A parent that never reaches a spot is asked for no frame: its leaf starts at this one.
constexpr float c_fNeverFrame = 5000000.0f;

// Each entry of M moves toward the target's by t.
void BlendEntries(ZizMatrix3& M, const ZizMatrix3& cTarget, float t)
{
    for (int i = 0; i < 9; ++i)
        M[i] += (cTarget[i] - M[i]) * t;
}
} // namespace

float CLeafMeshNode::ComputeGrowthPercent(const STimelineData& sTimeline, const SGrowthProgress& sParent,
                                          bool& bInPlace, bool& bFromParent)
{
    if (!m_pGrowthData)
        return 0.0f;
    SGrowthData& sGrowth = *m_pGrowthData;
    sGrowth.m_bFollowsParent = false;
    const float fSpeed = Property(GROWTH_SPEED_SCALE);
    const float L = sGrowth.m_fSize;
    if (L <= 0.0f)
        return 0.0f;
    const float fFrame = sTimeline.m_fGrowthTime;
    const float fOffset = Property(GROWTH_TIMING_OFFSET);
    auto fnGrown = [&](float fStart)
    { return EvaluatePropertyProfile((fFrame - fStart) * fSpeed * sTimeline.m_fLeafRate / L, GROWTH_SPEED_SCALE); };
    float p = -1.0f, fStart = 0.0f;
    if (!sParent.m_bValid)
    {
        fStart = fOffset;
        if (fStart < fFrame)
            p = EvaluatePropertyProfile(std::clamp(fSpeed * sTimeline.m_fLeafRate * (fFrame - fStart) / L, 0.0f, 1.0f),
                                        GROWTH_SPEED_SCALE);
    }
    else
    {
        CNode* pParent = GetNodeParent();
        switch (m_aOffsetProperties[GROWTH_TIMING_STYLE].GetAsInt(m_vNodeEdits))
        {
        case TIMING_PARENT_START_END:
            p = sParent.m_fGrownFraction;
            fStart = sParent.m_fGrowthStartFrame;
            if (sParent.m_fCurrentLength > 0.0f)
                sGrowth.m_fSizeRatio = sParent.m_fSizeRatio * (m_fSize / sParent.m_fCurrentLength);
            else
                sGrowth.m_fSizeRatio = sParent.m_fSizeRatio;
            sGrowth.m_bFollowsParent = true;
            break;
        case TIMING_PARENT:
        {
            bFromParent = true;
            const float d = std::max(0.0f, Property(GROWTH_TIMING_START) * sParent.m_fFullLength);
            // A parent that does not grow reaches its base at its start and nothing beyond it.
            const float fRate = sParent.m_fSpeedScale * sTimeline.m_fBranchRate;
            const float fTravel = d == 0.0f ? 0.0f : fRate > 0.0f ? d / fRate : c_fNeverFrame;
            fStart = fTravel + sParent.m_fGrowthStartFrame + fOffset;
            const float fLength = sParent.m_fFullLength - sGrowth.m_fStartPercent * sParent.m_fFullLength;
            const float fReached = pParent ? pParent->GetFrameForLength(fLength) : fStart;
            if (fStart < fReached)
                fStart = fReached;
            if (fStart < fFrame)
                p = fnGrown(fStart);
            break;
        }
        case TIMING_IN_PLACE:
            bInPlace = true;
            fStart = (pParent ? pParent->GetFrameForLength(sGrowth.m_fStartPercent * sParent.m_fFullLength) : -1.0f);
            if (fStart != -1.0f)
            {
                fStart += fOffset;
                if (fStart < fFrame)
                    p = fnGrown(fStart);
            }
            break;
        default:
            p = 0.0f;
            break;
        }
    }
    sGrowth.m_fStartFrame = fStart;
    // A leaf that has not started stays at -1: noise would clamp it to 0 and lose that answer.
    if (p >= 0.0f)
        p = GrowthSpeedNoise(p, 1.0f);
    sGrowth.m_fCurl = Property(GROWTH_TRANSITION_CURL) * EvaluatePropertyProfile(p, GROWTH_TRANSITION_CURL);
    sGrowth.m_fFold = Property(GROWTH_TRANSITION_FOLD) * EvaluatePropertyProfile(p, GROWTH_TRANSITION_FOLD);
    return p;
}

float CLeafMeshNode::GrowthSpeedNoise(float p, float m)
{
    CNoise cNoise(1, Property(GROWTH_SPEED_NOISE_FREQUENCY));
    cNoise.SetSeed(2 * m_aOffsetProperties[GROWTH_NOISE_SEED].GetAsInt(m_vNodeEdits));
    const ZizVec3 q = m_pGrowthData->NoiseFrame() * ZizVec3(0.0f, 0.0f, p) + m_pGrowthData->m_vecNoiseOffset;
    const float n = (cNoise.GetNoise(q.x, q.y, q.z) * cNoise.GetAmplitude() + 0.81f) / 1.62f;
    const float a = Property(GROWTH_SPEED_NOISE_AMOUNT) * p;
    const float c = EvaluatePropertyProfile(p, GROWTH_SPEED_NOISE_AMOUNT);
    return std::clamp(c * a * n + p, 0.0f, m);
}

void CLeafMeshNode::ComputeForGrowth()
{
    m_uiFlags.m_bHiddenByGrowth = false;
    CNode* pParent = GetNodeParent();
    CTreeModel* pModel = GetTreeModel();
    bool bShown =
        m_pGrowthData && m_pGrowthData->m_bValid && !m_uiFlags.m_bEliminatedDuringCollision && pParent && pModel;
    if (bShown)
    {
        const SGrowthProgress sParent = pParent->GetGrowthProgress();
        bool bInPlace = false, bFromParent = false;
        const float p = ComputeGrowthPercent(pModel->m_sTimelineData, sParent, bInPlace, bFromParent);
        m_pGrowthData->m_fPercent = p;
        bShown = p > 0.0f && !pParent->m_uiFlags.m_bHiddenByGrowth;
        ZizVec3 vecPosition, vecVelocity;
        ZizMatrix3 M(true);
        if (bShown)
        {
            float s = m_pGrowthData->m_fStartPercent;
            const int nStyle = m_aOffsetProperties[GROWTH_TIMING_STYLE].GetAsInt(m_vNodeEdits);
            if (nStyle == TIMING_PARENT)
                s -= 1.0f - sParent.m_fGrownFraction;
            else if (nStyle != TIMING_IN_PLACE)
                s *= sParent.m_fGrownFraction;
            bShown = pParent->FetchGrowthStartData(s, m_pGrowthData->m_fAnglePercent, m_nAnchorIndex, vecPosition, M,
                                                   vecVelocity);
        }
        if (bShown)
        {
            ApplyPositionAndRotationOffsets(vecPosition, M);
            if (m_nAnchorIndex < 0)
                M.RotateZ(360.0f * m_pGrowthData->m_fAnglePercent);
            m_vecPosition = vecPosition;
            m_fSize = EvaluatePropertyProfile(p, GROWTH_TRANSITION_SIZE) * m_pGrowthData->m_fSize;
            BlendGrowthOrientation(M, p, sParent);
            m_bGrowthPass = true;
            ComputeLeafMesh(m_nMeshId, m_sFirstLod, 0.0f, M, m_fSeasonPercent, m_vecUp, ZizVec3());
            m_bGrowthPass = false;
            return;
        }
    }
    m_uiFlags.m_bHiddenByGrowth = true;
    m_sFirstLod.m_cSkin.Clear();
    m_sFirstLod.m_cBackSkin.Clear();
    m_sFirstLod.m_nMeshLod = 0;
    m_sFirstLod.m_bComputed = false;
}

void CLeafMeshNode::BlendGrowthOrientation(ZizMatrix3& M, float p, const SGrowthProgress& sParent)
{
    const SGrowthData& sGrowth = *m_pGrowthData;
    const ZizMatrix3 F = M * sGrowth.FinalTurn();
    if (m_nAnchorIndex >= 0)
        M.RotateY(90.0f);
    M.RotateX(Property(GROWTH_TRANSITION_ORIENTATION) * 90.0f);
    if (m_bWeld)
        m_vecPosition += (M * sGrowth.FinalTurn() * sGrowth.m_matWeldTurn) *
                         (sGrowth.m_vecWeldOffset * sGrowth.m_fWeldScale * sParent.m_fRadiusScale);
    BlendEntries(M, F, EvaluatePropertyProfile(p, GROWTH_TRANSITION_ORIENTATION));
    M.OrthoNormalize();
    BlendEntries(M, sGrowth.SmoothingTarget(), Property(GROWTH_SMOOTHING));
    WobbleGrowthOrientation(M);
}

void CLeafMeshNode::WobbleGrowthOrientation(ZizMatrix3& M)
{
    const float w = Property(GROWTH_WOBBLE_AMOUNT);
    CTreeModel* pModel = GetTreeModel();
    if (w == 0.0f || !pModel)
        return;
    const STimelineData& sTimeline = pModel->m_sTimelineData;
    const float fStart = m_pGrowthData->m_fStartFrame;
    const float fSpan = static_cast<float>(sTimeline.m_uiEndFrame) - fStart;
    const float fElapsed = sTimeline.m_fGrowthTime - fStart;
    // A leaf starting at the end frame is fully through its wobble once it has started.
    const float k = fSpan != 0.0f ? fElapsed / fSpan : (fElapsed > 0.0f ? 1.0f : 0.0f);
    if (!(k > 0.0f))
        return;
    CNoise cNoise(1, Property(GROWTH_WOBBLE_FREQUENCY));
    cNoise.SetSeed(m_aOffsetProperties[GROWTH_NOISE_SEED].GetAsInt(m_vNodeEdits));
    const ZizVec3 q = m_pGrowthData->NoiseFrame() * ZizVec3(0.0f, 0.0f, sTimeline.m_fGrowthTime / 300.0f) +
                      m_pGrowthData->m_vecNoiseOffset;
    const float fScale = EvaluatePropertyProfile(k, GROWTH_WOBBLE_AMOUNT) * w * 20.0f * cNoise.GetAmplitude() / 0.6f;
    M.RotateX(fScale * cNoise.GetNoise(q.x, q.y, q.z));
    M.RotateY(fScale * cNoise.GetNoise(q.y, q.z, q.x));
}

CNode::SGrowthProgress CLeafMeshNode::GetGrowthProgress() const
{
    SGrowthProgress sProgress;
    sProgress.m_fRadiusScale = 1.0f;
    sProgress.m_bExtension = false;
    sProgress.m_fVelocity = 0.0f;
    if (!m_pGrowthData)
    {
        sProgress.m_bValid = false;
        sProgress.m_fGrownFraction = 1.0f;
        sProgress.m_fCurrentLength = 0.0f;
        sProgress.m_fFullLength = 0.0f;
        sProgress.m_fSpeedScale = 1.0f;
        sProgress.m_fGrowthStartFrame = 0.0f;
        sProgress.m_fSizeRatio = 0.0f;
        return sProgress;
    }
    sProgress.m_bValid = true;
    sProgress.m_fGrownFraction = m_pGrowthData->m_fSize != 0.0f ? 1.0f : 0.0f;
    sProgress.m_fCurrentLength = m_fSize;
    sProgress.m_fFullLength = m_pGrowthData->m_fSize;
    sProgress.m_fSpeedScale = Property(GROWTH_SPEED_SCALE);
    sProgress.m_fGrowthStartFrame = m_pGrowthData->m_fStartFrame;
    sProgress.m_fSizeRatio = m_pGrowthData->m_fSizeRatio;
    return sProgress;
}
