#include "export/textures/CAreaFast.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float c_fEpsilon = 1e-9f;
}

ZizVec2 CAreaFast::m_vecAtlasSize{1.0f, 1.0f};
float CAreaFast::m_fLargest = -1.0f;
CCachePool<CAreaFast, 100> CAreaFast::m_aCache;

void CAreaFast::Reset(const ZizVec2& vecPosition, const ZizVec2& vecSize)
{
    m_vecPosition = vecPosition;
    m_vecSize = vecSize;
    m_pFirst = m_pSecond = nullptr;
    m_bFilled = false;
}

CAreaFast* CAreaFast::NewNode(const ZizVec2& vecPosition, const ZizVec2& vecSize)
{
    CAreaFast* pNode = m_aCache.Next([](CAreaFast& n) { n.Reset(ZizVec2::kZero, m_vecAtlasSize); });
    pNode->Reset(vecPosition, vecSize);
    return pNode;
}

CAreaFast* CAreaFast::Restart(const ZizVec2& vecCanvas)
{
    m_vecAtlasSize = vecCanvas;
    m_aCache.SetCount(0);
    return NewNode(ZizVec2::kZero, vecCanvas);
}

void CAreaFast::EndRun()
{
    m_fLargest = -1.0f;
    m_aCache.Free();
}

bool CAreaFast::Attempt(const std::vector<SArea*>& vAreas, float fSide)
{
    CAreaFast* pRoot = Restart(ZizVec2(fSide, fSide));
    for (SArea* pArea : vAreas)
        if (pRoot->m_bFilled || !pRoot->Insert(pArea))
            return false;
    return true;
}

float CAreaFast::SearchSide(const std::vector<SArea*>& vAreas, float fLargest, int nRounds)
{
    float fLo = fLargest, fHi = 1.25f * fLargest;
    while (!Attempt(vAreas, fHi))
    {
        fLo = fHi;
        fHi *= 1.25f;
    }
    bool bLast = true;
    for (int i = 0; i < nRounds; ++i)
    {
        const float fMid = (fLo + fHi) * 0.5f;
        bLast = Attempt(vAreas, fMid);
        (bLast ? fHi : fLo) = fMid;
    }
    if (!bLast)
        Attempt(vAreas, fHi);
    return fHi;
}

bool CAreaFast::Fill(SArea* pArea)
{
    m_bFilled = true;
    pArea->m_vecAtlasPos = ZizVec2(m_vecPosition.x / m_vecAtlasSize.x, m_vecPosition.y / m_vecAtlasSize.y);
    pArea->m_vecAtlasSize = ZizVec2(m_vecSize.x / m_vecAtlasSize.x, m_vecSize.y / m_vecAtlasSize.y);
    return true;
}

bool CAreaFast::InsertIntoChildren(SArea* pArea)
{
    return m_pFirst->Insert(pArea) || m_pSecond->Insert(pArea);
}

bool CAreaFast::Split(SArea* pArea, float w, float h, bool bVertical)
{
    if (bVertical)
    {
        m_pFirst = NewNode(m_vecPosition, ZizVec2(w, m_vecSize.y));
        m_pSecond = NewNode(ZizVec2(m_vecPosition.x + w, m_vecPosition.y), ZizVec2(m_vecSize.x - w, m_vecSize.y));
    }
    else
    {
        m_pFirst = NewNode(m_vecPosition, ZizVec2(m_vecSize.x, h));
        m_pSecond = NewNode(ZizVec2(m_vecPosition.x, m_vecPosition.y + h), ZizVec2(m_vecSize.x, m_vecSize.y - h));
    }
    return m_pFirst->Insert(pArea);
}

bool CAreaFast::Insert(SArea* pArea)
{
    if (m_bFilled)
        return false;
    float w = pArea->m_vecPixelSize.x, h = pArea->m_vecPixelSize.y;
    if (m_fLargest > 0.0f && !pArea->m_bFixed)
    {
        const float s = std::max(w, h) / m_fLargest;
        if (s > 0.0f)
        {
            const float f = std::pow(s, pArea->m_fPower) / s;
            w *= f;
            h *= f;
        }
    }
    const float dw = m_vecSize.x - w;
    if (pArea->m_bFixed)
    {
        if (dw < 0.0f)
            return false;
        if (m_pFirst)
            return InsertIntoChildren(pArea);
        if (dw < c_fEpsilon)
            return Fill(pArea);
        return Split(pArea, w, m_vecSize.y, true);
    }
    const float dh = m_vecSize.y - h;
    if (dw < 0.0f || dh < 0.0f)
        return false;
    if (m_pFirst)
        return InsertIntoChildren(pArea);
    if (std::max(dw, dh) < c_fEpsilon)
        return Fill(pArea);
    return Split(pArea, w, h, dw > dh);
}

bool CSortChunkGroups::operator()(const SArea* a, const SArea* b) const
{
    if (a->m_bFixed != b->m_bFixed)
        return a->m_bFixed;
    if (a->m_bFixed && a->m_vecPixelSize.x != b->m_vecPixelSize.x)
        return a->m_vecPixelSize.x > b->m_vecPixelSize.x;
    if (a->m_vecPixelSize.y != b->m_vecPixelSize.y)
        return a->m_vecPixelSize.y > b->m_vecPixelSize.y;
    return a->m_vecPixelSize.x * a->m_vecPixelSize.y > b->m_vecPixelSize.x * b->m_vecPixelSize.y;
}
