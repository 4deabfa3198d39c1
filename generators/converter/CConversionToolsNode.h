#pragma once

#include "generators/NodeKindCommon.h"

// The node of the mesh converter, which rebuilds a region of its parent mesh as tiled branch geometry.
// So far only the kind's identity and its place among the model's templates exist.
class CConversionToolsNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CConversionToolsNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "ConversionTools"; }
    std::string GetGeneratorName() const override { return "Mesh converter"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
