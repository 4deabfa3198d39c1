// The skin stage of a branch: LOD 0 resampled and assembled, the records of the lower LODs, and
// the order in which one LOD's skin is built.
#include "generators/branch/CBranchNode.h"

CBranchNode::SLod* CBranchNode::GetLod(int i)
{
    if (i == 0)
        return &m_sLod;
    if (i < 0 || i >= m_nNumLods || !m_pLods)
        return nullptr;
    return &m_pLods[i - 1];
}

void CBranchNode::ComputeSkin()
{
    // Growth animates from the full spine only when the full compute gave the node a skin.
    if (m_pGrowthCache && !m_bGrowing)
        m_pGrowthCache->m_bFullSpineValid = m_uiFlags.m_bValidPosition;
    if (!m_uiFlags.m_bValidPosition)
        return;
    m_bSplitSide1Smaller = false;
    SampleSpine(m_sLod, 0.0f);
    if (!m_uiFlags.m_bValidPosition)
        return;
    ComputeBranch(m_sLod, 0.0f, 0);
    m_uiFlags.m_bHasSkin = true;
}

void CBranchNode::ComputeBranch(SLod& sLod, float fLodValue, int nLod)
{
    STexCoordValues sValues;
    FillBaseTexCoordValues(sValues);
    if (m_pUvTiles)
        UvAdjustLengthSamples(sValues, sLod, nLod);
    ComputeNumExtensionSpots(sValues);
    ComputeBranchRings(sLod, fLodValue, nLod, sValues);
    CNode* pParent = GetNodeParent();
    if (m_uiFlags.m_bExtension && pParent && pParent->GetExtensionParent()->ExtensionsRequireShapingAndHandling())
        ShapeExtension(sLod);
    ComputeBranchTexCoords(sLod, sValues, false, false);
    delete[] sLod.m_pExtensionSpines;
    sLod.m_pExtensionSpines = nullptr;
    if (m_nNumExtensionSpots == 2)
        ComputeTwoExtensionSpots(sLod, sValues);
    ComputeBranchNormals(sLod);
    ComputeBranchTriangles(sLod);
    if (MakesQuads())
        ComputeBranchQuads(sLod);
    // A reversed extension numbers its rings the other way round.
    if (m_uiFlags.m_bExtension && m_uiFlags.m_bChainedExtension)
        sLod.m_cSkin.ReverseWinding();
    ComputeBottomSpine(sLod);
}

void CBranchNode::PrepareForLods(int nCount)
{
    delete[] m_pLods;
    m_pLods = nCount > 1 ? new SLod[static_cast<size_t>(nCount - 1)] : nullptr;
    m_nNumLods = std::max(1, nCount);
}

void CBranchNode::ComputeLodSkin(int nLod, float fFraction, bool bRemove, const ZizVec3&, float, float, bool)
{
    SLod* pLod = GetLod(nLod);
    if (!pLod || nLod == 0 || !m_uiFlags.m_bValidPosition)
        return;
    pLod->m_bHidden = bRemove;
    if (bRemove)
    {
        pLod->m_cSkin.Clear();
        pLod->m_vSpineSamples.clear();
        return;
    }
    SampleSpine(*pLod, fFraction);
    ComputeBranch(*pLod, fFraction, nLod);
}
