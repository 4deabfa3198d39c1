// Roughness and noise lookups for skin shading, and the model-wide lighting commands.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

namespace
{

// The generator computes again at the next compute, with fresh messages and every node's frame dirty.
void MarkForRecompute(CGenerator* pGenerator)
{
    pGenerator->GetReporter()->Clear();
    pGenerator->m_bNeedsCompute = true;
    for (CNode* pNode : pGenerator->GetNodes())
        if (pNode)
            pNode->MarkFrameAsDirty();
}

// Sets the property, clamped into its range (the lower bound wins when the two cross), and
// announces the change.
void SetClamped(ZizProperty* pProperty, float fValue)
{
    float fMin = 0.0f, fMax = 0.0f;
    const int nBounds = pProperty->GetClamp(fMin, fMax);
    if (nBounds & 2)
        fValue = std::min(fValue, fMax);
    if (nBounds & 1)
        fValue = std::max(fValue, fMin);
    pProperty->SetAsDouble(fValue);
    pProperty->ValueChanged();
}

} // namespace

float CTreeModel::GetRoughness(unsigned int uiId, float fU, float fV)
{
    return m_cAssets.GetRoughness(uiId, fU, fV);
}

float CTreeModel::GetMaterialRoughness(unsigned int uiId, float fU, float fV)
{
    return m_cAssets.GetMaterialRoughness(uiId, fU, fV);
}

float CTreeModel::GetCompositeRoughness(int nSource, int nMaterialId, float fU, float fV)
{
    return m_cAssets.GetCompositeRoughness(nSource, nMaterialId, fU, fV);
}

float CTreeModel::GetNoise(float fU, float fV)
{
    return CAssets::GetNoise(fU, fV);
}

void CTreeModel::ComputeGlobalLighting(SLightingData& sData)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_bQuantizedComputeActive)
    {
        m_bQuantizedComputeActive = false;
        m_bNeedsCompute = true;
        pHost->RedrawActiveDisplaySystem();
    }
    m_sLightingData = sData;
    bool bAny = false;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (!pGenerator->GetTemplateNode() || !pGenerator->GetTemplateNode()->SupportsGlobalLighting())
            continue;
        MarkForRecompute(pGenerator);
        bAny = true;
    }
    if (bAny)
        m_bNeedsCompute = true;
    pHost->RedrawActiveDisplaySystem();
}

void CTreeModel::SetGeneratorsToGlobalLighting(bool bLeaves, bool bFronds)
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !((bLeaves && pTemplate->IsLeaf()) || (bFronds && pTemplate->IsFrond())))
            continue;
        ZizProperty* pStyle = pGenerator->GetProperty("Lighting:Style");
        if (!pStyle)
            continue;
        if (pStyle->GetAsInt() != 0)
            SetClamped(pStyle, 0.0f);
        MarkForRecompute(pGenerator);
        m_bNeedsCompute = true;
    }
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::ResetLightmapScalars()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const char* const szUndo = "reset lightmap scalars";
    if (m_pStartNode)
        m_pStartNode->ResetLightmapScalars();
    // Forces keep no lightmap scale of their own yet, so only the tree and the generators reset.
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pHost->AddToUndoBuffer(pGenerator, szUndo, false);
        if (CNode* pTemplate = pGenerator->GetTemplateNode())
        {
            std::vector<ZizProperty*> vProperties;
            pGenerator->GetProperties(vProperties, false);
            pTemplate->ResetGeneratorLightmapScalars(vProperties);
        }
    }
    m_bNeedsCompleteInvalidation = true;
    pHost->RedrawPropertyBars(false, false);
    pHost->RedrawMaterialPreview();
    m_bLightmapUVsDirty = true;
}

void CTreeModel::SetComputeVertexColors(bool bOn)
{
    m_bComputeVertexColors = bOn;
    m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
