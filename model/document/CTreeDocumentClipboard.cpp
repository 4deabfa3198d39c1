#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/forces/CForceObject.h"
#include "scene/CProjector.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <algorithm>

ZizMasterXMLInterface CTreeDocument::m_cCopyBuffer;
bool CTreeDocument::m_bCanPasteInto = false;

namespace
{

// The passes a paste reads, in the order it reads them: forces, generators, links, collision objects.
constexpr int c_aPastePasses[] = {0, 1, 2, 4};

template <class T> bool AnySelected(const std::vector<T*>& vObjects)
{
    return std::any_of(vObjects.begin(), vObjects.end(), [](const T* p) { return p && p->IsSelected(); });
}

} // namespace

void CTreeDocument::Copy(ZizMasterXMLInterface* pTarget, bool bCut)
{
    ZizMasterXMLInterface* pXml = pTarget ? pTarget : &m_cCopyBuffer;
    // The model's order, so a paste makes its copies and their names in a repeatable order.
    std::vector<CGenerator*> vGenerators;
    for (CGenerator* pGenerator : m_cModel.m_vGenerators)
    {
        if (!pGenerator->IsSelected() || !pGenerator->m_bCollapsed)
            continue;
        std::vector<CGenerator*> vDescendants;
        m_cModel.GetAllDescendantsOf(pGenerator, vDescendants);
        for (CGenerator* pDescendant : vDescendants)
            pDescendant->Select(true);
    }
    for (CGenerator* pGenerator : m_cModel.m_vGenerators)
        if (pGenerator->IsSelected())
            vGenerators.push_back(pGenerator);
    std::vector<CLink*> vLinks;
    for (CLink* pLink : m_cModel.m_vLinks)
        if (pLink->GetSourceGenerator() && pLink->GetSourceGenerator()->IsSelected() && pLink->GetTargetGenerator() &&
            pLink->GetTargetGenerator()->IsSelected())
            vLinks.push_back(pLink);
    const bool bScene = AnySelected(m_cModel.m_vForces) || AnySelected(m_cModel.m_vCollisionObjects);
    m_bCanPasteInto = vGenerators.size() == 1 && vLinks.empty() && !bScene;
    if (vGenerators.empty() && !bScene)
        return;

    SetPathToApp();
    InitializeXML(pXml);
    m_bSaving = true;
    m_bWorkingLock = false;
    for (CGenerator* pGenerator : vGenerators)
        SaveObject(pGenerator, pXml, 0, false);
    for (CLink* pLink : vLinks)
        SaveObject(pLink, pXml, 0, false);
    for (CForceObject* pForce : m_cModel.m_vForces)
        if (pForce->IsSelected())
            SaveObject(dynamic_cast<ZizPropertyContainer*>(pForce), pXml, 0, false);
    for (CCollisionObject* pObject : m_cModel.m_vCollisionObjects)
        if (pObject->IsSelected())
            SaveObject(dynamic_cast<ZizPropertyContainer*>(pObject), pXml, 0, false);
    m_bSaving = false;
    if (bCut)
        DeleteSelectedWindowObjects();
}

std::vector<ZizPropertyContainer*> CTreeDocument::PasteObjects(ZizMasterXMLInterface* pXml, bool bRename)
{
    std::vector<ZizPropertyContainer*> vCreated;
    for (int nPass : c_aPastePasses)
    {
        pXml->MoveToRootNode();
        if (!pXml->MoveToChildNode(c_aPasses[nPass]) || !pXml->MoveToFirstChildNode())
            continue;
        do
        {
            if (!pXml->IsNodeNamed(c_aPassObject[nPass]))
                continue;
            if (pXml->ReadStringAttribute("Type", "") == "Tree")
            {
                ZizPrintToConsole(
                    "<warning> The 'Tree' generator cannot be pasted or duplicated - use 'Paste into' instead.\n");
                continue;
            }
            pXml->PushPosition();
            ZizPropertyContainer* pObject = LoadObject(pXml, false, false, nullptr, nullptr);
            pXml->PopPosition();
            if (!pObject)
                continue;
            if (CGenerator* pGenerator = dynamic_cast<CGenerator*>(pObject); pGenerator && bRename)
                pGenerator->SetName(m_cModel.UniqueGeneratorName(pGenerator->GetName(), nullptr));
            pObject->Select(true);
            AddToUndoBuffer(pObject, "paste", true);
            vCreated.push_back(pObject);
        } while (pXml->MoveToNextSibling());
    }
    pXml->MoveToRootNode();
    return vCreated;
}

void CTreeDocument::FinishPaste()
{
    m_bLoading = false;
    m_mapLoadedGenerators.clear();
    for (CProjector* pProjector : m_cModel.m_vProjectors)
        pProjector->RefreshGeneratorProperties();
    m_cModel.MaterialAssetsChanged(true, false, false);
    m_cModel.MeshAssetsChanged(true, false, false);
    m_cModel.RoughnessAssetsChanged(true, false, false);
    m_cModel.MaskAssetsChanged(false);
    ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeDocument::Paste(ZizMasterXMLInterface* pSource)
{
    ZizMasterXMLInterface* pXml = pSource ? pSource : &m_cCopyBuffer;
    m_cModel.SelectAll(false, true);
    m_bLoading = true;
    if (pXml->IsValid())
        PasteObjects(pXml, true);
    FinishPaste();
}

void CTreeDocument::PasteInto()
{
    if (!m_cCopyBuffer.MoveToRootNode())
        return;
    m_bLoading = true;
    std::vector<CGenerator*> vSelected;
    m_cModel.GetSelectedGenerators(vSelected);
    if (m_cCopyBuffer.MoveToChildNode("Generators") && m_cCopyBuffer.MoveToChildNode("Generator"))
        for (CGenerator* pGenerator : vSelected)
        {
            AddToUndoBuffer(pGenerator, "Paste into", false);
            m_cCopyBuffer.PushPosition();
            LoadObject(&m_cCopyBuffer, false, false, pGenerator, nullptr);
            m_cCopyBuffer.PopPosition();
            pGenerator->MarkNodesAsDirty(true);
        }
    m_cCopyBuffer.MoveToRootNode();
    m_bLoading = false;
    m_mapLoadedGenerators.clear();
    for (CGenerator* pGenerator : vSelected)
        pGenerator->InvokeCalculate();
    GeneratorSettingsReloaded();
}

void CTreeDocument::Duplicate()
{
    ZizMasterXMLInterface cTemporary;
    Copy(&cTemporary, false);
    Paste(&cTemporary);
}

CGenerator* CTreeDocument::DuplicateGeneratorWithLink(CGenerator* pGenerator)
{
    if (!pGenerator)
        return nullptr;
    ZizMasterXMLInterface cTemporary;
    SetPathToApp();
    InitializeXML(&cTemporary);
    SaveObject(pGenerator, &cTemporary, 0, false);
    m_cModel.SelectAll(false, true);
    m_bLoading = true;
    CGenerator* pResult = nullptr;
    for (ZizPropertyContainer* pObject : PasteObjects(&cTemporary, false))
        if (CGenerator* pCopy = dynamic_cast<CGenerator*>(pObject); pCopy && pCopy->GetName() == pGenerator->GetName())
            pResult = pCopy;
    if (pResult)
    {
        std::vector<CGenerator*> vParents;
        m_cModel.GetAllGeneratorsLinkedTo(pGenerator, vParents);
        if (!vParents.empty())
            CObjectManager::NewLink(&m_cModel, vParents.front(), pResult);
    }
    FinishPaste();
    return pResult;
}
