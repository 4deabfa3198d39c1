#pragma once

#include "generators/NodeKindCommon.h"

// The older spine node kind, kept to compute models made before the current generators.
// So far only the kind's identity and its place among the model's templates exist.
class CSpineNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CSpineNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Spine"; }
    std::string GetGeneratorName() const override { return "Spine"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    // Whether the node stands for a leaf; the legacy leaf-spine settings that say so are not read yet.
    virtual bool IsTreatedAsLeaf() const { return false; }
};
