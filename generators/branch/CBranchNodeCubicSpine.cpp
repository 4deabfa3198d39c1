// The cubic spine of a subdivision branch: the uniform cubic B-spline over the LOD-0 samples,
// which is where the subdivided surface runs once the cage has smoothed it.
#include "generators/branch/CBranchNode.h"
#include "generators/root/CCageNode.h"

#include <algorithm>

namespace
{

// The sample the B-spline uses as control point i: indices outside the spine clamp to its ends.
const CSpineVertex& ControlPoint(const std::vector<CSpineVertex>& vSamples, int i)
{
    const int nLast = static_cast<int>(vSamples.size()) - 1;
    return vSamples[static_cast<size_t>(std::clamp(i, 0, nLast))];
}

// A default sample carrying the weighted frame, position and radius of four control points.
CSpineVertex WeightedSample(const CSpineVertex* apControl[4], const float afWeights[4])
{
    CSpineVertex sOut;
    ZizVec3 vecPosition(0.0f, 0.0f, 0.0f);
    float fRadius = 0.0f;
    float afFrame[9] = {};
    for (int p = 0; p < 4; ++p)
    {
        vecPosition += apControl[p]->m_vecPosition * afWeights[p];
        fRadius += apControl[p]->GetRadius() * afWeights[p];
        for (int e = 0; e < 9; ++e)
            afFrame[e] += apControl[p]->m_matFrame.m_fData[e] * afWeights[p];
    }
    std::copy_n(afFrame, 9, sOut.m_matFrame.m_fData);
    sOut.m_matFrame.OrthoNormalize();
    sOut.m_vecPosition = vecPosition;
    sOut.SetRadius(fRadius);
    return sOut;
}

// Appends a sample unless it lies exactly where the last one does.
void AppendDistinct(std::vector<CSpineVertex>& vOut, const CSpineVertex& sSample)
{
    if (!vOut.empty() && vOut.back().m_vecPosition == sSample.m_vecPosition)
        return;
    vOut.push_back(sSample);
}

} // namespace

void CBranchNode::ComputeCubicSpine()
{
    if (!m_pSubDData)
        return;
    std::vector<CSpineVertex>& vOut = m_pSubDData->m_vCubicSpine;
    vOut.clear();
    const std::vector<CSpineVertex>& S = m_sLod.m_vSpineSamples;
    if (S.empty())
        return;
    const CCageNode* pCage = dynamic_cast<const CCageNode*>(GetCage());
    const int s = pCage ? std::max(0, pCage->GetCageLevel()) + 2 : 5;
    const int c = static_cast<int>(S.size());
    vOut.reserve(static_cast<size_t>((c + 1) * s + 1));
    for (int j = -2; j <= c - 2; ++j)
    {
        const CSpineVertex* apControl[4] = {&ControlPoint(S, j - 1), &ControlPoint(S, j), &ControlPoint(S, j + 1),
                                            &ControlPoint(S, j + 2)};
        for (int k = 0; k < s; ++k)
        {
            const float t = static_cast<float>(k) / static_cast<float>(s);
            const float t2 = t * t, t3 = t2 * t;
            const float afWeights[4] = {(1.0f - t) * (1.0f - t) * (1.0f - t) / 6.0f,
                                        (3.0f * t3 - 6.0f * t2 + 4.0f) / 6.0f,
                                        (-3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f) / 6.0f, t3 / 6.0f};
            AppendDistinct(vOut, WeightedSample(apControl, afWeights));
        }
    }
    CSpineVertex sEnd;
    sEnd.m_matFrame = S.back().m_matFrame;
    sEnd.m_vecPosition = S.back().m_vecPosition;
    sEnd.SetRadius(S.back().GetRadius());
    AppendDistinct(vOut, sEnd);

    float fDistance = 0.0f;
    for (size_t i = 0; i < vOut.size(); ++i)
    {
        if (i > 0)
            fDistance += vOut[i].m_vecPosition.DistanceTo(vOut[i - 1].m_vecPosition);
        vOut[i].SetLength(fDistance);
    }
    // A spine that collapses to one point has no length to divide by: every sample sits at 0.
    for (CSpineVertex& v : vOut)
        v.SetPercent(fDistance > 0.0f ? v.GetLength() / fDistance : 0.0f);
}
