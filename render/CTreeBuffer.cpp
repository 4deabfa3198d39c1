#include "render/CTreeBuffer.h"

#include "model/skin/CSkin.h"

void CTreeBuffer::Add(CSkin* pSkin, unsigned uiId, bool bLightmapUVs)
{
    if (!pSkin)
        return;
    const uint32_t uiFirstVertex = uint32_t(m_vVertices.size());
    const uint32_t uiFirstIndex = uint32_t(m_vIndices.size());
    for (uint32_t i = 0; i < pSkin->m_uiNumIndices; ++i)
        m_vIndices.push_back(pSkin->m_pIndices[i] + uiFirstVertex);
    m_vVertices.resize(size_t(uiFirstVertex) + pSkin->m_uiNumVertices);
    if (pSkin->m_uiNumVertices > 0)
        pSkin->ProcessSkinForRendering(&m_vVertices[uiFirstVertex], m_boxExtents, uiId, bLightmapUVs);
    pSkin->m_uiFirstIndexInBuffer = uiFirstIndex;
    pSkin->m_uiIndexEndInBuffer = uint32_t(m_vIndices.size());
    pSkin->m_uiFirstVertexInBuffer = uiFirstVertex;
    pSkin->m_uiVertexEndInBuffer = uint32_t(m_vVertices.size());
}

const CSkinVertex* CTreeBuffer::GetRenderVertices(uint32_t& uiCount) const
{
    if (m_pDirectSkin)
    {
        uiCount = m_pDirectSkin->m_uiNumVertices;
        return uiCount > 0 ? m_pDirectSkin->m_pVertices : nullptr;
    }
    uiCount = uint32_t(m_vVertices.size());
    return uiCount > 0 ? m_vVertices.data() : nullptr;
}

CSkinVertex* CTreeBuffer::GetRenderVertices(uint32_t& uiCount)
{
    return const_cast<CSkinVertex*>(static_cast<const CTreeBuffer*>(this)->GetRenderVertices(uiCount));
}
