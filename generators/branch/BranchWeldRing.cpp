#include "generators/branch/BranchWeldRing.h"

#include "generators/branch/BranchRecordIndex.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{
constexpr EMessage c_eWeldTooLow = static_cast<EMessage>(28);
constexpr EMessage c_eWeldTooHigh = static_cast<EMessage>(29);
constexpr EMessage c_eWeldParentDeformed = static_cast<EMessage>(30);
constexpr EMessage c_eMeshWeldFailed = static_cast<EMessage>(34);
} // namespace

EMessage WeldFailureMessage(float p)
{
    if (p < 0.1f)
        return c_eWeldTooLow;
    if (p > 0.9f)
        return c_eWeldTooHigh;
    return c_eWeldParentDeformed;
}

EMessage MeshWeldFailureMessage()
{
    return c_eMeshWeldFailed;
}

int WeldRingVertexCount(CBranchNode& cNode, bool bExtensionSpotRule, bool bTiling)
{
    int c0 = cNode.ComputeMasterSegments(0.0f, 0);
    STexCoordValues sValues;
    cNode.FillBaseTexCoordValues(sValues);
    if (bExtensionSpotRule)
    {
        cNode.ComputeNumExtensionSpots(sValues);
        if (cNode.m_nNumExtensionSpots == 2)
        {
            // A split needs whole tiles on each side: c - 1 a multiple of the tiles, three at least.
            const int k = std::max(1, static_cast<int>(std::lround(sValues.m_fUTiles)));
            int c = std::max(c0, 3 * k);
            while ((c - 1) % k != 0)
                ++c;
            if (!cNode.m_uiFlags.m_bExtension)
                c0 = std::max(c0, c);
        }
    }
    return bTiling ? cNode.UvAdjustSegments(c0, sValues) : c0;
}

void ReadWeldFlares(CBranchNode& cNode, CNoise& cNoise, float& fRadius, float& fAngle, float& fNoiseScale)
{
    fRadius = cNode.Value(c_nRecDisplacementFlaresRadius);
    fAngle = cNode.Value(c_nRecDisplacementFlaresAngle);
    fNoiseScale = 0.0f;
    if (fRadius != 0.0f)
    {
        fNoiseScale = cNode.Value(c_nRecDisplacementFlaresNoiseScale);
        if (cNode.Value(c_nRecDisplacementFlaresHeight) != 0.0f)
            cNoise.SetSeed(cNode.IntValue(c_nRecDisplacementFlaresSeed));
        else
            fRadius = 0.0f;
    }
    if (fRadius == 0.0f)
        fNoiseScale = 0.0f;
}

void EmptyWeldRings(SBranchWeldData& sWeld)
{
    sWeld.m_vRing.clear();
    sWeld.m_vRingExtras.clear();
    sWeld.m_vInnerRing.clear();
    sWeld.m_vBlendRing.clear();
}

void ResizeWeldRings(SBranchWeldData& sWeld, int n)
{
    const size_t uiCount = static_cast<size_t>(std::max(n, 0));
    sWeld.m_vRing.resize(uiCount);
    sWeld.m_vRingExtras.resize(uiCount);
    sWeld.m_vInnerRing.resize(uiCount);
    sWeld.m_vBlendRing.resize(uiCount);
}

void UnwrapWeldRingU(SBranchWeldData& sWeld)
{
    std::vector<CSkinVertex>& vRing = sWeld.m_vRing;
    if (vRing.empty() || sWeld.m_vRingExtras.empty())
        return;
    const ZizVec2& vecRange = sWeld.m_vRingExtras[0].m_vecAux2;
    const float fSpan = vecRange.y - vecRange.x;
    const float fHalf = fSpan * 0.5f;
    float fMin = vRing[0].m_vecTexCoord.x;
    float fMax = fMin;
    for (size_t i = 1; i < vRing.size(); ++i)
    {
        float& u = vRing[i].m_vecTexCoord.x;
        const float fPrevious = vRing[i - 1].m_vecTexCoord.x;
        if (std::fabs(u - fPrevious) > fHalf)
            u += fPrevious > u ? fSpan : -fSpan;
        fMin = std::min(fMin, u);
        fMax = std::max(fMax, u);
    }
    for (CSkinVertex& v : sWeld.m_vBlendRing)
    {
        if (v.m_vecTexCoord.x < fMin)
            v.m_vecTexCoord.x += fSpan;
        else if (v.m_vecTexCoord.x > fMax)
            v.m_vecTexCoord.x -= fSpan;
    }
}

bool WeldLoopInParallel(int64_t nWork)
{
    return omp_get_level() == 0 && nWork > 1;
}
