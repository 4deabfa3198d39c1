#include "generators/meshes/CBlankNode.h"

VERDELUNE_NODE_KIND_DEFINE(CBlankNode, "Example:Placeholder")

ZIZ_GUID CBlankNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
