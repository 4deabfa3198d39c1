#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <cfloat>

namespace
{

void RedrawAndUpdateToolBar()
{
    if (ZizSysApp::m_pZizSysApp == nullptr)
        return;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->UpdateActiveToolBar();
}

} // namespace

void CFan::GetLumberyardWindValues(float& fDetailFrequency, float& fBranchAmplitude, float& fEdgesAmplitude,
                                   float& fBending) const
{
    fDetailFrequency = static_cast<float>(*m_pLumberyardDetailFrequency);
    fBranchAmplitude = static_cast<float>(*m_pLumberyardBranchAmplitude);
    fEdgesAmplitude = static_cast<float>(*m_pLumberyardEdgesAmplitude);
    fBending = static_cast<float>(*m_pLumberyardBending);
}

float CFan::GetCurrentWindStrength()
{
    const STimelineData& sTimeline = m_pTreeModel->m_sTimelineData;
    if (sTimeline.m_bWind)
    {
        const float fT = sTimeline.m_uiEndFrame != 0 ? static_cast<float>(sTimeline.m_uiCurrentFrame) /
                                                           static_cast<float>(sTimeline.m_uiEndFrame)
                                                     : 0.0f;
        CSplineProperty* pCurve = sTimeline.m_pWindCurve;
        ZizBezierSpline* pProfile = pCurve == nullptr ? nullptr : pCurve->GetProfileSpline();
        if (pProfile == nullptr)
            return 0.0f;
        const float fValue = pProfile->Evaluate(fT);
        return pCurve->m_bClampProfile ? std::clamp(fValue, 0.0f, 1.0f) : fValue;
    }
    if (m_pEnabled != nullptr && m_pEnabled->GetAsBool())
        return m_pTreeModel->m_cWindStateMgr.m_fFinalStrength;
    return 0.0f;
}

void CFan::GetWindStats(float& fHeight, float& fLevelLength)
{
    const ZizBox3& cBox = m_pTreeModel->m_cExtents;
    fHeight = IsTreeBoxValid(cBox) ? std::max(0.0f, cBox.m_vecMax.z) : 0.0f;
    const Verdelune::CWindStateMgr& cMgr = m_pTreeModel->m_cWindStateMgr;
    fLevelLength = cMgr.m_eMode == Verdelune::VFX ? cMgr.m_sConfigVfx.m_afMaxBranchLength[0] : 1.0f;
}

float CFan::GetGustFrequency() const
{
    return m_pGustFrequency == nullptr ? 0.0f : static_cast<float>(*m_pGustFrequency);
}

float CFan::GetMaxGust() const
{
    return m_pGustStrength == nullptr ? 0.0f : m_pGustStrength->m_fValue;
}

float CFan::GetGustVariance() const
{
    return m_pGustStrength == nullptr ? 0.0f : m_pGustStrength->m_fVariance;
}

void CFan::SetGustFrequency(float f)
{
    if (m_pGustFrequency == nullptr || f == GetGustFrequency())
        return;
    m_pGustFrequency->SetAsDouble(f);
}

void CFan::SetMaxGust(float f)
{
    if (f == m_pGustStrength->m_fValue)
        return;
    m_pGustStrength->m_fValue = f;
    m_pGustStrength->MarkAsDirty();
}

void CFan::SetGustVariance(float f)
{
    if (f == m_pGustStrength->m_fVariance)
        return;
    m_pGustStrength->m_fVariance = f;
    m_pGustStrength->MarkAsDirty();
}

bool CFan::IsGustingEnabled()
{
    if (m_pMode->GetAsInt() == 3 || m_pGustEnabled == nullptr)
        return false;
    return m_pGustEnabled->GetAsBool();
}

void CFan::DisableGusting()
{
    m_pGustEnabled->SetAsBool(false);
    RedrawAndUpdateToolBar();
}

void CFan::ToggleGusting()
{
    m_pGustEnabled->SetAsBool(!m_pGustEnabled->GetAsBool());
    RedrawAndUpdateToolBar();
}
