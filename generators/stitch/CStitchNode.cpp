#include "generators/stitch/CStitchNode.h"

VERDELUNE_NODE_KIND_DEFINE(CStitchNode)

ZIZ_GUID CStitchNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
