#pragma once

#include "generators/NodeKindCommon.h"

// The blend of a child branch into its parent at their junction.
// So far only the kind's identity and its place among the model's templates exist.
class CStitchNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CStitchNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Stitch"; }
    std::string GetGeneratorName() const override { return "Stitch"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsStitchNode() const override { return true; }
};
