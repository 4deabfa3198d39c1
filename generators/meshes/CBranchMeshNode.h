#pragma once

#include "generators/NodeKindCommon.h"

// A mesh asset placed and deformed on its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CBranchMeshNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CBranchMeshNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "BranchMesh"; }
    std::string GetGeneratorName() const override { return "Mesh"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsMeshNode() const override { return true; }
};
