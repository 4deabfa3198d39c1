#include "export/geometry/CTreeGeometry.h"

#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "ui/timeline/STimelineData.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <glm/geometric.hpp>

#include <cmath>

using Verdelune::CWindStateMgr;

namespace
{
constexpr int c_nStrengthFromTimeline = 2;

bool IsIntegrationMode()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsBrenvo();
}

// The share of the animation at its end that blends a looped bake back into its start.
float LoopBlendTime(const SExportOptions& sOptions)
{
    return 0.2f * sOptions.m_fAnimationLength;
}

// The time of one frame; 0 for a frame rate that is not positive, which no loop may advance by.
float FrameTime(const SExportOptions& sOptions)
{
    return sOptions.m_fAnimationFPS > 0.0f ? 1.0f / sOptions.m_fAnimationFPS : 0.0f;
}

bool TimelineDrivesWind(const SExportOptions& sOptions, const STimelineData* pTimeline)
{
    return sOptions.m_nAnimationWindStrengthFrom == c_nStrengthFromTimeline && pTimeline && pTimeline->m_bWind &&
           pTimeline->m_pWindCurve;
}

float TimelineWindStrength(const STimelineData& sTimeline, float t)
{
    return sTimeline.m_pWindCurve->EvaluateProfile(t, nullptr, nullptr);
}

// Back to a clock that has not started (the next advance has no elapsed time) and every
// oscillator at rest.
void ResetClockAndMotion(CWindStateMgr& cState)
{
    cState.m_fLastTime = -1.0f;
    cState.m_fElapsed = 0.0f;
    cState.m_sStateLegacy = {};
    cState.m_sStateSdk = {};
    cState.m_sStateVfx = {};
    cState.m_sStateLumberyard = {};
    for (float& fPhase : cState.m_afLegacyPhases)
        fPhase = 0.0f;
}

void SetStrength(CWindStateMgr& cState, float fStrength)
{
    cState.m_fStrength = fStrength;
    cState.m_fStrengthStart = fStrength;
    cState.m_fStrengthTarget = fStrength;
    cState.m_fFinalStrength = fStrength;
    cState.m_fStrengthStartTime = cState.m_fStrengthEndTime = 0.0f;
}

void ClearGust(CWindStateMgr& cState)
{
    cState.m_fGust = cState.m_fGustTarget = 0.0f;
    cState.m_fGustStart = cState.m_fGustRiseEnd = cState.m_fGustFallStart = cState.m_fGustFallEnd = 0.0f;
    cState.m_fGustStartStrength = 0.0f;
    cState.m_bGustNow = false;
}

// Starts turning the wind towards vNew over the mode's direction response time, as the wind
// object does when its direction changes.
void StartDirectionChange(CWindStateMgr& cState, const glm::vec3& vNew)
{
    if (vNew == cState.m_vDirection)
        return;
    const float fResponse = cState.m_pActiveConfig->m_fDirectionResponse;
    const float fNow = cState.m_fLastTime;
    cState.m_vDirectionTarget = vNew;
    cState.m_vDirectionStart = cState.m_vDirection;
    cState.m_fDirectionStartTime = fNow;
    const glm::vec3 vMid = (cState.m_vDirection + vNew) * 0.5f;
    cState.m_vDirectionMid = glm::dot(vMid, vMid) == 0.0f ? glm::vec3(0.0f) : glm::normalize(vMid);
    cState.m_fDirectionEndTime =
        fNow + 0.5f * fResponse + (1.0f - (glm::dot(cState.m_vDirection, vNew) + 1.0f) * 0.5f) * 0.5f * fResponse;
}

void AdvanceByOneFrame(CWindStateMgr& cState, float dt)
{
    cState.Tick(cState.m_fLastTime + dt, true);
}

// The logistic weight of the loop's start at time t of the blend window (0 at its start, 1 at its end).
float LoopWeight(float t, float fLength, float fBlend)
{
    const float u = (t - fLength + fBlend) / fBlend;
    return 1.0f / (1.0f + std::exp(-(12.0f * u - 6.0f)));
}

void Blend(std::vector<ZizVec3>& vTarget, const std::vector<ZizVec3>& vLoop, float w)
{
    const int nCount = static_cast<int>(vTarget.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
        vTarget[static_cast<size_t>(i)] =
            vTarget[static_cast<size_t>(i)] * (1.0f - w) + vLoop[static_cast<size_t>(i)] * w;
}
} // namespace

bool CTreeGeometry::StartAnimation(float fStart, float fWarmUp, const float* pWindDirection, void* pWindState,
                                   const CWindStateMgr* pWindStateMgr, const STimelineData* pTimeline)
{
    if (!pTimeline && m_pModel)
        pTimeline = &m_pModel->m_sTimelineData;
    if (m_sOptions.m_bAnimationGrowth && !IsIntegrationMode() && m_pModel)
        m_pModel->SetTimelineCurrentFrame(0);
    if (m_sOptions.m_bAnimationWind)
    {
        StartWindAnimation(fStart, fWarmUp, pWindDirection, pWindState, pWindStateMgr, pTimeline);
        return true;
    }
    return m_sOptions.m_bAnimationGrowth;
}

void CTreeGeometry::StartWindAnimation(float fStart, float fWarmUp, const float* pWindDirection, void* pWindState,
                                       const CWindStateMgr* pWindStateMgr, const STimelineData* pTimeline)
{
    CWindStateMgr& cState = m_cExportWindStateMgr;
    if (pWindState == &cState)
    {
        m_cWindStateMgr = cState;
        return;
    }
    const CWindStateMgr* pSource = pWindState ? static_cast<const CWindStateMgr*>(pWindState) : pWindStateMgr;
    if (!pSource && m_pModel)
        pSource = &m_pModel->m_cWindStateMgr;
    if (pSource && pSource != &cState)
        cState = *pSource;
    if (!cState.m_pActiveConfig)
        cState.ActivateConfig();

    ResetClockAndMotion(cState);
    const bool bTimelineStrength = TimelineDrivesWind(m_sOptions, pTimeline);
    ClearGust(cState);
    if (bTimelineStrength)
    {
        SetStrength(cState, TimelineWindStrength(*pTimeline, 0.0f));
        cState.m_bGustingEnabled = false;
    }
    else
    {
        SetStrength(cState, m_sOptions.m_fAnimationWindStrength);
        if (!m_sOptions.m_bAnimationWindGusting)
            cState.m_pActiveConfig->m_fGustFrequency = 0.0f;
    }
    if (pWindDirection)
        StartDirectionChange(cState, glm::vec3(pWindDirection[0], pWindDirection[1], pWindDirection[2]));

    const float dt = FrameTime(m_sOptions);
    const bool bLoop = m_sOptions.m_bAnimationWindLoop;
    if (!bLoop && bTimelineStrength)
        m_fAnimationStartTime = 0.0f;
    else
    {
        m_fAnimationStartTime = fStart + fWarmUp;
        // The warm-up ends with a tick at its end time; half a frame of slack keeps that tick when
        // the summed frame times round past the end.
        const float fEnd = fStart + fWarmUp + 0.5f * dt;
        for (float t = 0.0f; dt > 0.0f && t <= fEnd; t += dt)
            cState.Tick(t, true);
        if (IsIntegrationMode())
            m_fBrenvoAnimationStartTime = fWarmUp;
    }
    if (bLoop)
    {
        const float fBlend = LoopBlendTime(m_sOptions);
        m_fAnimationStartTime += fBlend;
        m_cLoopWindStateMgr = cState;
        // As many frames as the blend window holds (the loop state moves that many at the end).
        while (dt > 0.0f && cState.m_fLastTime < m_cLoopWindStateMgr.m_fLastTime + fBlend - 0.5f * dt)
            AdvanceByOneFrame(cState, dt);
        if (IsIntegrationMode())
        {
            m_fBrenvoAnimationStartTime = fWarmUp + fBlend;
            const float fLoopStart = m_sOptions.m_fAnimationLength - fBlend;
            if (AnimationTime() > fLoopStart)
                m_cLoopWindStateMgr.Tick(AnimationTime() - fLoopStart + fWarmUp, true);
        }
    }
    m_cWindStateMgr = cState;
}

float CTreeGeometry::AnimationTime()
{
    const float fStart = IsIntegrationMode() ? m_fBrenvoAnimationStartTime : m_fAnimationStartTime;
    return m_cExportWindStateMgr.m_fLastTime - fStart;
}

bool CTreeGeometry::StepAnimation()
{
    ++m_nAnimationFrame;
    bool bResult = false;
    if (m_sOptions.m_bAnimationGrowth)
        bResult = StepGrowth();
    if (m_sOptions.m_bAnimationWind)
    {
        StepWind();
        if (!m_sOptions.m_bAnimationGrowth)
            bResult = FrameTime(m_sOptions) > 0.0f && AnimationTime() < m_sOptions.m_fAnimationLength;
    }
    return bResult;
}

bool CTreeGeometry::StepGrowth()
{
    if (!m_pModel)
        return false;
    CTreeModel& cModel = *m_pModel;
    Clear(false);
    cModel.NeedsCompute();
    cModel.Compute();
    cModel.AutoCompute(true);
    if (cModel.m_bCollisionPending)
    {
        cModel.NewCollision();
        cModel.FinishNewCollision();
        if (cModel.m_sTimelineData.m_bGrowth)
            cModel.ComputeGrowth();
    }
    if (cModel.m_pFan)
        cModel.m_pFan->Calculate();
    cModel.ComputeWindAnchor();
    cModel.GatherExportData(*this);
    PreProcessMaterials(nullptr);
    Batch();
    m_nBatchCount = 0;
    m_nPolygonCount = 0;
    PreProcessBatchGeometryRecursive(&m_sRootBatch, ZizVec3::kZero);
    TransformBonesForFrame();

    // Read from the timeline as it stood before the frame moves on.
    const int nCurrent = cModel.m_sTimelineData.m_uiCurrentFrame;
    const int nEnd = cModel.m_sTimelineData.m_uiEndFrame;
    if (static_cast<unsigned>(nCurrent) >= static_cast<unsigned>(nEnd))
        return false;
    cModel.SetTimelineCurrentFrame(static_cast<unsigned>(nCurrent) + 1u);
    return true;
}

void CTreeGeometry::TransformBonesForFrame()
{
    const ZizMatrix3& m = m_matTransform;
    auto Transform = [&m](const ZizVec3& v)
    {
        return ZizVec3(v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
                       v.x * m[2] + v.y * m[5] + v.z * m[8]);
    };
    for (auto& [uiId, sBone] : m_mapBones)
    {
        sBone.m_vecStart = Transform(sBone.m_vecStart);
        sBone.m_vecEnd = Transform(sBone.m_vecEnd);
        auto itParent = m_mapBones.find(static_cast<unsigned>(sBone.m_nParentID));
        if (sBone.m_nParentID > 0 && itParent != m_mapBones.end())
            itParent->second.m_vVertices.push_back(uiId);
        else
            sBone.m_nParentID = 0;
    }
}

void CTreeGeometry::StepWind()
{
    m_cWindStateMgr = m_cExportWindStateMgr;
    const STimelineData* pTimeline = m_pModel ? &m_pModel->m_sTimelineData : nullptr;
    if (TimelineDrivesWind(m_sOptions, pTimeline))
    {
        SetStrength(m_cExportWindStateMgr,
                    TimelineWindStrength(*pTimeline, AnimationTime() / m_sOptions.m_fAnimationLength));
        ClearGust(m_cExportWindStateMgr);
    }
    const float dt = FrameTime(m_sOptions);
    if (!m_sOptions.m_bBakeTickWind || dt == 0.0f)
        return;
    AdvanceByOneFrame(m_cExportWindStateMgr, dt);
    // Frame times carry the rounding of their summed frame times, so the window is entered half a
    // frame late: the frame at its very start does not move the loop state, and at the
    // animation's length the loop state has moved once per frame of the window.
    if (m_sOptions.m_bAnimationWindLoop &&
        AnimationTime() > m_sOptions.m_fAnimationLength - LoopBlendTime(m_sOptions) + 0.5f * dt)
        AdvanceByOneFrame(m_cLoopWindStateMgr, dt);
}

void CTreeGeometry::ComputeAnimation(EAnimationType eType, const STreeGeometryBatch* pBatch, int nThreads,
                                     int& nBuffersUsed, const Verdelune::SWindInstance& sInstance,
                                     std::vector<ZizVec3>& vPositions, std::vector<SNBTs>* pNBTs,
                                     std::vector<ZizVec3>* pPreviousPositions)
{
    ComputeAnimationInner(&m_cExportWindStateMgr, eType, pBatch, nThreads, nBuffersUsed, sInstance, vPositions, pNBTs,
                          pPreviousPositions);
    if (!m_sOptions.m_bAnimationWindLoop)
        return;
    const float t = AnimationTime();
    const float fBlend = LoopBlendTime(m_sOptions);
    const float fLength = m_sOptions.m_fAnimationLength;
    if (!(t > fLength - fBlend))
        return;
    ComputeAnimationInner(&m_cLoopWindStateMgr, eType, pBatch, nThreads, nBuffersUsed, sInstance, m_vPositionCache,
                          pNBTs, pPreviousPositions ? &m_vPreviousPositionCache : nullptr);
    const float w = LoopWeight(t, fLength, fBlend);
    Blend(vPositions, m_vPositionCache, w);
    if (pPreviousPositions)
        Blend(*pPreviousPositions, m_vPreviousPositionCache, w);
}
