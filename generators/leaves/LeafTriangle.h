#pragma once

#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/math/ZizVec3.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The three corners of one skin triangle an anchor sits on.
struct SLeafTriangle
{
    const CSkinVertex* m_apCorner[3] = {};

    bool Read(const CSkin& cSkin, int nIndexPos, bool bSwap)
    {
        if (nIndexPos < 0 || static_cast<uint32_t>(nIndexPos) + 3 > cSkin.m_uiNumIndices)
            return false;
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t uiVertex = cSkin.m_pIndices[nIndexPos + k];
            if (uiVertex >= cSkin.m_uiNumVertices)
                return false;
            m_apCorner[k] = &cSkin.m_pVertices[uiVertex];
        }
        if (bSwap)
            std::swap(m_apCorner[1], m_apCorner[2]);
        return true;
    }
    const ZizVec3& P(int k) const { return m_apCorner[k]->m_vecPosition; }
    ZizVec3 Blend(const float* pWeights) const { return P(0) * pWeights[0] + P(1) * pWeights[1] + P(2) * pWeights[2]; }
    ZizVec3 BlendColor(const float* pWeights) const
    {
        float afColor[3] = {};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
            {
                const float fByte = static_cast<float>((m_apCorner[k]->m_uiColor >> (8 * c)) & 0xFFu) / 255.0f;
                afColor[c] += pWeights[k] * std::clamp(fByte, 0.0f, 1.0f);
            }
        return ZizVec3(std::clamp(afColor[0], 0.0f, 1.0f), std::clamp(afColor[1], 0.0f, 1.0f),
                       std::clamp(afColor[2], 0.0f, 1.0f));
    }
    // The unit normal, with the edges taken from the second corner on a flipped leaf.
    ZizVec3 Normal(bool bFlipped) const
    {
        const int o = bFlipped ? 1 : 0;
        const ZizVec3 e1 = (P(bFlipped ? 0 : 1) - P(o)).Normalized();
        const ZizVec3 e2 = (P(2) - P(o)).Normalized();
        return e1.Cross(e2).Normalized();
    }
};
