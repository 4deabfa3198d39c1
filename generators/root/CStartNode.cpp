#include "generators/root/CStartNode.h"

VERDELUNE_NODE_KIND_DEFINE(CStartNode)

ZIZ_GUID CStartNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
