// The lower levels of detail of a branch: rebuilt from its spine with less detail, dead where the
// model culls the node, and the LOD positions toward which the view blends one LOD into the next.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"

using namespace BranchRec;

namespace
{

// Every ring vertex of a LOD's skin (and of its blend skin where that has the vertex) gets the
// LOD position fnPosition gives for the ring's sample and the vertex.
template <typename F> void SetRingLodPositions(CBranchNode::SLod& sLod, F fnPosition)
{
    for (const CSpineVertex& v : sLod.m_vSpineSamples)
        for (int j = 0; j < v.m_nRingVertices; ++j)
        {
            const uint32_t k = v.m_uiRingStart + static_cast<uint32_t>(j);
            if (k < sLod.m_cSkin.m_uiNumVertices)
                sLod.m_cSkin.m_pVertices[k].m_vecLodPosition = fnPosition(v, sLod.m_cSkin.m_pVertices[k]);
            if (k < sLod.m_cBlendSkin.m_uiNumVertices)
                sLod.m_cBlendSkin.m_pVertices[k].m_vecLodPosition = fnPosition(v, sLod.m_cBlendSkin.m_pVertices[k]);
        }
}

} // namespace

void CBranchNode::PrepareForLods(int nCount)
{
    delete[] m_pLods;
    m_pLods = nCount > 1 ? new SLod[static_cast<size_t>(nCount - 1)] : nullptr;
    m_nNumLods = std::max(1, nCount);
    m_sLod.m_bHidden = false;
}

bool CBranchNode::IsLodDead(int nLod) const
{
    if (nLod == 0)
        return m_sLod.m_bHidden;
    if (nLod < 0 || nLod >= m_nNumLods || !m_pLods)
        return false;
    return m_pLods[nLod - 1].m_bHidden;
}

float CBranchNode::GetLodWeight() const
{
    return Value(c_nRecDynamicLODWeight);
}

void CBranchNode::GetLodSkins(std::vector<CSkin*>& vSkins)
{
    vSkins.push_back(&m_sLod.m_cSkin);
}

void CBranchNode::ComputeLodSkin(int nLod, float fDetail, bool bCulled, const ZizVec3&, float, float, bool bMorph)
{
    SLod* pLod = GetLod(nLod);
    if (!pLod)
        return;
    // Building a lower LOD never changes whether the node counts as valid.
    const bool bValid = m_uiFlags.m_bValidPosition;
    CNode* pParent = GetNodeParent();
    SLod* pPrevious = nLod > 0 ? GetLod(nLod - 1) : nullptr;
    const bool bPreviousDead = nLod > 0 && IsLodDead(nLod - 1);
    if (BoolValue(c_nRecDecoratorEnabled))
    {
        if (nLod > 0)
        {
            const bool bParentDead = pParent && pParent->IsLodDead(nLod);
            ComputeAsDecorator(*pLod, nLod);
            if (pPrevious->m_cSkin.m_uiNumIndices > 0)
            {
                // The decorator shrinks onto its spine as the parent's branch goes.
                pLod->m_bHidden = bParentDead;
                if (!bPreviousDead)
                    SetRingLodPositions(*pPrevious, [bParentDead](const CSpineVertex& v, const CSkinVertex& s)
                                        { return bParentDead ? v.m_vecPosition : s.m_vecPosition; });
            }
        }
        m_uiFlags.m_bValidPosition = bValid;
        return;
    }
    if (nLod == 0)
    {
        // The weld region of the blend skin collapses onto the branch's first ring, since LOD 1
        // has no blend skin.
        if (m_bWelded && m_pWeldData && m_pWeldData->m_nNumWeldSamples > 1)
        {
            const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
            const auto n = std::min(static_cast<size_t>(m_pWeldData->m_nNumWeldSamples), vSamples.size());
            CSkin& cBlend = m_sLod.m_cBlendSkin;
            for (size_t i = 1; i < n; ++i)
                for (int j = 0; j < vSamples[i].m_nRingVertices; ++j)
                {
                    const uint32_t v = vSamples[i].m_uiRingStart + static_cast<uint32_t>(j);
                    if (v < cBlend.m_uiNumVertices && static_cast<uint32_t>(j) < m_sLod.m_cSkin.m_uiNumVertices)
                        cBlend.m_pVertices[v].m_vecLodPosition = m_sLod.m_cSkin.m_pVertices[j].m_vecPosition;
                }
        }
        m_uiFlags.m_bValidPosition = bValid;
        return;
    }
    if (bCulled && (!pParent || !pParent->IsStitchNode() || pParent->IsLodDead(nLod)))
    {
        pLod->m_vSpineSamples.clear();
        pLod->m_cSkin.Clear();
        pLod->m_cBlendSkin.Clear();
        if (bMorph)
        {
            // The branch shrinks onto its spine as the view reaches the LOD where it goes.
            pLod->m_bHidden = true;
            if (!bPreviousDead)
            {
                pPrevious->m_cSkin.CopySpinePosToLodData();
                pPrevious->m_cBlendSkin.CopySpinePosToLodData();
                if (m_pUvTiles && static_cast<size_t>(nLod - 1) < m_pUvTiles->m_vCuts.size())
                    for (CSkin* pPiece : m_pUvTiles->m_vCuts[static_cast<size_t>(nLod - 1)].m_vSkins)
                        pPiece->CopySpinePosToLodData();
            }
        }
        m_uiFlags.m_bValidPosition = bValid;
        return;
    }
    SampleSpine(*pLod, fDetail);
    if (pLod->m_vSpineSamples.empty())
    {
        pLod->m_bHidden = true;
        pLod->m_cSkin.Clear();
        pLod->m_cBlendSkin.Clear();
        m_uiFlags.m_bValidPosition = bValid;
        return;
    }
    SWeldData* pWeld = nullptr;
    if (m_bWelded && m_pWeldData)
    {
        pWeld = new SWeldData;
        FakeAWeldRing(*pWeld, nLod, fDetail);
    }
    ComputeBranch(*pLod, fDetail, nLod, pWeld);
    if (bMorph)
    {
        pLod->m_bHidden = false;
        if (!bPreviousDead)
        {
            pPrevious->m_cSkin.CopyPosToLodData();
            pPrevious->m_cBlendSkin.CopyPosToLodData();
            if (m_pUvTiles && static_cast<size_t>(nLod) < m_pUvTiles->m_vCuts.size())
                for (CSkin* pPiece : m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)].m_vSkins)
                    pPiece->CopyPosToLodData();
        }
    }
    pLod->m_cBlendSkin.Clear();
    delete pWeld;
    m_uiFlags.m_bValidPosition = bValid;
}
