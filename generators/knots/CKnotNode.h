#pragma once

#include "generators/NodeKindCommon.h"

// A knot built from rings on the surface of its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CKnotNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CKnotNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Knot"; }
    std::string GetGeneratorName() const override { return "Knot"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
