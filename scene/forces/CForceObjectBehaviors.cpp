// The behaviour sets of a geometry force and the IDs generators pick them by.
#include "scene/forces/CForceObject.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <algorithm>

namespace
{

int ClampedInt(ZizProperty* pProperty)
{
    return pProperty ? pProperty->GetAsInt() : 0;
}

void ReportMissingBehavior()
{
    ZizSysApp::m_pZizSysApp->PrintToConsole(
        "<error>[INTERNAL] behavior ID not found. Please save your work and exit.\n");
}

} // namespace

void CForceObject::GetBehaviors(std::vector<SBehavior>& vBehaviors) const
{
    vBehaviors.clear();
    if (m_pType->PeekAsInt() != Geometry)
        return;
    const int nNumSets = static_cast<int>(m_pBehaviors->GetNumGroups());
    for (int i = 0; i < nNumSets; ++i)
    {
        SBehavior sBehavior;
        sBehavior.m_nId = ClampedInt(BehaviorChild(i, 0));
        sBehavior.m_strName = BehaviorChild(i, 1) ? BehaviorChild(i, 1)->GetAsString() : std::string();
        sBehavior.m_nForceAction = ClampedInt(BehaviorChild(i, 2));
        sBehavior.m_nCollideAction = ClampedInt(BehaviorChild(i, 3));
        vBehaviors.push_back(std::move(sBehavior));
    }
}

int CForceObject::GetBehaviorIndexFromID(int nId) const
{
    if (nId == -1)
        return 0;
    for (size_t i = 0; i < m_vBehaviors.size(); ++i)
    {
        if (m_vBehaviors[i].m_nId == nId)
            return static_cast<int>(i);
    }
    ReportMissingBehavior();
    return 0;
}

bool CForceObject::EnforceBehaviorIDs()
{
    bool bChanged = false;
    const int nNumSets = static_cast<int>(m_pBehaviors->GetNumGroups());
    for (int i = 0; i < nNumSets; ++i)
    {
        ZizProperty* pId = BehaviorChild(i, 0);
        if (!pId || pId->GetAsInt() != -1)
            continue;
        int nHighest = -1;
        for (int j = 0; j < nNumSets; ++j)
        {
            if (j != i)
                nHighest = std::max(nHighest, ClampedInt(BehaviorChild(j, 0)));
        }
        pId->SetAsInt(nHighest + 1);
        if (ZizProperty* pName = BehaviorChild(i, 1))
            pName->SetAsString(ZizFormatString("Behavior %d", nHighest + 2));
        bChanged = true;
    }
    return bChanged;
}
