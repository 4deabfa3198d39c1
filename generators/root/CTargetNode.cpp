#include "generators/root/CTargetNode.h"

VERDELUNE_NODE_KIND_DEFINE(CTargetNode, "Random Seeds:Target")

ZIZ_GUID CTargetNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
