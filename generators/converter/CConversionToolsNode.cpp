#include "generators/converter/CConversionToolsNode.h"

VERDELUNE_NODE_KIND_DEFINE(CConversionToolsNode)

ZIZ_GUID CConversionToolsNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
