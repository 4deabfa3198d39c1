// A decorator branch copies its parent's skin. The copy is not built yet: a decorator has no skin
// of its own at any LOD.
#include "generators/branch/CBranchNode.h"

void CBranchNode::ComputeAsDecorator(SLod& sLod, int)
{
    sLod.m_vSpineSamples.clear();
    sLod.m_cSkin.Clear();
    sLod.m_cBlendSkin.Clear();
}
