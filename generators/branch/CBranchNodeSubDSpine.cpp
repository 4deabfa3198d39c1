// The smoothed spine and the faces a subdivision branch hands to its cage. Neither is built yet:
// a subdivision branch keeps its resampled spine and hands no faces.
#include "generators/branch/CBranchNode.h"

void CBranchNode::ComputeCubicSpine()
{
    if (m_pSubDData)
        m_pSubDData->m_vCubicSpine = m_sLod.m_vSpineSamples;
}

void CBranchNode::BuildSubDFaces()
{
    if (m_pSubDData)
        m_pSubDData->m_vFaces.clear();
}
