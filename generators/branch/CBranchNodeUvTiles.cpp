// UV tiles along a branch: V per sample for tiled mapping, samples placed on every whole V and
// kept away from it by the V tolerance, and radial counts rounded to whole tiles.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;
using namespace BranchSample;

namespace
{

bool IsWhole(float f)
{
    return f == std::trunc(f);
}

} // namespace

void CBranchNode::UvAdjustLengthSamples(STexCoordValues& sValues, SLod& sLod, int)
{
    if (sLod.m_vSpineSamples.size() < 2)
        return;
    ComputeBranchVCoords(sLod, sValues);
    if (BoolValue(c_nRecUVMappingTilingOptimizeSegments))
        InsertWholeVSamples(sLod.m_vSpineSamples, CurrentHostWindMode());
    UvApplyVTolerance(sLod);
}

void CBranchNode::ComputeBranchVCoords(SLod& sLod, const STexCoordValues& sValues)
{
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    if (vSamples.empty())
        return;
    CTreeModel* pModel = GetTreeModel();
    const float a =
        pModel ? pModel->GetAssets()->GetMaterialAspectRatio(static_cast<unsigned int>(m_nMaterialId), -10) : 1.0f;
    float L = vSamples.back().GetLength() - vSamples.front().GetLength();
    if (L == 0.0f)
        L = 1.0f;
    float fLambda = 1.0f;
    const float k = Value(c_nRecUVMappingVSkewCorrection);
    const float r = k > 0.0f ? m_fLargestRadius : m_fRadius;
    if (sValues.m_bVRelativeKeepAspect && r > 0.0f && a > 0.0f && sValues.m_fUTiles > 0.0f)
        fLambda = L / (r * 6.2831855f / sValues.m_fUTiles / a) * sValues.m_fVScale;
    m_fUvAspectRatio = fLambda;
    if (BoolValue(c_nRecSpineLengthMatchOneVTile))
    {
        const float P = 1.0f - Value(c_nRecUVMappingVPinch) / 1000.0f;
        for (CSpineVertex& v : vSamples)
            SetV(v, P * std::clamp(v.GetPercent(), 0.0f, 1.0f));
    }
    else
        ComputeSampleVs(sLod, sValues, fLambda, L, 0.0f, sValues.m_bVAnchorStart);
    if (m_pUvTiles)
        m_pUvTiles->m_fLastUvSectionLength =
            a > 0.0f && sValues.m_fUTiles > 0.0f ? 6.2831855f * m_fRadius / sValues.m_fUTiles / a : 1.0f;
}

void CBranchNode::InsertWholeVSamples(std::vector<CSpineVertex>& vSamples, Verdelune::EWindMode eMode)
{
    for (size_t i = 0; i + 1 < vSamples.size();)
    {
        const float f = GetV(vSamples[i]), g = GetV(vSamples[i + 1]);
        const float h =
            static_cast<float>(f < 0.0f && g < 0.0f ? static_cast<int>(f - 0.5f) : static_cast<int>(f + 0.5f));
        if (f < h && h < g)
        {
            CSpineVertex v = CSpineVertex::Lerp(vSamples[i], vSamples[i + 1], (h - f) / (g - f), eMode);
            SetV(v, h);
            vSamples.insert(vSamples.begin() + static_cast<std::ptrdiff_t>(i) + 1, v);
            i += 2;
        }
        else
            ++i;
    }
}

void CBranchNode::RemoveSamplesNearWholeV(std::vector<CSpineVertex>& v, float fTolerance, int nKeepBelow)
{
    const size_t n = v.size();
    if (!(fTolerance > 0.0f) || n <= 4)
        return;
    // The samples before w are kept; v[r] is the sample under examination at index w of the list
    // as it would be after the removals so far. The list is compacted in one sweep.
    size_t w = 2, r = 2;
    while (n - r > 2)
    {
        const size_t N = w + (n - r);
        if (nKeepBelow >= 0 && static_cast<size_t>(nKeepBelow) + 2 >= N)
            break;
        const float V = GetV(v[r]);
        if (IsWhole(V) && std::fabs(GetV(v[w - 1]) - V) <= fTolerance)
        {
            --w;
            // The walk never looks below the third sample, so the first one always stays.
            if (w >= 2)
                continue;
        }
        else if (IsWhole(V) && std::fabs(GetV(v[r + 1]) - V) <= fTolerance)
        {
            v[r + 1] = v[r];
            ++r;
            continue;
        }
        if (w != r)
            v[w] = v[r];
        ++w;
        ++r;
    }
    while (r < n)
    {
        if (w != r)
            v[w] = v[r];
        ++w;
        ++r;
    }
    v.resize(w);
}

void CBranchNode::UvApplyVTolerance(SLod& sLod)
{
    const int nKeep = m_bWelded && m_pWeldData ? m_pWeldData->m_nNumWeldSamples : -1;
    RemoveSamplesNearWholeV(sLod.m_vSpineSamples, Value(c_nRecUVMappingTilingVTolerance), nKeep);
}

int CBranchNode::UvAdjustSegments(int nRadial, const STexCoordValues& sValues)
{
    if (m_uiFlags.m_bExtension || !m_pUvTiles || !BoolValue(c_nRecUVMappingTilingOptimizeSegments))
        return nRadial;
    const int h = static_cast<int>(sValues.m_fUTiles + 0.5f);
    return h > 1 ? h * ((nRadial + h / 2) / h) + 1 : nRadial;
}
