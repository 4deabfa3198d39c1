#pragma once

#include "generators/NodeKindCommon.h"

// A mesh conformed onto the surface of its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CDecalNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CDecalNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Decal"; }
    std::string GetGeneratorName() const override { return "Decal"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
