// The per-node property set of a node being node-edited, and turning its changes into edits.
#include "ziz/properties/CSplineProperty.h"

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <mutex>

namespace
{

struct SCommonProperty
{
    const char* m_pszName;
    ZizDataType m_eType;
    int m_nSlot; // the ECommonOffsets edit slot, -1 for none
};

// The 17 common properties in the order of the common array.
constexpr SCommonProperty c_asCommon[CNode::c_nNumCommonProperties] = {{"Common:Position", ZIZ_REAL, 0},
                                                                       {"Common:Rotation", ZIZ_REAL, 1},
                                                                       {"Common:Size scalar", ZIZ_REAL, 2},
                                                                       {"Common:Number of children", ZIZ_INT, 3},
                                                                       {"Common:Clear node edits", ZIZ_BOOL, -1},
                                                                       {"Common:X", ZIZ_REAL, 4},
                                                                       {"Common:Y", ZIZ_REAL, 5},
                                                                       {"Common:Z", ZIZ_REAL, 6},
                                                                       {"Common:Sink", ZIZ_REAL, 7},
                                                                       {"Forces:Allow forces", ZIZ_BOOL, -1},
                                                                       {"Common:Anchor:X", ZIZ_REAL, 8},
                                                                       {"Common:Anchor:Y", ZIZ_REAL, 9},
                                                                       {"Common:Anchor:Z", ZIZ_REAL, 10},
                                                                       {"Common:Anchor:Axis X", ZIZ_REAL, 11},
                                                                       {"Common:Anchor:Axis Y", ZIZ_REAL, 12},
                                                                       {"Common:Anchor:Axis Z", ZIZ_REAL, 13},
                                                                       {"Common:Anchor:Angle", ZIZ_REAL, 14}};

static_assert(c_asCommon[CNode::c_nClearNodeEditsProperty].m_nSlot == -1 &&
                  c_asCommon[CNode::c_nAllowForcesProperty].m_nSlot == -1,
              "the two common properties without an edit slot sit where CNode says");

// The order the properties join the node's property list in.
constexpr int c_anCreationOrder[CNode::c_nNumCommonProperties] = {4,  0,  1,  2,  3,  5,  6,  7, 8,
                                                                  10, 11, 12, 13, 14, 15, 16, 9};

int CommonIndexOfSlot(int nSlot)
{
    for (int i = 0; i < CNode::c_nNumCommonProperties; ++i)
        if (c_asCommon[i].m_nSlot == nSlot)
            return i;
    return -1;
}

ZizSysApp* Host()
{
    return ZizSysApp::m_pZizSysApp;
}

// Makes sure an edit index names an edit, appending a neutral one when it is -1.
template <typename TIndex> SEdit& EnsureEdit(std::vector<SEdit>& vEdits, TIndex& nIndex)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= vEdits.size())
    {
        vEdits.emplace_back();
        nIndex = static_cast<TIndex>(vEdits.size() - 1);
    }
    return vEdits[static_cast<size_t>(nIndex)];
}

// Copies a curve property's profile into an edit: a bent profile always, the flat zero line only
// into a curve the edit already has.
void CopyProfile(CSplineProperty* pCurve, SEdit& sEdit)
{
    pCurve->AllocateProfileSpline();
    const ZizBezierSpline* pProfile = pCurve->GetProfileSpline();
    if (!pProfile)
        return;
    if (!pProfile->IsMinCurve() && !sEdit.m_pSpline)
        sEdit.m_pSpline = new ZizBezierSpline;
    if (sEdit.m_pSpline)
        *sEdit.m_pSpline = *pProfile;
}

// What the changes of one calculation asked for.
struct SChanges
{
    bool m_bChanged = false;
    bool m_bParentDirty = false;
    bool m_bAnchor = false;
    bool m_bSelection = false;
};

} // namespace

void CNode::AddPropertiesFromRecs(const std::vector<SPropertyRec>& vRecs)
{
    if (m_pCommonProperties)
        return;
    m_pCommonProperties = new ZizProperty*[c_nNumCommonProperties]();
    for (int i : c_anCreationOrder)
    {
        ZizProperty* pProperty = CreateProperty(c_asCommon[i].m_pszName, c_asCommon[i].m_eType, false);
        if (pProperty)
            pProperty->m_bSaved = false;
        m_pCommonProperties[i] = pProperty;
    }
    if (m_pCommonProperties[c_nAllowForcesProperty])
        m_pCommonProperties[c_nAllowForcesProperty]->SetDisplayName("Forces:Forces:Allow");
    for (SForceOffsetProperty& sRecord : m_vForceProperties)
        CreateForceProperty(&sRecord);
    const std::vector<int>& vOrder = GetPropertyOrder();
    if (vOrder.size() != vRecs.size())
    {
        ZizPrintToConsole("<error>[INTERNAL ERROR - %s]Property order vector does not match property record "
                          "vector - no properties added.\n",
                          GetName().c_str());
        return;
    }
    if (!m_pOffsetProperties)
        m_pOffsetProperties = new COffsetProperty[vRecs.size()];
    // The copies follow in display order; the shared records are only read, as nodes of the
    // kind make their copies on several threads and each list starts at its own place.
    m_nFirstRecordProperty = static_cast<int32_t>(GetNumProperties());
    for (int j : vOrder)
    {
        if (j < 0 || static_cast<size_t>(j) >= vRecs.size())
            continue;
        m_pOffsetProperties[j].CreateProperty(this, vRecs[static_cast<size_t>(j)]);
    }
    m_uiFlags.m_bHasProperties = true;
}

void CNode::AddPropertiesIfNecessary()
{
    m_uiFlags.m_bAddingProperties = true;
    if (m_pOffsetProperties && !m_uiFlags.m_bHasProperties)
    {
        AddPropertiesFromRecs(GetPropertyRecs());
        SetPropertyDefaults(GetPropertyRecs());
    }
    UpdateAssetProperties(false);
    if (m_pHandDrawn)
        UpdateControlPoints();
    // Refreshing from the edits records nothing.
    InvokeCalculate();
    m_uiFlags.m_bAddingProperties = false;
}

void CNode::SetPropertyDefaults(const std::vector<SPropertyRec>& vRecs)
{
    if (m_pCommonProperties)
    {
        for (int i = 0; i < c_nNumCommonProperties; ++i)
        {
            ZizProperty* p = m_pCommonProperties[i];
            const int nSlot = c_asCommon[i].m_nSlot;
            if (!p || nSlot < 0)
                continue;
            const SEdit* pEdit = GetNodeEdit(m_anCommonEditIndex[nSlot]);
            if (c_asCommon[i].m_eType == ZIZ_INT)
                p->SetAsInt(pEdit ? pEdit->m_Value.AsInt() : 0);
            else
                p->SetAsDouble(pEdit ? pEdit->m_Value.AsFloat() : 0.0);
        }
        ZizProperty* pAllow = m_pCommonProperties[c_nAllowForcesProperty];
        if (pAllow && static_cast<bool>(pAllow->GetAsInt()) != static_cast<bool>(m_uiFlags.m_bAllowForces))
            pAllow->SetAsBool(m_uiFlags.m_bAllowForces);
        for (int i = 0; i < c_nNumCommonProperties; ++i)
            if (m_pCommonProperties[i] && i != c_nClearNodeEditsProperty)
                m_pCommonProperties[i]->m_bChanged = false;
    }
    for (size_t i = 0; m_pOffsetProperties && i < vRecs.size(); ++i)
    {
        ZizProperty* p = GetNodeEditProperty(static_cast<int>(i));
        const int nAlt = vRecs[i].m_nAltIndex;
        const bool bAlt = nAlt != -1 && !IsAltValueGenerated(nAlt);
        m_pOffsetProperties[i].SetDefaults(vRecs[i], p, m_vNodeEdits, bAlt,
                                           bAlt ? GetAltOffsetValue(nAlt) : ZizVariant());
        if (p)
            p->m_bChanged = false;
    }
    UpdateGui();
}

namespace
{

void RecordCommonChanges(CNode& n, SChanges& c)
{
    for (int nSlot = 0; nSlot < CNode::NUM_COMMON_OFFSETS; ++nSlot)
    {
        ZizProperty* p = n.m_pCommonProperties[CommonIndexOfSlot(nSlot)];
        if (!p || !p->HasChanged())
            continue;
        // Reading the property can add edits to the node, so the value is read before the edit it
        // goes into is looked up.
        ZizVariant vValue;
        if (nSlot == CNode::COMMON_NUMBER_OF_CHILDREN)
            vValue = p->GetAsInt();
        else
            vValue = static_cast<float>(p->GetAsDouble());
        EnsureEdit(n.m_vNodeEdits, n.m_anCommonEditIndex[nSlot]).m_Value = vValue;
        c.m_bChanged = true;
        if ((nSlot == CNode::COMMON_POSITION || nSlot == CNode::COMMON_ROTATION) && Host())
            Host()->UpdateNodeManipulators();
        if (nSlot == CNode::COMMON_SIZE_SCALAR)
            n.PropagateInheritedSizeScalar(n.GetEffectiveSizeScalar());
        if (nSlot >= CNode::COMMON_ANCHOR_X)
            c.m_bAnchor = true;
    }
    ZizProperty* pAllow = n.m_pCommonProperties[CNode::c_nAllowForcesProperty];
    if (pAllow && pAllow->HasChanged())
    {
        pAllow->PullData();
        n.m_uiFlags.m_bAllowForces = pAllow->GetAsInt() != 0;
        c.m_bChanged = true;
    }
}

void RecordAssetChange(CNode& n, const SPropertyRec& sRec, ZizProperty* p, int16_t& nEditIndex, SChanges& c)
{
    auto* pGroup = p->IsMultiProperty() ? static_cast<ZizMultiProperty*>(p) : nullptr;
    if (!pGroup || pGroup->GetNumGroups() != 1)
        return;
    ZizProperty* pMaterial = pGroup->GetProperty(0, COffsetProperty::MaterialColumn(sRec));
    if (pMaterial && pMaterial->HasChanged())
    {
        EnsureEdit(n.m_vNodeEdits, nEditIndex).m_Value = pMaterial->GetAsInt();
        c.m_bChanged = true;
    }
    const int nMesh = COffsetProperty::MeshColumn(sRec);
    ZizProperty* pAlternate = nMesh >= 0 ? pGroup->GetProperty(0, static_cast<unsigned int>(nMesh)) : nullptr;
    if (pAlternate && pAlternate->HasChanged())
    {
        ZizVariant cValue;
        cValue = pAlternate->GetAsInt();
        n.SetAltOffsetValue(sRec.m_nAltIndex, cValue);
        c.m_bChanged = true;
    }
}

void RecordValueChange(CNode& n, const SPropertyRec& sRec, ZizProperty* p, int16_t& nEditIndex, SChanges& c)
{
    if (sRec.m_bFullInvalidation && n.GetTreeModel())
        n.GetTreeModel()->m_bNeedsCompleteInvalidation = true;
    if (sRec.m_bParentFrame)
        c.m_bParentDirty = true;
    SEdit& sEdit = EnsureEdit(n.m_vNodeEdits, nEditIndex);
    if (p->IsSplineProperty())
    {
        auto* pCurve = static_cast<CSplineProperty*>(p);
        if (sRec.m_eType == ZIZ_INT)
            sEdit.m_Value = static_cast<int>(pCurve->m_fValue);
        else
            sEdit.m_Value = pCurve->m_fValue;
        CopyProfile(pCurve, sEdit);
    }
    else if (sRec.m_eType == ZIZ_REAL)
        sEdit.m_Value = static_cast<float>(p->GetAsDouble());
    else if (sRec.m_eType == ZIZ_INT)
        sEdit.m_Value = p->GetType() == ZIZ_REAL ? static_cast<int>(p->GetAsDouble()) : p->GetAsInt();
    else if (sRec.m_eType == ZIZ_BOOL)
    {
        p->PullData();
        sEdit.m_Value = p->GetAsInt() & 0xFF;
    }
    else
        return;
    c.m_bChanged = true;
}

void RecordForceChanges(CNode& n, SChanges& c)
{
    for (CNode::SForceOffsetProperty& r : n.m_vForceProperties)
    {
        if (!r.m_pProperty || !r.m_pProperty->HasChanged())
            continue;
        SEdit& sEdit = EnsureEdit(n.m_vNodeEdits, r.m_nEditIndex);
        sEdit.m_Value = r.m_pProperty->m_fValue;
        CopyProfile(r.m_pProperty, sEdit);
        sEdit.m_nForceState = static_cast<int16_t>(r.m_pProperty->m_nEnabledCombo);
        c.m_bChanged = true;
    }
}

void ReactToChanges(CNode& n, const SChanges& c)
{
    CTreeModel* pModel = n.GetTreeModel();
    if (pModel)
        pModel->BreakQuantizedCompute();
    n.MarkFrameAsDirty();
    if (c.m_bParentDirty && n.GetNodeParent())
        n.GetNodeParent()->MarkFrameAsDirty();
    if (n.IsSubDivNode())
        for (CNode* p = n.GetNodeParent(); p; p = p->GetNodeParent())
            if (p->IsSubDivCage())
            {
                p->MarkFrameAsDirty();
                break;
            }
    ZizDisplaySystem* pView = Host() ? Host()->GetActiveDisplaySystem() : nullptr;
    if (c.m_bAnchor && n.IsSelected() && pView)
        pView->HandleAnchorForNode(&n, true);
    if (pModel)
        pModel->m_bNeedsCompute = true;
    if (Host())
        Host()->RedrawActiveDisplaySystem();
}

} // namespace

void CNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    SChanges c;
    if (m_pCommonProperties)
        RecordCommonChanges(*this, c);
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    for (size_t i = 0; m_uiFlags.m_bHasProperties && m_pOffsetProperties && i < vRecs.size(); ++i)
    {
        ZizProperty* p = GetNodeEditProperty(static_cast<int>(i));
        if (!p)
            continue;
        const bool bChanged = p->HasChanged();
        if (vRecs[i].m_bAsset)
            RecordAssetChange(*this, vRecs[i], p, m_pOffsetProperties[i].m_nEditIndex, c);
        else if (bChanged)
            RecordValueChange(*this, vRecs[i], p, m_pOffsetProperties[i].m_nEditIndex, c);
        if (vRecs[i].m_bSelectionRefresh && bChanged)
            c.m_bSelection = true;
    }
    RecordForceChanges(*this, c);
    if (c.m_bChanged && !m_uiFlags.m_bAddingProperties)
        ReactToChanges(*this, c);
    if (c.m_bSelection && Host())
    {
        Host()->SelectionChanged(false);
        Host()->RedrawGenerationEditor(false, false);
    }
}

void CNode::StoreNodeEditsAndDeleteProperties()
{
    // The edits already live in the node; only the properties go.
    for (ZizProperty* p : m_vProperties)
    {
        p->OnDelete();
        delete p;
    }
    m_vProperties.clear();
    for (SForceOffsetProperty& r : m_vForceProperties)
        r.m_pProperty = nullptr;
    delete[] m_pCommonProperties;
    m_pCommonProperties = nullptr;
    m_uiFlags.m_bHasProperties = false;
}

void CNode::ResetOffsets()
{
    if (!IsSelected())
        StoreNodeEditsAndDeleteProperties();
    m_vNodeEdits.clear();
    for (int16_t& nSlot : m_anCommonEditIndex)
        nSlot = -1;
    for (SForceOffsetProperty& r : m_vForceProperties)
        r.m_nEditIndex = -1;
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    for (size_t i = 0; m_pOffsetProperties && i < vRecs.size(); ++i)
        m_pOffsetProperties[i].Reset(vRecs[i], GetNodeEditProperty(static_cast<int>(i)));
    if (IsSelected())
    {
        // Writing the defaults may pull values and so run Calculate: it must record nothing.
        const bool bWasAdding = m_uiFlags.m_bAddingProperties;
        m_uiFlags.m_bAddingProperties = true;
        AddPropertiesFromRecs(vRecs);
        SetPropertyDefaults(vRecs);
        m_uiFlags.m_bAddingProperties = bWasAdding;
    }
    ClearNodeEditsExtra();
    if (Host())
    {
        Host()->RedrawPropertyBars(true, false);
        MarkFrameAsDirty();
        if (!Host()->IsInUndoRedo())
            InvokeCalculate();
    }
    else
        MarkFrameAsDirty();
    m_uiFlags.m_bDeleted = false;
}

void CNode::ButtonPressed(ZizProperty* pProperty)
{
    // Only the common reset button is handled here; the node kinds' own buttons reach this too.
    if (!CNode::IsPropertyButton(pProperty))
        return;
    if (Host())
        Host()->AddToUndoBuffer(this, "node reset", false);
    ResetOffsets();
}

void CNode::ResetProperty(int nRecord)
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    if (!m_pOffsetProperties || nRecord < 0 || static_cast<size_t>(nRecord) >= vRecs.size())
        return;
    const SPropertyRec& sRec = vRecs[static_cast<size_t>(nRecord)];
    m_pOffsetProperties[nRecord].Reset(sRec, GetNodeEditProperty(nRecord));
    const bool bResettable = sRec.m_bAsset || sRec.m_bCurve || sRec.m_eType == ZIZ_BOOL || sRec.m_eType == ZIZ_INT ||
                             sRec.m_eType == ZIZ_REAL;
    if (sRec.m_nAltIndex != -1 && bResettable)
        SetAltOffsetValue(sRec.m_nAltIndex, ZizVariant());
}

void CNode::ClearPropertyNodeEdit(int nRecord)
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    if (m_pOffsetProperties && nRecord >= 0 && static_cast<size_t>(nRecord) < vRecs.size())
        m_pOffsetProperties[nRecord].Reset(vRecs[static_cast<size_t>(nRecord)], GetNodeEditProperty(nRecord));
}

bool CNode::IsPropertyNodeEdited(int nRecord) const
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    if (!m_pOffsetProperties || nRecord < 0 || static_cast<size_t>(nRecord) >= vRecs.size())
        return false;
    if (m_pOffsetProperties[nRecord].m_nEditIndex != -1)
        return true;
    const int nAlt = vRecs[static_cast<size_t>(nRecord)].m_nAltIndex;
    return nAlt != -1 && !IsAltValueGenerated(nAlt);
}

ZizProperty* CNode::GetNodeEditProperty(int nRecord) const
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    if (!m_uiFlags.m_bHasProperties || nRecord < 0 || static_cast<size_t>(nRecord) >= vRecs.size())
        return nullptr;
    int nPosition = vRecs[static_cast<size_t>(nRecord)].m_nPropertyIndex;
    if (nPosition < 0)
    {
        // A table that was not given the places: count the copies made before this one.
        nPosition = 0;
        for (int j : GetPropertyOrder())
        {
            if (j == nRecord)
                break;
            if (j >= 0 && static_cast<size_t>(j) < vRecs.size())
                nPosition += COffsetProperty::NumPropertiesMade(vRecs[static_cast<size_t>(j)]);
        }
    }
    const int nIndex = m_nFirstRecordProperty + nPosition;
    return m_nFirstRecordProperty >= 0 && static_cast<unsigned int>(nIndex) < GetNumProperties() ? GetProperty(nIndex)
                                                                                                 : nullptr;
}

ZizProperty* CNode::GetCommonProperty(ECommonOffsets eWhich)
{
    AddPropertiesIfNecessary();
    const int nIndex = eWhich >= 0 && eWhich < NUM_COMMON_OFFSETS ? CommonIndexOfSlot(eWhich) : -1;
    return nIndex >= 0 && m_pCommonProperties ? m_pCommonProperties[nIndex] : nullptr;
}

int CNode::GetDisplacementIndex(int nRecord) const
{
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    if (nRecord < 0 || static_cast<size_t>(nRecord) >= vRecs.size())
        return -1;
    return vRecs[static_cast<size_t>(nRecord)].m_nDisplacementIndex;
}

void CNode::BuildPropertyRecMap()
{
    // The map is the node kind's static table, handed out read-only to everyone else. Templates
    // of several models may be made at once, so it is rewritten only when it has gone stale.
    static std::mutex s_mutexMap;
    std::lock_guard<std::mutex> cLock(s_mutexMap);
    const std::vector<SPropertyRec>& vRecs = GetPropertyRecs();
    std::map<std::string, int>& mapIndices = const_cast<std::map<std::string, int>&>(GetPropertyRecIndexMap());
    bool bCurrent = mapIndices.size() == vRecs.size();
    for (size_t i = 0; bCurrent && i < vRecs.size(); ++i)
    {
        auto it = mapIndices.find(vRecs[i].m_strName);
        bCurrent = it != mapIndices.end() && it->second == static_cast<int>(i);
    }
    if (!bCurrent)
        RebuildPropertyRecIndices(vRecs, mapIndices);
}

void CNode::Select(bool bSelect)
{
    const bool bWasSelected = IsSelected();
    const bool bNodeEditing = Host() && static_cast<int>(Host()->GetEditMode()) > 0;
    if (bSelect && bNodeEditing)
    {
        AddPropertiesIfNecessary();
        ZizDisplayObject::Select(true);
    }
    else if (bSelect)
    {
        // Outside node editing a click selects the generator; the node stays unselected.
        if (m_pGenerator)
            m_pGenerator->Select(true);
    }
    else
    {
        if (bNodeEditing)
        {
            if (m_pHandDrawn && GetTreeModel())
                GetTreeModel()->m_vDeselectedHandDrawnNodes.push_back(this);
            StoreNodeEditsAndDeleteProperties();
            if (bWasSelected)
                ConsolidateNodeEdits();
        }
        ZizDisplayObject::Select(false);
    }
    // The generator counts its selected nodes: only a real change counts.
    const bool bIsSelected = IsSelected();
    if (m_pGenerator && bIsSelected != bWasSelected)
        m_pGenerator->m_nSelectedNodes += bIsSelected ? 1 : -1;
    ZizDisplaySystem* pView = Host() ? Host()->GetActiveDisplaySystem() : nullptr;
    if (pView && bIsSelected != bWasSelected && SupportsSceneAnchors())
        pView->HandleAnchorForNode(this, false);
}

void CNode::CreateForceProperty(SForceOffsetProperty* pRecord)
{
    if (!pRecord || pRecord->m_pProperty || !pRecord->m_pForce)
        return;
    CSplineProperty* p = CreateSplineProperty("Forces:" + pRecord->m_pForce->GetName());
    if (!p)
        return;
    p->SetDisplayName("Forces:Forces:" + pRecord->m_pForce->GetName());
    p->m_bHasVariance = false;
    p->m_bParentCurve = false;
    p->m_bProfileCurve = pRecord->m_pForce->m_eType != CForceObject::Knockout;
    p->m_bHasEnabled = true;
    p->m_bHasEnabledCombo = true;
    p->m_bSaved = false;
    const SEdit* pEdit = GetNodeEdit(pRecord->m_nEditIndex);
    p->m_fValue = pEdit ? pEdit->m_Value.AsFloat() : 0.0f;
    if (pEdit && pEdit->m_pSpline)
        p->SetProfileSpline(*pEdit->m_pSpline);
    else
    {
        p->AllocateProfileSpline();
        if (ZizBezierSpline* pProfile = p->GetProfileSpline())
            pProfile->SelectPreset(ZizBezierSpline::PRESET_MIN);
    }
    if (pEdit && pEdit->m_nForceState != p->m_nEnabledCombo)
        p->SetEnabledComboValue(pEdit->m_nForceState);
    p->MarkAsDirty();
    // Creating the property is no user edit.
    p->m_bChanged = false;
    pRecord->m_pProperty = p;
}

namespace
{

// The property of a record that a dropped asset lands in: the material or mesh cell of an asset
// group, or the roughness property itself.
ZizProperty* DropTarget(CNode& n, int nRecord, bool bGroup, bool bMesh)
{
    const std::vector<SPropertyRec>& vRecs = n.GetPropertyRecs();
    if (!n.m_pOffsetProperties || nRecord < 0 || static_cast<size_t>(nRecord) >= vRecs.size())
        return nullptr;
    if (!n.m_uiFlags.m_bHasProperties)
    {
        n.AddPropertiesFromRecs(vRecs);
        n.SetPropertyDefaults(vRecs);
    }
    ZizProperty* p = n.GetNodeEditProperty(nRecord);
    if (!p || !bGroup)
        return p;
    if (!p->IsMultiProperty())
        return nullptr;
    // A mesh lands in the record's mesh cell (the geometry child, or the mesh child after the
    // material); a record without one takes no mesh.
    const SPropertyRec& sRec = vRecs[static_cast<size_t>(nRecord)];
    const int nColumn =
        bMesh ? COffsetProperty::MeshColumn(sRec) : static_cast<int>(COffsetProperty::MaterialColumn(sRec));
    const std::vector<ZizProperty*> vRow = static_cast<ZizMultiProperty*>(p)->GetPropertiesInGroup(0);
    return nColumn >= 0 && static_cast<size_t>(nColumn) < vRow.size() ? vRow[static_cast<size_t>(nColumn)] : nullptr;
}

void Drop(CNode& n, ZizProperty* pTarget, unsigned int uiId)
{
    if (!pTarget)
        return;
    pTarget->SetAsInt(static_cast<int>(uiId));
    n.MarkFrameAsDirty();
    n.InvokeCalculate();
}

} // namespace

void CNode::ReplaceMaterialId(unsigned int, unsigned int uiId, int nRecord)
{
    Drop(*this, DropTarget(*this, nRecord, true, false), uiId);
}

void CNode::ReplaceMeshId(unsigned int, unsigned int uiId, int nRecord)
{
    if (nRecord >= 0)
        Drop(*this, DropTarget(*this, nRecord, true, true), uiId);
}

void CNode::ReplaceRoughnessId(unsigned int uiId, int nRecord)
{
    Drop(*this, DropTarget(*this, nRecord, false, false), uiId);
}

void CNode::CopyNodeEdits(CNode* pOther)
{
    if (!pOther)
        return;
    m_uiFlags.m_bAddingProperties = true;
    if (m_pOffsetProperties && !m_uiFlags.m_bHasProperties)
        AddPropertiesFromRecs(GetPropertyRecs());
    UpdateAssetProperties(false);
    const std::vector<ZizProperty*> vMine = m_vProperties, vTheirs = pOther->m_vProperties;
    if (vMine.size() != vTheirs.size())
        SetPropertyDefaults(GetPropertyRecs());
    else
        for (size_t i = 0; i < vMine.size(); ++i)
        {
            if (!vMine[i] || !vTheirs[i] || vMine[i] == vTheirs[i])
                continue;
            if (vMine[i]->IsSplineProperty() && vTheirs[i]->IsSplineProperty())
                *static_cast<CSplineProperty*>(vMine[i]) = *static_cast<CSplineProperty*>(vTheirs[i]);
            else
                *vMine[i] = *vTheirs[i];
        }
    InvokeCalculate();
    m_uiFlags.m_bAddingProperties = false;
}

float CNode::EvaluatePropertyProfile(float t, int nRecord)
{
    ZizBezierSpline* pCurve = m_pGenerator && nRecord >= 0
                                  ? m_pGenerator->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(nRecord))
                                  : nullptr;
    if (!pCurve || !m_pOffsetProperties || static_cast<size_t>(nRecord) >= GetPropertyRecs().size())
        return pCurve ? pCurve->Evaluate(t) : 0.0f;
    return m_pOffsetProperties[nRecord].EvaluateProfile(t, pCurve, m_vNodeEdits);
}

void CNode::CopyGeneratorProperty(CGenerator* pFrom, CGenerator* pTo, std::string strName)
{
    ZizProperty* pSource = pFrom ? pFrom->GetProperty(strName) : nullptr;
    ZizProperty* pTarget = pTo ? pTo->GetProperty(strName) : nullptr;
    if (!pSource || !pTarget)
        return;
    if (pSource->IsSplineProperty() && pTarget->IsSplineProperty())
    {
        auto* s = static_cast<CSplineProperty*>(pSource);
        auto* t = static_cast<CSplineProperty*>(pTarget);
        t->m_fValue = s->m_fValue;
        t->m_fVariance = s->m_fVariance;
        s->AllocateParentSpline();
        t->AllocateParentSpline();
        ZizBezierSpline* pParentCurve = nullptr;
        int nLevel = 0;
        if ((pParentCurve = s->GetFirstInterestingParentCurve(nLevel, 1)) != nullptr)
            t->SetParentSpline(*pParentCurve);
        s->AllocateProfileSpline();
        t->AllocateProfileSpline();
        t->SetProfileSpline(*s->GetProfileSpline());
        t->MarkAsDirty();
        return;
    }
    pSource->PullData();
    if (pSource->PeekAsInt() != pTarget->PeekAsInt() || pSource->GetType() != pTarget->GetType())
        pTarget->Update(pSource);
}

void CNode::ChangeForceName(int nIndex, const std::string& strName)
{
    CSplineProperty* p = GetForceNodeEditProperty(nIndex);
    if (!p)
        return;
    p->SetName("Forces:" + strName);
    p->SetDisplayName("Forces:Forces:" + strName);
}

void CNode::MatchForcesToGenerator()
{
    for (SForceOffsetProperty& r : m_vForceProperties)
    {
        ZizProperty* pGeneratorProperty =
            r.m_pProperty && m_pGenerator ? m_pGenerator->GetProperty(r.m_pProperty->GetName()) : nullptr;
        if (!pGeneratorProperty || !pGeneratorProperty->IsSplineProperty())
            continue;
        r.m_pProperty->m_bEnabled = static_cast<CSplineProperty*>(pGeneratorProperty)->m_bEnabled;
        r.m_pProperty->MarkAsDirty();
    }
}

void CNode::DisableForces()
{
    ZizProperty* pAllow = m_pCommonProperties ? m_pCommonProperties[c_nAllowForcesProperty] : nullptr;
    if (pAllow && pAllow->GetAsInt())
        pAllow->SetAsBool(false);
}

CSplineProperty* CNode::GetForceNodeEditProperty(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vForceProperties.size())
        return nullptr;
    return m_vForceProperties[static_cast<size_t>(nIndex)].m_pProperty;
}
