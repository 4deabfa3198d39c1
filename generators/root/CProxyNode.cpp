#include "generators/root/CProxyNode.h"

VERDELUNE_NODE_KIND_DEFINE(CProxyNode, "Random Seeds:Skin")

ZIZ_GUID CProxyNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
