// Feature meshes cut into a branch skin. Until feature triangulation is built here a branch has
// no cut-outs, so every LOD is skinned as plain rings.
#include "generators/branch/CBranchNode.h"

void CBranchNode::GetAllCutouts(std::vector<int>& vCutouts) const
{
    vCutouts.clear();
}

void CBranchNode::CheckForFeatures(SLod& sLod, int)
{
    sLod.m_bHasFeatures = false;
}

void CBranchNode::ComputeFeatureTriangles(SLod& sLod, int, float)
{
    ComputeBranchTriangles(sLod);
}

void CBranchNode::ComputeFeaturesBlendSkin(SLod& sLod)
{
    ComputeBlendSkin(sLod);
}
