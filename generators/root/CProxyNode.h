#pragma once

#include "generators/NodeKindCommon.h"

// A collision proxy: a simplified shape that stands in for its parent in collision tests.
// So far the kind's identity, its place among the model's templates and what the model's proxy
// culling reads exist; the shape and the properties that set the stored values are still to come.
class CProxyNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CProxyNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Proxy"; }
    std::string GetGeneratorName() const override { return "Proxy"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsProxy() const override { return true; }
    // A proxy whose collision setting refuses culls always stays shown.
    void Cull(bool bCull) override { m_uiFlags.m_bCulled = bCull && m_bAcceptsCulls; }
    float GetBroadCullRadius() const override { return m_fBroadCullRadius; }
    float GetWorldBuildingCollisionWeight() const override { return m_fWorldBuildingWeight; }

    bool m_bAcceptsCulls = true;
    float m_fBroadCullRadius = 0.0f;
    float m_fWorldBuildingWeight = 0.0f;
};
