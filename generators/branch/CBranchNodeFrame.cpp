// The frame stage of a branch: placement on the parent, start roll and radius, then the spine.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpotSpine.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

#include <cmath>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypeSubDivRectangular = 1;
constexpr int c_nSkinTypeSubDivArbitrary = 2;
constexpr int c_nSkinTypeSpineOnly = 3;

// "Failed to attach to parent": conflicted with a sibling, no attachment here, no valid spot.
constexpr int c_nFirstAttachMessage = 13;

// Material -9 is the season lookup's answer for "this branch has no material this season".
constexpr int c_nNoSeasonMaterial = -9;
// The extension spot of a parent's bottom spine.
constexpr int c_nBottomSpot = -5;

// Targets, zones, stitches and meshes placed without an anchor index hand out frames whose Z axis
// lies on their surface, so the branch rolls about a different axis there.
bool ParentGivesSurfaceFrame(const CNode* pParent, const CNode& cNode)
{
    if (!pParent)
        return false;
    return pParent->IsTargetNode() || pParent->IsZoneNode() || pParent->IsStitchNode() ||
           (pParent->IsMeshNode() && cNode.m_nAnchorIndex < 0);
}

ZizBox3 SpineBox(const std::vector<CSpineVertex>& vSpine)
{
    ZizBox3 cBox;
    for (const CSpineVertex& v : vSpine)
        cBox.ExpandAround(v.m_vecPosition);
    return cBox;
}

} // namespace

float CBranchNode::Value(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits);
}

int CBranchNode::IntValue(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsInt(m_vNodeEdits);
}

bool CBranchNode::BoolValue(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsBool(m_vNodeEdits);
}

int CBranchNode::EnumValue(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsEnumeration(m_vNodeEdits, false);
}

float CBranchNode::Profile(float t, int nRecord)
{
    return EvaluatePropertyProfile(t, nRecord);
}

float CBranchNode::ProfileTiled(float t, int nRecord)
{
    ZizBezierSpline* pCurve =
        m_pGenerator ? m_pGenerator->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(nRecord)) : nullptr;
    if (!pCurve)
        return 0.0f;
    return m_pOffsetProperties[nRecord].EvaluateProfileTiled(t, pCurve, m_vNodeEdits);
}

void CBranchNode::ClearBranchData()
{
    m_vSpine.clear();
    m_sLod.m_vSpineSamples.clear();
    m_sLod.m_cSkin.Clear();
    m_fSpineLength = 0.0f;
    m_fFirstSpineLength = 0.0f;
    m_uiFlags.m_bHasSkin = false;
}

void CBranchNode::Destroy()
{
    ClearBranchData();
    m_uiFlags.m_bValidPosition = false;
}

void CBranchNode::ComputeFrame()
{
    ResetFrameFlags();
    KeepGrowthCacheWithTimeline();
    // The caster children weld through is built from the skin this compute replaces.
    RayEndEdit();
    if (BoolValue(c_nRecDecoratorEnabled))
        return;

    CNode* pParent = GetNodeParent();
    const bool bExtension = m_uiFlags.m_bExtension;
    int nMaterialRecord = c_nRecMaterialsBranch;
    if (bExtension && !(pParent && pParent->ForceChildToOverrideExtensionUVs()))
        nMaterialRecord = c_nRecMaterialsExtension;
    int nMaterial = IntValue(nMaterialRecord);
    int nAltMaterial = -1;
    m_pOffsetProperties[nMaterialRecord].GetAsSeasonMaterial(
        this, nMaterialRecord, m_vNodeEdits, GetAltGeneratorValue(nMaterialRecord), GetAltOffsetValue(nMaterialRecord),
        nMaterial, nAltMaterial, false, nullptr);
    if (IsPruned() || nMaterial == c_nNoSeasonMaterial)
    {
        ClearBranchData();
        return;
    }
    m_nMaterialId = nMaterial;
    m_fGrowthRadiusScale = 1.0f;
    if (pParent && pParent->IsSubDivLoser())
        return;

    std::vector<CSpineVertex>* pExtensionSpine = nullptr;
    if (bExtension)
    {
        // The bottom spot: the extension runs down from its parent's bottom, its rings reversed.
        m_uiFlags.m_bChainedExtension = m_nExtensionKey == c_nBottomSpot;
        pExtensionSpine = ExtensionStartSpine(pParent);
        if (!pExtensionSpine)
            return;
        if (m_pGrowthCache)
            m_pGrowthCache->m_matExtensionEnd = pExtensionSpine->back().m_matFrame;
    }
    else
        m_bWelded = WeldWanted(pParent);
    if (m_bWelded && !m_pWeldHints)
        m_pWeldHints = new SWeldHints;

    if (!FetchStartData(m_bWelded ? m_pWeldHints : nullptr, nullptr) || !CheckKnockoutForces())
    {
        Destroy();
        SetExtents(SpineBox(m_vSpine));
        return;
    }

    const float fRoll = Value(c_nRecSpineOrientationStartRoll) * 90.0f;
    if (fRoll != 0.0f)
    {
        const bool bAboutY = !ParentGivesSurfaceFrame(pParent, *this) || m_pHandDrawn;
        m_matStart.Rotate(bAboutY ? ZizVec3::kUnitY : ZizVec3::kUnitZ, fRoll);
        m_matAnchorStart.Rotate(bAboutY ? ZizVec3::kUnitY : ZizVec3::kUnitZ, fRoll);
    }
    if (m_pGrowthCache)
    {
        m_pGrowthCache->m_fAnchorFraction = GetAdjustedPosition();
        m_pGrowthCache->m_fAnchorAngle = GetAdjustedAngle();
        m_pGrowthCache->m_vecStoredBase = m_vecStartPos;
    }

    m_fRadius = GetRealRadius();
    if (pExtensionSpine)
    {
        m_vecStartPos = pExtensionSpine->back().m_vecPosition;
        m_matStart = pExtensionSpine->back().m_matFrame;
    }
    AttachToSubDivParent(pParent);

    if (m_uiFlags.m_bValidPosition && !m_pHandDrawn && !bExtension)
        WeldToParent(pParent);
    if (m_uiFlags.m_bValidPosition)
    {
        if (m_pHandDrawn)
        {
            ComputeHandDrawnSpine();
            if (m_uiFlags.m_bValidPosition)
                WeldDrawnSpine();
        }
        else
            ComputeSpine();
        if (m_uiFlags.m_bValidPosition)
            ComputeShaping();
    }
    if (!m_uiFlags.m_bValidPosition && m_bSubDiv && m_pSubDData && pParent)
        pParent->GiveBackQuads(m_pSubDData->m_vTakenQuads);
    if (m_uiFlags.m_bValidPosition && m_pFreeHand)
        FreeHandBendSpine();
    Droop();
    SetExtents(SpineBox(m_vSpine));
    if (m_pGrowthCache)
        m_pGrowthCache->m_vSpine = m_vSpine;
}

void CBranchNode::ResetFrameFlags()
{
    m_bWelded = false;
    m_bSpineComputed = false;
    m_bFlipped = false;
    m_bSubDiv = false;
    m_bShapeOriented = false;
    m_bGrowing = false;
    m_bObstructed = false;
    m_bWindOrigin = false;
    m_bUnstopped = true;
    m_bKnockedOut = false;
    m_bCollidedWithForce = false;
    m_bFullRadiusAtStepStart = false;
    m_uiFlags.m_bValidPosition = false;
    // The growth stage decides afresh whether the branch shows.
    m_uiFlags.m_bHiddenByGrowth = false;
    if (m_pGrowthCache)
        m_pGrowthCache->m_bFullSpineValid = false;
}

void CBranchNode::KeepGrowthCacheWithTimeline()
{
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && pModel->m_sTimelineData.m_bGrowth)
    {
        if (!m_pGrowthCache)
            m_pGrowthCache = new SGrowthCache;
        return;
    }
    delete m_pGrowthCache;
    m_pGrowthCache = nullptr;
}

std::vector<CSpineVertex>* CBranchNode::ExtensionStartSpine(CNode* pParent)
{
    CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
    CNode* pSpineOwner = pExtensionParent ? pExtensionParent->GetExtensionParent() : nullptr;
    std::vector<CSpineVertex>* pSpine = SpotSpine(pSpineOwner, m_nExtensionKey, false);
    if (!pSpine || pSpine->empty() || !(pSpine->back().GetRadius() > 0.0f))
        return nullptr;
    return pSpine;
}

bool CBranchNode::WeldWanted(const CNode* pParent) const
{
    bool bWeld = BoolValue(c_nRecSkinWeldingEnabled);
    if (bWeld)
        bWeld = Value(c_nRecSkinWeldingAllow) > 0.5f;
    // The lowest resolution never welds.
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && pModel->m_fResolution == 1.0f)
        bWeld = false;
    if (bWeld && EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly && pParent && pParent->IsMeshNode())
        bWeld = false;
    return bWeld;
}

bool CBranchNode::IsSubDivNode() const
{
    const int nType = EnumValue(c_nRecSkinType);
    return nType == c_nSkinTypeSubDivRectangular || nType == c_nSkinTypeSubDivArbitrary;
}

void CBranchNode::AttachToSubDivParent(CNode* pParent)
{
    m_fSpineLength = 0.0f;
    m_fFirstSpineLength = 0.0f;
    m_bSubDiv = IsSubDivNode();
    if (!m_bSubDiv)
        return;
    m_bWelded = false;
    if (m_pSubDData)
    {
        if (pParent)
            pParent->GiveBackQuads(m_pSubDData->m_vTakenQuads);
        m_pSubDData->Reset();
    }
    else
        m_pSubDData = new SSubDData;
    m_pSubDData->m_vecStart = m_vecStartPos;
    if (!pParent || !pParent->IsSubDivNode() || m_uiFlags.m_bExtension)
        return;

    // The spread of the attachment widens on the side the branch leans towards.
    const float a = GetRealStartAngle();
    float fUpper = Value(c_nRecSkinSubdivisionUpperSpread) * 0.5f;
    float fLower = Value(c_nRecSkinSubdivisionLowerSpread) * 0.5f;
    const float k = std::fabs(a - 90.0f) / 90.0f * 4.0f + 1.0f;
    if (a < 90.0f)
        fLower *= k;
    else if (a > 90.0f)
        fUpper *= k;
    float fAngle = 0.0f;
    float fUTiles = 0.0f;
    const int nResult =
        pParent->TakeQuads(m_pSubDData->m_vecStart, fAngle, fUTiles, m_matStart, m_fRadius, fUpper, fLower,
                           Value(c_nRecSkinSubdivisionRelaxScale), m_pSubDData->m_vTakenVertices,
                           m_pSubDData->m_vTakenQuads, EnumValue(c_nRecSkinType) == c_nSkinTypeSubDivRectangular);
    if (nResult >= 1 && nResult <= 3)
    {
        m_pSubDData->m_bLoser = true;
        m_uiFlags.m_bValidPosition = false;
        ReportNewMessage(static_cast<EMessage>(c_nFirstAttachMessage + nResult - 1));
    }
}
