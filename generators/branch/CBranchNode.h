#pragma once

#include "generators/NodeKindCommon.h"

// A trunk or branch: a spine with a skin of rings around it.
// So far only the kind's identity and its place among the model's templates exist.
class CBranchNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBranchNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Branch"; }
    std::string GetGeneratorName() const override { return "Branch"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsBranchNode() const override { return true; }
};
