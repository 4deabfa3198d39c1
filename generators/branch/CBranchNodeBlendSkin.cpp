// The blend skin of a welded branch into its parent's surface. It is not built yet: a welded
// branch has an empty blend skin.
#include "generators/branch/CBranchNode.h"

void CBranchNode::ComputeBlendSkin(SLod& sLod)
{
    sLod.m_cBlendSkin.Clear();
}
