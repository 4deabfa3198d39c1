#pragma once

#include "generators/NodeKindCommon.h"

// A reference to the geometry of a base generator.
// So far only the kind's identity and its place among the model's templates exist.
class CBaseRefNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBaseRefNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "BaseRef"; }
    std::string GetGeneratorName() const override { return "Reference"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsBaseRefNode() const override { return true; }
};
