#pragma once

#include "generators/NodeKindCommon.h"

// An empty node: it makes no geometry and only carries children.
// So far only the kind's identity and its place among the model's templates exist.
class CBlankNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBlankNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Blank"; }
    std::string GetGeneratorName() const override { return "Blank"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
