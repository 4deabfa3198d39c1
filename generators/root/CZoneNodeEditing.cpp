// How a zone generator and its nodes behave while the user edits them.
#include "generators/root/CZoneNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

bool Contains(const std::string& strName, const char* szPart)
{
    return strName.find(szPart) != std::string::npos;
}

ZizProperty* At(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    return nRecord >= 0 && static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)]
                                                                             : nullptr;
}

// A Boolean generator property read after its container's pending calculation.
bool IsOn(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* pProperty = At(vProperties, nRecord);
    if (!pProperty)
        return false;
    pProperty->PullData();
    return pProperty->GetAsBool();
}

// Switches a generator's Boolean on, announcing the change; one already on is left alone.
void SwitchOn(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* pProperty = At(vProperties, nRecord);
    if (pProperty && !pProperty->GetAsBool())
        pProperty->SetAsBool(true);
}

// The generator whose derived property this is, or null.
CGenerator* OwnerOf(ZizProperty* pProperty)
{
    return pProperty ? dynamic_cast<CGenerator*>(pProperty->GetContainer()) : nullptr;
}

constexpr int c_anMeshOnly[] = {
    CZoneNode::REC_MESH_SIZE,       CZoneNode::REC_USE_ACTUAL_SIZE,     CZoneNode::REC_INCLUDE_IN_MODEL,
    CZoneNode::REC_MESHES,          CZoneNode::REC_INFLUENCE_OF_FORCES, CZoneNode::REC_ITERATION_SCALE,
    CZoneNode::REC_AREA_INFLUENCE,  CZoneNode::REC_ADAPT_TO_MASKS,      CZoneNode::REC_SURFACE_ADHESION,
    CZoneNode::REC_CONSTANT_SINK,   CZoneNode::REC_LEVEL_OF_DETAIL,     CZoneNode::REC_APPLY_WIND,
    CZoneNode::REC_PLACE_AT_ORIGIN, CZoneNode::REC_SLOPE_SINK};

} // namespace

bool CZoneNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    CGenerator* pGenerator = OwnerOf(pProperty);
    if (!pGenerator)
        pGenerator = GetGenerator();
    static const std::vector<ZizProperty*> c_vNone;
    return IsGeneratorPropertyVisible(pProperty, pGenerator ? pGenerator->GetDerivedProperties() : c_vNone, false,
                                      false);
}

bool CZoneNode::IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties, bool,
                                           bool) const
{
    if (!pProperty)
        return false;
    const std::string strName = pProperty->GetName();
    const auto Is = [&](int nRecord) { return strName == m_vPropertyRecs[static_cast<size_t>(nRecord)].m_strName; };
    if (Is(REC_DISTANCE) || Contains(strName, "Ambient Occlusion:"))
        return false;
    if (!IsOn(vProperties, REC_MESH_ENABLE))
    {
        if (Contains(strName, "Meshes:Meshes"))
            return false;
        for (int nRecord : c_anMeshOnly)
            if (Is(nRecord))
                return false;
    }
    if (Is(REC_MESH_SIZE))
        pProperty->SetGuiEditable(!IsOn(vProperties, REC_USE_ACTUAL_SIZE));
    if (Is(REC_ITERATION_SCALE))
        pProperty->SetGuiEditable(IsOn(vProperties, REC_ADAPT_TO_MASKS));
    if (Is(REC_APPLY_WIND) || Contains(strName, "Material"))
        pProperty->SetGuiEditable(IsOn(vProperties, REC_INCLUDE_IN_MODEL));
    return true;
}

bool CZoneNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    if (!pProperty)
        return false;
    if (!m_uiFlags.m_bHasProperties)
        return true;
    for (int nRecord = REC_AO_OFFSET; nRecord <= REC_AO_MAX; ++nRecord)
        if (pProperty == GetNodeEditProperty(nRecord))
            return false;
    return true;
}

void CZoneNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    if (ZizSysApp::m_pZizSysApp && static_cast<int>(ZizSysApp::m_pZizSysApp->GetEditMode()) <= 0)
        vGroups.push_back({"Gen", "Generation:", "", ""});
    vGroups.push_back({"Placement", "Placement:|Forces:", "", ""});
    vGroups.push_back({"Skin", "Meshes:", "", ""});
    vGroups.push_back({"Lighting", "Normal|Ambient|Lighting", "", ""});
    vGroups.push_back({"LOD", "Level of detail", "", ""});
    vGroups.push_back({"Wind", "wind", "", ""});
}

void CZoneNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    // The changed marks are taken before the base reacts, which may settle them.
    int nChanged = -1;
    for (int i = 0; m_uiFlags.m_bHasProperties && i < c_nNumPropertyRecs && nChanged < 0; ++i)
        if (ZizProperty* pProperty = GetNodeEditProperty(i); pProperty && pProperty->HasChanged())
            nChanged = i;
    CNode::Calculate();
    if (nChanged < 0)
        return;
    const SPropertyRec& sRec = m_vPropertyRecs[static_cast<size_t>(nChanged)];
    if (sRec.m_bDirtiesFrame)
        MarkFrameAsDirty();
    else if (sRec.m_bDirtiesSkin)
        MarkSkinAsDirty();
    if (CTreeModel* pModel = GetTreeModel())
        pModel->NeedsCompute();
    if (sRec.m_bSelectionRefresh)
        UpdateGui();
    if (sRec.m_bRefreshPaneWhenSelected && IsSelected() && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

void CZoneNode::ReactToMeshDrop(const std::vector<ZizProperty*>& vProperties)
{
    SwitchOn(vProperties, REC_MESH_ENABLE);
}

void CZoneNode::ReactToMaterialDrop(const std::vector<ZizProperty*>& vProperties)
{
    SwitchOn(vProperties, REC_INCLUDE_IN_MODEL);
}

void CZoneNode::ReactToMeshDrop(int, int, const std::vector<ZizProperty*>& vProperties)
{
    ReactToMeshDrop(vProperties);
}

void CZoneNode::ReactToMaterialDrop(int, int, const std::vector<ZizProperty*>& vProperties)
{
    ReactToMaterialDrop(vProperties);
}

void CZoneNode::CopyGeneratorMaterials(CGenerator* pSource, CGenerator* pTarget, bool)
{
    auto* pFrom = pSource ? dynamic_cast<ZizMultiProperty*>(pSource->GetProperty("Leaves:Type")) : nullptr;
    auto* pTo = pTarget ? dynamic_cast<ZizMultiProperty*>(pTarget->GetProperty("Leaves:Type")) : nullptr;
    if (!pFrom || !pTo || pTo->GetNumGroups() != 0 || pFrom->GetNumGroups() == 0)
        return;
    for (unsigned int g = 0; g < pFrom->GetNumGroups(); ++g)
    {
        const unsigned int uiNew = pTo->GetNumGroups();
        pTo->AddPropertyGroup();
        for (unsigned int c = 0; c < 3; ++c)
        {
            ZizProperty* pA = pFrom->GetProperty(g, c);
            ZizProperty* pB = pTo->GetProperty(uiNew, c);
            if (!pA || !pB)
                continue;
            if (c < 2)
                pB->SetAsInt(pA->GetAsInt());
            else
                pB->SetAsDouble(pA->GetAsDouble());
        }
    }
}

void CZoneNode::ResetLightmapScalars()
{
    if (IsPropertyNodeEdited(REC_LIGHTMAP_WEIGHT) && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "reset lightmap scalars", false);
    ResetProperty(REC_LIGHTMAP_WEIGHT);
    CNode::ResetLightmapScalars();
}

void CZoneNode::ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vProperties)
{
    ZizProperty* pProperty = At(vProperties, REC_LIGHTMAP_WEIGHT);
    if (!pProperty || !pProperty->IsSplineProperty())
        return;
    auto* pCurve = static_cast<CSplineProperty*>(pProperty);
    if (pCurve->m_fValue != 1.0f)
    {
        pCurve->m_fValue = 1.0f;
        pCurve->MarkAsDirty();
    }
    pCurve->AllocateParentSpline();
    pCurve->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_MAX);
}

void CZoneNode::ReportCollectionsContributedTo(std::set<int>& setIds)
{
    if (m_pGenerator)
        for (const SCollectionGroup& sGroup : m_pGenerator->m_vCollectionGroups)
            if (sGroup.m_pProperty)
            {
                sGroup.m_pProperty->PullData();
                if (sGroup.m_pProperty->GetAsBool())
                    setIds.insert(sGroup.m_nAssetId);
            }
    CNode::ReportCollectionsContributedTo(setIds);
}

bool CZoneNode::IsValid(bool bCheckAncestors) const
{
    // Unlike other kinds a zone needs no geometry of its own: a disk zone puts none in the model.
    if (!m_uiFlags.m_bValidPosition || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || IsHidden())
        return false;
    const bool bGeneratorShown = !(m_pGenerator && m_pGenerator->IsHidden());
    if (!bCheckAncestors || !bGeneratorShown || !GetNodeParent())
        return bGeneratorShown;
    return HasValidAncestors();
}

void CZoneNode::MaskAssetsChanged()
{
    m_mapMaskedTriangles.clear();
    for (CNode* pChild : GetNodeChildren())
        pChild->MaskAssetsChanged();
}

ZizVec4 CZoneNode::GetDefaultBackgroundIconColor() const
{
    return ZizVec4(126.0f / 255.0f, 91.0f / 255.0f, 91.0f / 255.0f, 1.0f);
}

void CZoneNode::RestoreChildProxies(CNode* pNode)
{
    if (!pNode)
        return;
    pNode->Cull(false);
    for (CNode* pChild : pNode->GetNodeChildren())
        RestoreChildProxies(pChild);
}
