#pragma once

#include "generators/NodeKindCommon.h"

// The one working node of a batched-leaf generator, which builds every leaf of the generator at once.
// So far only the kind's identity and its place among the model's templates exist.
class CBatchedLeafNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBatchedLeafNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "BatchedLeaf"; }
    bool SupportsGlobalLighting() const override { return true; }
    std::string GetGeneratorName() const override { return "Batched leaf"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
