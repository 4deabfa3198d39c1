// Bark relief: every ring vertex moved out from or in toward its spine, and along it, by noise or
// a displacement map; the pieces of a tiled skin are displaced per UV area instead.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fTwoPi = 6.2831855f;
constexpr int c_nProceduralSource = -2;
constexpr int c_nLengthSeedOffset = 444;
constexpr unsigned int c_uiRandomTableSize = 10000;

// A noise sample reshaped by a sharpness curve: the sample, scaled into [0, 1], through the
// curve and back to about [-0.81, 0.81].
float Sharpened(CBranchNode& cNode, int nCurve, float fSample)
{
    return 1.62f * cNode.Profile((fSample + 0.81f) / 1.62f, nCurve) - 0.81f;
}

// The parent's ring radius at the extension's base takes over the vertex's own near the base.
void BlendIntoParentEnd(const CBranchNode::SDisplacementRec& sRec, const CBranchNode::SDisplacementLocalRec& sLocal,
                        const std::vector<CSpineVertex>* pParentSpine, const CSkin* pParentSkin, float& fRadial,
                        float& fAlong)
{
    if (!(sRec.m_fBaseBlendLength > 0.0f) || !pParentSpine || pParentSpine->empty() || !pParentSkin ||
        pParentSkin->m_uiNumVertices == 0)
        return;
    const CSpineVertex& L = pParentSpine->back();
    if (L.m_nRingVertices <= 0)
        return;
    const auto j = static_cast<uint32_t>(static_cast<float>(L.m_nRingVertices - 1) * sLocal.m_fRingFraction + 0.5f);
    const uint32_t k = L.m_uiRingStart + j;
    if (k >= pParentSkin->m_uiNumVertices)
        return;
    const ZizVec3& P = pParentSkin->m_pVertices[k].m_vecPosition;
    const float X = P.DistanceTo(L.m_vecPosition);
    const float m = sLocal.m_fDistance / sRec.m_fBaseBlendLength;
    const float a = m < 1.0f ? 6.0f - 12.0f * m : -6.0f;
    const float fSigma = 1.0f / (1.0f + std::exp(a));
    fRadial = (fRadial - X) * fSigma + X;
    const float A = std::fabs((P - L.m_vecPosition).Dot(L.m_matFrame.GetAxis(2)));
    fAlong = (fAlong - A) * fSigma + A;
}

// The steps every displaced vertex shares once its radial value e and length value l are known:
// the weld fade, paint, the move out from the spine and along it, and the extension's base blend.
void MoveDisplacedVertex(CBranchNode& cNode, CSkinVertex& sVertex, const CBranchNode::SDisplacementRec& sRec,
                         const CBranchNode::SDisplacementLocalRec& sLocal, const CNode::SFreeHandData* pHand,
                         const std::vector<CSpineVertex>* pParentSpine, const CSkin* pParentSkin, bool bExtension,
                         int nSubDIndex, float e, float l)
{
    if (sLocal.m_bWelded)
    {
        e *= sLocal.m_fWeldFactor;
        l *= sLocal.m_fWeldFactor;
    }
    e += 1.0f;
    if (pHand && pHand->m_sPaintDisplacement.HasTexels())
    {
        const float fGrown = cNode.m_pGrowthCache ? cNode.m_pGrowthCache->m_fGrownFraction : 1.0f;
        const float x = sLocal.m_fPercent + (cNode.m_bGrowing ? 1.0f - fGrown : 0.0f);
        if (x >= 0.0f && x <= 1.0f)
            e += pHand->m_sPaintDisplacement.Lookup(sLocal.m_fRingFraction, x);
    }
    const ZizVec3 d = sVertex.m_vecPosition - sLocal.m_vecCentre;
    const float fRho = d.Length();
    const ZizVec3 u = fRho > 0.0f ? d * (1.0f / fRho) : d;
    const float k = (e - 1.0f) * sLocal.m_fWeight + 1.0f;
    float fRadial = fRho * k;
    float fAlong = k * l;
    if (bExtension)
        BlendIntoParentEnd(sRec, sLocal, pParentSpine, pParentSkin, fRadial, fAlong);
    if (cNode.m_bSubDiv && cNode.m_pSubDData)
    {
        // The subdivided surface is displaced, not the ring vertex.
        std::vector<ZizVec3>& vOffsets = cNode.m_pSubDData->m_vDisplacements;
#pragma omp critical(subddisplace)
        if (nSubDIndex >= 0 && static_cast<size_t>(nSubDIndex) < vOffsets.size())
            vOffsets[static_cast<size_t>(nSubDIndex)] += sLocal.m_vecCentre + u * fRadial - sVertex.m_vecPosition;
        return;
    }
    sVertex.m_vecPosition = sLocal.m_vecCentre + u * fRadial + sLocal.m_vecDirection * fAlong;
}

} // namespace

void CBranchNode::PrepareForDisplacement(SDisplacementRec& sRec, bool bExtension, bool)
{
    sRec.m_fAmount = Value(c_nRecDisplacementAmount);
    sRec.m_fLengthAmount = Value(c_nRecDisplacementLengthAmount);
    sRec.m_fFineAmount = Value(c_nRecDisplacementFineAmount);
    sRec.m_fFineScale = Value(c_nRecDisplacementFineScale);
    sRec.m_fUScale = Value(c_nRecDisplacementUScale);
    sRec.m_fVScale = Value(c_nRecDisplacementVScale);
    sRec.m_nMapping = EnumValue(c_nRecDisplacementMapping);
    sRec.m_nSource = IntValue(c_nRecDisplacementSource);
    const float R = GetRealRadius();
    sRec.m_fLengthRatio = R > 0.0f ? m_fSpineLength / R : 0.0f;
    sRec.m_bAnimate = m_bGrowing && BoolValue(c_nRecGrowthMappingAnimateDisplacement);
    sRec.m_fBaseBlendLength = 3.0f * R;
    const int nSeed = IntValue(c_nRecDisplacementSeed);
    if (bExtension || sRec.m_fAmount != 0.0f || sRec.m_fFineAmount != 0.0f)
    {
        sRec.m_cNoise.SetSeed(nSeed);
        const unsigned int k = static_cast<uint32_t>(nSeed) % 9999u;
        sRec.m_fUOffset = 2000.0f * CRandom::m_pTable[k + 1] - 1000.0f;
        sRec.m_fVOffset = 2000.0f * CRandom::m_pTable[(k + 2) % c_uiRandomTableSize] - 1000.0f;
    }
    if (sRec.m_fLengthAmount == 0.0f && !bExtension)
        return;
    sRec.m_cLengthNoise.SetSeed(nSeed + c_nLengthSeedOffset);
    if (bExtension)
    {
        const float fScale = Value(c_nRecExtensionsSkinDisplacementScale);
        sRec.m_fAmount *= fScale;
        sRec.m_fLengthAmount *= fScale;
    }
}

void CBranchNode::DisplaceVertex(CSkinVertex& sVertex, SDisplacementRec& sRec, SDisplacementLocalRec& sLocal,
                                 SFreeHandData* pHand, std::vector<CSpineVertex>* pParentSpine, CSkin* pParentSkin,
                                 bool bExtension, int nSubDIndex)
{
    const float t = sLocal.m_fPercent;
    const float fTheta = c_fTwoPi * sLocal.m_fRingFraction;
    const float c = std::cos(fTheta), s = std::sin(fTheta);
    const float s1 = sRec.m_cNoise.GetAmplitude(), s2 = sRec.m_cLengthNoise.GetAmplitude();
    float e = Profile(t, c_nRecDisplacementAmount) * sRec.m_fAmount;
    float h = 0.0f, l = 0.0f;
    if (sRec.m_nSource == c_nProceduralSource)
    {
        float w = sRec.m_fUScale * sRec.m_fVScale * t * sRec.m_fLengthRatio;
        if (m_bGrowing && sRec.m_bAnimate && m_pGrowthCache)
            w += sRec.m_fVScale * sRec.m_fLengthRatio * (1.0f - m_pGrowthCache->m_fGrownFraction);
        const float x = sRec.m_fUScale * c, y = sRec.m_fUScale * s;
        if (e != 0.0f)
            h = Sharpened(*this, c_nRecDisplacementSharpness, sRec.m_cNoise.GetNoise(x, y, w) * s1);
        if (sRec.m_fLengthAmount != 0.0f)
            l = Sharpened(*this, c_nRecDisplacementSharpness, sRec.m_cLengthNoise.GetNoise(x, y, w) * s2) *
                Profile(t, c_nRecDisplacementLengthAmount) * sRec.m_fLengthAmount;
    }
    else
    {
        CTreeModel* pModel = GetTreeModel();
        CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
        if (sRec.m_nMapping == 1)
            h = (pAssets ? pAssets->GetCompositeRoughness(sRec.m_nSource, m_nMaterialId,
                                                          sLocal.m_fRingFraction * sRec.m_fUScale, t * sRec.m_fVScale)
                         : 0.5f) -
                0.5f;
        else
        {
            // The tile pieces carry the coordinates the map is read at; they displace later.
            if (m_pUvTiles)
            {
                m_bDeferredDisplacement = true;
                return;
            }
            const float m = pAssets ? pAssets->GetCompositeRoughness(sRec.m_nSource, m_nMaterialId,
                                                                     sVertex.m_vecTexCoord.x, sVertex.m_vecTexCoord.y)
                                    : 0.5f;
            h = Profile(m, c_nRecDisplacementSharpness) - 0.5f;
        }
    }
    e *= h;
    if (sRec.m_fFineAmount != 0.0f)
    {
        const float fs = sRec.m_fFineScale;
        const float n =
            sRec.m_cNoise.GetNoise(fs * c + sRec.m_fUOffset, fs * s + sRec.m_fVOffset, t * fs * sRec.m_fLengthRatio);
        e += Sharpened(*this, c_nRecDisplacementFineSharpness, n * s1) * Profile(t, c_nRecDisplacementFineAmount) *
             sRec.m_fFineAmount;
    }
    MoveDisplacedVertex(*this, sVertex, sRec, sLocal, pHand, pParentSpine, pParentSkin, bExtension, nSubDIndex, e, l);
}

void CBranchNode::DisplaceVertexForUvArea(unsigned int uiMaterial, CSkinVertex& sVertex, SDisplacementRec& sRec,
                                          SDisplacementLocalRec& sLocal, SFreeHandData* pHand,
                                          std::vector<CSpineVertex>* pParentSpine, CSkin* pParentSkin, bool bExtension,
                                          int nSubDIndex)
{
    const float t = sLocal.m_fPercent;
    CTreeModel* pModel = GetTreeModel();
    CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
    // The piece's coordinates are already mapped into its tile's UV area.
    const float m = pAssets ? pAssets->GetCompositeRoughness(sRec.m_nSource, static_cast<int>(uiMaterial),
                                                             sVertex.m_vecTexCoord.x, sVertex.m_vecTexCoord.y)
                            : 0.5f;
    float e = Profile(t, c_nRecDisplacementAmount) * sRec.m_fAmount * (Profile(m, c_nRecDisplacementSharpness) - 0.5f);
    MoveDisplacedVertex(*this, sVertex, sRec, sLocal, pHand, pParentSpine, pParentSkin, bExtension, nSubDIndex, e,
                        0.0f);
}

void CBranchNode::ResetSubDDisplacements(uint32_t uiVertices, int nFirstRing)
{
    SSubDData& D = *m_pSubDData;
    D.m_vDisplacements.assign(uiVertices, ZizVec3());
    D.m_vTakenDisplacements.resize(D.m_vTakenVertices.size());
    const size_t n = std::min(D.m_vTakenDisplacements.size(), static_cast<size_t>(std::max(0, nFirstRing - 1)));
    std::fill_n(D.m_vTakenDisplacements.begin(), n, ZizVec3());
}
