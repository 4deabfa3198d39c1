#pragma once

#include "generators/NodeKindCommon.h"

// The subdivision cage that gathers quads and subdivides them.
// So far only the kind's identity and its place among the model's templates exist.
class CCageNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CCageNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Cage"; }
    std::string GetGeneratorName() const override { return "Cage"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
