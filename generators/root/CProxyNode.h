#pragma once

#include "generators/NodeKindCommon.h"

// A collision proxy: a simplified shape that stands in for its parent in collision tests.
// So far only the kind's identity and its place among the model's templates exist.
class CProxyNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CProxyNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Proxy"; }
    std::string GetGeneratorName() const override { return "Proxy"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
