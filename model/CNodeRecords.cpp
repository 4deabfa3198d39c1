#include "model/CNodeRecords.h"

#include <algorithm>

void CNode::SHandDrawnData::SetStartFrame(const ZizMatrix3& matStart)
{
    m_matStart = matStart;
    m_matStartInverse = matStart;
    if (!m_matStartInverse.Invert())
        m_matStartInverse = ZizMatrix3(true);
}

namespace
{
void CopyPaint(CNode::SFreeHandData::SPaint& sTarget, const CNode::SFreeHandData::SPaint& sSource)
{
    if (sSource.HasTexels() && sTarget.EnsureSize(sSource.m_nWidth, sSource.m_nHeight))
        std::copy(sSource.m_pData, sSource.m_pData + sSource.NumTexels(), sTarget.m_pData);
    sTarget.m_bWasClear = sSource.m_bWasClear;
}
} // namespace

// A copy takes everything a node keeps, but no ray-cast scene and no painting scratch.
CNode::SFreeHandData::SFreeHandData(const SFreeHandData& other)
    : m_vBends(other.m_vBends), m_vBentSpine(other.m_vBentSpine), m_nCurrentBendIndex(other.m_nCurrentBendIndex),
      m_vClicks(other.m_vClicks), m_fDistanceAlongSampledSpine(other.m_fDistanceAlongSampledSpine),
      m_fLengthScale(other.m_fLengthScale), m_fPendingLengthScale(other.m_fPendingLengthScale),
      m_eTrimStyle(other.m_eTrimStyle)
{
    SPaint SFreeHandData::*const apMaps[] = {
        &SFreeHandData::m_sPaintDisplacement, &SFreeHandData::m_sPaintVertices,  &SFreeHandData::m_sPaintRed,
        &SFreeHandData::m_sPaintGreen,        &SFreeHandData::m_sPaintBlue,      &SFreeHandData::m_sPaintRedPaint,
        &SFreeHandData::m_sPaintGreenPaint,   &SFreeHandData::m_sPaintBluePaint, &SFreeHandData::m_sPaintAlpha};
    for (SPaint SFreeHandData::*pMap : apMaps)
        CopyPaint(this->*pMap, other.*pMap);
}

CNode::SFreeHandData::~SFreeHandData()
{
    m_cPaintRayCast.End();
}
