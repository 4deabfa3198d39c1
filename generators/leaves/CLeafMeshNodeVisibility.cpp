// What the property pane shows of a leaf mesh generator and its nodes, and its filter tabs.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <string>

namespace
{

bool Contains(const std::string& strName, const char* szPart)
{
    return strName.find(szPart) != std::string::npos;
}

bool IsRecord(const ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    return nRecord < static_cast<int>(vProperties.size()) && vProperties[static_cast<size_t>(nRecord)] == pProperty;
}

// Records of the per-mode wind sets, and the five generic wind records they replace.
bool InRange(int nRecord, int nFirst, int nLast)
{
    return nRecord >= nFirst && nRecord <= nLast;
}

// Whether a wind record stays in the pane under the application's wind mode; -1 for a record
// that is not a wind record.
int WindVisibility(int nRecord)
{
    if (nRecord == CLeafMeshNode::WIND_SCALAR || nRecord == CLeafMeshNode::WIND_GROUP ||
        nRecord == CLeafMeshNode::WIND_SEED || nRecord == CLeafMeshNode::WIND_LOCK_TO_PARENT ||
        nRecord == CLeafMeshNode::WIND_CROSS)
        return 0;
    if (!InRange(nRecord, CLeafMeshNode::WIND_VFX_WEIGHT, CLeafMeshNode::WIND_LUMBERYARD_CROSS))
        return -1;
    const int nMode = ZizSysApp::m_pZizSysApp ? static_cast<int>(ZizSysApp::m_pZizSysApp->GetWindMode()) : 9;
    switch (nMode)
    {
    case 6:
        return InRange(nRecord, CLeafMeshNode::WIND_GAMES_WEIGHT, CLeafMeshNode::WIND_GAMES_LOCK_TO_PARENT);
    case 7:
        return InRange(nRecord, CLeafMeshNode::WIND_VFX_WEIGHT, CLeafMeshNode::WIND_VFX_LOCK_TO_PARENT);
    case 8:
        return InRange(nRecord, CLeafMeshNode::WIND_LUMBERYARD_WEIGHT, CLeafMeshNode::WIND_LUMBERYARD_CROSS);
    default:
        return InRange(nRecord, CLeafMeshNode::WIND_LEGACY_WEIGHT, CLeafMeshNode::WIND_LEGACY_LOCK_TO_PARENT);
    }
}

// The local lighting records that the global style hides.
bool IsLocalLightingRecord(int nRecord)
{
    switch (nRecord)
    {
    case CLeafMeshNode::LIGHTING_SMOOTH:
    case CLeafMeshNode::LIGHTING_PARENT_PUFFINESS_AMOUNT:
    case CLeafMeshNode::LIGHTING_PARENT_PUFFINESS_ANCHOR:
    case CLeafMeshNode::LIGHTING_ANCHOR_SHIFT_POSITION:
    case CLeafMeshNode::LIGHTING_ANCHOR_SHIFT_AMOUNT:
    case CLeafMeshNode::LIGHTING_PUFFINESS:
    case CLeafMeshNode::LIGHTING_UNIFY:
    case CLeafMeshNode::LIGHTING_ADJUSTMENTS_UP:
    case CLeafMeshNode::LIGHTING_ADJUSTMENTS_RIGHT:
    case CLeafMeshNode::LIGHTING_ADJUSTMENTS_OUT:
    case CLeafMeshNode::LIGHTING_WORLD_UP:
        return true;
    default:
        return false;
    }
}

// The lighting and wind rules shared by the generator's and the node's panes.
bool StyleAndWindVisible(int nRecord, bool bGlobalLighting)
{
    const int nWind = WindVisibility(nRecord);
    if (nWind >= 0)
        return nWind == 1;
    if (bGlobalLighting)
        return !IsLocalLightingRecord(nRecord);
    return !InRange(nRecord, CLeafMeshNode::LIGHTING_GLOBAL_TINY, CLeafMeshNode::LIGHTING_GLOBAL_EDIT_BUTTON);
}

int RecordOf(const ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties)
{
    for (size_t i = 0; i < vProperties.size(); ++i)
        if (vProperties[i] == pProperty)
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool CLeafMeshNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    CGenerator* pGenerator = GetGenerator();
    if (!pGenerator || !pProperty)
        return true;
    const CTreeModel* pModel = pGenerator->GetTreeModel();
    return IsGeneratorPropertyVisible(pProperty, pGenerator->GetDerivedProperties(),
                                      !pModel || pModel->m_bComputeVertexColors);
}

bool CLeafMeshNode::IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties,
                                               bool bVertexColors) const
{
    if (!bVertexColors && Contains(pProperty->GetName(), "Vertex Color:"))
        return false;
    const int nRecord = RecordOf(pProperty, vProperties);
    if (nRecord < 0 || static_cast<size_t>(LIGHTING_STYLE) >= vProperties.size())
        return true;
    if (nRecord == GROWTH_ORIENTATION_STYLE)
        return false;
    if (nRecord == LEAVES_KEEP_FAILED_WELDS)
        pProperty->SetGuiEditable(vProperties[LEAVES_WELD]->GetAsInt() != 0);
    if (nRecord == LEAVES_INITIAL_ORIENTATION)
    {
        pProperty->SetGuiEditable(vProperties[LEAVES_FLIP]->GetAsInt() == 0);
        if (m_nAnchorIndex != -1)
            return false;
    }
    return StyleAndWindVisible(nRecord, vProperties[LIGHTING_STYLE]->GetAsInt() == 0);
}

bool CLeafMeshNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    if (!pProperty)
        return true;
    if (pProperty->GetName() == "Common:Number of children")
        return false;
    const bool bHasProperties = m_uiFlags.m_bHasProperties;
    int nRecord = -1;
    if (bHasProperties)
    {
        for (int i = 0; i < c_nNumPropertyRecs && nRecord < 0; ++i)
            if (GetNodeEditProperty(i) == pProperty)
                nRecord = i;
        if (nRecord == LEAVES_KEEP_FAILED_WELDS)
            pProperty->SetGuiEditable(m_aOffsetProperties[LEAVES_WELD].GetAsBool(m_vNodeEdits));
        if (nRecord == GROWTH_ORIENTATION_STYLE)
            return false;
    }
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && !pModel->m_bComputeVertexColors && Contains(pProperty->GetName(), "Vertex Color:"))
        return false;
    if (nRecord < 0)
        return true;
    const bool bGlobal = m_aOffsetProperties[LIGHTING_STYLE].GetAsEnumeration(m_vNodeEdits, false) == 0;
    return StyleAndWindVisible(nRecord, bGlobal);
}

bool CLeafMeshNode::IsGeneratorPropertyButton(ZizProperty* pProperty) const
{
    // The template node asking for its generator has no generator of its own: the button is known by name.
    if (CGenerator* pGenerator = GetGenerator())
        return IsRecord(pProperty, pGenerator->GetDerivedProperties(), LIGHTING_GLOBAL_EDIT_BUTTON);
    return pProperty && !m_vPropertyRecs.empty() &&
           pProperty->GetName() == m_vPropertyRecs[LIGHTING_GLOBAL_EDIT_BUTTON].m_strName;
}

void CLeafMeshNode::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    auto Add = [&](const char* szLabel, const char* szFilter) { vGroups.push_back({szLabel, szFilter, {}, {}}); };
    if (ZizSysApp::m_pZizSysApp && static_cast<int>(ZizSysApp::m_pZizSysApp->GetEditMode()) < 1)
        Add("Gen", "Generation:");
    Add("Skin", "Leaves:|Lighting:|Deformation:");
    Add("Forces", "Forces:");
    Add("Orientation", "Local Orientation:|Sensitivity:|Adjustments:|Deformation:");
    Add("Lighting", "Lighting:|Material:|Lightmap");
    Add("Material", "Season|Leaves:Type|Vertex Color:");
    Add("LOD", "Dynamic LOD:");
    Add("Animation", "Wind|Growth");
    Add("Post", "Post:");
}
