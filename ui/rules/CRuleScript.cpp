#include "ui/rules/CRuleScript.h"

CRuleScript::CRuleScript(CTreeModel* pModel) : m_pTreeModel(pModel)
{
    SetName("Rules");
}

ZIZ_GUID CRuleScript::GetClassID() const
{
    return ZIZ_GUID{{0xd2b39ab1u, 0x4ba5b2c9u, 0xd5e3ddb5u, 0xf2987ef2u}};
}
