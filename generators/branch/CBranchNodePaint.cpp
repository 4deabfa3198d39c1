// Painting and vertex editing on a branch: the skin to paint, a hit as a place on the unwrapped
// map, the radius and outward direction at a place, and the two editable skins.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"

#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fTwoPi = 6.2831855f;

} // namespace

bool CBranchNode::IsDecorator() const
{
    return BoolValue(c_nRecDecoratorEnabled);
}

bool CBranchNode::ConvertRayHitToNormalizedUV(unsigned int uiFirstIndex, float b1, float b2, ZizVec2& vecUV,
                                              float& fAspect, ZizVec3&)
{
    const CSkin* pSkin = GetPaintSkin(0);
    if (!pSkin || uint64_t(uiFirstIndex) + 2 >= pSkin->m_uiNumIndices)
        return false;
    const float afWeight[3] = {1.0f - b1 - b2, b1, b2};
    float u = 0.0f, v = 0.0f;
    for (unsigned int k = 0; k < 3; ++k)
    {
        const uint32_t uiVertex = pSkin->m_pIndices[uiFirstIndex + k];
        if (uiVertex >= pSkin->m_uiNumVertices)
            return false;
        const CSkinVertexExtra& sExtra = pSkin->m_pVertexExtras[uiVertex];
        const float s = sExtra.m_vecAux2.y - sExtra.m_vecAux2.x;
        if (s == 0.0f)
            return false;
        // The corner's place round its ring, from the ring's U range.
        float n = (pSkin->m_pVertices[uiVertex].m_vecTexCoord.x - sExtra.m_vecAux2.x) / s;
        if (m_uiFlags.m_bChainedExtension)
            n = 1.0f - n;
        u += afWeight[k] * n;
        v += afWeight[k] * sExtra.m_vecAux3.x; // the spine percent
    }
    if ((m_bBroken || m_bTrimmed) && m_fSpineLength > 0.0f)
        v = v * m_fLength / m_fSpineLength;
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    const auto n = static_cast<int>(vSamples.size());
    const int k = static_cast<int>(v * static_cast<float>(n - 1));
    const float r = k >= 0 && k < n ? vSamples[static_cast<size_t>(k)].GetRadius()
                    : n > 0         ? vSamples[0].GetRadius()
                                    : 0.0f;
    const float fNewAspect = r != 0.0f ? m_fLength / (c_fTwoPi * r) : 0.0f;
    vecUV = ZizVec2(u, v);
    fAspect = fNewAspect;
    return fNewAspect > 0.0f;
}

float CBranchNode::ConvertPositionToPaintRadius(float fFraction, const ZizVec3& vecPosition, ZizVec3& vecDirection)
{
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    int nLower = 0, nUpper = 0;
    float g = 0.0f;
    if (vSamples.empty() || !SearchSpine(vSamples, fFraction, nLower, nUpper, g))
        return 0.0f;
    const CSpineVertex& q = vSamples[static_cast<size_t>(nLower)];
    const CSpineVertex& r = vSamples[static_cast<size_t>(nUpper)];
    const ZizVec3 S = q.m_vecPosition + (r.m_vecPosition - q.m_vecPosition) * g;
    vecDirection = vecPosition - S;
    if (vecDirection.LengthSquared() > 0.0f)
        vecDirection.Normalize();
    return q.GetRadius() + g * (r.GetRadius() - q.GetRadius());
}

void CBranchNode::AllowPaintWrapping(bool& bU, bool& bV)
{
    bU = true;
    bV = false;
}

CSkin* CBranchNode::GetEditSkin(int nSkin, int nLod)
{
    if (nSkin != 0 && nSkin != 1)
        return nullptr;
    SLod* pLod = GetLod(nLod);
    if (!pLod)
        return nullptr;
    return nSkin == 0 ? &pLod->m_cSkin : &pLod->m_cBlendSkin;
}

std::string CBranchNode::GetEditSkinName(int nSkin) const
{
    return nSkin == 0 ? "Branch" : nSkin == 1 ? "Blend" : "Error";
}

ZizMatrix3 CBranchNode::GetBaseTransformForVertex(int) const
{
    return m_sLod.m_vSpineSamples.empty() ? m_matStart : m_sLod.m_vSpineSamples.front().m_matFrame;
}
