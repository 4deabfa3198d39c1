#include "generators/leaves/CLeafMeshNode.h"

VERDELUNE_NODE_KIND_DEFINE(CLeafMeshNode)

ZIZ_GUID CLeafMeshNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
