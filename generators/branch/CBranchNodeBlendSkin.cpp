// The blend skin of a welded branch: a thin copy of the branch's lowest rings that carries the
// parent's texture coordinates from the weld ring towards the texture ring and a blend weight that
// fades from 1 at the weld to 0 at the blend height.
#include "generators/branch/BranchParallel.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchRingSpot.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypePolygons = 0;
constexpr float c_fMaxBlendAmount = 5.0f;

// The settings the ring worker shares between its rings.
struct SBlendRingJob
{
    const std::vector<CSpineVertex>* pSamples = nullptr;
    const CSkin* pBranch = nullptr;
    CSkin* pBlend = nullptr;
    const CBranchNode::SWeldData* pWeld = nullptr;
    const CNoise* pNoise = nullptr;
    std::vector<float> vDistances; // weld ring vertex k to texture ring vertex k
    int f = 0;                     // vertices per ring
    int B = 0;                     // weld-region samples
    int G = 0;                     // blend rings
    float E = 0.0f;                // blend extent in units of i / B
    float fParentValue = 0.0f;
    float fContrast = 0.0f;
    float Z = 1.0f;
    // Per column k of the last ring, the branch-skin diagonal (lower corner, upper corner) of the
    // quad between columns k - 1 and k.
    std::vector<std::pair<uint32_t, uint32_t>> vDiagonals;
};

void LerpFrame(CSkinVertex& o, const CSkinVertex& a, const CSkinVertex& b, float t)
{
    o.m_vecPosition = a.m_vecPosition + (b.m_vecPosition - a.m_vecPosition) * t;
    o.m_vecNormal = (a.m_vecNormal + (b.m_vecNormal - a.m_vecNormal) * t).Normalized();
    o.m_vecTangent = (a.m_vecTangent + (b.m_vecTangent - a.m_vecTangent) * t).Normalized();
    o.m_vecBinormal = (a.m_vecBinormal + (b.m_vecBinormal - a.m_vecBinormal) * t).Normalized();
}

ZizVec2 LerpUv(const ZizVec2& a, const ZizVec2& b, float t)
{
    return a + (b - a) * t;
}

// Finds, for every column of ring i, the branch triangle edge that crosses from ring i - 1 to ring
// i between that column and the one before; the last such triangle in the list wins.
std::vector<std::pair<uint32_t, uint32_t>> FindDiagonals(const CSkin& K, uint32_t uiLower, uint32_t uiUpper, int f)
{
    std::vector<std::pair<uint32_t, uint32_t>> vOut(static_cast<size_t>(f), {uiLower, uiUpper});
    const uint32_t uiF = static_cast<uint32_t>(f);
    for (uint32_t t = 0; t + 2 < K.m_uiNumIndices; t += 3)
    {
        const uint32_t* c = K.m_pIndices + t;
        for (int a = 0; a < 3; ++a)
        {
            for (int b = 0; b < 3; ++b)
            {
                const uint32_t up = c[a], lo = c[b];
                if (up < uiUpper || up >= uiUpper + uiF || lo < uiLower || lo >= uiLower + uiF)
                    continue;
                const uint32_t cu = up - uiUpper, cl = lo - uiLower;
                if (cu + 1 == cl || cl + 1 == cu)
                    vOut[std::max(cu, cl)] = {lo, up};
            }
        }
    }
    return vOut;
}

void BuildBlendRing(const SBlendRingJob& j, int i)
{
    const std::vector<CSpineVertex>& S = *j.pSamples;
    const CSkin& K = *j.pBranch;
    CSkin& B = *j.pBlend;
    const bool bLast = i == j.G - 1;
    const uint32_t s = S[static_cast<size_t>(i)].m_uiRingStart;
    const float v = static_cast<float>(i) / static_cast<float>(j.B);
    const float vPrev = static_cast<float>(i - 1) / static_cast<float>(j.B);
    const bool bCut = j.E < v && i > 0;
    // Where the last ring lies between ring i - 1 and ring i: on ring i unless the blend ends short of it.
    const float b = bCut ? (j.E - vPrev) / (v - vPrev) : 1.0f;
    const float x = bCut ? j.E : v;
    const float fAmplitude = j.pNoise->GetAmplitude();
    uint32_t n = 0;
    for (int k = 0; k < j.f; ++k)
    {
        const uint32_t h = s + static_cast<uint32_t>(k);
        const uint32_t o = s + n;
        CSkinVertex sOut = K.m_pVertices[h];
        CSkinVertexExtra sExtra = K.m_pVertexExtras[h];
        sOut.m_fBinormalW = j.fParentValue;
        if (bCut)
            LerpFrame(sOut, K.m_pVertices[S[static_cast<size_t>(i - 1)].m_uiRingStart + static_cast<uint32_t>(k)],
                      K.m_pVertices[h], b);
        const CSkinVertex& W = j.pWeld->m_vRing[static_cast<size_t>(k)];
        const CSkinVertex& X = j.pWeld->m_vBlendRing[static_cast<size_t>(k)];
        const float D = j.vDistances[static_cast<size_t>(k)];
        const float w = D > 0.0f ? std::min(sOut.m_vecPosition.DistanceTo(W.m_vecPosition) / D, 1.0f) : 0.0f;
        sOut.m_vecTexCoord = LerpUv(W.m_vecTexCoord, X.m_vecTexCoord, w);
        float a = 1.0f - x / j.E;
        sExtra.m_vecAux = K.m_pVertices[h].m_vecTexCoord;
        if (j.fContrast > 0.0f)
        {
            const float fAngle = std::cos(2.0f * static_cast<float>(M_PI) * static_cast<float>(k) /
                                          static_cast<float>(std::max(1, j.f - 1)));
            const float n0 = j.pNoise->GetNoise(v / j.Z, fAngle);
            a = std::clamp(a + n0 * fAmplitude * j.fContrast * j.fContrast * (1.0f - 2.0f * std::fabs(0.5f - a)), 0.0f,
                           1.0f);
        }
        sOut.m_fBlendValue = a;
        if (bLast && k >= 1)
        {
            // One more vertex between columns: where a cut crosses the quad's diagonal, so that the
            // blend skin stays on the branch's surface; on an uncut ring (where the diagonal meets
            // the ring at a column) halfway along the ring's edge instead.
            CSkinVertex sDiagonal = sOut;
            CSkinVertexExtra sDiagonalExtra = sExtra;
            if (bCut)
            {
                const auto [r, M] = j.vDiagonals[static_cast<size_t>(k)];
                LerpFrame(sDiagonal, K.m_pVertices[r], K.m_pVertices[M], b);
                sDiagonalExtra.m_vecAux = LerpUv(K.m_pVertices[r].m_vecTexCoord, K.m_pVertices[M].m_vecTexCoord, b);
            }
            else
            {
                LerpFrame(sDiagonal, K.m_pVertices[h - 1], K.m_pVertices[h], 0.5f);
                sDiagonalExtra.m_vecAux =
                    LerpUv(K.m_pVertices[h - 1].m_vecTexCoord, K.m_pVertices[h].m_vecTexCoord, 0.5f);
            }
            B.m_pVertices[o] = sDiagonal;
            B.m_pVertexExtras[o] = sDiagonalExtra;
            B.m_pVertices[o + 1] = sOut;
            B.m_pVertexExtras[o + 1] = sExtra;
            n += 2;
        }
        else
        {
            B.m_pVertices[o] = sOut;
            B.m_pVertexExtras[o] = sExtra;
            n += 1;
        }
    }
    if (!bLast)
        return;
    // Diagonal vertices take the texture coordinates halfway between their ring neighbours.
    for (uint32_t d = 1; d + 1 < n; d += 2)
    {
        const uint32_t o = s + d;
        B.m_pVertices[o].m_vecTexCoord =
            LerpUv(B.m_pVertices[o - 1].m_vecTexCoord, B.m_pVertices[o + 1].m_vecTexCoord, 0.5f);
        B.m_pVertexExtras[o].m_vecAux =
            LerpUv(B.m_pVertexExtras[o - 1].m_vecAux, B.m_pVertexExtras[o + 1].m_vecAux, 0.5f);
    }
}

// The blend skin's triangles: the branch's triangles below its last ring, then the band up to the
// split last ring.
void BuildBlendTriangles(const CSkin& K, CSkin& B, int R, int n)
{
    const uint32_t uiCopied = 6u * static_cast<uint32_t>((R - 2) * (n - 1));
    B.SetNumIndices(uiCopied + 6u * static_cast<uint32_t>(n - 1) + 3u * static_cast<uint32_t>(n - 1));
    std::copy_n(K.m_pIndices, std::min(uiCopied, K.m_uiNumIndices), B.m_pIndices);
    uint32_t uiCursor = uiCopied;
    auto Add = [&](uint32_t a, uint32_t b, uint32_t c)
    {
        if (a == b || b == c || a == c)
            return;
        B.m_pIndices[uiCursor++] = a;
        B.m_pIndices[uiCursor++] = b;
        B.m_pIndices[uiCursor++] = c;
    };
    const uint32_t uiL = static_cast<uint32_t>((R - 2) * n), uiU = static_cast<uint32_t>((R - 1) * n);
    for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(n); ++k)
    {
        Add(uiU + 2 * k, uiL + k, uiU + 2 * k + 1);
        Add(uiL + k + 1, uiU + 2 * k + 1, uiL + k);
        Add(uiU + 2 * k + 1, uiL + k + 1, uiU + 2 * k + 2);
    }
    B.m_uiNumIndices = uiCursor;
}

} // namespace

void CBranchNode::ComputeBlendSkin(SLod& sLod)
{
    CSkin& B = sLod.m_cBlendSkin;
    float a = Value(c_nRecSkinWeldingBlendTexture);
    if (a <= 0.0f || EnumValue(c_nRecSkinType) != c_nSkinTypePolygons || m_uiFlags.m_bExtension || !m_pWeldData ||
        !m_pWeldData->m_bValid || m_fRadius <= 0.0f)
    {
        B.Clear();
        return;
    }
    a = std::min(a, c_fMaxBlendAmount);
    B.ClearQuadIndices(true);

    const SWeldData& W = *m_pWeldData;
    const std::vector<CSpineVertex>& S = sLod.m_vSpineSamples;
    const CSkin& K = sLod.m_cSkin;
    const int n = static_cast<int>(W.m_vRing.size());
    const int m = W.m_nNumWeldSamples;
    if (m <= 0 || n < 2 || static_cast<int>(S.size()) <= m || W.m_vBlendRing.size() < static_cast<size_t>(n))
    {
        B.Clear();
        return;
    }
    std::vector<float> d2(static_cast<size_t>(n));
    float D1 = 0.0f, D2 = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i)
    {
        const ZizVec3& p0 = K.m_pVertices[S[0].m_uiRingStart + static_cast<uint32_t>(i)].m_vecPosition;
        const ZizVec3& pm =
            K.m_pVertices[S[static_cast<size_t>(m)].m_uiRingStart + static_cast<uint32_t>(i)].m_vecPosition;
        D1 = std::max(D1, pm.DistanceTo(p0));
        d2[static_cast<size_t>(i)] = W.m_vRing[static_cast<size_t>(i)].m_vecPosition.DistanceTo(
            W.m_vBlendRing[static_cast<size_t>(i)].m_vecPosition);
        D2 = std::min(D2, d2[static_cast<size_t>(i)]);
    }
    const float h = D1 > 0.0f ? a * D2 / D1 : 0.0f;
    int k = m;
    for (int j = 0; j <= m; ++j)
    {
        if (static_cast<float>(j) / static_cast<float>(m) >= h)
        {
            k = j;
            break;
        }
    }
    const int R = k + 1;
    if (R <= 1)
    {
        B.Clear();
        return;
    }

    SBlendRingJob sJob;
    CNode* pParent = GetNodeParent();
    CNode* pSkinOwner = pParent ? pParent->GetExtensionParent() : nullptr;
    const CSkin* pParentSkin = pSkinOwner ? pSkinOwner->GetEditSkin(0, 0) : nullptr;
    sJob.fParentValue =
        pParentSkin && pParentSkin->m_uiNumVertices > 0 ? pParentSkin->m_pVertices[0].m_fBinormalW : 0.0f;
    B.SetNumVertices(static_cast<uint32_t>(R * n - 1 + n));

    CNoise cNoise(1, Value(c_nRecSkinWeldingBlendNoise));
    sJob.fContrast = Value(c_nRecSkinWeldingBlendContrast);
    if (sJob.fContrast != 0.0f)
        cNoise.SetSeed(m_nPlacementSeed);
    const float fHit = W.m_vecHit.DistanceTo(S[static_cast<size_t>(m)].m_vecPosition) * 1.25f / m_fRadius;
    sJob.Z = fHit != 0.0f ? fHit : 1.0f;
    sJob.pSamples = &S;
    sJob.pBranch = &K;
    sJob.pBlend = &B;
    sJob.pWeld = &W;
    sJob.pNoise = &cNoise;
    sJob.vDistances = std::move(d2);
    sJob.f = n;
    sJob.B = m;
    sJob.G = R;
    sJob.E = h;
    sJob.vDiagonals =
        FindDiagonals(K, S[static_cast<size_t>(R - 2)].m_uiRingStart, S[static_cast<size_t>(R - 1)].m_uiRingStart, n);
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(static_cast <int64_t>(R) * n))
    for (int i = 0; i < R; ++i)
        BuildBlendRing(sJob, i);

    BuildBlendTriangles(K, B, R, n);

    // The branch's base sinks a little so that the blend skin lies on top of it.
    for (int r = 0; r < R; ++r)
    {
        const CSpineVertex& s = S[static_cast<size_t>(r)];
        const float fPull =
            0.01f * m_fRadius *
            (1.0f - (static_cast<float>(r) / static_cast<float>(R)) * (static_cast<float>(r) / static_cast<float>(R)));
        for (int v = 0; v < s.m_nRingVertices; ++v)
        {
            CSkinVertex& sVertex = K.m_pVertices[s.m_uiRingStart + static_cast<uint32_t>(v)];
            const ZizVec3 vecToSpine = (s.m_vecPosition - sVertex.m_vecPosition).Normalized();
            sVertex.m_vecPosition += vecToSpine * fPull;
        }
    }
}

void CBranchNode::ComputeFeaturesBlendSkin(SLod& sLod)
{
    CSkin& B = sLod.m_cBlendSkin;
    CSkin& K = sLod.m_cSkin;
    const std::vector<CSpineVertex>& S = sLod.m_vSpineSamples;
    const int nWeld = m_pWeldData ? m_pWeldData->m_nNumWeldSamples : 0;
    if (!m_pWeldData || m_pWeldData->m_vRing.size() < 2 || m_pWeldData->m_vBlendRing.size() < 2 || nWeld < 1 ||
        static_cast<size_t>(nWeld) >= S.size())
    {
        B.Clear();
        return;
    }
    const float U = S[static_cast<size_t>(nWeld - 1)].GetPercent();
    const float e = std::clamp(Value(c_nRecSkinWeldingBlendTexture), 0.0f, 1.0f) * U;
    if (e <= 0.0f)
    {
        B.Clear();
        return;
    }
    // The triangles touching the blend zone, their corners merged by position.
    std::map<std::array<float, 3>, uint32_t> mapMerged;
    std::vector<uint32_t> vSources, vIndices;
    std::set<uint32_t> setCovered;
    for (uint32_t t = 0; t + 2 < K.m_uiNumIndices; t += 3)
    {
        const uint32_t* c = K.m_pIndices + t;
        if (std::none_of(c, c + 3, [&](uint32_t i) { return K.m_pVertexExtras[i].m_vecAux3.x <= e; }))
            continue;
        for (int k = 0; k < 3; ++k)
        {
            setCovered.insert(c[k]);
            const ZizVec3& p = K.m_pVertices[c[k]].m_vecPosition;
            const auto [it, bNew] =
                mapMerged.emplace(std::array<float, 3>{p.x, p.y, p.z}, static_cast<uint32_t>(vSources.size()));
            if (bNew)
                vSources.push_back(c[k]);
            vIndices.push_back(it->second);
        }
    }
    B.Clear();
    B.SetNumVertices(static_cast<uint32_t>(vSources.size()));
    B.CopyIndices(vIndices);

    CNoise cNoise(1, Value(c_nRecSkinWeldingBlendNoise));
    const float C = Value(c_nRecSkinWeldingBlendContrast);
    if (C != 0.0f)
        cNoise.SetSeed(m_nPlacementSeed);
    const float fHit =
        m_fRadius > 0.0f
            ? m_pWeldData->m_vecHit.DistanceTo(S[static_cast<size_t>(nWeld)].m_vecPosition) * 1.25f / m_fRadius
            : 0.0f;
    const float Z = fHit != 0.0f ? fHit : 1.0f;
    const Verdelune::EWindMode eWind = CurrentHostWindMode();
    for (size_t i = 0; i < vSources.size(); ++i)
    {
        const uint32_t m = vSources[i];
        CSkinVertex v = K.m_pVertices[m];
        const CSkinVertexExtra& sExtra = K.m_pVertexExtras[m];
        const float phi = sExtra.m_vecAux.x;
        const float p = sExtra.m_vecAux3.x;
        const CSkinVertex X = RingSpotAt(m_pWeldData->m_vBlendRing, phi, eWind);
        const CSkinVertex W = RingSpotAt(m_pWeldData->m_vRing, phi, eWind);
        CSkinVertex P;
        CSkinVertexExtra PExtra;
        float D = 0.0f;
        if (FindVertexByPercent(sLod, phi, nWeld, P, PExtra, nullptr))
            D = P.m_vecPosition.DistanceTo(W.m_vecPosition);
        const float w = D > 0.0f ? std::min(v.m_vecPosition.DistanceTo(W.m_vecPosition) / D, 1.0f) : 0.0f;
        v.m_vecTexCoord = W.m_vecTexCoord + (X.m_vecTexCoord - W.m_vecTexCoord) * w;
        v.m_vecNormal = (W.m_vecNormal + (X.m_vecNormal - W.m_vecNormal) * w).Normalized();
        v.m_vecTangent = (W.m_vecTangent + (X.m_vecTangent - W.m_vecTangent) * w).Normalized();
        v.m_vecBinormal = (W.m_vecBinormal + (X.m_vecBinormal - W.m_vecBinormal) * w).Normalized();
        float a = std::clamp(1.0f - p / e, 0.0f, 1.0f);
        if (C > 0.0f)
        {
            const float n0 = cNoise.GetNoise(p / U / Z, std::cos(2.0f * static_cast<float>(M_PI) * phi));
            a = std::clamp(a + n0 * cNoise.GetAmplitude() * C * C * (1.0f - 2.0f * std::fabs(0.5f - a)), 0.0f, 1.0f);
        }
        v.m_fBlendValue = a;
        B.m_pVertices[i] = v;
        B.m_pVertexExtras[i] = sExtra;
    }
    // The branch's base sinks a little so that the blend skin lies on top of it. Every branch vertex
    // under the blend skin moves, not only the one each merged blend vertex was copied from: the
    // seam's twin copies must stay together.
    for (const uint32_t m : setCovered)
    {
        const float q = U > 0.0f ? K.m_pVertexExtras[m].m_vecAux3.x / U : 2.0f;
        if (q <= 1.0f)
        {
            CSkinVertex& v = K.m_pVertices[m];
            v.m_vecPosition += (K.m_pVertexExtras[m].m_vecSpinePosition - v.m_vecPosition) * (0.01f * (1.0f - q * q));
        }
    }
}

void CBranchNode::GetStitchSkin(int nLod, CSkin*& pBackup, CSkin*& pSkin)
{
    pBackup = &m_cStitchSkin;
    SLod* pLod = GetLod(nLod);
    pSkin = pLod ? &pLod->m_cSkin : nullptr;
}

void CBranchNode::PrepareToBeStitched()
{
    m_cStitchSkin = m_sLod.m_cSkin;
}

void CBranchNode::RecoverFromBadStitch()
{
    m_sLod.m_cSkin = m_cStitchSkin;
}

int CBranchNode::GetLodGroup() const
{
    constexpr int c_nSkinTypeSpineOnly = 3;
    if (EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly)
        return 6;
    return BoolValue(c_nRecDecoratorEnabled) ? 1 : 0;
}
