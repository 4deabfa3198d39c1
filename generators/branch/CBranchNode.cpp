#include "generators/branch/CBranchNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBranchNode)

ZIZ_GUID CBranchNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
