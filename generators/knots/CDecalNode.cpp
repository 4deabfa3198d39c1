#include "generators/knots/CDecalNode.h"

VERDELUNE_NODE_KIND_DEFINE(CDecalNode)

ZIZ_GUID CDecalNode::GetClassID() const
{
    return ZIZ_GUID{{0xA350DF68u, 0x46DBA863u, 0x25262580u, 0x49245F98u}};
}
