#include "generators/batched/CBatchedLeafNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBatchedLeafNode)

ZIZ_GUID CBatchedLeafNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
