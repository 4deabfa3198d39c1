// A mesh helper's snapping onto nodes and the sending of its curve to a parent node as a new
// hand-drawn node.
#include "scene/CGeoCapture.h"

#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CPointSpline.h"
#include "ziz/curves/CRandom.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/CSplineProperty.h"

#include <ctime>
#include <iterator>

namespace
{

// Where a point leaves a branch, as the start percent along it; false when it cannot be found.
bool NearestStartPercent(CNode* pBranch, const ZizVec3& vecPoint, float& fAlong, float& fAround)
{
    int nRequirement = 0;
    return pBranch->GetNearestHandDrawnOriginationPercents(vecPoint, fAlong, fAround, nRequirement);
}

// Right after the first run of the generator's children, or at the end when there is none.
void InsertAmongSiblings(CNode* pParent, CNode* pNewNode, CGenerator* pGenerator)
{
    unsigned int uiIndex = 0;
    bool bInRun = false;
    for (ZizDisplayObject* pChild : pParent->GetChildren())
    {
        const CNode* pNode = dynamic_cast<const CNode*>(pChild);
        const bool bOfGenerator = pNode && pNode->GetGenerator() == pGenerator;
        if (bInRun && !bOfGenerator)
        {
            pParent->InsertChild(pNewNode, uiIndex, true);
            return;
        }
        bInRun = bInRun || bOfGenerator;
        ++uiIndex;
    }
    pParent->AddChild(pNewNode, true);
}

} // namespace

void CGeoCapture::ReactToClickMove(const ZizVec3& vecPoint, const ZizVec3&, bool, ZizDisplayObject* pHit,
                                   ZizLine& cPickLine)
{
    CNode* pNode = dynamic_cast<CNode*>(pHit);
    if (!pNode)
        return;
    if (pNode->IsBranchNode())
    {
        float fAlong = 0.0f, fAround = 0.0f;
        if (!NearestStartPercent(pNode, vecPoint, fAlong, fAround))
            return;
        ZizVec3 vecAnchor;
        ZizMatrix3 matFrame, matAnchor;
        float fRadius = 0.0f, fDistance = 0.0f, fLimit = 0.0f;
        pNode->ComputeAnchorPoint(fAlong, fAround, -1, vecAnchor, matFrame, matAnchor, fRadius, fDistance, nullptr, 0,
                                  nullptr, false);
        m_fSuggestedRadius = 0.6f * pNode->GetRadiusLimitFromPosition(fAlong, 0, fLimit);
        SetTranslation(vecAnchor);
        return;
    }
    ZizVec3 vecCentre;
    float fSize = 0.0f;
    if (!CVerdeluneBaseObject::Skewer(vecPoint, pNode, cPickLine, vecCentre, fSize))
        return;
    m_fSuggestedRadius = 0.6f * fSize;
    SetTranslation(vecCentre);
}

void CGeoCapture::DeliverNode(CNode* pNode)
{
    if (!pNode)
        return;
    if (!m_pBuddy)
    {
        ZizPrintToConsole("<error>INTERNAL: Top dot association not found.\n");
        return;
    }
    if (m_eType != 0)
    {
        ZizPrintToConsole("<error>INTERNAL: Node delivered to invalid object.\n");
        return;
    }
    std::vector<CGenerator*> vLinked, vCandidates;
    if (m_pTreeModel && pNode->GetGenerator())
        m_pTreeModel->GetAllGeneratorsLinkedFrom(pNode->GetGenerator(), vLinked);
    for (CGenerator* pGenerator : vLinked)
        if (pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsBranchNode() && pGenerator->m_bHandDrawn)
            vCandidates.push_back(pGenerator);
    std::vector<ZizVec3> vCurve;
    if (vCandidates.empty())
    {
        BuildCurve(vCurve);
        SendCurveToNewGenerator(pNode, vCurve);
        return;
    }
    std::vector<std::string> vEntries;
    for (CGenerator* pGenerator : vCandidates)
    {
        const std::string strName = pGenerator->GetName();
        vEntries.push_back((strName.empty() ? "undefined" : strName) + (pGenerator->IsHidden() ? " (hidden)" : ""));
    }
    vEntries.emplace_back("");
    vEntries.emplace_back("New generator");
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizDisplaySystem* pView = pHost ? pHost->GetActiveDisplaySystem() : nullptr;
    const int nChoice = pView ? pView->ChoosePopupMenuEntry(vEntries) : -1;
    if (nChoice >= 0 && nChoice < static_cast<int>(vCandidates.size()))
    {
        BuildCurve(vCurve);
        SendCurve(pNode, vCandidates[static_cast<size_t>(nChoice)], vCurve);
    }
    else if (nChoice == static_cast<int>(vEntries.size()) - 1)
    {
        BuildCurve(vCurve);
        SendCurveToNewGenerator(pNode, vCurve);
    }
}

void CGeoCapture::BuildCurve(std::vector<ZizVec3>& vCurve)
{
    const size_t n = m_vPointSequence.size();
    if (n >= 2)
    {
        CPointSpline::ComputeEvenlySpacedPoints(m_vPointSequence, vCurve, static_cast<int>(10 * n));
        return;
    }
    vCurve.push_back(GetTranslation());
    if (m_pBuddy)
        vCurve.push_back(m_pBuddy->GetTranslation());
}

void CGeoCapture::SendCurveToNewGenerator(CNode* pNode, std::vector<ZizVec3>& vCurve)
{
    if (vCurve.size() < 2)
        return;
    if (!pNode)
    {
        ZizPrintToConsole("<warning>Please associate this GeoCapture object with a node in the model.\n");
        return;
    }
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    CTreeDocument* pDocument = pHost ? pHost->GetActiveTreeDocument() : nullptr;
    if (!pDocument || !m_pTreeModel)
    {
        ZizPrintToConsole("<error>INTERNAL: Invalid model.\n");
        return;
    }
    const std::string strName = m_pTreeModel->UniqueGeneratorName("Spine", nullptr);
    std::vector<CGenerator*> vCreated;
    if (!pDocument->LoadTemplateFile(pHost->GetExePath() + "/../internal_templates/spine.vqt", true, true, &vCreated))
    {
        ZizPrintToConsole("<error>INTERNAL: Could not create spine generator.\n");
        return;
    }
    if (vCreated.size() != 1)
    {
        ZizPrintToConsole("<error>INTERNAL: Invalid spine template.\n");
        return;
    }
    Select(true);
    CGenerator* pParentGenerator = pNode->GetGenerator();
    CGenerator* pSpine = vCreated.front();
    CObjectManager::NewLink(m_pTreeModel, pParentGenerator, pSpine);
    pSpine->SetLevel((pParentGenerator ? pParentGenerator->GetLevel() : 0) + 1);
    pSpine->SetName(strName);
    if (auto* pRadius = dynamic_cast<CSplineProperty*>(pSpine->GetProperty("Skin:Radius:Absolute")))
    {
        const float fSpan = vCurve.front().DistanceTo(vCurve.back());
        const float fRadius = m_fSuggestedRadius > 0.0f ? m_fSuggestedRadius : 0.03f * fSpan;
        if ((m_fSuggestedRadius > 0.0f || fSpan > 0.0f) && fRadius != pRadius->m_fValue)
        {
            pRadius->m_fValue = fRadius;
            pRadius->MarkAsDirty();
        }
    }
    SendCurve(pNode, pSpine, vCurve);
    pHost->OrganizeSandbox(false);
}

void CGeoCapture::SendCurve(CNode* pNode, CGenerator* pGenerator, std::vector<ZizVec3>& vCurve)
{
    CNode* pNew = pGenerator->GetTemplateNode()->Clone();
    pNew->SetGenerator(pGenerator);
    pGenerator->AddNode(pNew);
    if (pNode->IsBranchNode())
    {
        float fAlong = 0.0f, fAround = 0.0f;
        if (!vCurve.empty() && NearestStartPercent(pNode, vCurve.front(), fAlong, fAround))
        {
            pNew->SetAbsoluteStartPercent(fAlong);
            pNew->SetRelativeStartPercent(fAlong);
        }
    }
    else
    {
        pNew->SetAbsoluteStartPercent(0.0f);
        pNew->SetRelativeStartPercent(0.0f);
    }
    const unsigned int uiTime = static_cast<unsigned int>(std::time(nullptr));
    pNew->m_uiSeedId = static_cast<uint32_t>(2147483648.0 * double(CRandom::m_pTable[uiTime % 9999u + 1u]));
    pNew->SetInheritedSizeScalar(pNode->GetEffectiveSizeScalar());
    InsertAmongSiblings(pNode, pNew, pGenerator);
    if (!pNew->IsHidden())
        pGenerator->ComputeNodeValues(pNew, false, true);
    if (vCurve.size() >= 2)
        pNew->SetHandDrawnWithPoints(vCurve, pNew->GetCurveFitForNewHandDrawnObjects());
}
