#pragma once

#include "generators/NodeKindCommon.h"

// The older leaf node kind, kept to compute and upgrade older models.
// So far only the kind's identity and its place among the model's templates exist.
class CLeafNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CLeafNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Leaf"; }
    std::string GetGeneratorName() const override { return "Leaf"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
