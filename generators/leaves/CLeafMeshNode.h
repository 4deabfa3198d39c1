#pragma once

#include "generators/NodeKindCommon.h"

// One copy of a leaf mesh placed, oriented and deformed on its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CLeafMeshNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CLeafMeshNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "LeafMesh"; }
    std::string GetGeneratorName() const override { return "Leaf mesh"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
