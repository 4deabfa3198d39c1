#include "generators/root/CCageNode.h"

VERDELUNE_NODE_KIND_DEFINE(CCageNode, "Random Seeds:Cage")

ZIZ_GUID CCageNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
