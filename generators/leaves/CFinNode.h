#pragma once

#include "generators/NodeKindCommon.h"

// A fin: a strip of cards along its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CFinNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CFinNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Fin"; }
    std::string GetGeneratorName() const override { return "Fin"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
