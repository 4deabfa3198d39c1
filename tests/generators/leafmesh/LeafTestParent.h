#pragma once

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"

// A parent that is nothing but a size: enough for a leaf to read what it needs of its parent
// without a branch.
class CLeafTestParent : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Leaf test parent"; }
    std::string GetGeneratorName() const override { return "Leaf test parent"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return new CLeafTestParent; }
    std::vector<CNode*> CloneMultiple(unsigned int) override { return {}; }
    size_t SizeOf() const override { return sizeof(CLeafTestParent); }
    float GetSize() const override { return 2.0f; }
    // A growing child starts at its fraction along the x axis, in the parent's own frame.
    bool FetchGrowthStartData(float fFraction, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                              ZizVec3&) override
    {
        vecPosition = ZizVec3(2.0f * fFraction, 0.0f, 0.0f);
        matFrame = ZizMatrix3(true);
        return true;
    }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
};
