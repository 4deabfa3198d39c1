#include "generators/knots/CCapNode.h"

VERDELUNE_NODE_KIND_DEFINE(CCapNode)

ZIZ_GUID CCapNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
