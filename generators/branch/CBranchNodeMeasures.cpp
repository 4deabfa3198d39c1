// Whole-branch measures: surface area, volume and collision capsules.
#include "generators/branch/CBranchNode.h"

float CBranchNode::GetArea() const
{
    return 0.0f;
}

float CBranchNode::GetVolume() const
{
    return 0.0f;
}

bool CBranchNode::GetCollisionInfo(std::vector<ZizVec4>&)
{
    return false;
}
