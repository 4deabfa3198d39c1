#include "generators/fronds/CFrondNode.h"

VERDELUNE_NODE_KIND_DEFINE(CFrondNode)

ZIZ_GUID CFrondNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
