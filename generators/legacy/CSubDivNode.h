#pragma once

#include "generators/NodeKindCommon.h"

// The older subdivision-branch node kind, kept to compute and upgrade older models.
// So far only the kind's identity and its place among the model's templates exist.
class CSubDivNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CSubDivNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "SubDiv"; }
    std::string GetGeneratorName() const override { return "SubD"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
