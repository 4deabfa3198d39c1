#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"

#include <set>

namespace
{

using GeneratorSet = std::set<const CGenerator*>;
using NeighbourQuery = void (CTreeModel::*)(const CGenerator*, std::vector<CGenerator*>&) const;

// Appends the neighbours of pGenerator not seen before as one block, then walks each of them in
// turn. The output may be reallocated by the inner calls, so it is indexed, not iterated.
// With bMarkParents, every walked generator that has a neighbour gets m_bHasDescendants.
void AppendWalk(const CTreeModel& cModel, NeighbourQuery pQuery, bool bMarkParents, const CGenerator* pGenerator,
                std::vector<CGenerator*>& vOut, GeneratorSet& setVisited)
{
    std::vector<CGenerator*> vNeighbours;
    (cModel.*pQuery)(pGenerator, vNeighbours);
    if (bMarkParents && !vNeighbours.empty())
        pGenerator->m_bHasDescendants = true;
    const size_t uiFirst = vOut.size();
    for (CGenerator* pNeighbour : vNeighbours)
    {
        if (setVisited.insert(pNeighbour).second)
            vOut.push_back(pNeighbour);
    }
    const size_t uiEnd = vOut.size();
    for (size_t i = uiFirst; i < uiEnd; ++i)
        AppendWalk(cModel, pQuery, bMarkParents, vOut[i], vOut, setVisited);
}

bool AnyHasStitchTemplate(const std::vector<CGenerator*>& vGenerators)
{
    for (const CGenerator* pGenerator : vGenerators)
    {
        if (pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsStitchNode())
            return true;
    }
    return false;
}

} // namespace

CGenerator* CTreeModel::GetParentOf(const CGenerator* pGenerator) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetTargetGenerator() == pGenerator)
            return pLink->GetSourceGenerator();
    }
    return nullptr;
}

bool CTreeModel::IsLinkedToByAnyGenerator(const CGenerator* pGenerator) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetTargetGenerator() == pGenerator)
            return true;
    }
    return false;
}

void CTreeModel::GetAllLinksFrom(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetSourceGenerator() == pGenerator)
            vLinks.push_back(pLink);
    }
}

void CTreeModel::GetAllLinksTo(const CGenerator* pGenerator, std::vector<CLink*>& vLinks) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetTargetGenerator() == pGenerator)
            vLinks.push_back(pLink);
    }
}

void CTreeModel::GetAllGeneratorsLinkedFrom(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    // A link still missing an end (while it is being made) names no generator.
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetSourceGenerator() == pGenerator && pLink->GetTargetGenerator())
            vOut.push_back(pLink->GetTargetGenerator());
    }
}

void CTreeModel::GetAllGeneratorsLinkedTo(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    for (CLink* pLink : m_vLinks)
    {
        if (pLink->GetTargetGenerator() == pGenerator && pLink->GetSourceGenerator())
            vOut.push_back(pLink->GetSourceGenerator());
    }
}

void CTreeModel::GetAllDescendantsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    GeneratorSet setVisited{pGenerator};
    AppendWalk(*this, &CTreeModel::GetAllGeneratorsLinkedFrom, true, pGenerator, vOut, setVisited);
}

void CTreeModel::GetAllAncestorsOf(const CGenerator* pGenerator, std::vector<CGenerator*>& vOut) const
{
    GeneratorSet setVisited{pGenerator};
    AppendWalk(*this, &CTreeModel::GetAllGeneratorsLinkedTo, false, pGenerator, vOut, setVisited);
}

bool CTreeModel::IsGeneratorAttachedToStitch(const CGenerator* pGenerator) const
{
    std::vector<CGenerator*> vNeighbours;
    GetAllGeneratorsLinkedFrom(pGenerator, vNeighbours);
    if (AnyHasStitchTemplate(vNeighbours))
        return true;
    vNeighbours.clear();
    GetAllGeneratorsLinkedTo(pGenerator, vNeighbours);
    return AnyHasStitchTemplate(vNeighbours);
}

bool CTreeModel::WouldLinkCloseCycle(const CGenerator* pSource, const CGenerator* pTarget) const
{
    if (pSource == nullptr || pTarget == nullptr)
        return false;
    if (pSource == pTarget)
        return true;
    std::vector<CGenerator*> vAncestors;
    GetAllAncestorsOf(pSource, vAncestors);
    for (const CGenerator* pAncestor : vAncestors)
    {
        if (pAncestor == pTarget)
            return true;
    }
    return false;
}
