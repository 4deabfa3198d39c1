#include "generators/meshes/CMeshDetailNode.h"

VERDELUNE_NODE_KIND_DEFINE(CMeshDetailNode)

ZIZ_GUID CMeshDetailNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
