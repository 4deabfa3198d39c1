#pragma once

#include "generators/NodeKindCommon.h"

// A cap that closes the end of its parent branch.
// So far only the kind's identity and its place among the model's templates exist.
class CCapNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CCapNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Cap"; }
    std::string GetGeneratorName() const override { return "Cap"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
