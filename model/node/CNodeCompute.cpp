// The compute protocol: dirty flags, the frame / skin / children stages and validity.
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"


namespace
{
bool RecomputeEverything(const CNode* pNode)
{
    const SDegradation* pDegradation = pNode->GetDegradation();
    return pDegradation && pDegradation->m_bRecomputeEverything;
}

// A hidden generator's nodes still compute when generators below need them or the generator
// contributes to a mesh collection. Runs on worker threads, so it only reads what the generator
// prepared before its node loop.
bool GeneratorHidesNodes(const CGenerator* pGenerator)
{
    return pGenerator && pGenerator->IsHidden() && !pGenerator->m_bHasDescendants &&
           !pGenerator->m_bContributesToCollections;
}
} // namespace

void CNode::MarkFrameAsDirty()
{
    m_uiFlags.m_bFrameDirty = true;
    m_uiFlags.m_bSkinDirty = true;
    m_uiFlags.m_bChildrenDirty = true;
    m_uiFlags.m_bTreeBuffersFilled = false;
    if (m_pGenerator)
    {
        const bool bEditing = ZizSysApp::m_pZizSysApp && static_cast<int>(ZizSysApp::m_pZizSysApp->GetEditMode()) != 0;
        if (!m_pGenerator->m_bNeedsCompute && bEditing)
            m_pGenerator->m_bRefillAllNodeBuffers = true;
        m_pGenerator->m_bNeedsCompute = true;
    }
    if (CTreeModel* pModel = GetTreeModel())
        pModel->m_bNeedsCompute = true;
}

void CNode::MarkSkinAsDirty()
{
    if (m_uiFlags.m_bSkinDirty)
        return;
    m_uiFlags.m_bSkinDirty = true;
    for (CNode* pChild : GetNodeChildren())
        pChild->PropagateDirtySkin();
    if (CTreeModel* pModel = GetTreeModel())
        pModel->m_bNeedsCompute = true;
}

void CNode::PropagateDirtySkin()
{
    if (!RecomputeSkinIfParentSkinChanged())
        return;
    m_uiFlags.m_bSkinDirty = true;
    for (CNode* pChild : GetNodeChildren())
        pChild->PropagateDirtySkin();
}

void CNode::MarkChildrenAsDirty()
{
    m_uiFlags.m_bChildrenDirty = true;
    if (IsSubDivNode())
    {
        if (CNode* pCage = GetCage())
            pCage->MarkFrameAsDirty();
    }
    if (CTreeModel* pModel = GetTreeModel())
        pModel->m_bNeedsCompute = true;
}

void CNode::ForceChildrenOfThisGeneratorToRecompute(CGenerator* pGenerator)
{
    m_setChildGeneratorsDone.erase(pGenerator);
    MarkChildrenAsDirty();
}

// Step 1 of Compute: true when the node is left alone in this pass.
bool CNode::IsComputeSkipped()
{
    if (m_pGenerator && m_pGenerator->m_bComputeHiddenNodes)
        return false;
    if (IsHidden() || m_uiFlags.m_bPruned || GeneratorHidesNodes(m_pGenerator))
    {
        // A hidden node that is not pruned keeps its dirty flags for when it is shown.
        if (m_uiFlags.m_bPruned)
        {
            m_uiFlags.m_bFrameDirty = false;
            m_uiFlags.m_bSkinDirty = false;
            m_uiFlags.m_bChildrenDirty = false;
        }
        return true;
    }
    return false;
}

// Steps 2 to 5 of Compute: true when the frame or the skin was computed.
bool CNode::ComputeStages()
{
    const bool bEverything = RecomputeEverything(this);
    if (m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty)
    {
        if (m_pGenerator)
            m_pGenerator->m_bBatchDirty = true;
        ReportNewMessage(MESSAGE_FORGET);
    }
    bool bComputed = false;
    if (m_uiFlags.m_bFrameDirty || (bEverything && !IsSubDivNode()))
    {
        m_nFrameStamp = 0;
        ComputeFrame();
        m_uiFlags.m_bFrameDirty = false;
        // A node whose skin follows its parent's passes the change on to its own children.
        if (!m_uiFlags.m_bSkinDirty)
            PropagateDirtySkin();
        m_uiFlags.m_bHasSkin = false;
        m_uiFlags.m_bSkinDirty = true;
        m_uiFlags.m_bChildrenDirty = true;
        bComputed = true;
    }
    if (m_uiFlags.m_bSkinDirty || bEverything)
    {
        ComputeSkin();
        m_uiFlags.m_bSkinDirty = false;
        bComputed = true;
    }
    if (bComputed)
    {
        ReleaseRayCast(); // it was built over the old skin
        if (m_pGenerator)
            m_pGenerator->m_bBuffersChanged = true;
        m_uiFlags.m_bTreeBuffersFilled = false;
    }
    return bComputed;
}

bool CNode::Compute(int nPass)
{
    if (IsSubDivCage() || IsSubDivNode())
    {
        if (nPass >= 0)
            return true;
    }
    else if (nPass == -1)
    {
        return false;
    }
    if (IsComputeSkipped())
        return false;
    const bool bComputed = ComputeStages();
    if (m_uiFlags.m_bChildrenDirty)
    {
#pragma omp critical(computechildren)
        MarkChildGeneratorsAsReady();
    }
    m_uiFlags.m_bHandlesOutdated = true;
    return bComputed;
}

void CNode::ComputeFrameOnly()
{
    if (IsHidden() || m_uiFlags.m_bPruned || GeneratorHidesNodes(m_pGenerator))
        return;
    if (!m_uiFlags.m_bFrameDirty && !RecomputeEverything(this))
        return;
    ReportNewMessage(MESSAGE_FORGET);
    ComputeFrame();
    m_uiFlags.m_bFrameDirty = false;
    m_uiFlags.m_bHasSkin = false;
    m_uiFlags.m_bSkinDirty = true;
    m_uiFlags.m_bChildrenDirty = true;
}

void CNode::ComputeSkinOnly()
{
    if (!m_uiFlags.m_bSkinDirty && !RecomputeEverything(this))
        return;
    ComputeSkin();
    m_uiFlags.m_bSkinDirty = false;
}

void CNode::CleanChildren()
{
    for (CNode* pChild : GetNodeChildren())
    {
        pChild->ComputeFrame();
        pChild->ComputeSkin();
        pChild->CleanChildren();
    }
    m_uiFlags.m_bChildrenDirty = false;
}

void CNode::MarkChildGeneratorsAsReady()
{
    m_setChildGeneratorsDone.clear();
    if (GetChildren().empty())
        return;
    std::set<CGenerator*> setTargets;
    if (CTreeModel* pModel = GetTreeModel())
    {
        for (CLink* pLink : pModel->GetLinks())
        {
            if (pLink && pLink->GetSourceGenerator() == m_pGenerator)
                setTargets.insert(pLink->GetTargetGenerator());
        }
    }
    for (CNode* pChild : GetNodeChildren())
    {
        if (!setTargets.count(pChild->GetGenerator()))
            DeleteChild(pChild);
    }
}

void CNode::DeleteChild(CNode* pChild)
{
    RemoveChild(pChild, false);
    CObjectManager::DeleteNode(pChild, true, true, true);
}

// Validity.

bool CNode::IsValidReference() const
{
    return m_uiFlags.m_bValidPosition && !m_uiFlags.m_bPruned && !m_uiFlags.m_bDeleted;
}

bool CNode::IsValidForNodeManipulation() const
{
    return IsValidReference();
}

bool CNode::IsValidAncestor() const
{
    return IsValidReference() && m_uiFlags.m_bHierarchyValid;
}

bool CNode::HasValidAncestors() const
{
    for (const CNode* pAncestor = GetNodeParent(); pAncestor; pAncestor = pAncestor->GetNodeParent())
    {
        if (!pAncestor->IsValidAncestor())
            return false;
    }
    return true;
}

bool CNode::IsValid(bool bCheckAncestors) const
{
    if (!m_uiFlags.m_bValidPosition || !m_uiFlags.m_bHasSkin || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return false;
    if (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return false;
    return !bCheckAncestors || HasValidAncestors();
}

void CNode::PropagateHierachyValid(bool bParentValid, bool bNoParallel)
{
    if (m_pGenerator && m_pGenerator->m_bExcludedFromHierarchy)
        return;
    const bool bValid = !m_uiFlags.m_bPruned && !m_uiFlags.m_bDeleted && m_uiFlags.m_bValidPosition && bParentValid &&
                        IsVisible(true) && !m_uiFlags.m_bHiddenByGrowth;
    if (bValid != static_cast<bool>(m_uiFlags.m_bHierarchyValid) && m_pGenerator)
        m_pGenerator->m_bBuffersChanged = true;
    m_uiFlags.m_bHierarchyValid = bValid;
    std::vector<CNode*> vChildren;
    for (CNode* pChild : GetNodeChildren())
    {
        CGenerator* pGenerator = pChild->GetGenerator();
        if (!pGenerator || !pGenerator->m_bExcludedFromHierarchy)
            vChildren.push_back(pChild);
    }
    if (!bNoParallel && GetChildren().size() > 20)
    {
        // A static schedule gives each thread one contiguous block of children; their subtrees
        // are disjoint.
        const int nCount = static_cast<int>(vChildren.size());
#pragma omp parallel for schedule(static)
        for (int i = 0; i < nCount; ++i)
            vChildren[static_cast<size_t>(i)]->PropagateHierachyValid(bValid, true);
        return;
    }
    for (CNode* pChild : vChildren)
        pChild->PropagateHierachyValid(bValid, false);
}

// Pre-compute pass.

void CNode::Preprocess(bool bUnderDirty, bool& bKnockOut)
{
    const bool bDirty = m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty;
    if (bDirty && (bUnderDirty || IsValid(true)))
    {
        if (CanBeKnockedOutByCollision())
        {
            bKnockOut = true;
            return;
        }
        bUnderDirty = true;
    }
    for (CNode* pChild : GetNodeChildren())
    {
        if (bKnockOut)
            return;
        pChild->Preprocess(bUnderDirty, bKnockOut);
    }
}

void CNode::FinishPreprocess(bool bMark)
{
    if (bMark && CanBeKnockedOutByCollision())
        MarkFrameAsDirty();
    for (CNode* pChild : GetNodeChildren())
        pChild->FinishPreprocess(bMark);
}

bool CNode::ComputeChildrenSkipFlag()
{
    bool bSkippable = true;
    for (CNode* pChild : GetNodeChildren())
        bSkippable = pChild->ComputeChildrenSkipFlag() && bSkippable;
    if (bSkippable)
    {
        bSkippable = m_vNodeEdits.empty() && !m_pFreeHand && !m_pHandDrawn && !m_uiFlags.m_bDeleted &&
                     !(m_pGenerator && m_pGenerator->GetLevel() == 0) && !ForceNodeSaves();
    }
    m_uiFlags.m_bChildrenSkippable = bSkippable;
    return bSkippable;
}
