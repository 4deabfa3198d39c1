#pragma once

#include "generators/NodeKindCommon.h"

// A zone that scatters its children over an area.
// So far only the kind's identity and its place among the model's templates exist.
class CZoneNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CZoneNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Zone"; }
    std::string GetGeneratorName() const override { return "Zone"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsZoneNode() const override { return true; }
};
