#include "model/node/CNode.h"

#include "data/NodeRandom.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstring>
#include <utility>

static_assert(sizeof(CNode::SFlags) == 4, "the node flag word is 32 bits");

uint32_t CNode::SFlags::GetWord() const
{
    return std::bit_cast<uint32_t>(*this);
}

void CNode::SFlags::SetWord(uint32_t uiWord)
{
    *this = std::bit_cast<SFlags>(uiWord);
}

int32_t CNode::DrawBufferRandom()
{
    return static_cast<int32_t>(1024.0f * g_cRandom.GetUniform());
}

void CNode::InitialiseMembers()
{
    for (int16_t& nIndex : m_anCommonEditIndex)
        nIndex = -1;
    m_uiFlags.SetWord(0);
    m_uiFlags.m_bFrameDirty = true;
    m_uiFlags.m_bSkinDirty = true;
    m_uiFlags.m_bHierarchyValid = true;
    m_uiFlags.m_bAllowForces = true;
    m_nBufferRandom = DrawBufferRandom();
}

CNode::CNode() : m_matStart(true), m_matAnchorStart(true), m_matForceAlignment(true)
{
    InitialiseMembers();
}

// A clone carries the node's values, edits and records, but no place in the scene graph, no
// per-node property set and no ray-cast scene.
CNode::CNode(const CNode& other)
    : ZizDisplayObject(other), CVerdeluneBaseObject(other), m_matStart(other.m_matStart),
      m_matAnchorStart(other.m_matAnchorStart), m_vForceProperties(other.m_vForceProperties),
      m_vecStartPos(other.m_vecStartPos), m_pGenerator(other.m_pGenerator), m_uiSeedId(other.m_uiSeedId),
      m_fAbsoluteStartPercent(other.m_fAbsoluteStartPercent), m_fRelativeStartPercent(other.m_fRelativeStartPercent),
      m_fRelativeStartPercentForParentCurve(other.m_fRelativeStartPercentForParentCurve),
      m_fAngleStartPercent(other.m_fAngleStartPercent), m_fEffectiveStartPercent(other.m_fEffectiveStartPercent),
      m_fLocalSizeScalar(other.m_fLocalSizeScalar), m_fInheritedSizeScalar(other.m_fInheritedSizeScalar),
      m_fSink(other.m_fSink), m_fSeasonOffset(other.m_fSeasonOffset),
      m_fParentRadiusAtStart(other.m_fParentRadiusAtStart),
      m_fPreviousParentRadiusAtStart(other.m_fPreviousParentRadiusAtStart), m_fStartDistance(other.m_fStartDistance),
      m_nFrameStamp(other.m_nFrameStamp), m_nSpotValue(other.m_nSpotValue), m_vNodeEdits(other.m_vNodeEdits),
      m_nExtensionKey(other.m_nExtensionKey), m_nPlacementSeed(other.m_nPlacementSeed),
      m_nAnchorIndex(other.m_nAnchorIndex), m_matForceAlignment(other.m_matForceAlignment),
      m_nSpotReference(other.m_nSpotReference), m_uiFlags(other.m_uiFlags)
{
    GetChildren().clear();
    SetParent(nullptr, false);
    std::memcpy(m_anCommonEditIndex, other.m_anCommonEditIndex, sizeof(m_anCommonEditIndex));
    for (SForceOffsetProperty& sForce : m_vForceProperties)
        sForce.m_pProperty = nullptr;
    const size_t nRecs = other.m_pOffsetProperties ? other.GetPropertyRecs().size() : 0;
    if (nRecs > 0)
    {
        m_pOffsetProperties = new COffsetProperty[nRecs];
        std::copy(other.m_pOffsetProperties, other.m_pOffsetProperties + nRecs, m_pOffsetProperties);
    }
    if (other.m_pHandDrawn)
        m_pHandDrawn = new SHandDrawnData(*other.m_pHandDrawn);
    if (other.m_pFreeHand)
        m_pFreeHand = new SFreeHandData(*other.m_pFreeHand);
    m_uiFlags.m_bHasProperties = false;
    m_uiFlags.m_bAddingProperties = false;
    m_nBufferRandom = DrawBufferRandom();
}

CNode::~CNode()
{
    ReportNewMessage(MESSAGE_FORGET); // no message keeps a destroyed node
    CNode* pParent = GetNodeParent();
    if (pParent && (pParent->IsStartNode() || pParent->IsStitchNode()) && ZizSysApp::m_pZizSysApp)
    {
        if (ZizDisplaySystem* pDisplay = ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem())
            pDisplay->RemoveAnchorForNode(this);
    }
    if (CTreeModel* pModel = GetTreeModel())
        pModel->ForgetDestroyedNode(this);
    delete m_pHandDrawn;
    m_pHandDrawn = nullptr;
    delete m_pFreeHand; // releases its own ray-cast scene
    m_pFreeHand = nullptr;
    delete[] m_pCommonProperties;
    m_pCommonProperties = nullptr;
    delete[] m_pOffsetProperties;
    m_pOffsetProperties = nullptr;
    m_setChildGeneratorsDone.clear();
    m_vNodeEdits.clear();
    ReleaseRayCast();
}

void CNode::ReleaseRayCast()
{
    // CRayCast releases its scene and geometry inside the "raycast" critical section.
    m_cRayCast.End();
}

std::string CNode::GetName() const
{
    if (!m_pGenerator)
        return GetType();
    const std::string strPosition =
        ZizFormatString("(X:%g, Y:%g, Z:%g)", m_vecStartPos.x, m_vecStartPos.y, m_vecStartPos.z);
    return m_pGenerator->GetName() + ZizFormatString("_node_%s", strPosition.c_str());
}

bool CNode::IsPropertyButton(ZizProperty* pProperty) const
{
    return m_pCommonProperties && pProperty && pProperty == m_pCommonProperties[c_nClearNodeEditsProperty];
}

CTreeModel* CNode::GetTreeModel() const
{
    return m_pGenerator ? m_pGenerator->GetTreeModel() : nullptr;
}

SDegradation* CNode::GetDegradation() const
{
    CTreeModel* pModel = GetTreeModel();
    return pModel ? &pModel->m_sDegradation : nullptr;
}

// The reporter itself records nothing in the host-integration mode.
void CNode::ReportNewMessage(EMessage eMessage)
{
    if (m_pGenerator)
        m_pGenerator->GetReporter()->ReportNew(eMessage, this);
}

const SEdit* CNode::GetNodeEdit(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vNodeEdits.size())
        return nullptr;
    return &m_vNodeEdits[static_cast<size_t>(nIndex)];
}

SEdit* CNode::GetNodeEdit(int nIndex)
{
    return const_cast<SEdit*>(std::as_const(*this).GetNodeEdit(nIndex));
}

float CNode::GetCommonEditValue(ECommonOffsets eSlot) const
{
    const SEdit* pEdit = GetNodeEdit(m_anCommonEditIndex[eSlot]);
    return pEdit ? pEdit->m_Value.AsFloat() : 0.0f;
}

// Hierarchy.

CNode* CNode::GetNodeParent() const
{
    ZizDisplayObject* pParent = GetParent();
    if (!pParent || !pParent->IsTreeNode())
        return nullptr;
    return static_cast<CNode*>(pParent)->ConfirmParent();
}

std::vector<CNode*> CNode::GetNodeChildren() const
{
    std::vector<CNode*> vChildren;
    vChildren.reserve(GetChildren().size());
    for (ZizDisplayObject* pChild : GetChildren())
        vChildren.push_back(static_cast<CNode*>(pChild));
    return vChildren;
}

void CNode::Count(unsigned int& uiCount)
{
    ++uiCount;
    for (CNode* pChild : GetNodeChildren())
        pChild->Count(uiCount);
}

CNode* CNode::FindNodeByGuid(const ZIZ_GUID& cGuid)
{
    if (GetGuid() == cGuid)
        return this;
    for (CNode* pChild : GetNodeChildren())
    {
        // GetGuid creates a missing identity through the host inside "CreateUUid".
        if (CNode* pFound = pChild->FindNodeByGuid(cGuid))
            return pFound;
    }
    return nullptr;
}

void CNode::FindNode(CNode* pNode)
{
    for (CNode* pChild : GetNodeChildren())
        pChild->FindNode(pNode);
}

void CNode::PrintNode()
{
    for (CNode* pChild : GetNodeChildren())
        pChild->PrintNode();
}

CNode* CNode::GetBranchWindParent()
{
    if (ImplementsBranchWind())
        return this;
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetBranchWindParent() : this;
}

CNode* CNode::GetOriginalExtensionParent()
{
    CNode* pNode = this;
    // A well-formed chain ends at a node that is no extension; a broken one ends at this node.
    for (int nGuard = 0; pNode->m_uiFlags.m_bExtension && nGuard < 100000; ++nGuard)
    {
        CNode* pNext = pNode->GetExtensionParent();
        if (!pNext || pNext == pNode)
            return this;
        pNode = pNext;
    }
    return pNode->m_uiFlags.m_bExtension ? this : pNode;
}

CNode* CNode::GetDeformParent()
{
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetDeformParent() : nullptr;
}

int CNode::GetBoneIDForPercent(float, int)
{
    CNode* pParent = GetNodeParent();
    if (!pParent)
        return 0;
    const float fStart = m_fAbsoluteStartPercent + GetCommonEditValue(COMMON_POSITION);
    return pParent->GetBoneIDForPercent(fStart, static_cast<int>(m_uiSeedId));
}

bool CNode::SupportsSceneAnchors()
{
    if (SupportsSceneAnchorsNoMatterWhat())
        return true;
    CNode* pParent = GetNodeParent();
    return pParent && (pParent->IsStartNode() || pParent->IsStitchNode());
}

unsigned int CNode::GetCumulativeSeedId() const
{
    // Each generation up weighs a third of the one below, never less than 1.
    unsigned int uiWeight = 100000;
    unsigned int uiSum = 0;
    for (const CNode* pNode = this; pNode; pNode = pNode->GetNodeParent())
    {
        uiSum += uiWeight * (pNode->m_uiSeedId + 1);
        uiWeight = std::max(uiWeight / 3, 1u);
    }
    return uiSum;
}

// Visibility and deletion.

void CNode::Hide(bool bHide)
{
    ZizDisplayObject::Hide(bHide);
    MarkFrameAsDirty();
    if (m_pGenerator)
        m_pGenerator->m_bBuffersChanged = true;
    if (IsStitchNode())
    {
        if (CNode* pParent = GetNodeParent())
            pParent->MarkFrameAsDirty();
    }
    const bool bLoading = ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsLoading();
    if (!IsHidden() && !bLoading && m_pGenerator)
        m_pGenerator->ComputeNodeValues(this, false, true);
}

void CNode::ToggleHidden()
{
    ZizDisplayObject::ToggleHidden();
    MarkFrameAsDirty();
    if (m_pGenerator)
        m_pGenerator->m_bBuffersChanged = true;
    const bool bLoading = ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsLoading();
    CTreeModel* pModel = GetTreeModel();
    const bool bPaused = pModel && pModel->m_bComputePaused;
    if (!IsHidden() && !bLoading && !bPaused && m_pGenerator)
        m_pGenerator->ComputeNodeValues(this, false, true);
}

bool CNode::AreChildrenHiddenWithParent() const
{
    return m_uiFlags.m_bCulled || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted;
}

bool CNode::IsVisible(bool bIgnoreGenerator) const
{
    if (!ValidToRender() || m_uiFlags.m_bCulled || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted ||
        m_uiFlags.m_bHiddenByGrowth || IsHidden())
        return false;
    if (!bIgnoreGenerator && m_pGenerator && m_pGenerator->IsHidden())
        return false;
    for (const CNode* pAncestor = GetNodeParent(); pAncestor; pAncestor = pAncestor->GetNodeParent())
    {
        const SFlags& sFlags = pAncestor->m_uiFlags;
        if (sFlags.m_bHiddenByGrowth && sFlags.m_bExtension)
            continue;
        if (!pAncestor->ValidToRender() || sFlags.m_bPruned || sFlags.m_bDeleted || sFlags.m_bHiddenByGrowth ||
            pAncestor->IsHidden())
            return false;
    }
    return true;
}

bool CNode::IsElligibleForHints()
{
    if (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return false;
    if (IsSelected() || (m_pGenerator && m_pGenerator->IsSelected()))
        return true;
    CNode* pSupport = GetSupportNode();
    return pSupport && pSupport->IsSelected();
}

void CNode::Delete()
{
    m_uiFlags.m_bDeleted = true;
    if (CTreeModel* pModel = GetTreeModel())
        pModel->KillControlPoints(this, false);
    if (m_pGenerator)
        m_pGenerator->MarkParentGeneratorNodeChildrenAsDirty();
    Select(false);
}

// Sizes, sink and percents.

float CNode::GetEffectiveSizeScalar() const
{
    return (m_fLocalSizeScalar + GetCommonEditValue(COMMON_SIZE_SCALAR)) * m_fInheritedSizeScalar;
}

void CNode::SetLocalSizeScalar(float fScalar)
{
    m_fLocalSizeScalar = fScalar;
    PropagateInheritedSizeScalar(GetEffectiveSizeScalar());
}

void CNode::SetInheritedSizeScalar(float fScalar)
{
    if (fScalar == m_fInheritedSizeScalar)
        return;
    m_fInheritedSizeScalar = fScalar;
    PropagateInheritedSizeScalar(GetEffectiveSizeScalar());
}

void CNode::PropagateInheritedSizeScalar(float fScalar)
{
    MarkFrameAsDirty();
    for (CNode* pChild : GetNodeChildren())
        pChild->SetInheritedSizeScalar(fScalar);
}

float CNode::GetEffectiveSink() const
{
    return (GetSink() + GetCommonEditValue(COMMON_SINK)) * GetEffectiveSizeScalar();
}

void CNode::SetRelativeStartPercent(float fPercent)
{
    m_fRelativeStartPercent = fPercent;
    m_fRelativeStartPercentForParentCurve = fPercent;
}

float CNode::GetAdjustedPosition() const
{
    return std::clamp(m_fAbsoluteStartPercent + GetCommonEditValue(COMMON_POSITION), 0.0f, 1.0f);
}

float CNode::GetAdjustedAngle() const
{
    return m_fAngleStartPercent + GetCommonEditValue(COMMON_ROTATION);
}

void CNode::GlobalScale(float fFactor, const std::string& strUndoText)
{
    const ECommonOffsets aGroups[2][3] = {{COMMON_X, COMMON_Y, COMMON_Z},
                                          {COMMON_ANCHOR_X, COMMON_ANCHOR_Y, COMMON_ANCHOR_Z}};
    for (const auto& aSlots : aGroups)
    {
        bool bAny = false;
        for (ECommonOffsets eSlot : aSlots)
            bAny = bAny || m_anCommonEditIndex[eSlot] >= 0;
        if (!bAny)
            continue;
        if (ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, strUndoText, false);
        for (ECommonOffsets eSlot : aSlots)
        {
            if (SEdit* pEdit = GetNodeEdit(m_anCommonEditIndex[eSlot]))
                pEdit->m_Value = pEdit->m_Value.AsFloat() * fFactor;
        }
    }
    for (CNode* pChild : GetNodeChildren())
        pChild->GlobalScale(fFactor, strUndoText);
}

// Extents and drawing.

void CNode::AddExactExtents(ZizBox3& cBox)
{
    const ZizBox3 cOwn = GetExtents();
    bool bValid = true;
    for (int i = 0; i < 3; ++i)
    {
        if (cOwn.m_vecMin[i] == FLT_MAX || cOwn.m_vecMax[i] == -FLT_MAX || cOwn.m_vecMin[i] > cOwn.m_vecMax[i])
            bValid = false;
    }
    if (bValid)
    {
        cBox.ExpandAround(cOwn.m_vecMin);
        cBox.ExpandAround(cOwn.m_vecMax);
    }
    for (CNode* pChild : GetNodeChildren())
        pChild->AddExactExtents(cBox);
}

void CNode::Draw3D(unsigned int, bool, const ZizCameraDescription*, bool)
{
    ZizPrintToConsole("<error> INTERNAL ERROR: Node '%s' rendered directly\n", GetName().c_str());
}

void CNode::DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints, const ZizCameraDescription* pCamera)
{
    if (m_pGenerator && m_pGenerator->m_bExcludedFromHierarchy)
        return;
    if (IsHidden() || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || m_uiFlags.m_bHiddenByGrowth)
        return;
    CTreeModel* pModel = GetTreeModel();
    if (m_pGenerator && pModel && m_pGenerator->GetLevel() >= pModel->m_nDisplayLevelLimit)
        return;
    for (CNode* pChild : GetNodeChildren())
        pChild->DrawImmediateModeExtras(bSelected, nLevel, eHints, pCamera);
}

CNode::SRenderGeometry::SRenderGeometry()
    : m_aBuffers{ZizImmediateModeBuffer(10000), ZizImmediateModeBuffer(200), ZizImmediateModeBuffer(200)}
{
}

void CNode::SRenderGeometry::Finish()
{
    for (ZizImmediateModeBuffer& cBuffer : m_aBuffers)
    {
        if (cBuffer.NumVertices() >= 1 || cBuffer.NumIndices() > 0)
        {
            cBuffer.FinishVertices();
            cBuffer.FinishIndices(ZizGeometryBuffer::INDEX_SIZE_32);
        }
        else
        {
            cBuffer.Clear();
        }
    }
}

void CNode::SRenderGeometry::Clear()
{
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsGuiSuppressed())
        return;
    for (ZizImmediateModeBuffer& cBuffer : m_aBuffers)
        cBuffer.Clear();
}
