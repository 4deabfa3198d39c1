#include "generators/legacy/CLeafNode.h"

VERDELUNE_NODE_KIND_DEFINE(CLeafNode)

ZizMatrix4 CLeafNode::m_matCardOrientation;

ZIZ_GUID CLeafNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}
