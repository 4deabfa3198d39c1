#include "generators/leaves/CFinNode.h"

VERDELUNE_NODE_KIND_DEFINE(CFinNode)

ZIZ_GUID CFinNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
