#include "model/node/SCollisionBucket.h"

#include "model/skin/MeshCollisionTests.h"

void SBucket::AddDrop(const SDrop& sDrop, ECollisionStyle eStyle, unsigned long uiExpected)
{
    std::vector<SDrop>& vTarget = eStyle == COLLISION_NOTHING ? m_vShadeOnlyDrops : m_vDrops;
    if (vTarget.capacity() == 0)
        vTarget.reserve(uiExpected == 0 || uiExpected > 1024 ? 1024 : uiExpected);
    vTarget.push_back(sDrop);
}

void SBucket::AddSkinChunk(const SSkinChunk& sChunk)
{
    if (m_vChunks.capacity() == 0)
        m_vChunks.reserve(128);
    m_vChunks.push_back(sChunk);
}

static float FirstPivotHeight(const SDrop& s)
{
    if (!s.m_pVertices || !s.m_pIndices || s.m_uiNumIndices == 0)
        return 0.0f;
    return CollisionPivot(s.m_pVertices[s.m_pIndices[s.m_uiStartIndex]]).z;
}

bool CDropSortFunctor::operator()(const SDrop& a, const SDrop& b) const
{
    if (a.m_fWeight != b.m_fWeight)
        return a.m_fWeight > b.m_fWeight;
    return FirstPivotHeight(a) > FirstPivotHeight(b);
}

