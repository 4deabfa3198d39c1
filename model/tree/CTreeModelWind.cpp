#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/CFan.h"
#include "ziz/properties/ZizProperty.h"

void CTreeModel::RecoverWindFromV8()
{
    for (CGenerator* pGenerator : m_vGenerators)
        if (CNode* pTemplate = pGenerator->GetTemplateNode())
            pTemplate->RecoverWindDataFromV8(pGenerator);
    if (m_pFan != nullptr)
        m_pFan->RecoverWindFromV8();
}

bool CTreeModel::IsWindEnabled() const
{
    if (m_pFan == nullptr || !m_pFan->m_pEnabled->GetAsBool())
        return false;
    return !m_sTimelineData.m_bWind;
}
