#include "model/generation/CForceGroup.h"

#include "model/generation/CGenerator.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <set>

namespace
{

std::string NameOf(const CForceObject* pForce)
{
    const std::string strName = pForce ? pForce->GetName() : std::string();
    return strName.empty() ? std::string("undefined") : strName;
}

} // namespace

void CForceGroup::CreateProperties(CGenerator* pGenerator, const std::string& strPrefix,
                                   const std::string& strForceName, bool bKnockout)
{
    m_pGenerator = pGenerator;
    m_strPrefix = strPrefix;
    m_pStrength = pGenerator->CreateSplineProperty(strPrefix + strForceName);
    if (!m_pStrength)
        return;
    CSplineProperty* p = m_pStrength;
    p->SetDisplayName(strPrefix + "Forces:" + strForceName);
    p->m_bHasVariance = true;
    p->MarkAsDirty();
    p->m_bParentCurve = true;
    p->MarkAsDirty();
    p->m_bProfileCurve = true;
    p->MarkAsDirty();
    p->m_bHasEnabled = true;
    p->MarkAsDirty();
    p->m_bForceCurve = true;
    p->MarkAsDirty();
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    // Generators selected while the force is added take it up; loads and undo keep what is stored.
    if (!pHost->IsLoading() && !pHost->IsInUndoRedo())
        p->m_bEnabled = pGenerator->IsSelected();
    p->m_bRound = false;
    p->AllocateParentSpline();
    p->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_MAX);
    p->AllocateProfileSpline();
    p->GetProfileSpline()->SelectPreset(bKnockout ? ZizBezierSpline::PRESET_MAX
                                                  : ZizBezierSpline::PRESET_LINEAR_GROWTH);
    if (p->m_fValue != 0.25f)
    {
        p->m_fValue = 0.25f;
        p->MarkAsDirty();
    }
}

void CForceGroup::SetForceObject(CForceObject* pForce)
{
    m_pForce = pForce;
    m_cForceGuid = pForce ? pForce->GetGuid() : ZIZ_GUID();
    m_strForceName = NameOf(pForce);
}

bool CForceGroup::CheckForNameChange()
{
    const std::string strName = NameOf(m_pForce);
    if (strName == m_strForceName)
        return false;
    m_strForceName = strName;
    if (m_pStrength)
    {
        m_pStrength->SetName(m_strPrefix + strName);
        m_pStrength->SetDisplayName(m_strPrefix + "Forces:" + strName);
    }
    return true;
}

void CForceGroup::RemoveProperties()
{
    if (m_pStrength && m_pGenerator)
        m_pGenerator->DeleteProperty(m_pStrength);
    m_pStrength = nullptr;
}

bool CForceGroup::Calculate() const
{
    return m_pStrength && m_pStrength->HasChanged();
}

bool CForceGroup::EnabledChanged()
{
    const bool bEnabled = m_pStrength && m_pStrength->m_bEnabled;
    const bool bChanged = bEnabled != m_bEnabled;
    m_bEnabled = bEnabled;
    return bChanged;
}

void CForceGroup::Touch()
{
    m_bEnabled = !m_bEnabled;
    if (!m_pStrength)
        return;
    const float fClamped = std::clamp(m_pStrength->m_fValue, m_pStrength->m_fValueMin, m_pStrength->m_fValueMax);
    if (fClamped != m_pStrength->m_fValue)
    {
        m_pStrength->m_fValue = fClamped;
        m_pStrength->ValueChanged();
    }
}

bool CForceGroup::IsEnabledForCompute() const
{
    return m_pStrength && m_pStrength->m_bEnabled && m_pForce && !(m_pForce->GetAlignStrength() > 0.0f);
}

bool CForceGroup::IsEnabledForAlign() const
{
    return m_pStrength && m_pStrength->m_bEnabled && m_pForce && m_pForce->GetAlignStrength() > 0.0f;
}

int CForceGroup::GetHighestPass() const
{
    if (!m_pStrength || !m_pStrength->m_bEnabled || !m_pForce || m_pForce->m_eType != CForceObject::Geometry ||
        m_pForce->GetSource() != 1)
        return 0;
    std::set<CGenerator*> setSources;
    m_pForce->m_cGenerators.GetGenerators(setSources);
    int nHighest = 0;
    for (const CGenerator* pSource : setSources)
        nHighest = std::max(nHighest, pSource->m_nMaPass);
    return nHighest + 1;
}

void CForceGroup::ComputeBehaviorIndex()
{
    if (!m_pStrength || !m_pForce)
        return;
    m_nBehaviorIndex = m_pForce->GetBehaviorIndexFromID(m_pStrength->m_nForceBehaviorID);
}
