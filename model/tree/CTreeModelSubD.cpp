#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{
CNode* ReturnCage(const CNode* pRoot)
{
    return pRoot ? pRoot->GetReturnCageNode() : nullptr;
}

// Frames serially, cage and subdivision nodes in parallel, then child placement serially, so
// the children of the cage's contributors exist before the ordinary compute starts.
void ComputeSubDGenerator(CGenerator* pGenerator)
{
    const std::vector<CNode*>& vNodes = pGenerator->GetNodes();
    for (CNode* pNode : vNodes)
    {
        if (pNode)
            pNode->ComputeFrameOnly();
    }
    const int nNodes = static_cast<int>(vNodes.size());
#pragma omp parallel for
    for (int i = 0; i < nNodes; ++i)
    {
        CNode* pNode = vNodes[i];
        if (pNode && (pNode->IsSubDivCage() || pNode->IsSubDivNode()))
            pNode->Compute(0);
    }
    for (CNode* pNode : vNodes)
    {
        if (pNode)
            pNode->ComputeChildren(-1);
    }
}
} // namespace

bool CTreeModel::ComputeSubD()
{
    if (CNode* pCage = ReturnCage(m_pStartNode))
        pCage->ComputeFrame();
    std::vector<CGenerator*> vSorted = m_vActiveGenerators;
    std::sort(vSorted.begin(), vSorted.end(),
              [](const CGenerator* a, const CGenerator* b) { return a->GetLevel() < b->GetLevel(); });
    for (CGenerator* pGenerator : vSorted)
    {
        if (pGenerator->AffectsSubD() && pGenerator->m_bActive)
            ComputeSubDGenerator(pGenerator);
    }
    const int nGenerators = static_cast<int>(vSorted.size());
#pragma omp parallel for
    for (int i = 0; i < nGenerators; ++i)
    {
        CGenerator* pGenerator = vSorted[i];
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !pTemplate->IsSubDivCage() || !pGenerator->m_bActive)
            continue;
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode)
                pNode->ComputeSubD();
        }
    }
    if (CNode* pCage = ReturnCage(m_pStartNode))
        pCage->ComputeSubD();
    return true;
}

void CTreeModel::SetUseQuadsOnSubdivision(bool bOn)
{
    m_bUseQuadsOnSubdivision = bOn;
    if (m_pStartNode)
        m_pStartNode->MarkFrameAsDirty();
    m_bNeedsCompute = true;
    RedrawViewsAndMeshPreview();
}

void CTreeModel::SetUseQuadsOnFrondsAndMeshes(bool bOn)
{
    AdjustDefaultGeometry(bOn);
    m_bUseQuadsOnFrondsAndMeshes = bOn;
    m_bNeedsCompleteInvalidation = true;
    RedrawViewsAndMeshPreview();
}

void CTreeModel::SetUseQuadsOnBranchesAndCaps(bool bOn)
{
    m_bUseQuadsOnBranchesAndCaps = bOn;
    m_bNeedsCompleteInvalidation = true;
    RedrawViewsAndMeshPreview();
}

void CTreeModel::RedrawViewsAndMeshPreview()
{
    // A model read without a host has no views to redraw.
    if (ZizSysApp* pApp = ZizSysApp::m_pZizSysApp)
    {
        pApp->RedrawActiveDisplaySystem();
        pApp->RedrawMeshPreview(true);
    }
}
