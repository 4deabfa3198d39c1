// Tests of spots and triangles of the zone mesh against the generator's masks.
#include "generators/root/CZoneNode.h"

#include "assets/CAssets.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int c_nTerrainMask = 0;
constexpr int c_nUvMask = 1;
constexpr int c_nImageMask = 2;

float Draw(CRandom* pRandom)
{
    return pRandom->GetUniform();
}

} // namespace

bool CZoneNode::SpotPassesMask(const CSkinVertex* pSpot, const ZizVec3& vecUp, const CAssets::SMask* pMask,
                               EResult* pClass, CRandom* pRandom, bool bRelative) const
{
    bool bPass;
    switch (pMask->m_nType)
    {
    case c_nTerrainMask:
        bPass = SpotPassesTerrainMask(pSpot, vecUp, pMask, pClass, pRandom, bRelative);
        break;
    case c_nUvMask:
        bPass = SpotPassesUVMask(pSpot, pMask, pClass, pRandom);
        break;
    case c_nImageMask:
        bPass = SpotPassesImageMask(pSpot, pMask, pClass, pRandom);
        break;
    default:
        bPass = false;
        break;
    }
    return pMask->m_bExclusive ? !bPass : bPass;
}

bool CZoneNode::SpotPassesUVMask(const CSkinVertex* pSpot, const CAssets::SMask* pMask, EResult* pClass,
                                 CRandom* pRandom)
{
    const float f = pMask->m_fFuzziness;
    const float u = pSpot->m_vecTexCoord.x;
    const float v = pSpot->m_vecTexCoord.y;
    if (pClass)
    {
        // The lower bounds are tested first.
        if (u < pMask->m_fMinU - f || v < pMask->m_fMinV - f)
            *pClass = RESULT_BELOW;
        else if (u > pMask->m_fMaxU + f || v > pMask->m_fMaxV + f)
            *pClass = RESULT_ABOVE;
        else
            *pClass = RESULT_INSIDE;
        return *pClass == RESULT_INSIDE;
    }
    const float j = pRandom ? f * Draw(pRandom) : 0.0f;
    return pMask->m_fMinU - j <= u && u <= pMask->m_fMaxU + j && pMask->m_fMinV - j <= v && v <= pMask->m_fMaxV + j;
}

bool CZoneNode::SpotPassesImageMask(const CSkinVertex* pSpot, const CAssets::SMask* pMask, EResult* pClass,
                                    CRandom* pRandom)
{
    // Triangles are not filtered by images: each spot is tested instead.
    if (pClass)
        return true;
    const bool bImage = pMask->m_pData != nullptr;
    const float x =
        bImage ? CAssets::GetValueFromMaskImage(pMask, pSpot->m_vecTexCoord.x, pSpot->m_vecTexCoord.y) : 0.0f;
    if (!pRandom)
        return bImage && x > 0.5f;
    const float f = pMask->m_fFuzziness;
    const float j = 2.0f * f * Draw(pRandom) - f;
    return x > j + 0.5f;
}

bool CZoneNode::SpotPassesTerrainMask(const CSkinVertex* pSpot, const ZizVec3& vecUp, const CAssets::SMask* pMask,
                                      EResult* pClass, CRandom* pRandom, bool bRelative) const
{
    const float f = pMask->m_fFuzziness;
    const float j = pRandom ? 2.0f * f * Draw(pRandom) - f : 0.0f;
    ZizVec3 p = pSpot->m_vecPosition;
    const float R = m_fMaxHeight - m_fMinHeight;
    float fBottom;
    float fTop;
    if (pMask->m_bUseRelative)
    {
        const float fLow = std::min(pMask->m_fMinElevation, pMask->m_fMaxElevation);
        const float fHigh = std::max(pMask->m_fMinElevation, pMask->m_fMaxElevation);
        const float w = pClass ? f : 0.0f;
        fBottom = (fLow - w) * R + m_fMinHeight;
        fTop = (fHigh + w) * R + m_fMinHeight;
    }
    else
    {
        fBottom = std::min(pMask->m_fAbsMinElevation, pMask->m_fAbsMaxElevation);
        fTop = std::max(pMask->m_fAbsMinElevation, pMask->m_fAbsMaxElevation);
    }
    // A corner of a skin stored relative to the centre is measured where it really is.
    if (pClass && !m_bCollectionMesh && bRelative)
        p += m_vecCenter;
    const float h = m_cPlane.Normal().Dot(p) + m_cPlane.m_fD;
    const float H = h + j * (pMask->m_bUseRelative ? R : fTop - fBottom);
    EResult eClass;
    if (H > fTop)
        eClass = RESULT_ABOVE;
    else if (H < fBottom)
        eClass = RESULT_BELOW;
    else
    {
        const float s = (pSpot->m_vecNormal.Dot(vecUp) - 1.0f) * -0.5f;
        const float t = pClass ? f : std::fabs(j);
        const float fLowSlope = std::max(pMask->m_fMinSlope - t, 0.0f);
        const float fHighSlope = std::min(pMask->m_fMaxSlope + t, 1.0f);
        eClass = s < fLowSlope ? RESULT_BELOW : (s > fHighSlope ? RESULT_ABOVE : RESULT_INSIDE);
    }
    if (pClass)
        *pClass = eClass;
    return eClass == RESULT_INSIDE;
}

bool CZoneNode::TrianglePassesMask(const STriangle& sTriangle, const ZizVec3& vecUp, const CAssets::SMask* pMask) const
{
    if (pMask->m_nType == c_nImageMask)
        return true;
    if (m_vMeshSkins.empty())
        return false;
    const CSkin& cSkin = m_vMeshSkins[0];
    EResult aeClass[3] = {RESULT_ABOVE, RESULT_ABOVE, RESULT_ABOVE};
    for (int k = 0; k < 3; ++k)
    {
        const CSkinVertex* pCorner = &cSkin.m_pVertices[cSkin.m_pIndices[sTriangle.m_uiFirstIndex + k]];
        if (pMask->m_nType == c_nTerrainMask)
            SpotPassesTerrainMask(pCorner, vecUp, pMask, &aeClass[k], nullptr, cSkin.m_bUsePositionOffset);
        else if (pMask->m_nType == c_nUvMask)
            SpotPassesUVMask(pCorner, pMask, &aeClass[k], nullptr);
    }
    if (pMask->m_bExclusive)
        return true;
    for (EResult eClass : aeClass)
        if (eClass == RESULT_INSIDE)
            return true;
    // Corners on both sides of the band: the triangle straddles it.
    return !(aeClass[0] == aeClass[1] && aeClass[1] == aeClass[2]);
}

void CZoneNode::BuildTrianglesFromMasks(const std::vector<unsigned int>& vMaskIds, SMaskedTriangleList& sList) const
{
    CAssets* pAssets = Assets();
    sList.m_vMasks.clear();
    for (unsigned int uiId : vMaskIds)
        if (const CAssets::SMask* pMask = pAssets ? pAssets->GetMask(uiId) : nullptr)
            sList.m_vMasks.push_back(pMask);
    sList.m_vTriangles.clear();
    sList.m_vTriangles.reserve(m_vWeightedTriangles.size());
    const ZizVec3 vecUp = m_matStart * ZizVec3(0.0f, 0.0f, 1.0f);
    for (const STriangle& sTriangle : m_vWeightedTriangles)
    {
        const bool bPasses =
            std::all_of(sList.m_vMasks.begin(), sList.m_vMasks.end(),
                        [&](const CAssets::SMask* pMask) { return TrianglePassesMask(sTriangle, vecUp, pMask); });
        if (bPasses)
            sList.m_vTriangles.push_back(sTriangle);
    }
}
