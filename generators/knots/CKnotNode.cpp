#include "generators/knots/CKnotNode.h"

VERDELUNE_NODE_KIND_DEFINE(CKnotNode, "Random Seeds:Geometry", "Random Seeds:LOD")

ZIZ_GUID CKnotNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
