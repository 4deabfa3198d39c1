#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cfloat>

namespace
{

// The budget of one slice when the pipeline does not time its slices.
constexpr float c_fUntimedBudget = 300.0f;

bool NodeIsComputable(CNode* node)
{
    return node != nullptr && !node->IsSubDivCage() && !node->IsSubDivNode();
}

void AddValidBox(ZizBox3& into, const ZizBox3& box)
{
    if (box.IsValid())
    {
        into += box;
    }
}

} // namespace

void CGenerator::InitForCompute()
{
    m_cReporter.Clear();
    m_nMaPass = 0;
    m_nPassIndex = m_pPass != nullptr ? m_pPass->GetAsInt() - 1 : 0;
    m_nAcceptedPass = 0;
    m_bComputed = false;
    m_bReported = false;
    m_bRefillRequested = false;
    if (m_pTemplateNode != nullptr)
    {
        m_pTemplateNode->ComputeLodValues(this, m_vDerivedProperties);
    }
    m_bHasIncludeContainers = GatherContainers(m_pForceContainersInclude, m_vIncludeContainers);
    m_bHasExcludeContainers = GatherContainers(m_pForceContainersExclude, m_vExcludeContainers);
    ComputeForceBehaviorIndices();
    RunOwedNodeUpdate();
    PrepareForParallelWork();
}

bool CGenerator::GatherContainers(ZizProperty* names, std::vector<CForceObject*>& containers) const
{
    containers.clear();
    const std::string strNames = names != nullptr ? names->GetAsString() : std::string();
    if (strNames.empty())
    {
        return false;
    }
    CForceObject::GatherContainers(m_pTreeModel, strNames, containers, nullptr);
    return true;
}

void CGenerator::PrepareForParallelWork()
{
    // Workers only peek at properties: the pending calculation and the enumeration clamps run
    // here, on the calling thread, before any of them starts.
    if (NeedsCalculation())
    {
        InvokeCalculate();
    }
    for (ZizProperty* pProperty : m_vProperties)
    {
        pProperty->PullData();
    }
    m_bContributesToCollections = ContributesToAnyCollections(m_vCollectionGroups);
}

bool CGenerator::HideForQuantizedCompute(bool force)
{
    m_nNextNode = 0;
    if (!force && !m_bNeedsCompute)
    {
        const bool bAnyDirty = std::any_of(m_vVisibleNodes.begin(), m_vVisibleNodes.end(),
                                           [](CNode* n) { return n != nullptr && (n->m_uiFlags.m_bFrameDirty || n->m_uiFlags.m_bSkinDirty); });
        if (!m_vVisibleNodes.empty() && !bAnyDirty && !m_bBuffersChanged)
        {
            m_bComputed = true;
            m_bComputeFinished = true;
            return m_bHiddenForCompute;
        }
    }
    // The same full reset as a restart in the middle of a compute.
    ForceThisGeneratorToComputeMidCompute();
    if (ZizSysApp::m_pZizSysApp->GetEditMode() != 0)
    {
        MarkNodesAsDirty(false);
    }
    return m_bHiddenForCompute;
}

bool CGenerator::DecideSerialCompute(const std::vector<CForceObject*>& forces) const
{
    if (m_pTemplateNode != nullptr && m_pTemplateNode->ShouldForceSingleThreadedCompute())
    {
        return true;
    }
    if (!m_vGeneratedNodes.empty() && m_vGeneratedNodes.front() != nullptr)
    {
        CNode* pParent = m_vGeneratedNodes.front()->GetNodeParent();
        if (pParent != nullptr && pParent->ShouldCauseSingleThreadedComputeOfChildren())
        {
            return true;
        }
    }
    for (CForceObject* pForce : forces)
    {
        for (const CForceGroup* pGroup : m_vForceGroups)
        {
            if (pGroup->m_pForce == pForce && pGroup->m_pStrength != nullptr && pGroup->m_pStrength->m_bEnabled)
            {
                return true;
            }
        }
    }
    return false;
}

bool CGenerator::BudgetUsed(const ZizTimer& sliceTimer, const ZizTimer& computeTimer, bool timedSlices) const
{
    if (timedSlices)
    {
        const float fBudget = m_pTreeModel != nullptr ? m_pTreeModel->GetQuantumTime() : FLT_MAX;
        return sliceTimer.ReportMilliSec() > fBudget;
    }
    return computeTimer.ReportMilliSec() > c_fUntimedBudget;
}

void CGenerator::ComputeNodesQuantized(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed,
                                       ZizTimer& sliceTimer, bool& done, ZizTimer& computeTimer, bool timedSlices)
{
    if (m_bComputeFinished)
    {
        done = true;
        return;
    }
    m_bHiddenForCompute = false;
    m_bComputed = false;
    m_bAnyNodeChanged = false;
    if (m_bBranchHidden)
    {
        m_cComputeTimer.Stop();
        m_fComputeTime = 0.0f;
        done = true;
        return;
    }
    if (!m_bComputeStarted)
    {
        m_cComputeTimer.Start();
        m_bSerialCompute = DecideSerialCompute(forces);
        m_nComputeThreads = std::max(1, omp_get_max_threads());
        m_bSmallNodeSet = false;
        if (!m_bSerialCompute)
        {
            m_bSmallNodeSet = static_cast<size_t>(m_nComputeThreads / 4) >= m_vGeneratedNodes.size();
            if (!m_bSmallNodeSet)
            {
                m_vThreadChanged.assign(m_nComputeThreads, 0);
                m_vThreadExtents.assign(m_nComputeThreads, ZizBox3());
            }
        }
        m_bComputeStarted = true;
        m_nNextNode = 0;
    }
    PrepareForChildPlacement();
    bool bStopped = false;
    if (m_bSerialCompute)
    {
        bStopped = ComputeSerial(extents, forces, changed, sliceTimer, computeTimer, timedSlices);
    }
    else if (m_bSmallNodeSet)
    {
        bStopped = ComputeSmallSet(extents, forces, changed, sliceTimer, computeTimer, timedSlices);
    }
    else
    {
        bStopped = ComputeParallel(extents, changed, sliceTimer, computeTimer, timedSlices);
    }
    if (!bStopped)
    {
        FinishNodes(changed, done);
    }
}

void CGenerator::PrepareForChildPlacement()
{
    PrepareForParallelWork();
    if (m_pTreeModel == nullptr)
    {
        return;
    }
    // The children of these nodes are placed next, by code that only peeks at the generators
    // below: they must be current first.
    std::vector<CGenerator*> vChildren;
    m_pTreeModel->GetAllGeneratorsLinkedFrom(this, vChildren);
    for (CGenerator* pChild : vChildren)
    {
        pChild->PrepareForParallelWork();
    }
}

bool CGenerator::ComputeSmallSet(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed,
                                 ZizTimer& sliceTimer, ZizTimer& computeTimer, bool timedSlices)
{
    sliceTimer.Start();
    const int nCount = static_cast<int>(m_vGeneratedNodes.size());
    for (int i = m_nNextNode; i < nCount; ++i)
    {
        CNode* pNode = m_vGeneratedNodes[i];
        if (!NodeIsComputable(pNode) || !pNode->Compute(m_nPassIndex))
        {
            continue;
        }
        m_bAnyNodeChanged = true;
        m_bBuffersChanged = true;
        AddValidBox(extents, pNode->GetExtents());
        for (CForceObject* pForce : forces)
        {
            pForce->MaHandleComputedNode(pNode);
        }
        if (i + 1 < nCount && BudgetUsed(sliceTimer, computeTimer, timedSlices))
        {
            // Resume after this node: it is computed, and resuming at it would never finish
            // while its compute keeps reporting a change.
            m_nNextNode = i + 1;
            m_fComputeProgress = nCount > 1 ? static_cast<float>(i) / static_cast<float>(nCount - 1) : 1.0f;
            changed = true;
            m_bBatchDirty = true;
            m_fComputeTime = m_cComputeTimer.ReportMilliSec();
            return true;
        }
    }
    return false;
}

bool CGenerator::ComputeSerial(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed,
                               ZizTimer& sliceTimer, ZizTimer& computeTimer, bool timedSlices)
{
    sliceTimer.Start();
    const std::vector<CNode*> vSorted = NodesInSeedOrder();
    const int nCount = static_cast<int>(vSorted.size());
    for (int i = m_nNextNode; i < nCount; ++i)
    {
        if (!ComputeSerialNode(vSorted[i], extents, forces))
        {
            continue;
        }
        if (i + 1 < nCount && BudgetUsed(sliceTimer, computeTimer, timedSlices))
        {
            m_nNextNode = i + 1;
            m_fComputeProgress = static_cast<float>(i) / static_cast<float>(nCount);
            m_bBuffersChanged = true;
            changed = true;
            m_fComputeTime = m_cComputeTimer.ReportMilliSec();
            return true;
        }
    }
    return false;
}

bool CGenerator::ComputeParallel(ZizBox3& extents, bool& changed, ZizTimer& sliceTimer, ZizTimer& computeTimer,
                                 bool timedSlices)
{
    sliceTimer.Start();
    const int nCount = static_cast<int>(m_vGeneratedNodes.size());
    const int nThreads = m_nComputeThreads;
    std::atomic<bool> bStop{false};
    // The lowest index handed out after the stop: the next slice resumes there, so no node is
    // left dirty behind the resume point. Nodes before it are all computed.
    std::atomic<int> nResume{nCount};
    // One region for the whole slice: a region per handful of nodes would pay a barrier, and on
    // a busy machine a scheduling round, for every handful.
#pragma omp parallel for num_threads(nThreads) schedule(dynamic, 1)
    for (int i = m_nNextNode; i < nCount; ++i)
    {
        if (bStop.load(std::memory_order_acquire))
        {
            int nCurrent = nResume.load();
            while (i < nCurrent && !nResume.compare_exchange_weak(nCurrent, i))
            {
            }
            continue;
        }
        CNode* pNode = m_vGeneratedNodes[i];
        if (pNode == nullptr)
        {
            continue;
        }
        const int t = omp_get_thread_num();
        const bool bChanged = NodeIsComputable(pNode) && pNode->Compute(m_nPassIndex);
        AddValidBox(m_vThreadExtents[t], pNode->GetExtents());
        if (bChanged)
        {
            m_vThreadChanged[t] = 1;
            if (BudgetUsed(sliceTimer, computeTimer, timedSlices))
            {
                bStop.store(true, std::memory_order_release);
            }
        }
    }
    for (int t = 0; t < nThreads; ++t)
    {
        m_bAnyNodeChanged = m_bAnyNodeChanged || m_vThreadChanged[t] != 0;
        changed = changed || m_vThreadChanged[t] != 0;
        m_vThreadChanged[t] = 0;
        AddValidBox(extents, m_vThreadExtents[t]);
    }
    if (m_bAnyNodeChanged)
    {
        m_bBuffersChanged = true;
    }
    m_nNextNode = nResume.load();
    m_fComputeProgress = nCount > 0 ? static_cast<float>(m_nNextNode) / static_cast<float>(nCount) : 1.0f;
    if (m_nNextNode < nCount)
    {
        m_fComputeTime = m_cComputeTimer.ReportMilliSec();
        return true;
    }
    return false;
}

void CGenerator::FinishNodes(bool& changed, bool& done)
{
    m_cComputeTimer.Stop();
    m_fComputeTime = m_cComputeTimer.GetMilliSec();
    m_bBatchDirty = true;
    changed = changed || m_bAnyNodeChanged;
    done = true;
    m_bComputeFinished = true;
    m_bNeedsCompute = false;
    m_bComputed = true;
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsBaseRefNode() && m_pTreeModel != nullptr)
    {
        m_pTreeModel->InvalidateBaseGeneratorsAfterCurrentPass(false);
    }
}

void CGenerator::ComputeNodes(ZizBox3& extents, std::vector<CForceObject*>& forces, bool& changed)
{
    m_bHiddenForCompute = false;
    m_bAnyNodeChanged = false;
    ZizTimer cTimer;
    cTimer.Start();
    if (m_bBranchHidden)
    {
        return;
    }
    PrepareForChildPlacement();
    const int nThreads = std::max(1, omp_get_max_threads());
    const int nCount = static_cast<int>(m_vGeneratedNodes.size());
    if (DecideSerialCompute(forces))
    {
        ComputeSerialAll(extents, forces);
    }
    else if ((nThreads > 3 && nCount > nThreads / 8) || (nThreads <= 3 && nCount >= 1))
    {
        const int nUsed = nThreads > 3 ? nThreads / 2 : 1;
        std::vector<char> vChanged(nUsed, 0);
        std::vector<ZizBox3> vExtents(nUsed);
#pragma omp parallel for num_threads(nUsed) schedule(dynamic, 1)
        for (int i = 0; i < nCount; ++i)
        {
            CNode* pNode = m_vGeneratedNodes[i];
            if (!NodeIsComputable(pNode))
            {
                continue;
            }
            const int t = omp_get_thread_num();
            if (pNode->Compute(m_nPassIndex))
            {
                vChanged[t] = 1;
            }
            AddValidBox(vExtents[t], pNode->GetExtents());
        }
        for (int t = 0; t < nUsed; ++t)
        {
            m_bAnyNodeChanged = m_bAnyNodeChanged || vChanged[t] != 0;
            AddValidBox(extents, vExtents[t]);
        }
    }
    else
    {
        for (CNode* pNode : m_vGeneratedNodes)
        {
            if (!NodeIsComputable(pNode))
            {
                continue;
            }
            m_bAnyNodeChanged = pNode->Compute(m_nPassIndex) || m_bAnyNodeChanged;
            for (CForceObject* pForce : forces)
            {
                pForce->MaHandleComputedNode(pNode);
            }
        }
    }
    m_bBatchDirty = true;
    m_fComputeTime = cTimer.ReportMilliSec();
    changed = changed || m_bAnyNodeChanged;
    m_bComputed = true;
    m_bNeedsCompute = false;
}

void CGenerator::ComputeSerialAll(ZizBox3& extents, std::vector<CForceObject*>& forces)
{
    for (CNode* pNode : NodesInSeedOrder())
    {
        ComputeSerialNode(pNode, extents, forces);
    }
}

std::vector<CNode*> CGenerator::NodesInSeedOrder() const
{
    std::vector<CNode*> vSorted;
    AppendGeneratedNodes(vSorted);
    // Equal seed ids keep list order, so a resumed slice walks the same order.
    std::stable_sort(vSorted.begin(), vSorted.end(),
                     [](const CNode* a, const CNode* b) { return a->m_uiSeedId < b->m_uiSeedId; });
    return vSorted;
}

// One node of the serial modes: its box joins the extents, and a changed node goes to the forces.
bool CGenerator::ComputeSerialNode(CNode* node, ZizBox3& extents, std::vector<CForceObject*>& forces)
{
    const bool bChanged = NodeIsComputable(node) && node->Compute(m_nPassIndex);
    AddValidBox(extents, node->GetExtents());
    if (bChanged)
    {
        m_bAnyNodeChanged = true;
        for (CForceObject* pForce : forces)
        {
            pForce->MaHandleComputedNode(node);
        }
    }
    return bChanged;
}

void CGenerator::FinishCompute()
{
    m_bBatchDirty = false;
    if (m_bRefillRequested)
    {
        m_bRefillAllNodeBuffers = true;
        m_bBuffersChanged = true;
    }
}

bool CGenerator::HasAtLeastStartedComputing() const
{
    return m_nNextNode != 0 || m_bComputeFinished || m_bComputed;
}

void CGenerator::ForceThisGeneratorToComputeMidCompute()
{
    m_bBuffersChanged = true;
    m_nNextNode = 0;
    m_bHiddenForCompute = true;
    m_bInvalidatedThisPass = true;
    m_bComputeStarted = false;
    m_bComputeFinished = false;
    m_fComputeProgress = 0.0f;
    m_bRefillAllNodeBuffers = true;
}

bool CGenerator::MaOkayForPass(int pass)
{
    if (pass == -1 && m_nPassIndex == 0)
    {
        m_nAcceptedPass = -1;
        return true;
    }
    if (pass < m_nPassIndex)
    {
        return false;
    }
    if (!m_bComputed)
    {
        m_nAcceptedPass = pass;
    }
    return true;
}

bool CGenerator::MaOkayToReport()
{
    if (m_bComputed && !m_bReported)
    {
        m_bReported = true;
        return true;
    }
    return false;
}

float CGenerator::MaGetAngleOffset()
{
    const float fOffset = m_fAngleOffset;
    m_fAngleOffset += 29.0f;
    return fOffset;
}

void CGenerator::UpdateActiveStatus()
{
    m_pActive->AllocateProfileSpline();
    const float fResolution = m_pTreeModel != nullptr ? m_pTreeModel->m_fResolution : 0.0f;
    const bool bActive = m_pActive->GetProfileSpline()->Evaluate(fResolution) >= 0.5f;
    if (bActive != m_bActive)
    {
        MarkNodesAsDirty(false);
    }
    m_bActive = bActive;
    ComputeTopologicalLeaf();
    m_bComputeHiddenNodes = false;
}

void CGenerator::AddToExtents(ZizBox3& box) const
{
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode != nullptr)
        {
            AddValidBox(box, pNode->GetExtents());
        }
    }
}

void CGenerator::MarkNodeGeometryAsUnreported()
{
    const int nCount = static_cast<int>(m_vGeneratedNodes.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
    {
        if (CNode* pNode = m_vGeneratedNodes[i])
        {
            pNode->m_bGeometryReported = false;
        }
    }
}
