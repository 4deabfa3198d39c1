#pragma once

#include "generators/NodeKindCommon.h"

// A target: a point that other generators grow towards or place on.
// So far only the kind's identity and its place among the model's templates exist.
class CTargetNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CTargetNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Target"; }
    std::string GetGeneratorName() const override { return "Target"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsTargetNode() const override { return true; }
};
