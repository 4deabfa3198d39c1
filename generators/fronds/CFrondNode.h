#pragma once

#include "generators/NodeKindCommon.h"

// A palm or fern blade along a spine with ribs.
// So far only the kind's identity and its place among the model's templates exist.
class CFrondNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CFrondNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Frond"; }
    bool SupportsGlobalLighting() const override { return true; }
    bool IsFrond() const override { return true; }
    std::string GetGeneratorName() const override { return "Frond"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
};
