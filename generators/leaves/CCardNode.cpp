#include "generators/leaves/CCardNode.h"

VERDELUNE_NODE_KIND_DEFINE(CCardNode)

ZIZ_GUID CCardNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
