#include "model/tree/CTreeModel.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/forces/CForceObject.h"
#include "scene/CProjector.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <set>

namespace
{

// The Geometry forces of style 1 that the generator's switched-on force properties refer to.
std::vector<CForceObject*> GeometryForcesOf(const CGenerator* pGenerator)
{
    std::vector<CForceObject*> vForces;
    for (const CForceGroup* pGroup : pGenerator->m_vForceGroups)
    {
        const CForceObject* pForce = pGroup->m_pForce;
        if (pForce && pGroup->m_pStrength && pGroup->m_pStrength->m_bEnabled &&
            pForce->m_eType == CForceObject::Geometry && pForce->GetSource() == 1)
            vForces.push_back(pGroup->m_pForce);
    }
    return vForces;
}

// Marks the generators whose geometry the force uses, and those feeding the forces they use in
// turn. The flag stops the recursion, so cycles between forces and generators end.
void AddContributingGenerators(CForceObject* pForce, std::set<CGenerator*>& setContributing)
{
    for (CGenerator* pGenerator : pForce->m_setSourceGenerators)
    {
        if (!pGenerator || pGenerator->m_bComputeHiddenNodes)
            continue;
        pGenerator->m_bComputeHiddenNodes = true;
        setContributing.insert(pGenerator);
        for (CForceObject* pNext : GeometryForcesOf(pGenerator))
            AddContributingGenerators(pNext, setContributing);
    }
}

void MarkNodeFramesDirty(CGenerator* pGenerator)
{
    for (CNode* pNode : pGenerator->GetGeneratedNodes())
    {
        if (pNode)
            pNode->MarkFrameAsDirty();
    }
}

} // namespace

void CTreeModel::UpdateActiveGenerators()
{
    m_vActiveGenerators.clear();
    if (!m_pStartNode || !m_pStartNode->GetGenerator())
        return;
    CGenerator* pStart = m_pStartNode->GetGenerator();
    m_vActiveGenerators.push_back(pStart);
    std::vector<CGenerator*> vLinked;
    GetAllGeneratorsLinkedFrom(pStart, vLinked);
    if (vLinked.empty())
        return;
    pStart->m_bHasDescendants = true;
    m_vActiveGenerators.insert(m_vActiveGenerators.end(), vLinked.begin(), vLinked.end());
    for (CGenerator* pGenerator : vLinked)
        GetAllDescendantsOf(pGenerator, m_vActiveGenerators);
}

void CTreeModel::ComputeActiveGeneratorsStatus()
{
    if (m_pStartNode && m_pStartNode->GetGenerator())
        m_pStartNode->GetGenerator()->ProcessShapingStates(false);
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        pGenerator->m_pActive->AllocateProfileSpline();
        const bool bActive = pGenerator->m_pActive->GetProfileSpline()->Evaluate(m_fResolution) >= 0.5f;
        if (bActive != pGenerator->m_bActive)
        {
            pGenerator->m_cReporter.Clear();
            pGenerator->m_bNeedsCompute = true;
            MarkNodeFramesDirty(pGenerator);
        }
        pGenerator->m_bActive = bActive;
        pGenerator->ComputeTopologicalLeaf();
        pGenerator->m_bComputeHiddenNodes = false;
    }
    std::vector<CForceObject*> vUsed;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (pGenerator->IsHidden())
            continue;
        const std::vector<CForceObject*> vForces = GeometryForcesOf(pGenerator);
        vUsed.insert(vUsed.end(), vForces.begin(), vForces.end());
    }
    std::set<CGenerator*> setContributing;
    for (CForceObject* pForce : vUsed)
        AddContributingGenerators(pForce, setContributing);
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        pGenerator->m_nShapingChainLength = pGenerator->ComputeLongestShapeChain(true, false) - 1;
        std::vector<CGenerator*> vBelow;
        GetAllDescendantsOf(pGenerator, vBelow);
        pGenerator->m_bBranchHidden =
            pGenerator->IsHidden() &&
            std::all_of(vBelow.begin(), vBelow.end(), [](const CGenerator* g) { return g->IsHidden(); });
        pGenerator->m_bResolutionPinned = false;
        std::vector<CGenerator*> vChildren;
        GetAllGeneratorsLinkedFrom(pGenerator, vChildren);
        for (CGenerator* pChild : vChildren)
        {
            if (pChild->ShouldStopParentFromChangingResolution())
            {
                pGenerator->m_bResolutionPinned = true;
                break;
            }
        }
    }
}

void CTreeModel::InvalidateBaseGeneratorsAfterCurrentPass(bool bAll)
{
    if (!m_pStartNode)
        return;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !pTemplate->IsBaseNode())
            continue;
        if (!bAll && pGenerator->GetPassIndex() <= m_nQuantumPass)
            continue;
        pGenerator->m_cReporter.Clear();
        pGenerator->m_bNeedsCompute = true;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (!pNode)
                continue;
            pNode->MarkFrameAsDirty();
            if (!pGenerator->m_bBranchHidden)
                pNode->PropagateHierachyValid(false, false);
        }
        std::vector<CGenerator*> vReset{pGenerator};
        GetAllDescendantsOf(pGenerator, vReset);
        for (CGenerator* pReset : vReset)
        {
            pReset->ForceThisGeneratorToComputeMidCompute();
            pReset->m_bComputed = false;
            pReset->m_bNeedsCompute = true;
        }
        m_pStartNode->ForceChildrenOfThisGeneratorToRecompute(pGenerator);
    }
}

void CTreeModel::GeneratorsChanged()
{
    for (CProjector* pProjector : m_vProjectors)
        pProjector->RefreshGeneratorProperties();
}
