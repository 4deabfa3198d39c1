// The frame stage of a branch: placement on the parent, start roll and radius, then the spine.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/tree/CTreeModel.h"

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypeSpineOnly = 3;

// Material -9 is the season lookup's answer for "this branch has no material this season".
constexpr int c_nNoSeasonMaterial = -9;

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
    m_fSize = 0.0f;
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
    m_bWelded = false;
    m_bSpineComputed = false;
    m_bFlipped = false;
    m_bSubDiv = false;
    m_bGrowing = false;
    m_bUnstopped = true;
    m_bKnockedOut = false;
    m_bCollidedWithForce = false;
    m_uiFlags.m_bValidPosition = false;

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
        CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
        if (!pExtensionParent)
            return;
        CSkin* pSkin = nullptr;
        CSkin* pSecond = nullptr;
        bool bPrimary = false;
        bool bCut = false;
        pExtensionParent->GetExtensionParent()->GetSpineInfo(m_nExtensionKey, 0, pExtensionSpine, pSkin, pSecond,
                                                             bPrimary, bCut, false);
        if (!pExtensionSpine || pExtensionSpine->empty() || !(pExtensionSpine->back().GetRadius() > 0.0f))
            return;
    }
    else
    {
        m_bWelded = BoolValue(c_nRecSkinWeldingEnabled);
        if (m_bWelded)
            m_bWelded = Value(c_nRecSkinWeldingAllow) > 0.5f;
        if (m_bWelded && EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly && pParent && pParent->IsMeshNode())
            m_bWelded = false;
    }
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

    m_fRadius = GetRealRadius();
    if (pExtensionSpine)
    {
        m_vecStartPos = pExtensionSpine->back().m_vecPosition;
        m_matStart = pExtensionSpine->back().m_matFrame;
    }
    m_fSpineLength = 0.0f;
    m_fSize = 0.0f;
    m_fFirstSpineLength = 0.0f;

    if (m_uiFlags.m_bValidPosition && m_pHandDrawn)
        ComputeHandDrawnSpine();
    else if (m_uiFlags.m_bValidPosition)
    {
        ComputeSpine();
        if (m_uiFlags.m_bValidPosition)
            ComputeShaping();
    }
    FreeHandBendSpine();
    Droop();
    SetExtents(SpineBox(m_vSpine));
}
