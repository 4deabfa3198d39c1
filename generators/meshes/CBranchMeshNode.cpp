#include "generators/meshes/CBranchMeshNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBranchMeshNode)

ZIZ_GUID CBranchMeshNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
