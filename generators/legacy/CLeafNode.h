#pragma once

#include "generators/NodeKindCommon.h"

// The older leaf node kind, kept to compute and upgrade older models.
// So far the kind's identity, its place among the model's templates and its culled state exist;
// nothing spreads a legacy leaf yet, so there is no moved position to restore.
class CLeafNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CLeafNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Leaf"; }
    std::string GetGeneratorName() const override { return "Leaf"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsLeaf() const override { return true; }
    void Cull(bool bCull) override { m_uiFlags.m_bCulled = bCull; }

    // The orientation of leaf cards toward the current view, written by the model's facing
    // set-up before each draw.
    static ZizMatrix4 m_matCardOrientation;
};
