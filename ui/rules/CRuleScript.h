#pragma once

#include "ziz/properties/ZizPropertyContainer.h"

#include <string>

class CTreeModel;

// The model's rule script: a property container whose properties are the rules a script
// declares. Compiling and running scripts is not built yet; the container holds the rules that
// other code (exports) reads.
class CRuleScript : public ZizPropertyContainer
{
public:
    explicit CRuleScript(CTreeModel* pModel);

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "RuleScript"; }

    CTreeModel* m_pTreeModel;
};
