// Hand-drawn nodes: strokes that start on a node, conversion of computed nodes and generators to
// hand drawing and back, and the children that take click-placed nodes.
#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CPointSpline.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizRay.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <ctime>

namespace
{

const char* const c_szStrokeUndo = "hand drawn node";
const char* const c_szToggleUndo = "Toggle hand drawn";
const char* const c_szTrunkTemplate = "/../internal_templates/hand_drawn_trunk.vqt";
const char* const c_szBranchTemplate = "/../internal_templates/hand_drawn_branch.vqt";
const char* const c_szSubDivTemplate = "/../internal_templates/hand_drawn_subd_branch.vqt";
const char* const c_szTargetTemplate = "/../internal_templates/hand_drawn_target.vqt";
const char* const c_szClickPlaceTemplate = "/../internal_templates/click_place.vqt";
constexpr int c_nClickPlaceNone = -2;
constexpr int c_nClickPlaceReady = -3;

void Record(ZizPropertyContainer* pObject, const char* szText, bool bCreated)
{
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pObject, szText, bCreated);
}

// The stroke seeds come from the shared random table, indexed by the current second, so two strokes
// within one second grow alike.
unsigned int SeedAt(unsigned int uiIndex)
{
    return static_cast<unsigned int>(CRandom::m_pTable[uiIndex % CRandom::c_uiTableSize] * 2147483648.0);
}

std::vector<ZizProperty*> PropertiesOf(const ZizPropertyContainer* pContainer)
{
    std::vector<ZizProperty*> vProperties;
    for (unsigned int i = 0; i < pContainer->GetNumProperties(); ++i)
        vProperties.push_back(pContainer->GetProperty(i));
    return vProperties;
}

void SetBoolProperty(CGenerator* pGenerator, const char* szName, bool bValue)
{
    if (ZizProperty* pProperty = pGenerator->GetProperty(szName))
    {
        pProperty->SetAsBool(bValue);
        pProperty->ValueChanged();
    }
}

bool BothHandDrawnFlags(const CGenerator* pGenerator)
{
    return pGenerator->m_bHandDrawn && pGenerator->m_bHandDrawnTarget;
}

// The generator's click-place value, clamped into its range; "None" for kinds that are never
// click placed.
int ClickPlaceValue(CGenerator* pGenerator)
{
    const CNode* pTemplate = pGenerator->GetTemplateNode();
    if (!pGenerator->m_pClickPlace || (pTemplate && !pTemplate->CanBeClickPlaced()))
        return c_nClickPlaceNone;
    return pGenerator->m_pClickPlace->GetAsInt();
}

} // namespace

CGenerator* CTreeModel::LoadInternalTemplate(const char* szPath)
{
    CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp->GetActiveTreeDocument();
    if (!pDocument)
        return nullptr;
    // The load appends its generators to the list; those after the old end are the new ones.
    const size_t uiBefore = m_vGenerators.size();
    const std::string strPath = ZizSysApp::m_pZizSysApp->GetExePath() + szPath;
    if (!pDocument->LoadTemplateFile(strPath, true, true, nullptr) || m_vGenerators.size() <= uiBefore)
        return nullptr;
    return FindTopGenerator(
        std::vector<CGenerator*>(m_vGenerators.begin() + static_cast<std::ptrdiff_t>(uiBefore), m_vGenerators.end()));
}

CGenerator* CTreeModel::FindHandDrawnTaker(CGenerator* pParent, bool& bSubDivCageChild)
{
    std::vector<CGenerator*> vChildren;
    GetAllGeneratorsLinkedFrom(pParent, vChildren);
    for (CGenerator* pChild : vChildren)
    {
        if (!BothHandDrawnFlags(pChild))
            continue;
        const CNode* pTemplate = pChild->GetTemplateNode();
        if (!(pTemplate && pTemplate->RestrictToOneChild() && pChild->GetNodes().size() == 1))
            return pChild;
        // A kind that allows one node a parent takes a second stroke on a copy of its generator.
        CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp->GetActiveTreeDocument();
        if (CGenerator* pCopy = pDocument ? pDocument->DuplicateGeneratorWithLink(pChild) : nullptr)
            return pCopy;
        break;
    }
    bSubDivCageChild = false;
    for (CGenerator* pChild : vChildren)
    {
        if (!pChild->GetTemplateNode() || !pChild->GetTemplateNode()->IsSubDivCage())
            continue;
        bSubDivCageChild = true;
        std::vector<CGenerator*> vGrandChildren;
        GetAllGeneratorsLinkedFrom(pChild, vGrandChildren);
        for (CGenerator* pGrandChild : vGrandChildren)
            if (BothHandDrawnFlags(pGrandChild))
                return pGrandChild;
    }
    return nullptr;
}

CGenerator* CTreeModel::CreateHandDrawnTaker(CGenerator* pParent, CNode* pParentNode, int nLevel)
{
    if (!ZizSysApp::m_pZizSysApp->GetActiveTreeDocument())
        return CObjectManager::NewGenerator(this, m_vNodeTemplates[1]);
    const char* szPath = c_szBranchTemplate;
    if (nLevel == 1)
        szPath = c_szTrunkTemplate;
    else if (pParentNode->IsSubDivNode())
        szPath = c_szSubDivTemplate;
    else if (pParentNode->IsMeshNode())
        szPath = c_szTargetTemplate;
    const size_t uiBefore = m_vGenerators.size();
    CGenerator* pTaker = LoadInternalTemplate(szPath);
    if (m_vGenerators.size() == uiBefore)
        return nullptr;
    // The template's generators keep their depth below the taker, which comes to sit at nLevel.
    const int nTop = pTaker ? pTaker->GetLevel() : 0;
    for (size_t i = uiBefore; i < m_vGenerators.size(); ++i)
        m_vGenerators[i]->SetLevel(m_vGenerators[i]->GetLevel() - nTop + nLevel);
    if (!pTaker)
        return CObjectManager::NewGenerator(this, m_vNodeTemplates[1]);
    CNode* pTemplate = pTaker->GetTemplateNode();
    if (pTemplate && pParent->GetTemplateNode() && pTemplate->GetType() == pParent->GetTemplateNode()->GetType())
    {
        std::vector<ZizProperty*> vTaker = PropertiesOf(pTaker);
        pTemplate->MatchStyles(vTaker, PropertiesOf(pParent));
    }
    return pTaker;
}

CLink* CTreeModel::SetUpNewHandDrawnTaker(CGenerator* pTaker, CGenerator* pParent, int nLevel, bool bNamed)
{
    pTaker->SetLevel(nLevel);
    pTaker->m_bHandDrawn = true;
    SetBoolProperty(pTaker, "Forces:Allow forces", false);
    if (CNode* pTemplate = pTaker->GetTemplateNode())
        pTemplate->HandleGeneratorHandDrawEnable(pTaker->GetDerivedProperties());
    pTaker->m_bHandDrawnTarget = true;
    if (bNamed)
        pTaker->SetName(nLevel == 1 ? "Trunk" : "Branches");
    CLink* pLink = CObjectManager::NewLink(this, pParent, pTaker);
    pTaker->m_bEverBeenLinked = true;
    // A new generator reacts to its first settings (a new seed clears its nodes) before the
    // stroke's node joins it.
    pTaker->InvokeCalculate();
    return pLink;
}

bool CTreeModel::StubNewHandDrawnNode(CNode* pParent, float fPercent, float fAnglePercent, const ZizVec3& vecPoint,
                                      const ZizVec3& vecDirection)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    m_pHandDrawnParentNode = pParent;
    if (!pParent)
        return false;
    pHost->SelectAll(false, false);
    CGenerator* pParentGenerator = pParent->GetGenerator();
    const bool bSubDivParent = pParent->IsSubDivNode();
    KillControlPoints(nullptr, true);
    Record(pParent, c_szStrokeUndo, false);
    SetHoverObject(nullptr);

    bool bSubDivCageChild = false;
    CGenerator* pTaker = FindHandDrawnTaker(pParentGenerator, bSubDivCageChild);
    const bool bNewTaker = pTaker == nullptr;
    CLink* pNewLink = nullptr;
    if (pTaker)
        Record(pTaker, c_szStrokeUndo, false);
    else
    {
        const int nLevel = pParentGenerator->GetLevel() + 1;
        pTaker = CreateHandDrawnTaker(pParentGenerator, pParent, nLevel);
        if (!pTaker)
        {
            m_pHandDrawnParentNode = nullptr;
            m_pHandDrawnNode = nullptr;
            return false;
        }
        pNewLink = SetUpNewHandDrawnTaker(pTaker, pParentGenerator, nLevel, !bSubDivParent && !bSubDivCageChild);
    }
    pHost->OrganizeSandbox(false);

    const unsigned int uiIndex = static_cast<unsigned int>(std::time(nullptr)) % 9999u;
    CNode* pNode = pTaker->GetTemplateNode()->Clone();
    m_pHandDrawnNode = pNode;
    pNode->SetGenerator(pTaker);
    ZizVec3 vecStub;
    StubItOut(pNode, pParent, fPercent, fAnglePercent, SeedAt(uiIndex + 1), vecPoint, vecDirection, vecStub);

    std::vector<CGenerator*> vDescendants;
    GetAllDescendantsOf(pTaker, vDescendants);
    if (!vDescendants.empty() && vDescendants.front()->m_bHandDrawn && vDescendants.front()->GetTemplateNode())
    {
        CGenerator* pFollower = vDescendants.front();
        CNode* pFollowerNode = pFollower->GetTemplateNode()->Clone();
        pFollowerNode->SetGenerator(pFollower);
        ZizVec3 vecUnused;
        StubItOut(pFollowerNode, pNode, 0.0f, 0.0f, SeedAt(uiIndex + 2), vecPoint, -vecStub, vecUnused);
    }

    pHost->RedrawActiveDisplaySystem();
    Record(pNode, c_szStrokeUndo, true);
    if (bNewTaker)
    {
        Record(pTaker, c_szStrokeUndo, true);
        if (pNewLink)
            Record(pNewLink, c_szStrokeUndo, true);
    }
    if (CNode* pSupport = pNode->GetSupportNode())
        Record(pSupport, c_szStrokeUndo, true);
    return true;
}

void CTreeModel::StubItOut(CNode* pNode, CNode* pParent, float fPercent, float fAnglePercent, unsigned int uiSeed,
                           const ZizVec3& vecPoint, const ZizVec3& vecDirection, ZizVec3& vecOutDirection)
{
    pNode->SetAbsoluteStartPercent(fPercent);
    pNode->SetRelativeStartPercent(fPercent);

    // The stub points out of the parent's surface where the view ray meets it.
    ZizVec3 d = vecDirection;
    if (pParent->RayStartEdit())
    {
        ZizRay cRay(vecPoint - vecDirection * (pParent->GetSize() * 0.01f), vecDirection);
        CRayCast::SHit sHit;
        if (pParent->RayCast(cRay, sHit))
        {
            d = -sHit.m_vecNormal;
            if (d.Length() != 0.0f)
                d = d.Normalized();
        }
    }
#pragma omp critical(raycast)
    pParent->RayEndEdit();

    pNode->SetHandDrawnGenerationData(vecPoint, d, pParent);
    vecOutDirection = d;
    pNode->SetAngleStartPercent(fAnglePercent);

    CGenerator* pGenerator = pNode->GetGenerator();
    pNode->ZizBase::SetName(pGenerator->GetName() + "." + std::to_string(pGenerator->GetNodes().size()));
    pGenerator->AddNode(pNode);
    pParent->AddChild(pNode, true);
    pNode->m_uiSeedId = uiSeed;
    pNode->SetInheritedSizeScalar(pParent->GetEffectiveSizeScalar());
    if (!pNode->IsHidden() && !m_bComputePaused)
        pGenerator->ComputeNodeValues(pNode, false, true);
    pNode->StubHandDrawn(vecPoint, pNode->GetCurveFitForNewHandDrawnObjects(), d);
}

void CTreeModel::StopHandDrawing()
{
    if (m_pHandDrawnNode)
    {
        m_pHandDrawnNode->AccountForHandDrawnSize();
        m_pHandDrawnNode->UpdateControlPoints();
    }
    m_pHandDrawnParentNode = nullptr;
    m_pHandDrawnNode = nullptr;
}

bool CTreeModel::ConvertNodeToHandDrawn(CNode* pNode, bool bSet, bool bOn, bool bKeep)
{
    if (!pNode || !pNode->CanConvertToHandDrawn())
        return false;
    const bool bHandDrawn = pNode->m_pHandDrawn != nullptr;
    if (bSet && bOn == bHandDrawn)
        return false;
    const bool bStart = bSet ? bOn : !bHandDrawn;
    pNode->AddPropertiesIfNecessary();
    Record(pNode, c_szToggleUndo, false);

    if (!bStart)
    {
        const bool bEnded = pNode->CeaseBeingHandDrawn();
        pNode->MarkFrameAsDirty();
        KillControlPoints(pNode, true);
        m_bNeedsCompute = true;
        return bEnded;
    }
    std::vector<ZizVec3> vSpine;
    pNode->GetConvertToHandDrawnPoints(vSpine);
    if (vSpine.empty())
        return false;
    std::vector<ZizVec3> vPoints;
    CPointSpline::ComputeEvenlySpacedPoints(vSpine, vPoints, static_cast<int>(std::max<size_t>(100, vSpine.size())));
    // The node's own position and angle edits become part of where it starts.
    pNode->SetAbsoluteStartPercent(pNode->m_fAbsoluteStartPercent + pNode->GetCommonEditValue(CNode::COMMON_POSITION));
    pNode->SetAngleStartPercent(pNode->m_fAngleStartPercent + pNode->GetCommonEditValue(CNode::COMMON_ROTATION));
    ZizVec3 vecAnchor, vecAnchorDirection;
    float fAnchorValue = 0.0f;
    pNode->GetAnchorDataForConversion(vecAnchor, fAnchorValue, vecAnchorDirection);
    const float fFit = pNode->GetCurveFitForNewHandDrawnObjects();
    pNode->SetHandDrawn(true, pNode->GetStartPosition(), pNode->m_matStart, fFit, bKeep);
    pNode->SetHandDrawnWrapAroundPoint(vecAnchor, fAnchorValue, vecAnchorDirection);
    pNode->SetHandDrawnData(vPoints, fFit, pNode->GetPointStyleForNewHandDrawnObjects());
    pNode->MarkFrameAsDirty();
    m_bNeedsCompute = true;
    return false;
}

void CTreeModel::ConvertGeneratorToHandDrawn(CGenerator* pGenerator)
{
    CNode* pTemplate = pGenerator->GetTemplateNode();
    if (pGenerator->m_bHandDrawn || !pTemplate || !pTemplate->CanConvertToHandDrawn() || pGenerator->GetNodes().empty())
        return;
    Record(pGenerator, c_szToggleUndo, false);
    std::vector<CNode*> vNodes;
    for (CNode* pNode : pGenerator->GetNodes())
        if (pNode)
            vNodes.push_back(pNode);
    for (CNode* pNode : vNodes)
        ConvertNodeToHandDrawn(pNode, true, true, true);
    pGenerator->m_bHandDrawn = true;
    SetBoolProperty(pGenerator, "Forces:Allow forces", false);
    pTemplate->HandleGeneratorHandDrawEnable(pGenerator->GetDerivedProperties());
    if (ZizProperty* pDroop = pGenerator->GetProperty("Spine:Droop:Style"))
    {
        pDroop->SetAsInt(0);
        pDroop->ValueChanged();
    }
    ForceTargetOnThisGenerator(pGenerator);
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, true);
}

void CTreeModel::ConvertSelectedGeneratorsToHandDrawn()
{
    std::vector<ZizPropertyContainer*> vSelected;
    CollectSelectedComponents(vSelected, true, false);
    for (CGenerator* pGenerator : std::vector<CGenerator*>(m_vGenerators))
        if (pGenerator->IsSelected())
            ConvertGeneratorToHandDrawn(pGenerator);
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ConvertSelectedNodesToHandDrawn()
{
    std::vector<ZizPropertyContainer*> vSelected;
    CollectSelectedComponents(vSelected, true, false);
    for (ZizPropertyContainer* pObject : vSelected)
        if (CNode* pNode = dynamic_cast<CNode*>(pObject))
            ConvertNodeToHandDrawn(pNode, false, false, false);
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, true);
}

void CTreeModel::ToggleHandDrawnSourceOnSelectedGenerators()
{
    for (CGenerator* pGenerator : m_vGenerators)
        if (pGenerator->IsSelected())
            pGenerator->m_bHandDrawnSource = !pGenerator->m_bHandDrawnSource;
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
}

bool CTreeModel::AtLeastOneHandDrawnGeneratorSelected() const
{
    return std::any_of(m_vGenerators.begin(), m_vGenerators.end(),
                       [](const CGenerator* p) { return p->IsSelected() && p->m_bHandDrawn; });
}

void CTreeModel::EnsureTakerForClickPlaceID(CGenerator* pParent, int nId)
{
    std::vector<CGenerator*> vChildren;
    GetAllGeneratorsLinkedFrom(pParent, vChildren);
    CGenerator* pFree = nullptr;
    for (CGenerator* pChild : vChildren)
    {
        const int nValue = ClickPlaceValue(pChild);
        if (nValue == nId)
            return;
        if (nValue == c_nClickPlaceReady && !pFree)
            pFree = pChild;
    }
    if (pFree)
    {
        pFree->m_pClickPlace->SetAsInt(nId);
        pFree->m_pClickPlace->ValueChanged();
        return;
    }
    CGenerator* pTaker = LoadInternalTemplate(c_szClickPlaceTemplate);
    if (!pTaker || !pTaker->m_pClickPlace)
        return;
    pTaker->m_pClickPlace->SetAsInt(nId);
    pTaker->m_pClickPlace->ValueChanged();
    pTaker->SetLevel(pParent->GetLevel() + 1);
    CObjectManager::NewLink(this, pParent, pTaker);
    pTaker->m_bEverBeenLinked = true;
    ZizSysApp::m_pZizSysApp->OrganizeSandbox(false);
}
