#include "generators/legacy/CSpineNode.h"

VERDELUNE_NODE_KIND_DEFINE(CSpineNode)

ZIZ_GUID CSpineNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
