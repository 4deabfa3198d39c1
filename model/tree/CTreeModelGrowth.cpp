#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace
{
constexpr size_t c_uiLevelReserve = 10000;

// Grows one level of the node tree in parallel: each node reads only itself and its ancestors,
// which earlier levels have finished. Thread 0 asks the progress dialog; a refusal stops all.
bool GrowLevel(const std::vector<CNode*>& vLevel, bool bReportProgress)
{
    std::atomic<bool> bCancelled{false};
    const int nNodes = static_cast<int>(vLevel.size());
#pragma omp parallel
    {
        const int nThreads = omp_get_num_threads();
        const int nThread = omp_get_thread_num();
        const int nBegin = static_cast<int>(static_cast<long long>(nNodes) * nThread / nThreads);
        const int nEnd = static_cast<int>(static_cast<long long>(nNodes) * (nThread + 1) / nThreads);
        for (int i = nBegin; i < nEnd && !bCancelled; ++i)
        {
            if (nThread == 0 && bReportProgress && !ZizSysApp::m_pZizSysApp->UpdateProgressDialog(0, "Computing..."))
            {
                bCancelled = true;
                break;
            }
            vLevel[i]->ComputeForGrowth();
            vLevel[i]->m_uiFlags.m_bTreeBuffersFilled = false;
        }
    }
    return !bCancelled;
}
} // namespace

void CTreeModel::SetupGrowth()
{
    if (ZizSysApp::m_pZizSysApp->IsBrenvo() || !m_sTimelineData.m_bGrowth)
        return;
    const int nEnd = m_sTimelineData.m_uiEndFrame;
    const float t = nEnd != 0 ? static_cast<float>(m_sTimelineData.m_uiCurrentFrame) / static_cast<float>(nEnd) : 0.0f;
    float v = 0.0f;
    ZizBezierSpline* pProfile = m_pGrowthCurve ? m_pGrowthCurve->GetProfileSpline() : nullptr;
    if (pProfile)
    {
        v = pProfile->Evaluate(t);
        if (m_pGrowthCurve->m_bClampProfile)
            v = std::clamp(v, 0.0f, 1.0f);
    }
    m_sTimelineData.m_fGrowthTime = static_cast<float>(nEnd) * v;
}

bool CTreeModel::ComputeGrowth()
{
    std::vector<CNode*> vLevel;
    std::vector<CNode*> vNext;
    vLevel.reserve(c_uiLevelReserve);
    vNext.reserve(c_uiLevelReserve);
    if (m_pStartNode)
        vLevel.push_back(m_pStartNode);
    while (!vLevel.empty())
    {
        if (!GrowLevel(vLevel, !m_bRecording))
            return false;
        vNext.clear();
        for (CNode* pNode : vLevel)
        {
            if (CGenerator* pGenerator = pNode->GetGenerator())
                pGenerator->m_bComputed = true;
            if (pNode->IsHidden())
                continue;
            for (ZizDisplayObject* pChild : pNode->GetChildren())
                vNext.push_back(static_cast<CNode*>(pChild));
        }
        vLevel.swap(vNext);
    }
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !pTemplate->IsBatched() || pGenerator->IsHidden() || !pGenerator->m_pBatchNode)
            continue;
        pGenerator->m_bNeedsCompute = true;
        pGenerator->m_pBatchNode->ComputeForGrowth();
    }
    if (m_pStartNode && !(m_pStartNode->GetGenerator() && !m_pStartNode->GetGenerator()->m_bActive))
        m_pStartNode->PropagateHierachyValid(true, false);
    ClearDisplayListsNow();
    return true;
}

void CTreeModel::DoGrowthWizard(bool bFlag)
{
    if (ZizSysApp::m_pZizSysApp->IsBrenvo())
        return;
    UpdateActiveGenerators();
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (CNode* pTemplate = pGenerator->GetTemplateNode())
            pTemplate->GrowthWizard(pGenerator->GetDerivedProperties(), bFlag, pGenerator->GetLevel());
    }
}

float CTreeModel::ComputeChainLength(CNode* pNode, float fBase)
{
    const float fOwn = pNode->IsFrond() ? fBase : fBase + pNode->GetMeasuredSize();
    float fLongest = fOwn;
    for (ZizDisplayObject* pChild : pNode->GetChildren())
    {
        auto* pChildNode = dynamic_cast<CNode*>(pChild);
        if (pChildNode && pChildNode->IsValid(true))
            fLongest = std::max(fLongest, ComputeChainLength(pChildNode, fOwn));
    }
    return fLongest;
}
