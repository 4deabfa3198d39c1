#include "generators/meshes/CBaseRefNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBaseRefNode)

ZIZ_GUID CBaseRefNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
