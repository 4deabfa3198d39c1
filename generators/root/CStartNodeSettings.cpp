#include "generators/root/CStartNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

bool IsDynamicLodRecord(unsigned int uiIndex)
{
    return (uiIndex >= CStartNode::REC_DYNAMIC_LOD_NUMBER && uiIndex <= CStartNode::REC_DYNAMIC_LOD_DECORATIONS) ||
           uiIndex == CStartNode::REC_DYNAMIC_LOD_JUMBLE || uiIndex == CStartNode::REC_DYNAMIC_LOD_SEED;
}

void RedrawActiveView()
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void RedrawViewAndPreview()
{
    RedrawActiveView();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawMeshPreview(true);
}

// Leaf collision restarts from uncollided leaves whenever its mode changes.
void RestoreCollidedLeaves(CTreeModel* pModel)
{
    pModel->UnCullLeaves();
    pModel->UnSpreadOutLeaves();
}

} // namespace

void CStartNode::SetOffsetPropertyValue(unsigned int uiIndex, const ZizVariant& cValue)
{
    if (m_pOffsetProperties == nullptr || uiIndex >= static_cast<unsigned int>(c_nNumPropertyRecs))
        return;
    if (&cValue != &m_pOffsetProperties[uiIndex].GetBaseValue())
        m_pOffsetProperties[uiIndex].SetValue(cValue);
    CTreeModel* pModel = GetTreeModel();
    if (pModel == nullptr)
        return;
    const int a = RecordInt(REC_COLLISION_AUTOMATIC);
    switch (uiIndex)
    {
    case REC_CULL_TOLERANCE:
        pModel->m_fLeafCollisionTolerance = RecordFloat(REC_CULL_TOLERANCE);
        if (a == 1 || a == 3 || a == 4)
            pModel->AutoCompute(true);
        break;
    case REC_SPREAD_FACTOR:
        pModel->m_fLeafCollisionSpreadFactor = RecordFloat(REC_SPREAD_FACTOR);
        if (a == 2 || a == 3 || a == 4)
            pModel->AutoCompute(true);
        break;
    case REC_COLLISION_AUTOMATIC:
        RestoreCollidedLeaves(pModel);
        pModel->m_eLeafCollisionAutomaticStyle = a;
        break;
    case REC_COLLISION_ENABLED:
    {
        const bool bOn = RecordBool(REC_COLLISION_ENABLED);
        if (bOn != pModel->m_bLeafCollisionEnabled)
        {
            pModel->m_bLeafCollisionEnabled = bOn;
            if (!bOn)
                RestoreCollidedLeaves(pModel);
        }
        break;
    }
    case REC_DEGRADATION_ENABLED:
    case REC_LOW_DETAIL_NAVIGATION:
        UpdateDegradation(false);
        break;
    case REC_PROXY_AUTOMATIC:
        pModel->m_bAutoCullProxies = RecordBool(REC_PROXY_AUTOMATIC);
        if (pModel->m_bAutoCullProxies)
            pModel->CullProxies();
        else
            pModel->RestoreProxies();
        break;
    case REC_PROXY_SCALE:
        pModel->m_fProxyCollisionScale = RecordFloat(REC_PROXY_SCALE);
        if (RecordBool(REC_PROXY_AUTOMATIC))
            pModel->AutoCompute(true);
        else
            pModel->CullProxies();
        break;
    case REC_QUADS_BRANCHES:
        pModel->m_bUseQuadsOnBranchesAndCaps = RecordInt(REC_QUADS_BRANCHES) == 1;
        pModel->Invalidate();
        RedrawViewAndPreview();
        break;
    case REC_QUADS_MESHES:
        pModel->SetUseQuadsOnFrondsAndMeshes(RecordInt(REC_QUADS_MESHES) == 1);
        break;
    case REC_QUADS_SUBDIVISION:
        pModel->m_bUseQuadsOnSubdivision = RecordInt(REC_QUADS_SUBDIVISION) == 1;
        if (pModel->m_pStartNode)
            pModel->m_pStartNode->MarkFrameAsDirty();
        pModel->NeedsCompute();
        RedrawViewAndPreview();
        break;
    case REC_COLLISION_STYLE:
        RestoreCollidedLeaves(pModel);
        pModel->m_eLeafCollisionStyle = RecordInt(REC_COLLISION_STYLE);
        break;
    case REC_VIEW_BASED:
    case REC_COLLISION_TEST:
    case REC_CULL_SIBLINGS:
        if (RecordBool(REC_COLLISION_ENABLED))
        {
            if (pModel->m_bLeafCollisionEnabled)
            {
                pModel->m_bLeafCollisionEnabled = false;
                RestoreCollidedLeaves(pModel);
            }
            pModel->m_bLeafCollisionEnabled = true;
        }
        break;
    case REC_LIGHTMAP_RESOLUTION:
    case REC_LIGHTMAP_MULTIPLIER:
        MarkFrameAsDirty();
        break;
    case REC_RANDOMIZE_WITH_SEED:
        if (const int nSeed = RecordInt(REC_RANDOMIZE_WITH_SEED); nSeed != 0)
            pModel->RandomizeWithSeed(nSeed);
        break;
    case REC_VERTEX_COLORS:
        pModel->m_bComputeVertexColors = RecordBool(REC_VERTEX_COLORS);
        pModel->Invalidate();
        RedrawActiveView();
        break;
    default:
        if (IsDynamicLodRecord(uiIndex) && pModel->m_pStartNode != nullptr)
            pModel->UpdateLodData();
        break;
    }
}

void CStartNode::SetOffsetPropertyValueAsFloat(unsigned int uiIndex, float fValue)
{
    if (m_pOffsetProperties == nullptr || uiIndex >= static_cast<unsigned int>(c_nNumPropertyRecs))
        return;
    ZizVariant cValue;
    cValue = fValue;
    m_pOffsetProperties[uiIndex].SetValue(cValue);
    CTreeModel* pModel = GetTreeModel();
    if (IsDynamicLodRecord(uiIndex) && pModel != nullptr && pModel->m_pStartNode != nullptr)
        pModel->UpdateLodData();
}

namespace
{

// Stores a Boolean setting and asks the generator to recalculate, as the menus of the view do.
void SetBoolSetting(ZizProperty* pProperty, CGenerator* pGenerator, bool bOn, bool bOnlyWhenDifferent)
{
    if (pProperty == nullptr)
        return;
    if (!bOnlyWhenDifferent || pProperty->GetAsBool() != bOn)
    {
        pProperty->SetAsBool(bOn);
        pProperty->ValueChanged();
    }
    if (pGenerator)
        pGenerator->InvokeCalculate();
}

} // namespace

void CStartNode::ToggleLodEnabled()
{
    ZizProperty* pProperty = GeneratorProperty(REC_DYNAMIC_LOD_ENABLED);
    if (pProperty)
        SetBoolSetting(pProperty, m_pGenerator, !pProperty->GetAsBool(), false);
}

void CStartNode::SetLodStyle(int eStyle)
{
    ZizProperty* pProperty = GeneratorProperty(REC_LOD_PREVIEW_STYLE);
    if (pProperty == nullptr)
        return;
    if (pProperty->GetAsInt() != eStyle)
    {
        pProperty->SetAsInt(eStyle);
        pProperty->ValueChanged();
    }
    m_pGenerator->InvokeCalculate();
}

void CStartNode::SetLowDetailNavigation(bool bOn)
{
    SetBoolSetting(GeneratorProperty(REC_LOW_DETAIL_NAVIGATION), m_pGenerator, bOn, true);
}

void CStartNode::SetInteractiveDegradation(bool bOn)
{
    SetBoolSetting(GeneratorProperty(REC_DEGRADATION_ENABLED), m_pGenerator, bOn, true);
}

void CStartNode::ToggleLowDetailNavigation()
{
    if (ZizProperty* pProperty = GeneratorProperty(REC_LOW_DETAIL_NAVIGATION))
        SetBoolSetting(pProperty, m_pGenerator, !pProperty->GetAsBool(), false);
}

void CStartNode::ToggleInteractiveDegradation()
{
    if (ZizProperty* pProperty = GeneratorProperty(REC_DEGRADATION_ENABLED))
        SetBoolSetting(pProperty, m_pGenerator, !pProperty->GetAsBool(), false);
}

void CStartNode::UpdateDegradation(bool bInvalidate)
{
    CTreeModel* pModel = GetTreeModel();
    if (pModel == nullptr)
        return;
    pModel->m_sDegradation.m_bDegraded = false;
    pModel->m_sDegradation.m_bDegradedDrawing = false;
    if (bInvalidate)
        pModel->Invalidate();
    pModel->m_bVertexBuffersDirty = true;
    pModel->m_bSelectionBuffersDirty = true;
    RedrawActiveView();
}

bool CStartNode::MakeBillboards(bool& bHorizontal, int& nAtlasSize) const
{
    bHorizontal = RecordBool(REC_HORIZONTAL_BILLBOARD);
    nAtlasSize = RecordInt(REC_ATLAS_SIZE);
    return RecordBool(REC_LOD_ENABLED) && RecordBool(REC_MAKE_BILLBOARDS);
}

int CStartNode::GetLightmapResolution() const
{
    const int i = RecordInt(REC_LIGHTMAP_RESOLUTION);
    return i >= 0 && i <= 8 ? 16 << i : 128;
}

int CStartNode::GetLightmapDisplayScale() const
{
    const int i = RecordInt(REC_LIGHTMAP_MULTIPLIER);
    return i >= 0 && i <= 3 ? 1 << i : 1;
}

std::string CStartNode::GetUserData() const
{
    ZizProperty* pProperty = GeneratorProperty(REC_USER_DATA);
    return pProperty ? pProperty->GetAsString() : std::string();
}

void CStartNode::GrowthWizard(const std::vector<ZizProperty*>&, bool, int)
{
    ZizProperty* pProperty = GeneratorProperty(REC_COLLISION_ENABLED);
    if (pProperty && pProperty->GetAsBool())
    {
        pProperty->SetAsBool(false);
        pProperty->ValueChanged();
    }
}

void CStartNode::GlobalScale(float fFactor, const std::string& strUnit)
{
    if (m_pGenerator != nullptr)
    {
        if (CSplineProperty* pSize = m_pGenerator->m_pSizeScalar)
        {
            const float fBefore = pSize->m_fValue;
            pSize->m_fValue *= fFactor;
            if (pSize->m_fValue != fBefore)
                pSize->MarkAsDirty();
        }
        for (int nRecord : {REC_SINK, REC_LOD_NEAR, REC_LOD_FAR, REC_LOD_BB_START, REC_LOD_BB_END})
        {
            if (ZizProperty* pProperty = GeneratorProperty(nRecord))
                pProperty->SetAsDouble(static_cast<float>(pProperty->GetAsDouble()) * fFactor);
        }
    }
    CNode::GlobalScale(fFactor, strUnit);
}
