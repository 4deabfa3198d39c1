// The light's hand-over of the global-lighting weights to the model's record.
#include "scene/ZizLight.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

CTreeModel* ActiveModel()
{
    return ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetActiveTreeModel(true) : nullptr;
}

} // namespace

void ZizLight::ComputeGlobalLighting()
{
    ++m_uiGlobalLightingRequests;
    CTreeModel* pModel = ActiveModel();
    if (!pModel)
        return;
    SLightingData sData = pModel->m_sLightingData;
    float* apPuffs[5] = {&sData.m_fTiny, &sData.m_fSmall, &sData.m_fMedium, &sData.m_fLarge, &sData.m_fHuge};
    for (int i = 0; i < 5; ++i)
        *apPuffs[i] = Real(m_apPuffs[i]);
    sData.m_fProjectors = pModel->NumProjectors() == 0 ? 0.0f : Real(m_pWorldProjectors);
    sData.m_fUp = Real(m_pWorldUp);
    sData.m_fSmallAnchorParameter = 1.0f;
    sData.m_fMediumAnchorParameter = 1.0f;
    sData.m_fLargeAnchorParameter = 1.0f;
    pModel->ComputeGlobalLighting(sData);
}

void ZizLight::ChangeGlobalLightingVisualization()
{
    CTreeModel* pModel = ActiveModel();
    if (!pModel)
        return;
    SLightingData& sData = pModel->m_sLightingData;
    sData.m_nShow = m_pVisualizationShow->GetAsInt();
    sData.m_nNormalStep = m_pVisualizationStyle->GetAsInt() == 1 ? 1 : 10;
    sData.m_fScale = Real(m_pVisualizationScale);
}
