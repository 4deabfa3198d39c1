#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <cstdlib>
#include <ostream>
#include <unordered_set>

namespace
{

bool HasLosableEdits(const CNode* pNode)
{
    return pNode != nullptr && !pNode->IsDeleted() && pNode->HasNodeEdits();
}

std::vector<CGenerator*> SelectedGenerators(const std::vector<CGenerator*>& vGenerators)
{
    std::vector<CGenerator*> vSelected;
    for (CGenerator* pGenerator : vGenerators)
    {
        if (pGenerator != nullptr && pGenerator->IsSelected())
            vSelected.push_back(pGenerator);
    }
    return vSelected;
}

// Asks before edits would be lost; true when there are none or the user agrees.
bool ConfirmEditLoss(int nCount)
{
    return nCount == 0 || ZizSysApp::m_pZizSysApp->OkayToClearNodeEdits(nCount);
}

void RecordEditedNodes(CGenerator* pGenerator, const char* szUndoText)
{
    for (CNode* pNode : pGenerator->GetNodes())
    {
        if (HasLosableEdits(pNode))
            ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pNode, szUndoText, false);
    }
}

// The generators linked into the generator, in the model's link order.
std::vector<CGenerator*> ParentsOf(const std::vector<CLink*>& vLinks, const CGenerator* pGenerator)
{
    std::vector<CGenerator*> vParents;
    for (CLink* pLink : vLinks)
    {
        if (pLink != nullptr && pLink->GetTargetGenerator() == pGenerator && pLink->GetSourceGenerator() != nullptr)
            vParents.push_back(pLink->GetSourceGenerator());
    }
    return vParents;
}

} // namespace

int CTreeModel::CountPotentialNodeEditLosses(const std::vector<CGenerator*>& vGenerators, bool bDescend) const
{
    if (!ZizSysApp::m_pZizSysApp->IsWarningAboutNodeEditLosses())
        return 0;
    std::vector<CGenerator*> vCurrent = vGenerators;
    // A file can hold a cyclic link list; each generator is counted and walked once.
    std::unordered_set<const CGenerator*> setVisited;
    int nCount = 0;
    for (int nDepth = 0; !vCurrent.empty(); ++nDepth)
    {
        std::vector<CGenerator*> vNext;
        for (CGenerator* pGenerator : vCurrent)
        {
            if (pGenerator == nullptr || !setVisited.insert(pGenerator).second)
                continue;
            if (!(pGenerator->IsSelected() && nDepth > 0))
                nCount += static_cast<int>(pGenerator->NumGeneratedNodesWithEdits());
            GetAllGeneratorsLinkedFrom(pGenerator, vNext);
        }
        if (!bDescend)
            break;
        vCurrent.swap(vNext);
    }
    return nCount;
}

int CTreeModel::CountNodeEdits() const
{
    return CountPotentialNodeEditLosses(m_vGenerators, true);
}

void CTreeModel::ResetSelectedGenerators()
{
    const std::vector<CGenerator*> vSelected = SelectedGenerators(m_vGenerators);
    if (!ConfirmEditLoss(CountPotentialNodeEditLosses(vSelected, false)))
        return;
    for (CGenerator* pGenerator : vSelected)
    {
        RecordEditedNodes(pGenerator, "clear node edits");
        if (pGenerator->GetLevel() == 0)
            continue;
        pGenerator->MarkParentGeneratorNodeChildrenAsDirty();
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode != nullptr)
                pNode->CeaseBeingHandDrawn();
        }
    }
    if (!m_vProjectors.empty())
        m_bNeedsCompleteInvalidation = true;
    m_bClearDisplayListsPending = true;
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ClearFreehandSelectedGenerators()
{
    for (CGenerator* pGenerator : SelectedGenerators(m_vGenerators))
    {
        RecordEditedNodes(pGenerator, "clear freehand edits");
        if (pGenerator->GetLevel() == 0)
            continue;
        pGenerator->MarkParentGeneratorNodeChildrenAsDirty();
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode == nullptr)
                continue;
            pNode->ClearFreehand();
            pNode->CeaseBeingHandDrawn();
        }
    }
    m_bClearDisplayListsPending = true;
    m_bNeedsCompute = true;
}

void CTreeModel::ResetSelectedLinks()
{
    std::vector<CLink*> vSelectedLinks;
    std::vector<CGenerator*> vTargets;
    for (CLink* pLink : m_vLinks)
    {
        if (pLink == nullptr || !pLink->IsSelected())
            continue;
        vSelectedLinks.push_back(pLink);
        if (pLink->GetTargetGenerator() != nullptr)
            vTargets.push_back(pLink->GetTargetGenerator());
    }
    if (!ConfirmEditLoss(CountPotentialNodeEditLosses(vTargets, true)))
        return;
    for (CGenerator* pTarget : vTargets)
    {
        for (CNode* pNode : pTarget->GetNodes())
        {
            if (pNode != nullptr)
                ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pNode, "reset", false);
        }
        pTarget->DeleteGeneratedNodes();
    }
    for (CLink* pLink : vSelectedLinks)
    {
        if (pLink->GetSourceGenerator() != nullptr)
            pLink->GetSourceGenerator()->MarkNodeChildrenAsDirty();
    }
    m_bClearDisplayListsPending = true;
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RandomizeGenerators(bool bSelectedOnly, CRandom* pRandom)
{
    SetHelperNode(nullptr);
    ZizSysApp::m_pZizSysApp->UpdateNodeManipulators();
    const std::vector<CGenerator*> vList = bSelectedOnly ? SelectedGenerators(m_vGenerators) : m_vGenerators;
    if (!ConfirmEditLoss(CountPotentialNodeEditLosses(vList, true)))
        return;
    for (CGenerator* pGenerator : vList)
        pGenerator->Randomize(pRandom, false);
    m_bClearDisplayListsPending = true;
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RandomizeWithSeed(int nSeed)
{
    SetHelperNode(nullptr);
    ZizSysApp::m_pZizSysApp->UpdateNodeManipulators();
    std::srand(static_cast<unsigned int>(nSeed));
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->Randomize(nullptr, false);
    m_bClearDisplayListsPending = true;
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ClearChildTargets(const CGenerator* pParent)
{
    std::vector<CGenerator*> vChildren;
    GetAllGeneratorsLinkedFrom(pParent, vChildren);
    for (CGenerator* pChild : vChildren)
        pChild->m_bHandDrawnTarget = false;
}

void CTreeModel::ToggleTargetsOnSelectedGenerators()
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (!pGenerator->m_bHandDrawn || !pGenerator->IsSelected())
            continue;
        if (pGenerator->m_bHandDrawnTarget)
        {
            pGenerator->m_bHandDrawnTarget = false;
            continue;
        }
        const std::vector<CGenerator*> vParents = ParentsOf(m_vLinks, pGenerator);
        if (!vParents.empty())
            ClearChildTargets(vParents.front());
        pGenerator->m_bHandDrawnTarget = true;
    }
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
}

void CTreeModel::ForceTargetOnThisGenerator(CGenerator* pGenerator)
{
    if (pGenerator != nullptr && pGenerator->m_bHandDrawn)
    {
        const std::vector<CGenerator*> vParents = ParentsOf(m_vLinks, pGenerator);
        if (vParents.size() == 1)
            ClearChildTargets(vParents.front());
        pGenerator->m_bHandDrawnTarget = true;
    }
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
}

std::string CTreeModel::GetGeneratorReportTest()
{
    std::string strReport;
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->CompactNodesArray();
        strReport += ZizFormatString("%s: %d nodes, %d polygons\n", pGenerator->GetName().c_str(),
                                     static_cast<int>(pGenerator->GetNodes().size()), pGenerator->m_nNumPolygons);
    }
    return strReport;
}

void CTreeModel::PrintGeneratorReport(std::ostream& stream)
{
    stream << "\nGenerators:\n";
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->PrintReport(stream);
}
