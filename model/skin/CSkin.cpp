#include "model/skin/CSkin.h"

#include "ziz/core/ZizSysApp.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Index arrays keep a few spare words: the ray tracer reads each index triple as 16 bytes.
constexpr uint32_t c_uiIndexPadding = 4;

void* AllocateZeroed(size_t uiCount, size_t uiSize)
{
    void* pBlock = std::calloc(uiCount, uiSize);
    if (!pBlock)
        throw std::bad_alloc();
    return pBlock;
}

uint32_t* AllocateIndices(uint32_t n)
{
    return static_cast<uint32_t*>(AllocateZeroed(size_t(n) + c_uiIndexPadding, sizeof(uint32_t)));
}

// Grow-only resize of an index array: a larger count frees and reallocates without the contents.
void ResizeIndexArray(uint32_t*& pArray, uint32_t& uiCount, uint32_t& uiCapacity, uint32_t n)
{
    if (n > uiCapacity)
    {
        std::free(pArray);
        pArray = AllocateIndices(n);
        uiCapacity = n;
    }
    uiCount = n;
}

void FreeIndexArray(uint32_t*& pArray, uint32_t& uiCount, uint32_t& uiCapacity)
{
    std::free(pArray);
    pArray = nullptr;
    uiCount = 0;
    uiCapacity = 0;
}

// Copies a source index array in, or frees ours when the source has none.
void AssignIndexArray(uint32_t*& pArray, uint32_t& uiCount, uint32_t& uiCapacity, const uint32_t* pSource,
                      uint32_t uiSourceCount)
{
    if (uiSourceCount == 0 || !pSource)
    {
        FreeIndexArray(pArray, uiCount, uiCapacity);
        return;
    }
    ResizeIndexArray(pArray, uiCount, uiCapacity, uiSourceCount);
    std::memcpy(pArray, pSource, size_t(uiSourceCount) * sizeof(uint32_t));
}
} // namespace

CSkin::CSkin() = default;

CSkin::CSkin(const CSkin& other) : CSkin()
{
    *this = other;
}

CSkin::~CSkin()
{
    FreeVertexBlock();
    std::free(m_pIndices);
    std::free(m_pQuadIndices);
}

CSkin& CSkin::operator=(const CSkin& other)
{
    if (this == &other)
        return *this;
    if (other.m_uiNumVertices > 0)
    {
        SetNumVertices(other.m_uiNumVertices);
        std::memcpy(m_pVertices, other.m_pVertices, size_t(m_uiNumVertices) * sizeof(CSkinVertex));
        std::memcpy(m_pVertexExtras, other.m_pVertexExtras, size_t(m_uiNumVertices) * sizeof(CSkinVertexExtra));
    }
    else
    {
        FreeVertexBlock();
        m_uiNumVertices = 0;
    }
    AssignIndexArray(m_pIndices, m_uiNumIndices, m_uiIndexCapacity, other.m_pIndices, other.m_uiNumIndices);
    AssignIndexArray(m_pQuadIndices, m_uiNumQuadIndices, m_uiQuadIndexCapacity, other.m_pQuadIndices,
                     other.m_uiNumQuadIndices);

    m_bHasWindExtra = other.m_bHasWindExtra;
    m_bFlagBit1 = other.m_bFlagBit1;
    m_bFlagBit2 = other.m_bFlagBit2;
    m_bStripParity = other.m_bStripParity;
    m_bUsePositionOffset = other.m_bUsePositionOffset;
    m_bPerVertexAnchors = other.m_bPerVertexAnchors;

    m_vecPositionOffset = other.m_vecPositionOffset;
    m_vAmbientOcclusion = other.m_vAmbientOcclusion;
    m_auiStripLast[0] = other.m_auiStripLast[0];
    m_auiStripLast[1] = other.m_auiStripLast[1];

    if (other.m_pComputationData)
        PrecomputeComputationData();
    else
    {
        m_pComputationData.reset();
        m_pComputationOnce = std::make_unique<std::once_flag>();
    }
    m_uiFirstIndexInBuffer = 0;
    m_uiIndexEndInBuffer = 0;
    return *this;
}

void CSkin::FreeVertexBlock()
{
    std::free(m_pVertices);
    m_pVertices = nullptr;
    m_pVertexExtras = nullptr;
    m_uiVertexCapacity = 0;
}

void CSkin::SetNumVertices(uint32_t n)
{
    if (n > m_uiVertexCapacity)
    {
        FreeVertexBlock();
        void* pBlock = AllocateZeroed(n, sizeof(CSkinVertex) + sizeof(CSkinVertexExtra));
        m_pVertices = static_cast<CSkinVertex*>(pBlock);
        m_pVertexExtras = reinterpret_cast<CSkinVertexExtra*>(m_pVertices + n);
        m_uiVertexCapacity = n;
    }
    m_uiNumVertices = n;
    m_uiNumVerticesComputed = n;
}

void CSkin::SetNumIndices(uint32_t n)
{
    ResizeIndexArray(m_pIndices, m_uiNumIndices, m_uiIndexCapacity, n);
}

void CSkin::SetNumQuadIndices(uint32_t n)
{
    ResizeIndexArray(m_pQuadIndices, m_uiNumQuadIndices, m_uiQuadIndexCapacity, n);
}

void CSkin::SetNumVerticesActuallyUsed(uint32_t n)
{
    if (n > m_uiNumVertices)
    {
        ZizPrintToConsole("<error>[INTERNAL ERROR] Actual vertices used greater than number computed.\n");
        return;
    }
    m_uiNumVertices = n;
}

void CSkin::DecrementVertices(uint32_t n)
{
    m_uiNumVertices = n > m_uiNumVertices ? 0 : m_uiNumVertices - n;
}

void CSkin::Clear()
{
    m_uiNumVertices = 0;
    m_uiNumIndices = 0;
    m_uiNumQuadIndices = 0;
    m_uiFirstIndexInBuffer = 0;
    m_uiIndexEndInBuffer = 0;
    m_uiFirstVertexInBuffer = 0;
    m_uiVertexEndInBuffer = 0;
}

void CSkin::ClearVertices(bool bFree)
{
    m_uiNumVertices = 0;
    if (bFree)
        FreeVertexBlock();
}

void CSkin::ClearIndices(bool bFree)
{
    m_uiNumIndices = 0;
    if (bFree)
        FreeIndexArray(m_pIndices, m_uiNumIndices, m_uiIndexCapacity);
}

void CSkin::ClearQuadIndices(bool bFree)
{
    m_uiNumQuadIndices = 0;
    if (bFree)
        FreeIndexArray(m_pQuadIndices, m_uiNumQuadIndices, m_uiQuadIndexCapacity);
}

uint32_t CSkin::GetPolygonCount() const
{
    if (m_uiNumQuadIndices != 0 && m_pQuadIndices)
        return m_uiNumQuadIndices / 4;
    return m_uiNumIndices / 3;
}

void CSkin::CopyVertices(const std::vector<CSkinVertex>& vVertices)
{
    SetNumVertices(static_cast<uint32_t>(vVertices.size()));
    if (!vVertices.empty())
        std::memcpy(m_pVertices, vVertices.data(), vVertices.size() * sizeof(CSkinVertex));
}

void CSkin::CopyIndices(const std::vector<uint32_t>& vIndices)
{
    m_uiNumQuadIndices = 0;
    SetNumIndices(static_cast<uint32_t>(vIndices.size()));
    if (!vIndices.empty())
        std::memcpy(m_pIndices, vIndices.data(), vIndices.size() * sizeof(uint32_t));
}

void CSkin::CopyIndices(const CSkin& other)
{
    if (m_uiNumIndices == other.m_uiNumIndices && m_uiNumIndices != 0)
        std::memcpy(m_pIndices, other.m_pIndices, size_t(m_uiNumIndices) * sizeof(uint32_t));
    if (m_uiNumQuadIndices == other.m_uiNumQuadIndices && m_uiNumQuadIndices != 0)
        std::memcpy(m_pQuadIndices, other.m_pQuadIndices, size_t(m_uiNumQuadIndices) * sizeof(uint32_t));
}

void CSkin::CopyQuadIndices(const std::vector<uint32_t>& vQuads, bool bKeepQuads)
{
    if (bKeepQuads)
    {
        SetNumQuadIndices(static_cast<uint32_t>(vQuads.size()));
        if (!vQuads.empty())
            std::memcpy(m_pQuadIndices, vQuads.data(), vQuads.size() * sizeof(uint32_t));
    }
    else
        FreeIndexArray(m_pQuadIndices, m_uiNumQuadIndices, m_uiQuadIndexCapacity);

    const size_t uiQuads = vQuads.size() / 4;
    SetNumIndices(static_cast<uint32_t>(uiQuads * 6));
    for (size_t q = 0; q < uiQuads; ++q)
    {
        const uint32_t* pQuad = &vQuads[q * 4];
        uint32_t* pTriangles = m_pIndices + q * 6;
        const uint32_t auiSplit[6] = {pQuad[0], pQuad[1], pQuad[2], pQuad[0], pQuad[2], pQuad[3]};
        std::memcpy(pTriangles, auiSplit, sizeof(auiSplit));
    }
}

void CSkin::AddTriangles(std::vector<CSkinVertex>& vVertices, std::vector<uint32_t>& vIndices)
{
    const uint32_t n = m_uiNumVertices;
    const uint32_t m = static_cast<uint32_t>(vVertices.size());
    std::vector<CSkinVertex> vOldVertices(m_pVertices, m_pVertices + n);
    std::vector<CSkinVertexExtra> vOldExtras(m_pVertexExtras, m_pVertexExtras + n);
    SetNumVertices(n + m);
    if (n > 0)
    {
        std::memcpy(m_pVertices, vOldVertices.data(), n * sizeof(CSkinVertex));
        std::memcpy(m_pVertexExtras, vOldExtras.data(), n * sizeof(CSkinVertexExtra));
    }
    for (uint32_t i = 0; i < m; ++i)
    {
        m_pVertices[n + i] = vVertices[i];
        CSkinVertexExtra::SetDefaultValues(&m_pVertexExtras[n + i]);
    }

    const uint32_t k = m_uiNumIndices;
    std::vector<uint32_t> vOldIndices(m_pIndices, m_pIndices + k);
    SetNumIndices(k + static_cast<uint32_t>(vIndices.size()));
    if (k > 0)
        std::memcpy(m_pIndices, vOldIndices.data(), k * sizeof(uint32_t));
    if (!vIndices.empty())
        std::memcpy(m_pIndices + k, vIndices.data(), vIndices.size() * sizeof(uint32_t));
}

void CSkin::SetBoneID(uint32_t uiId)
{
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertexExtras[i].m_uiBoneId = uiId;
}

void CSkin::PrecomputeComputationData()
{
    if (!m_pComputationData)
        m_pComputationData = std::make_unique<SComputationData>();
    SComputationData& sData = *m_pComputationData;
    const uint32_t uiTriangles = m_uiNumIndices / 3;
    sData.m_vPlanes.resize(uiTriangles, ZizVec4(0.0f, 0.0f, 1.0f, 0.0f));
    sData.m_vNormals.resize(uiTriangles);
    sData.m_vEdges0.resize(uiTriangles);
    sData.m_vEdges1.resize(uiTriangles);
    for (uint32_t k = 0; k < uiTriangles; ++k)
    {
        const ZizVec3& p0 = m_pVertices[m_pIndices[3 * k]].m_vecPosition;
        const ZizVec3& p1 = m_pVertices[m_pIndices[3 * k + 1]].m_vecPosition;
        const ZizVec3& p2 = m_pVertices[m_pIndices[3 * k + 2]].m_vecPosition;
        sData.m_vEdges0[k] = p1 - p0;
        sData.m_vEdges1[k] = p2 - p0;
        ZizVec3 vecNormal = sData.m_vEdges0[k].Cross(sData.m_vEdges1[k]);
        vecNormal.Normalize();
        sData.m_vNormals[k] = vecNormal;
        sData.m_vPlanes[k] = ZizVec4(vecNormal, -vecNormal.Dot(p0));
    }
}

void CSkin::EnsureComputationData()
{
    std::call_once(*m_pComputationOnce,
                   [this]
                   {
                       if (!m_pComputationData)
                           PrecomputeComputationData();
                   });
    if (m_pComputationData)
        return;
    // The data was released by hand after the first build: build it again, still only once.
    static std::mutex s_cRebuild;
    std::lock_guard<std::mutex> cLock(s_cRebuild);
    if (!m_pComputationData)
        PrecomputeComputationData();
}
