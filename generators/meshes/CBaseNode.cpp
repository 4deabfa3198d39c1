#include "generators/meshes/CBaseNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBaseNode, "Random Seeds:Base")

ZIZ_GUID CBaseNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
