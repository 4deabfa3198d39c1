// A subdivision branch as the tree's cage sees it: the LOD-0 skin turned into quad faces, bridge
// faces that join its first ring to the hole it took in its parent, and the seam relaxation.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "generators/root/CCageNode.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eWindModeUnsupported = static_cast<EMessage>(100);

// Where the values of a face corner sit among its floats.
enum ECornerSlot
{
    SLOT_POSITION = 0,
    SLOT_DISPLACEMENT = 9,
    SLOT_RELAX_OFFSET = 12,
    SLOT_RELAX_WEIGHT = 15,
    SLOT_UV = 16,
    SLOT_WIND = 18,
    SLOT_EXTRA = 22
};

ZizVec3 CornerVec(const float* pCorner, int nSlot)
{
    return ZizVec3(pCorner[nSlot], pCorner[nSlot + 1], pCorner[nSlot + 2]);
}

void SetCornerVec(float* pCorner, int nSlot, const ZizVec3& v)
{
    pCorner[nSlot] = v.x;
    pCorner[nSlot + 1] = v.y;
    pCorner[nSlot + 2] = v.z;
}

// The four wind values a subdivision vertex carries: words 2, 5, 8 and 11 of the branch wind data.
void CopyWindValues(const SBranchWindData& sWind, float* pOut)
{
    for (int k = 0; k < 4; ++k)
        pOut[k] = sWind.m_afData[3 * k + 2];
}

// Legacy wind modes keep whole thousands in the wind values.
float TruncateThousandths(float w)
{
    return std::trunc(w) / 1000.0f;
}

} // namespace

bool CBranchNode::IsSubDivLoser() const
{
    return m_pSubDData && m_pSubDData->m_bLoser;
}

CSkin* CBranchNode::GetSubDivSkin(int nLod)
{
    return nLod == 0 && m_pSubDData ? &m_pSubDData->m_cSubDivSkin : nullptr;
}

std::vector<SFace>* CBranchNode::GetFaces()
{
    return m_pSubDData ? &m_pSubDData->m_vFaces : nullptr;
}

void CBranchNode::BuildSubDFaces()
{
    if (!m_pSubDData)
        return;
    SSubDData& D = *m_pSubDData;
    CCageNode* pCage = dynamic_cast<CCageNode*>(GetCage());
    if (!pCage)
    {
        D.m_vVertices.clear();
        ClearBranchData();
        D.m_vFaces.clear();
        return;
    }
    const Verdelune::EWindMode eWind = CurrentHostWindMode();
    if (eWind != Verdelune::VFX)
        ReportNewMessage(c_eWindModeUnsupported);
    const bool bLegacyWind = static_cast<int>(eWind) < 6;
    const CSkin& K = m_sLod.m_cSkin;
    const std::vector<CSpineVertex>& S = m_sLod.m_vSpineSamples;

    // One cage vertex per skin vertex.
    D.m_vVertices.assign(K.m_uiNumVertices, CSubDivVertex());
    for (uint32_t i = 0; i < K.m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = K.m_pVertices[i];
        CSubDivVertex& o = D.m_vVertices[i];
        o.m_vecPosition = v.m_vecPosition;
        o.m_afTexCoords[0] = v.m_vecTexCoord.x;
        o.m_afTexCoords[1] = v.m_vecTexCoord.y;
        o.m_vecTangent = v.m_vecTangent;
        o.m_vecNormal = v.m_vecNormal;
        CopyWindValues(v.m_sBranchWindData, o.m_afWind);
        if (i < D.m_vDisplacements.size())
            o.m_vecDisplacement = D.m_vDisplacements[i];
    }
    if (D.m_vVertices.empty())
        return;

    // Relax weights ring by ring; a trunk's weights fade to nothing at its base.
    const float r = Value(c_nRecSkinSubdivisionRelaxScale);
    for (const CSpineVertex& s : S)
    {
        const float p = s.GetPercent();
        const float f = D.m_vTakenVertices.empty() ? std::sqrt(std::max(0.0f, p)) * s.GetRadius() : s.GetRadius();
        const float w = Profile(p, c_nRecSkinSubdivisionRelaxScale) * r * f;
        for (int k = 0; k < s.m_nRingVertices; ++k)
        {
            const size_t i = s.m_uiRingStart + static_cast<size_t>(k);
            if (i < D.m_vVertices.size())
                D.m_vVertices[i].m_fRelaxWeight = w;
        }
    }

    // Bridge face k borrows own face n + k, so a first ring with fewer quads than the taken loop
    // (not expected) gets no bridges rather than faces without an owner.
    const size_t q = D.m_vQuadCorners.size() / 4;
    const bool bBridges = !D.m_vTakenVertices.empty() && !D.m_bLoser && !m_uiFlags.m_bExtension && !S.empty() &&
                          q >= D.m_vTakenVertices.size();
    const size_t n = bBridges ? D.m_vTakenVertices.size() : 0;
    D.m_vFaces.assign(n + q, SFace());
    D.m_vQuads.assign(n + q, CQuad());
    if (!D.m_vFaces.empty())
    {
        if (!S.empty())
            D.m_sWindData = S.front().m_sBranchWindData;
        for (size_t j = 0; j < q; ++j)
        {
            SFace& F = D.m_vFaces[n + j];
            F.m_pOwner = this;
            F.m_nSkinIndex = 0;
            F.m_bActive = true;
            F.m_bTakeable = true;
            const unsigned int* c = &D.m_vQuadCorners[4 * j];
            for (int k = 0; k < 4; ++k)
            {
                float* pCorner = F.m_aafCorners[k];
                const CSkinVertex& v = K.m_pVertices[c[k]];
                SetCornerVec(pCorner, SLOT_POSITION, v.m_vecPosition);
                SetCornerVec(pCorner, SLOT_DISPLACEMENT, D.m_vVertices[c[k]].m_vecDisplacement);
                SetCornerVec(pCorner, SLOT_RELAX_OFFSET, ZizVec3(0.0f, 0.0f, 0.0f));
                pCorner[SLOT_RELAX_WEIGHT] = D.m_vVertices[c[k]].m_fRelaxWeight;
                pCorner[SLOT_UV] = v.m_vecTexCoord.x;
                pCorner[SLOT_UV + 1] = v.m_vecTexCoord.y;
                CopyWindValues(v.m_sBranchWindData, pCorner + SLOT_WIND);
                pCorner[SLOT_EXTRA] = K.m_pVertexExtras[c[k]].m_vecAux3.x;
            }
            // The seam corners take the texture coordinates of the seam copies the cage list replaced.
            if (K.m_pQuadIndices && 4 * j + 3 < K.m_uiNumQuadIndices)
            {
                if (c[0] < c[1])
                {
                    const ZizVec2& uv = K.m_pVertices[K.m_pQuadIndices[4 * j]].m_vecTexCoord;
                    F.m_aafCorners[0][SLOT_UV] = uv.x;
                    F.m_aafCorners[0][SLOT_UV + 1] = uv.y;
                }
                if (c[3] < c[2])
                {
                    const ZizVec2& uv = K.m_pVertices[K.m_pQuadIndices[4 * j + 3]].m_vecTexCoord;
                    F.m_aafCorners[3][SLOT_UV] = uv.x;
                    F.m_aafCorners[3][SLOT_UV + 1] = uv.y;
                }
            }
            if (bLegacyWind)
            {
                for (float(&afCorner)[SFace::c_nCornerFloats] : F.m_aafCorners)
                    for (int w = 0; w < 4; ++w)
                        afCorner[SLOT_WIND + w] = TruncateThousandths(afCorner[SLOT_WIND + w]);
            }
            CQuad& Q = D.m_vQuads[n + j];
            for (int k = 0; k < 4; ++k)
                Q.m_anCorners[k] = static_cast<int32_t>(c[k]);
            Q.m_bAvailable = true;
        }
    }

    // Bridge faces join the taken loop of the parent's hole to the branch's first ring.
    if (bBridges)
    {
        const size_t b = D.m_vVertices.size();
        D.m_vVertices.insert(D.m_vVertices.end(), D.m_vTakenVertices.begin(), D.m_vTakenVertices.end());
        const int32_t f0 = static_cast<int32_t>(S.front().m_uiRingStart);
        for (size_t k = 0; k < n; ++k)
        {
            const size_t k1 = k + 1 == n ? 0 : k + 1;
            CQuad& Q = D.m_vQuads[k];
            Q = CQuad();
            Q.m_anCorners[0] = f0 + static_cast<int32_t>(k1);
            Q.m_anCorners[1] = f0 + static_cast<int32_t>(k);
            Q.m_anCorners[2] = static_cast<int32_t>(b + k);
            Q.m_anCorners[3] = static_cast<int32_t>(b + k1);

            const SFace& O = D.m_vFaces[n + k];
            SFace& B = D.m_vFaces[k];
            B.m_pOwner = this;
            B.m_nSkinIndex = 0;
            B.m_bActive = true;
            B.m_bTakeable = false;
            std::copy_n(O.m_aafCorners[3], SFace::c_nCornerFloats, B.m_aafCorners[0]);
            std::copy_n(O.m_aafCorners[2], SFace::c_nCornerFloats, B.m_aafCorners[1]);
            for (float* pCorner : {B.m_aafCorners[0], B.m_aafCorners[1]})
                SetCornerVec(pCorner, SLOT_RELAX_OFFSET, ZizVec3(0.0f, 0.0f, 0.0f));
            const size_t aTaken[2] = {k, k1};
            const int aOwn[2] = {2, 3};
            for (int e = 0; e < 2; ++e)
            {
                const size_t t = aTaken[e];
                const float* pOwn = O.m_aafCorners[aOwn[e]];
                float* pCorner = B.m_aafCorners[2 + e];
                const CSubDivVertex& T = D.m_vTakenVertices[t];
                SetCornerVec(pCorner, SLOT_POSITION, T.m_vecPosition);
                SetCornerVec(pCorner, SLOT_DISPLACEMENT,
                             t < D.m_vTakenDisplacements.size() ? D.m_vTakenDisplacements[t]
                                                                : ZizVec3(0.0f, 0.0f, 0.0f));
                SetCornerVec(pCorner, SLOT_RELAX_OFFSET, ZizVec3(0.0f, 0.0f, 0.0f));
                pCorner[SLOT_RELAX_WEIGHT] = pOwn[SLOT_RELAX_WEIGHT];
                pCorner[SLOT_UV] = pOwn[SLOT_UV];
                pCorner[SLOT_UV + 1] = t < D.m_vTakenV.size() ? D.m_vTakenV[t] : 0.0f;
                std::copy_n(T.m_afWind, 4, pCorner + SLOT_WIND);
                pCorner[SLOT_EXTRA] = 0.0f;
                if (bLegacyWind)
                {
                    pCorner[SLOT_WIND] = TruncateThousandths(pCorner[SLOT_WIND]);
                    pCorner[SLOT_WIND + 1] = TruncateThousandths(pCorner[SLOT_WIND + 1]);
                }
            }
        }
        RelaxLengthSegments();
    }
    D.m_cSubDivSkin.Clear();
    if (!D.m_vFaces.empty() && !D.m_bLoser)
        pCage->AppendContributingNode(this);
}

void CBranchNode::RelaxLengthSegments()
{
    if (!m_pSubDData)
        return;
    SSubDData& D = *m_pSubDData;
    const size_t n = D.m_vTakenVertices.size();
    std::vector<SFace>& F = D.m_vFaces;
    // The own faces of the first ring must follow the bridge faces one for one.
    if (n == 0 || m_uiFlags.m_bExtension || F.size() < 2 * n)
        return;

    std::vector<ZizVec3> C(n);
    ZizVec3 G(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        const ZizVec3 A = D.m_vTakenVertices[i].m_vecPosition;
        const ZizVec3 B = i + 1 < n ? CornerVec(F[n + i].m_aafCorners[1], SLOT_POSITION)
                                    : CornerVec(F[2 * n - 1].m_aafCorners[0], SLOT_POSITION);
        C[i] = (A + B) * 0.5f;
        G += C[i];
    }
    G = G * (1.0f / static_cast<float>(n));
    std::vector<float> d(n);
    for (size_t i = 0; i < n; ++i)
        d[i] = G.DistanceTo(C[i]);
    const auto [itMin, itMax] = std::minmax_element(d.begin(), d.end());
    const float dmin = *itMin, dmax = *itMax;
    if (dmax - dmin > 0.0f)
    {
        // Points far from the mean distance are pulled towards their neighbours.
        const float a = (dmax + dmin) * 0.5f;
        std::vector<float> w(n);
        for (size_t i = 0; i < n; ++i)
            w[i] = std::fabs(d[i] - a) / a;
        for (int nPass = 0; nPass < 10; ++nPass)
        {
            const std::vector<ZizVec3> vOld = C;
            for (size_t i = 0; i < n; ++i)
            {
                const ZizVec3 N = (vOld[(i + 1) % n] + vOld[(i + n - 1) % n]) * 0.5f;
                C[i] = vOld[i] + (N - vOld[i]) * w[i];
            }
        }
    }

    const float r = Value(c_nRecSkinSubdivisionRelaxScale);
    for (size_t i = 0; i < n; ++i)
    {
        SFace& Bf = F[i];
        SFace& O = F[n + i];
        const size_t j = i + 1 == n ? 0 : i + 1;
        // Corner 1 of the bridge and corner 2 of the own face are one seam point; corner 0 and
        // corner 3 the next.
        struct SSeam
        {
            int m_nBridge, m_nBridgeOther, m_nOwn;
            const ZizVec3& m_vecTarget;
        };
        const SSeam aSeams[2] = {{1, 2, 2, C[i]}, {0, 3, 3, C[j]}};
        for (const SSeam& s : aSeams)
        {
            float* pSeam = Bf.m_aafCorners[s.m_nBridge];
            const float* pOther = Bf.m_aafCorners[s.m_nBridgeOther];
            const ZizVec3 vecSeam = CornerVec(pSeam, SLOT_POSITION);
            const ZizVec3 P = vecSeam + (s.m_vecTarget - vecSeam) * r;
            const float d1 = CornerVec(pOther, SLOT_POSITION).DistanceTo(P);
            const float d2 = vecSeam.DistanceTo(P);
            const float t = d1 + d2 > 0.0f ? d1 / (d1 + d2) : 1.0f;
            const float V = pOther[SLOT_UV + 1] + (pSeam[SLOT_UV + 1] - pOther[SLOT_UV + 1]) * t;
            SetCornerVec(pSeam, SLOT_RELAX_OFFSET, P - vecSeam);
            pSeam[SLOT_UV + 1] = V;
            float* pOwn = O.m_aafCorners[s.m_nOwn];
            SetCornerVec(pOwn, SLOT_RELAX_OFFSET, P - CornerVec(pOwn, SLOT_POSITION));
            pOwn[SLOT_UV + 1] = V;
        }
    }
}
