#pragma once

#include "generators/NodeKindCommon.h"

// A leaf card: a camera-facing quad placed on its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CCardNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CCardNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Card"; }
    std::string GetGeneratorName() const override { return "Leaf card"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
