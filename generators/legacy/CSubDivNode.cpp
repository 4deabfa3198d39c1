#include "generators/legacy/CSubDivNode.h"

VERDELUNE_NODE_KIND_DEFINE(CSubDivNode)

ZIZ_GUID CSubDivNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
