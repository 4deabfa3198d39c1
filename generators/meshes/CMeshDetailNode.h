#pragma once

#include "generators/NodeKindCommon.h"

// A detail mesh attached to the surface of its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CMeshDetailNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CMeshDetailNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "MeshDetail"; }
    std::string GetGeneratorName() const override { return "Mesh detail"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
