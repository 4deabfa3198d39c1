// A generator's force groups: one strength curve per force of the model, in model order.
#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

const char* const c_szForcePrefix = "Forces:";

} // namespace

void CGenerator::UpdateForces(const std::vector<CForceObject*>& vForces)
{
    size_t i = 0;
    while (i < m_vForceGroups.size())
    {
        CForceGroup* pGroup = m_vForceGroups[i];
        if (i < vForces.size() && vForces[i] && pGroup->m_cForceGuid == vForces[i]->GetGuid())
        {
            pGroup->m_pForce = vForces[i];
            if (pGroup->CheckForNameChange())
            {
                for (CNode* pNode : m_vGeneratedNodes)
                {
                    if (pNode)
                        pNode->ChangeForceName(static_cast<int>(i), pGroup->m_strForceName);
                }
            }
            ++i;
            continue;
        }
        pGroup->RemoveProperties();
        delete pGroup;
        m_vForceGroups.erase(m_vForceGroups.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode)
            pNode->UpdateForces(vForces);
    }
    for (; i < vForces.size(); ++i)
    {
        CForceObject* pForce = vForces[i];
        auto* pGroup = new CForceGroup;
        pGroup->SetForceObject(pForce);
        pGroup->CreateProperties(this, c_szForcePrefix, pGroup->m_strForceName,
                                 pForce && pForce->m_pType->PeekAsInt() == CForceObject::Knockout);
        m_vForceGroups.push_back(pGroup);
    }
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode)
            AddForceProperties(pNode);
    }
}

void CGenerator::AddForceProperties(CNode* pNode)
{
    for (size_t i = pNode->m_vForceProperties.size(); i < m_vForceGroups.size(); ++i)
    {
        const CForceGroup* pGroup = m_vForceGroups[i];
        const CSplineProperty* pCurve = pGroup->m_pStrength;
        const bool bEnabled = pCurve && pCurve->m_bEnabled;
        pNode->AddForceProperty(pGroup->m_pForce, bEnabled);
        if (pCurve)
            pNode->SetForcePropertyValue(static_cast<unsigned>(i), bEnabled, pCurve->m_fValue,
                                         pCurve->GetProfileSpline());
    }
}

void CGenerator::ComputeForceBehaviorIndices()
{
    for (CForceGroup* pGroup : m_vForceGroups)
        pGroup->ComputeBehaviorIndex();
}
