#include "generators/root/CZoneNode.h"

VERDELUNE_NODE_KIND_DEFINE(CZoneNode)

ZIZ_GUID CZoneNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
