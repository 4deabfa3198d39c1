#include "export/geometry/SChunkGroup.h"

#include "export/geometry/STreeGeometryChunk.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizString.h"
#include "ziz/properties/ZizTransform.h"

#include <cmath>
#include <tuple>

bool SChunkGroupKey::operator<(const SChunkGroupKey& o) const
{
    return std::tie(m_nGroupKind, m_nMaterialId, m_uControlId, m_nMeshId, m_nAtlasIndex, m_uUnitId) <
           std::tie(o.m_nGroupKind, o.m_nMaterialId, o.m_uControlId, o.m_nMeshId, o.m_nAtlasIndex, o.m_uUnitId);
}

std::string SChunkGroupKey::GetName() const
{
    return ZizFormatString("%d_%x_%x_%d_%d", m_nMaterialId, static_cast<unsigned>(m_uControlId),
                           static_cast<unsigned>(m_uUnitId), m_nMeshId, m_nAtlasIndex);
}

SChunkGroup::SChunkGroup()
{
    m_vecPixelSize = ZizVec2(1.0f, 1.0f);
}

std::string SChunkGroup::GetName() const
{
    if (m_vChunks.empty())
        return std::string();
    const STreeGeometryChunk* pChunk = m_vChunks.front();
    if (pChunk->m_pTransform)
        return pChunk->m_pTransform->GetName().empty() ? std::string("undefined") : pChunk->m_pTransform->GetName();
    if (pChunk->m_pNode)
        return pChunk->m_pNode->GetName();
    return pChunk->m_pGenerator ? pChunk->m_pGenerator->GetName() : std::string();
}

ZizVec2 SChunkGroup::MapTexCoord(ZizVec2 uv) const
{
    const float c = std::cos(m_fUvRotation), s = std::sin(m_fUvRotation);
    const float x = uv.x * c - uv.y * s, y = uv.x * s + uv.y * c;
    const float e = (x - m_vecUvMin.x) / (m_vecUvMax.x - m_vecUvMin.x);
    const float d = (y - m_vecUvMin.y) / (m_vecUvMax.y - m_vecUvMin.y);
    if (m_nTile >= 1)
    {
        const int k = m_nTile - 1001;
        return ZizVec2(static_cast<float>(k % 10) + e, static_cast<float>(k / 10) + (m_bFixed ? y : d));
    }
    const float W = m_vecAtlasSize.x, H = m_vecAtlasSize.y;
    const SAtlasTransform& t = m_sTransform;
    if (m_bFixed)
        return ZizVec2(W * t.m_vecScale.x * e + m_vecAtlasPos.x + t.m_vecOffset.x, y);
    const float xr = (e * W - W * 0.5f) * t.m_vecScale.x, yr = (d * H - H * 0.5f) * t.m_vecScale.y;
    const float cr = std::cos(t.m_fRotation), sr = std::sin(t.m_fRotation);
    return ZizVec2(xr * cr - yr * sr + W * 0.5f + m_vecAtlasPos.x + t.m_vecOffset.x,
                   xr * sr + yr * cr + H * 0.5f + m_vecAtlasPos.y + t.m_vecOffset.y);
}
