#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

void CGenerator::MarkAsDirty()
{
    if (!m_bNeedsCompute && ZizSysApp::m_pZizSysApp->GetEditMode() != 0)
    {
        m_bRefillAllNodeBuffers = true;
    }
    m_bNeedsCompute = true;
}

void CGenerator::MarkNodesAsDirty(bool propagate)
{
    m_cReporter.Clear();
    m_bBuffersChanged = true;
    for (CNode* pNode : m_vVisibleNodes)
    {
        if (pNode == nullptr)
        {
            continue;
        }
        pNode->MarkFrameAsDirty();
        if (propagate)
        {
            pNode->PropagateHierachyValid(false, false);
        }
    }
}

void CGenerator::CollectParentGenerators(std::vector<CGenerator*>& out) const
{
    if (m_pTreeModel == nullptr)
    {
        return;
    }
    for (CLink* pLink : m_pTreeModel->m_vLinks)
    {
        if (pLink->GetTargetGenerator() == this && pLink->GetSourceGenerator() != nullptr)
        {
            out.push_back(pLink->GetSourceGenerator());
        }
    }
}

void CGenerator::MarkParentGeneratorNodesAsDirty()
{
    m_cReporter.Clear();
    std::vector<CGenerator*> vParents;
    CollectParentGenerators(vParents);
    for (CGenerator* pParent : vParents)
    {
        pParent->MarkNodesAsDirty(false);
    }
}

void CGenerator::NotifyParentGeneratorNodeChildrenThatMasksChanged()
{
    std::vector<CGenerator*> vParents;
    CollectParentGenerators(vParents);
    for (CGenerator* pParent : vParents)
    {
        for (CNode* pNode : pParent->m_vVisibleNodes)
        {
            if (pNode != nullptr)
            {
                pNode->MaskAssetsChanged();
            }
        }
    }
}

void CGenerator::MarkNodeChildrenAsDirty()
{
    m_cReporter.Clear();
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsBatched())
    {
        m_bBatchDirty = true;
    }
    else
    {
        for (CNode* pNode : m_vVisibleNodes)
        {
            if (pNode != nullptr)
            {
                pNode->MarkChildrenAsDirty();
            }
        }
    }
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsMeshNode() && m_pTreeModel != nullptr)
    {
        std::vector<CGenerator*> vChildren;
        m_pTreeModel->GetAllGeneratorsLinkedFrom(this, vChildren);
        const bool bStitched = std::any_of(vChildren.begin(), vChildren.end(), [](const CGenerator* g)
                                           { return g->m_pTemplateNode != nullptr && g->m_pTemplateNode->IsStitchNode(); });
        if (bStitched)
        {
            MarkNodesAsDirty(false);
        }
    }
    MarkAsDirty();
}

void CGenerator::MarkParentGeneratorNodeChildrenAsDirty()
{
    m_cReporter.Clear();
    std::vector<CGenerator*> vParents;
    CollectParentGenerators(vParents);
    for (CGenerator* pParent : vParents)
    {
        pParent->MarkNodeChildrenAsDirty();
    }
}

void CGenerator::ProcessShapingStates(bool shaping)
{
    bool bEnd = false;
    bool bStop = false;
    bool bStart = false;
    if (m_pTemplateNode != nullptr)
    {
        m_pTemplateNode->AnalyzeShapeControls(bEnd, bStop, bStart, m_vDerivedProperties, true);
    }
    m_bShaping = shaping;
    if (bStop)
    {
        m_bShaping = false;
    }
    m_bStartsShaping = bStart;
    if (bStart)
    {
        m_bShaping = true;
    }
    m_bShaping = m_bShaping && m_pTemplateNode != nullptr && m_pTemplateNode->CanBeShaped();
    if (m_pTreeModel == nullptr)
    {
        return;
    }
    std::vector<CGenerator*> vChildren;
    m_pTreeModel->GetAllGeneratorsLinkedFrom(this, vChildren);
    for (CGenerator* pChild : vChildren)
    {
        pChild->ProcessShapingStates(m_bShaping);
    }
}

int CGenerator::ComputeLongestShapeChain(bool descendantTest, bool flag)
{
    bool bEnd = false;
    bool bStop = false;
    bool bStart = false;
    bool bCarry = flag;
    if (descendantTest)
    {
        bCarry = m_pTemplateNode != nullptr && m_pTemplateNode->ShapingUsedAllDescendants(m_vDerivedProperties);
    }
    else if (m_pTemplateNode != nullptr)
    {
        m_pTemplateNode->AnalyzeShapeControls(bEnd, bStop, bStart, m_vDerivedProperties, flag);
    }
    if (bStop)
    {
        return 0;
    }
    if (bEnd)
    {
        return 1;
    }
    std::vector<CGenerator*> vChildren;
    if (m_pTreeModel != nullptr)
    {
        m_pTreeModel->GetAllGeneratorsLinkedFrom(this, vChildren);
    }
    if (vChildren.empty())
    {
        return 1;
    }
    int nLongest = 0;
    for (CGenerator* pChild : vChildren)
    {
        nLongest = std::max(nLongest, pChild->ComputeLongestShapeChain(false, bCarry));
    }
    return 1 + nLongest;
}

void CGenerator::ComputeTopologicalLeaf()
{
    m_bTopologicalLeaf = false;
    if (m_pTreeModel == nullptr)
    {
        return;
    }
    std::vector<CGenerator*> vChildren;
    m_pTreeModel->GetAllGeneratorsLinkedFrom(this, vChildren);
    m_bTopologicalLeaf =
        std::none_of(vChildren.begin(), vChildren.end(), [](CGenerator* g) { return !g->IsHidden(); });
}

bool CGenerator::AffectsSubD() const
{
    if (m_pTemplateNode == nullptr)
    {
        return false;
    }
    const bool bCage = m_pTemplateNode->IsSubDivCage();
    if (!m_pTemplateNode->CanBeSubDivNode())
    {
        return bCage;
    }
    if (m_vGeneratedNodes.empty() || bCage)
    {
        return true;
    }
    return std::any_of(m_vGeneratedNodes.begin(), m_vGeneratedNodes.end(),
                       [](const CNode* n) { return n != nullptr && n->IsSubDivNode(); });
}
