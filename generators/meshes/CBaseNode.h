#pragma once

#include "generators/NodeKindCommon.h"

// A base: the ground part a plant stands on, placed where projectors hit.
// So far only the kind's identity and its place among the model's templates exist.
class CBaseNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBaseNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Base"; }
    std::string GetGeneratorName() const override { return "Base"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsBaseNode() const override { return true; }
};
