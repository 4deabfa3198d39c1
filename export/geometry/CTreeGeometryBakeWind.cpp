#include "export/geometry/CTreeGeometry.h"

#include <omp.h>

#include <algorithm>
#include <vector>

using Verdelune::CWindStateMgr;
using namespace TreeGeometryBake;

namespace
{
size_t PositionCount(CTreeGeometry::EAnimationType eType, const STreeGeometryBatch& cBatch)
{
    switch (eType)
    {
    case CTreeGeometry::ANIMATION_VERTICES:
        return cBatch.m_vVertices.size();
    case CTreeGeometry::ANIMATION_POINTS:
        return cBatch.m_vPoints.size();
    default:
        return cBatch.m_vSpine.size();
    }
}

// The vertex whose values position i is computed from (kinds 0 and 1).
const SExportVertex& SourceVertex(CTreeGeometry::EAnimationType eType, const STreeGeometryBatch& cBatch, int i)
{
    const size_t k = static_cast<size_t>(i);
    return cBatch.m_vVertices[eType == CTreeGeometry::ANIMATION_POINTS ? cBatch.m_vPoints[k] : k];
}

void RestPositions(CTreeGeometry::EAnimationType eType, const STreeGeometryBatch& cBatch,
                   std::vector<ZizVec3>& vPositions)
{
    const int nCount = static_cast<int>(vPositions.size());
    if (eType == CTreeGeometry::ANIMATION_SPINE)
    {
        for (int i = 0; i < nCount; ++i)
            vPositions[static_cast<size_t>(i)] = cBatch.m_vSpine[static_cast<size_t>(i)].m_vecPosition;
        return;
    }
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
        vPositions[static_cast<size_t>(i)] = SourceVertex(eType, cBatch, i).GetPosition();
}

// Runs fnVertex over every vertex-backed position in parallel; spine points stay at rest, for
// these algorithms define no motion for them.
template <typename TFunction>
void MoveVertices(CTreeGeometry::EAnimationType eType, const STreeGeometryBatch& cBatch,
                  std::vector<ZizVec3>& vPositions, TFunction fnVertex)
{
    if (eType == CTreeGeometry::ANIMATION_SPINE)
    {
        RestPositions(eType, cBatch, vPositions);
        return;
    }
    const int nCount = static_cast<int>(vPositions.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
        vPositions[static_cast<size_t>(i)] = fnVertex(SourceVertex(eType, cBatch, i));
}

ZizVec3 FromGlm(const glm::vec3& v)
{
    return ZizVec3(v.x, v.y, v.z);
}
} // namespace

void CTreeGeometry::ComputeAnimationInner(CWindStateMgr* pState, EAnimationType eType, const STreeGeometryBatch* pBatch,
                                          int nThreads, int& nBuffersUsed, const Verdelune::SWindInstance& sInstance,
                                          std::vector<ZizVec3>& vPositions, std::vector<SNBTs>* pNBTs,
                                          std::vector<ZizVec3>* pPreviousPositions)
{
    nBuffersUsed = -1;
    if (nThreads < 1)
        nThreads = omp_get_num_procs();
    const STreeGeometryBatch& cBatch = *pBatch;
    vPositions.resize(PositionCount(eType, cBatch));
    bool bPreviousFilled = false;
    const Verdelune::EWindMode eMode = pState->m_eMode;
    const glm::vec3& vecInstance = sInstance.m_vecPosition;

    if (!m_sOptions.m_bAnimationWind || eMode == Verdelune::OFF)
        RestPositions(eType, cBatch, vPositions);
    else if (eMode == Verdelune::VFX)
    {
        if (pPreviousPositions)
        {
            CWindStateMgr cPrevious(*pState);
            cPrevious.Tick(cPrevious.m_fLastTime - 1.0f / m_sOptions.m_fAnimationFPS, true);
            int nUnused = 0;
            ComputeVfxAnimation(cPrevious, eType, pBatch, nThreads, nUnused, sInstance, *pPreviousPositions, nullptr);
            bPreviousFilled = true;
        }
        ComputeVfxAnimation(*pState, eType, pBatch, nThreads, nBuffersUsed, sInstance, vPositions, pNBTs);
    }
    else if (eMode == Verdelune::SDK)
    {
        const Verdelune::SWindStateSdk& sBlock = pState->m_sStateSdk;
        MoveVertices(eType, cBatch, vPositions,
                     [&](const SExportVertex& v) { return WindSdkVertex(sBlock, vecInstance, v); });
    }
    else if (eMode == Verdelune::LUMBERYARD)
    {
        const Verdelune::SWindStateLumberyard& sBlock = pState->m_sStateLumberyard;
        MoveVertices(eType, cBatch, vPositions,
                     [&](const SExportVertex& v) { return WindLumberyardVertex(sBlock, vecInstance, v); });
    }
    else
    {
        const Verdelune::SWindStateLegacy& sBlock = pState->m_sStateLegacy;
        const SLegacyOptions sOptions = LegacyOptions(*pState);
        MoveVertices(eType, cBatch, vPositions,
                     [&](const SExportVertex& v) { return WindLegacyVertex(sBlock, sOptions, sInstance, v); });
    }
    if (pPreviousPositions && !bPreviousFilled)
        *pPreviousPositions = vPositions;
}

void CTreeGeometry::ComputeVfxAnimation(CWindStateMgr& cState, EAnimationType eType, const STreeGeometryBatch* pBatch,
                                        int nThreads, int& nBuffersUsed, const Verdelune::SWindInstance& sInstance,
                                        std::vector<ZizVec3>& vPositions, std::vector<SNBTs>* pNBTs)
{
    const STreeGeometryBatch& cBatch = *pBatch;
    vPositions.resize(PositionCount(eType, cBatch));
    Verdelune::SWindInputVfx sTemplate;
    sTemplate.m_sWindState = cState.m_sStateVfx;
    sTemplate.m_vecInstancePosition = sInstance.m_vecPosition;
    sTemplate.m_bFastNoise = m_sOptions.m_bBakeWindOption;
    sTemplate.m_fInstanceNoiseScale = m_sOptions.m_avBakeParameters[3].x;

    if (eType == ANIMATION_SPINE)
    {
        Verdelune::SWindInputVfx sInput = sTemplate;
        for (size_t i = 0; i < vPositions.size(); ++i)
        {
            FillVfxInput(sInput, cBatch.m_vSpine[i]);
            Verdelune::WindVfx(sInput);
            vPositions[i] = FromGlm(sInput.m_vecPosition);
        }
        return;
    }
    // One input per thread of the parallel region: never fewer than the region may start, whatever
    // the caller asked for.
    const int nInputs = std::max(nThreads, omp_get_max_threads());
    std::vector<Verdelune::SWindInputVfx> vInputs(static_cast<size_t>(nInputs), sTemplate);
    nBuffersUsed = nInputs;
    if (pNBTs && pNBTs->size() < vPositions.size())
        pNBTs->resize(vPositions.size());
    const int nCount = static_cast<int>(vPositions.size());
#pragma omp parallel for schedule(guided, 1)
    for (int i = 0; i < nCount; ++i)
    {
        Verdelune::SWindInputVfx& sInput = vInputs[static_cast<size_t>(omp_get_thread_num())];
        FillVfxInput(sInput, SourceVertex(eType, cBatch, i));
        Verdelune::WindVfx(sInput);
        vPositions[static_cast<size_t>(i)] = FromGlm(sInput.m_vecPosition);
        if (pNBTs)
            (*pNBTs)[static_cast<size_t>(i)].m_vecNormal = FromGlm(sInput.m_vecNormal);
    }
}
