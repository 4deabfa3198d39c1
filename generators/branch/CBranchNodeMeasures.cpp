// Whole-branch measures read by the model's compute and level-of-detail steps.
#include "generators/branch/CBranchNode.h"

namespace
{

// 2 pi as the float the area sum has always used.
constexpr float c_fTwoPi = 6.2831854820251465f;

} // namespace

float CBranchNode::GetArea() const
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    float fArea = 0.0f;
    for (size_t i = 1; i < vSpine.size(); ++i)
        fArea += (vSpine[i].GetLength() - vSpine[i - 1].GetLength()) * c_fTwoPi *
                 (vSpine[i - 1].GetRadius() + vSpine[i].GetRadius()) / 2.0f;
    return fArea;
}

float CBranchNode::GetMeasuredSize() const
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    return vSpine.empty() ? 0.0f : vSpine.back().GetLength() - vSpine.front().GetLength();
}

float CBranchNode::GetVolume() const
{
    return m_sLod.m_fSampledLength * m_fRadius;
}
