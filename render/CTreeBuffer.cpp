// Filling a tree buffer from skins, and the queries and edits of its lists.
#include "render/CTreeBuffer.h"

#include "model/skin/CSkin.h"
#include "render/ERenderStage.h"
#include "ziz/gl/ZizOpenGL.h"

#include <utility>

CTreeBuffer::CTreeBuffer(unsigned int uiIndexReserve, unsigned int uiVertexReserve) : m_ePrimitive(GL_TRIANGLES)
{
    m_vIndices.reserve(uiIndexReserve);
    m_vVertices.reserve(uiVertexReserve);
}

CTreeBuffer::~CTreeBuffer()
{
    FreeGlBuffers();
}

CTreeBuffer::CTreeBuffer(CTreeBuffer&& cOther) noexcept : m_ePrimitive(GL_TRIANGLES)
{
    *this = std::move(cOther);
}

CTreeBuffer& CTreeBuffer::operator=(CTreeBuffer&& cOther) noexcept
{
    if (this == &cOther)
        return *this;
    FreeGlBuffers();
    m_eRenderStage = cOther.m_eRenderStage;
    m_pDirectSkin = cOther.m_pDirectSkin;
    m_vIndices = std::move(cOther.m_vIndices);
    m_vVertices = std::move(cOther.m_vVertices);
    m_bLineIndicesValid = cOther.m_bLineIndicesValid;
    m_vLineIndices = std::move(cOther.m_vLineIndices);
    m_uiIndexBuffer = std::exchange(cOther.m_uiIndexBuffer, 0u);
    m_uiVertexBuffer = std::exchange(cOther.m_uiVertexBuffer, 0u);
    m_uiLineIndexBuffer = std::exchange(cOther.m_uiLineIndexBuffer, 0u);
    m_boxExtents = cOther.m_boxExtents;
    m_auiGeneratorCounts[0] = cOther.m_auiGeneratorCounts[0];
    m_auiGeneratorCounts[1] = cOther.m_auiGeneratorCounts[1];
    m_uiNumPolygons = cOther.m_uiNumPolygons;
    m_nNumSkins = cOther.m_nNumSkins;
    m_uiExcludedPolygons = cOther.m_uiExcludedPolygons;
    m_ePrimitive = cOther.m_ePrimitive;
    m_bLines = cOther.m_bLines;
    m_uiUploadedIndexCount = cOther.m_uiUploadedIndexCount;
    m_uiUploadedVertexBytes = cOther.m_uiUploadedVertexBytes;
    m_uiRefreshCount = cOther.m_uiRefreshCount;
    return *this;
}

void CTreeBuffer::FreeGlBuffers()
{
    for (unsigned int* pName : {&m_uiIndexBuffer, &m_uiVertexBuffer, &m_uiLineIndexBuffer})
        if (*pName != 0)
        {
            glDeleteBuffers(1, pName);
            *pName = 0;
        }
}

namespace
{

bool HasQuads(const CSkin* pSkin)
{
    return pSkin->m_uiNumQuadIndices != 0 && pSkin->m_pQuadIndices != nullptr;
}

} // namespace

void CTreeBuffer::Add(CSkin* pSkin, unsigned int uiPickIndex, bool bLodData)
{
    if (!pSkin)
        return;
    const uint32_t uiBase = uint32_t(m_vVertices.size());
    m_bLineIndicesValid = false;
    ++m_nNumSkins;
    m_pDirectSkin = nullptr;
    pSkin->m_uiFirstIndexInBuffer = uint32_t(m_vIndices.size());
    const bool bQuads = HasQuads(pSkin);
    m_ePrimitive = bQuads ? GL_QUADS : GL_TRIANGLES;
    const uint32_t* pIndices = bQuads ? pSkin->m_pQuadIndices : pSkin->m_pIndices;
    const uint32_t uiCount = bQuads ? pSkin->m_uiNumQuadIndices : pSkin->m_uiNumIndices;
    for (uint32_t i = 0; i < uiCount; ++i)
        m_vIndices.push_back(pIndices[i] + uiBase);
    pSkin->m_uiIndexEndInBuffer = uint32_t(m_vIndices.size());
    pSkin->m_uiFirstVertexInBuffer = uiBase;
    const size_t nNewSize = size_t(uiBase) + pSkin->m_uiNumVertices;
    // Growth by doubling keeps the reallocations (and the GPU storage sized by capacity) few.
    if (m_vVertices.capacity() != 0 && m_vVertices.capacity() < nNewSize)
    {
        size_t nCapacity = m_vVertices.capacity();
        while (nCapacity < nNewSize)
            nCapacity *= 2;
        m_vVertices.reserve(nCapacity);
    }
    m_vVertices.resize(nNewSize);
    if (!m_vVertices.empty() && pSkin->m_uiNumVertices > 0)
        pSkin->ProcessSkinForRendering(&m_vVertices[uiBase], m_boxExtents, uiPickIndex, bLodData);
    pSkin->m_uiVertexEndInBuffer = uint32_t(m_vVertices.size());
}

void CTreeBuffer::AddAndUseDirectly(CSkin* pSkin, bool bLodData)
{
    m_bLineIndicesValid = false;
    ++m_nNumSkins;
    m_pDirectSkin = pSkin;
    m_ePrimitive = HasQuads(pSkin) ? GL_QUADS : GL_TRIANGLES;
    if (pSkin->m_uiNumVertices > 0)
        pSkin->ProcessSkinForRendering(pSkin->m_pVertices, m_boxExtents, 0, bLodData);
}

void CTreeBuffer::AddWithouBufferCreation(CSkin* pSkin)
{
    ++m_nNumSkins;
    m_bLineIndicesValid = false;
    const bool bQuads = HasQuads(pSkin);
    m_ePrimitive = bQuads ? GL_QUADS : GL_TRIANGLES;
    if (pSkin->m_boxExtents.IsValid())
        m_boxExtents += pSkin->m_boxExtents;
    m_uiNumPolygons += bQuads ? pSkin->m_uiNumQuadIndices / 4 : pSkin->m_uiNumIndices / 3;
}

void CTreeBuffer::Clear()
{
    m_vIndices.clear();
    m_vVertices.clear();
    m_uiExcludedPolygons = 0;
    m_auiGeneratorCounts[0] = m_auiGeneratorCounts[1] = 0;
    m_uiNumPolygons = 0;
    m_nNumSkins = 0;
    m_uiUploadedIndexCount = 0;
    m_uiUploadedVertexBytes = 0;
    m_boxExtents = ZizBox3();
}

unsigned int CTreeBuffer::NumIndices() const
{
    if (m_pDirectSkin)
        return m_ePrimitive == GL_QUADS ? m_pDirectSkin->m_uiNumQuadIndices : m_pDirectSkin->m_uiNumIndices;
    return unsigned(m_vIndices.size());
}

unsigned int CTreeBuffer::NumVertices() const
{
    return m_pDirectSkin ? m_pDirectSkin->m_uiNumVertices : unsigned(m_vVertices.size());
}

unsigned int CTreeBuffer::GetPolygonCount() const
{
    unsigned int uiCount = 0;
    if (m_pDirectSkin)
    {
        if (m_ePrimitive == GL_TRIANGLES)
            uiCount = m_pDirectSkin->m_uiNumIndices / 3;
        else if (m_ePrimitive == GL_QUADS)
            uiCount = m_pDirectSkin->m_uiNumQuadIndices / 4;
    }
    else if (m_uiNumPolygons != 0)
        uiCount = m_uiNumPolygons;
    else
        uiCount = unsigned(m_vIndices.size()) / (m_ePrimitive == GL_QUADS ? 4u : 3u);
    return uiCount - m_uiExcludedPolygons;
}

void CTreeBuffer::SetPercentsInRange(float fPercent, unsigned int uiStart, unsigned int uiEnd)
{
    if (m_pDirectSkin || uiEnd > m_vIndices.size() || uiStart >= uiEnd)
        return;
    for (unsigned int i = uiStart; i < uiEnd; ++i)
        m_vVertices[m_vIndices[i]].m_fNormalW = fPercent;
}

void CTreeBuffer::AddIndicesInRange(std::vector<unsigned int>& vOut, unsigned int uiStart, unsigned int uiEnd) const
{
    if (uiEnd > m_vIndices.size() || uiStart >= uiEnd)
        return;
    vOut.insert(vOut.end(), m_vIndices.begin() + uiStart, m_vIndices.begin() + uiEnd);
}

const uint32_t* CTreeBuffer::SourceIndices(unsigned int& uiCount) const
{
    uiCount = NumIndices();
    if (m_pDirectSkin)
        return m_ePrimitive == GL_QUADS ? m_pDirectSkin->m_pQuadIndices : m_pDirectSkin->m_pIndices;
    return m_vIndices.data();
}

void CTreeBuffer::BuildLineIndices()
{
    unsigned int uiCount = 0;
    const uint32_t* pIndices = SourceIndices(uiCount);
    m_vLineIndices.clear();
    m_vLineIndices.reserve(2 * size_t(uiCount));
    const unsigned int uiCorners = m_ePrimitive == GL_QUADS ? 4 : 3;
    for (unsigned int i = 0; i + uiCorners <= uiCount; i += uiCorners)
    {
        const uint32_t* p = pIndices + i;
        if (uiCorners == 3)
            m_vLineIndices.insert(m_vLineIndices.end(), {p[0], p[1], p[1], p[2], p[0], p[2]});
        else
            m_vLineIndices.insert(m_vLineIndices.end(), {p[0], p[1], p[1], p[2], p[2], p[3], p[3], p[0]});
    }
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

bool CTreeBuffer::HasQuadFaces() const
{
    return m_ePrimitive == GL_QUADS;
}
