#include "model/node/SNodePaintMap.h"

#include <algorithm>
#include <cstring>

SNodePaintMap& SNodePaintMap::operator=(const SNodePaintMap& other)
{
    if (this == &other)
        return *this;
    Clear();
    if (other.HasTexels())
    {
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        m_pData = new float[NumTexels()];
        std::copy(other.m_pData, other.m_pData + NumTexels(), m_pData);
    }
    m_bWasClear = other.m_bWasClear;
    return *this;
}

void SNodePaintMap::Allocate(int /*nSize*/, bool bStroke)
{
    m_bWasClear = m_pData == nullptr;
    if (m_nWidth == c_nSize && m_nHeight == c_nSize && m_pData)
    {
        if (bStroke && !m_pStroke)
            m_pStroke = new float[NumTexels()]();
        return;
    }
    Clear();
    m_nWidth = c_nSize;
    m_nHeight = c_nSize;
    m_bWasClear = true;
    m_pData = new float[NumTexels()]();
    if (bStroke)
        m_pStroke = new float[NumTexels()]();
}

void SNodePaintMap::Fill(float fValue)
{
    Allocate(c_nSize, true);
    std::fill(m_pData, m_pData + NumTexels(), fValue);
}

void SNodePaintMap::Clear()
{
    delete[] m_pData;
    delete[] m_pStroke;
    m_pData = nullptr;
    m_pStroke = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_bWasClear = true;
}

namespace
{

// The texel column or row under a coordinate, limited to the map; NaN reads the first texel.
int TexelUnder(float fCoordinate, int nCount)
{
    if (!(fCoordinate > 0.0f))
        return 0;
    if (fCoordinate >= 1.0f)
        return nCount - 1;
    return std::min(static_cast<int>(static_cast<float>(nCount) * fCoordinate), nCount - 1);
}

} // namespace

float SNodePaintMap::Lookup(float u, float v) const
{
    return m_pData[TexelUnder(v, m_nHeight) * m_nWidth + TexelUnder(u, m_nWidth)];
}

void SNodePaintMap::Transpose()
{
    if (!HasTexels() || m_nWidth != m_nHeight)
        return;
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = y + 1; x < m_nWidth; ++x)
            std::swap(m_pData[y * m_nWidth + x], m_pData[x * m_nWidth + y]);
}

bool SNodePaintMap::EnsureSize(int nWidth, int nHeight)
{
    // Maps are only ever made at one size; anything else in a file is damage, not a map.
    if (nWidth != c_nSize || nHeight != c_nSize)
        return false;
    if (m_pData && m_nWidth == nWidth && m_nHeight == nHeight)
        return true;
    const bool bWasClear = m_bWasClear;
    Allocate(c_nSize, m_pStroke != nullptr);
    m_bWasClear = bWasClear;
    return true;
}
