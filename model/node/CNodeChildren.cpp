// Child creation: each linked generator's spots on this node become its children, reusing the
// children already there, creating the missing ones and dropping the rest.
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <iterator>

struct CNode::SPlacement
{
    CGenerator* m_pGenerator = nullptr;
    SLocations m_vSpots;
    bool m_bPlaced = false;
};

void CNode::ComputeChildrenOnly()
{
    if (m_uiFlags.m_bChildrenDirty)
        ComputeChildren(0);
    m_uiFlags.m_bHandlesOutdated = true;
}

void CNode::DestroyChildren()
{
    for (CNode* pChild : GetNodeChildren())
        DeleteChild(pChild);
}

void CNode::ComputeChildren(int nPass)
{
    if (!m_uiFlags.m_bChildrenDirty || m_uiFlags.m_bPruned)
        return;
    CTreeModel* pModel = GetTreeModel();
    if (!pModel)
    {
        ZizPrintToConsole("<error>Failed to find generation information.  Compute halted.\n");
        return;
    }
    std::vector<CLink*> vLinks;
    pModel->GetAllLinksFrom(m_pGenerator, vLinks);
    if (vLinks.empty())
    {
        DestroyChildren();
        return;
    }
    std::vector<SPlacement> vPlacements(vLinks.size());
    for (size_t i = 0; i < vLinks.size(); ++i)
        vPlacements[i].m_pGenerator = vLinks[i]->GetTargetGenerator();
    const bool bAllHandled = PlaceChildrenOfGenerators(nPass, vPlacements);
    if (vPlacements.size() >= 2)
        RunExtensionContest(vPlacements);
    if (!m_uiFlags.m_bHiddenByGrowth)
    {
        for (SPlacement& sPlacement : vPlacements)
        {
            if (sPlacement.m_bPlaced)
                CreateChildrenOfGenerator(sPlacement);
        }
    }
    if (bAllHandled)
        m_uiFlags.m_bChildrenDirty = false;
}

// Steps 5 to 8: runs the placement of every generator whose pass has come; false when one was
// deferred to a later pass.
bool CNode::PlaceChildrenOfGenerators(int nPass, std::vector<SPlacement>& vPlacements)
{
    const float fScalar = GetEffectiveSizeScalar();
    const float fParentSize = fScalar == 0.0f ? 0.0f : GetSize() * (1.0f / fScalar);
    m_uiFlags.m_bHiddenByGrowth = false;
    const int nVersion = GetVersion();
    const unsigned int uiSeedBase = nVersion > 7 ? static_cast<unsigned int>(m_nPlacementSeed) : m_uiSeedId;
    bool bAllHandled = true;
    for (size_t i = 0; i < vPlacements.size(); ++i)
    {
        CGenerator* pGenerator = vPlacements[i].m_pGenerator;
        if (!pGenerator || m_setChildGeneratorsDone.count(pGenerator))
            continue;
        if (nPass == -1 && pGenerator->m_nPassIndex == 0)
        {
            pGenerator->m_nAcceptedPass = -1;
        }
        else if (nPass < pGenerator->m_nPassIndex)
        {
            bAllHandled = false;
            continue;
        }
        else if (!pGenerator->m_bComputed)
        {
            pGenerator->m_nAcceptedPass = nPass;
        }
        const unsigned int uiSeed = nVersion < 9 ? uiSeedBase : uiSeedBase + static_cast<unsigned int>(i);
        vPlacements[i].m_bPlaced = true;
        pGenerator->FillLocationVector(uiSeed, vPlacements[i].m_vSpots, fParentSize, this, false);
    }
    return bAllHandled;
}

namespace
{
bool IsLiveExtension(const SLocation& sSpot)
{
    return sSpot.Is(SLocation::Extension) && !sSpot.Is(SLocation::Pruned);
}
} // namespace

// Spots of different generators that continue this node under one extension key compete; the
// lighter one is pruned, and of two equal weights the earlier link's spot loses.
void CNode::RunExtensionContest(std::vector<SPlacement>& vPlacements)
{
    for (size_t i = 0; i < vPlacements.size(); ++i)
    {
        SLocations& vSpots = vPlacements[i].m_vSpots;
        for (size_t j = 0; j < vSpots.size(); ++j)
        {
            SLocation& sSpot = vSpots[j];
            for (size_t k = 0; k < vPlacements.size() && IsLiveExtension(sSpot); ++k)
            {
                if (k == i)
                    continue;
                SLocations& vOthers = vPlacements[k].m_vSpots;
                for (size_t m = 0; m < vOthers.size(); ++m)
                {
                    SLocation& sOther = vOthers[m];
                    if (!IsLiveExtension(sSpot))
                        break;
                    if (!IsLiveExtension(sOther) || sOther.m_nExtensionSpot != sSpot.m_nExtensionSpot)
                        continue;
                    if (sSpot.m_fKnockoutRank <= sOther.m_fKnockoutRank)
                        sSpot.Set(SLocation::Pruned);
                    else
                        sOther.Set(SLocation::Pruned);
                }
            }
        }
    }
}

void CNode::CreateChildrenOfGenerator(SPlacement& sPlacement)
{
    CGenerator* pGenerator = sPlacement.m_pGenerator;
    std::list<ZizDisplayObject*>& lChildren = GetChildren();
    auto itRun = lChildren.begin();
    while (itRun != lChildren.end() && static_cast<CNode*>(*itRun)->GetGenerator() != pGenerator)
        ++itRun;
    unsigned int uiSeedId = 0;
    for (size_t j = 0; j < sPlacement.m_vSpots.size(); ++j)
    {
        const SLocation& sSpot = sPlacement.m_vSpots[j];
        CNode* pChild = nullptr;
        const bool bReused = itRun != lChildren.end() && static_cast<CNode*>(*itRun)->GetGenerator() == pGenerator;
        if (bReused)
        {
            pChild = static_cast<CNode*>(*itRun);
            ++itRun;
        }
        else
        {
            CGenerator* pSpotGenerator = sSpot.m_pGenerator ? sSpot.m_pGenerator : pGenerator;
            pChild = pSpotGenerator->CreateNodeFromTemplate();
            // Without a template nothing more of this generator can be placed on this node.
            if (!pChild)
                break;
            lChildren.insert(itRun, pChild);
            pChild->SetGenerator(pSpotGenerator);
            pSpotGenerator->AddNode(pChild);
            pChild->SetParent(this, true);
        }
        ApplySpotToChild(pChild, sSpot, uiSeedId++, !bReused, pGenerator);
    }
    // The rest of the run is surplus: hand-drawn generators keep it, others drop it.
    while (itRun != lChildren.end() && static_cast<CNode*>(*itRun)->GetGenerator() == pGenerator)
    {
        CNode* pChild = static_cast<CNode*>(*itRun++);
        if (pGenerator->m_bHandDrawn)
            pChild->MarkFrameAsDirty();
        else
            DeleteChild(pChild);
    }
    m_setChildGeneratorsDone.insert(pGenerator);
}

void CNode::ApplySpotToChild(CNode* pChild, const SLocation& sSpot, unsigned int uiSeedId, bool bNew,
                             CGenerator* pGenerator)
{
    pChild->m_uiSeedId = uiSeedId;
    pChild->m_uiFlags.m_bParentGeneration = sSpot.Is(SLocation::ParentGeneration);
    pChild->Prune(sSpot.Is(SLocation::Pruned));
    pChild->ResetForCompute();
    const bool bKeepPercents = pGenerator->m_bHandDrawn || pChild->m_pHandDrawn;
    const bool bMoved = sSpot.m_fRelativeStartPercent != pChild->GetRelativeStartPercent();
    if (!bKeepPercents)
    {
        pChild->SetRelativeStartPercent(sSpot.m_fRelativeStartPercent);
        pChild->SetAbsoluteStartPercent(sSpot.m_fAbsoluteStartPercent);
        pChild->SetAngleStartPercent(sSpot.m_fAngleStartPercent);
    }
    const bool bChanged = bNew || bMoved;
    if (bChanged || pChild->GetLocalSizeScalar() != sSpot.m_fLocalSizeScalar)
    {
        pChild->SetLocalSizeScalar(sSpot.m_fLocalSizeScalar);
        pChild->SetInheritedSizeScalar(GetEffectiveSizeScalar());
    }
    pChild->SetSink(sSpot.m_fSink);
    pChild->m_nSpotValue = sSpot.m_nFacing;
    pChild->m_nExtensionKey = static_cast<int16_t>(sSpot.m_nExtensionSpot);
    pChild->m_uiFlags.m_bExtension = sSpot.Is(SLocation::Extension);
    pChild->m_uiFlags.m_bUnderShapeInfluence = m_uiFlags.m_bShapeSource || m_uiFlags.m_bUnderShapeInfluence;
    pChild->m_nPlacementSeed = sSpot.m_nRandomSeed;
    pChild->m_nSpotReference = -1;
    pChild->m_nAnchorIndex = sSpot.m_nAnchorIndex;
    const bool bAlternate = sSpot.Is(SLocation::ClickAnchored);
    if (bAlternate)
    {
        pChild->m_fAbsoluteStartPercent = sSpot.m_fClickAbsolutePercent;
        pChild->m_fRelativeStartPercent = sSpot.m_fClickRelativePercent;
        pChild->m_nAnchorIndex = sSpot.m_nClickAnchorIndex;
    }
    pChild->m_uiFlags.m_bAlternateAnchor = bAlternate;
    if (sSpot.Is(SLocation::RayPlaced))
        pChild->m_nSpotReference = sSpot.m_nRayHitIndex;
    pChild->m_uiFlags.m_bSiblingExtensions = sSpot.Is(SLocation::SiblingExtensions);
    if (bChanged)
        pGenerator->ComputeNodeValues(pChild, false, true);
    pChild->MarkFrameAsDirty();
}
