#include "model/skin/CSkin.h"
#include "model/skin/SkinParallel.h"
#include "render/CTreeBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
void SwapTriangleWinding(uint32_t* pIndices, uint32_t uiCount)
{
    for (uint32_t i = 0; i + 2 < uiCount; i += 3)
        std::swap(pIndices[i + 1], pIndices[i + 2]);
}

void SwapQuadWinding(uint32_t* pQuads, uint32_t uiCount)
{
    if (!pQuads)
        return;
    for (uint32_t i = 0; i + 3 < uiCount; i += 4)
        std::swap(pQuads[i + 1], pQuads[i + 3]);
}

// Whether a triangle's face normal points more than 90 degrees away from its vertex normals.
bool IsBackwards(const CSkinVertex& v0, const CSkinVertex& v1, const CSkinVertex& v2)
{
    const ZizVec3 vecFace =
        (v1.m_vecPosition - v0.m_vecPosition).Cross(v2.m_vecPosition - v0.m_vecPosition).Normalized();
    const ZizVec3 vecVertex = (v0.m_vecNormal + v1.m_vecNormal + v2.m_vecNormal).Normalized();
    const float fLengths = vecFace.Length() * vecVertex.Length();
    if (fLengths == 0.0f)
        return false;
    const float c = vecFace.Dot(vecVertex) / fLengths;
    return c <= -1.0f || (c < 1.0f && std::acos(c) * 57.295776f > 90.0f);
}
} // namespace

void CSkin::MakeTwoSided()
{
    if (m_uiNumIndices == 0 || m_uiNumVertices == 0)
        return;
    const uint32_t n = m_uiNumVertices;
    const uint32_t i = m_uiNumIndices;
    const uint32_t q = m_pQuadIndices ? m_uiNumQuadIndices : 0;
    const std::vector<CSkinVertex> vVertices(m_pVertices, m_pVertices + n);
    const std::vector<CSkinVertexExtra> vExtras(m_pVertexExtras, m_pVertexExtras + n);
    const std::vector<uint32_t> vIndices(m_pIndices, m_pIndices + i);
    const std::vector<uint32_t> vQuads(m_pQuadIndices, m_pQuadIndices + q);
    if (q > 0)
        SetNumQuadIndices(2 * q);
    SetNumVertices(2 * n);
    SetNumIndices(2 * i);
    for (uint32_t k = 0; k < n; ++k)
    {
        m_pVertices[k] = vVertices[k];
        m_pVertices[n + k] = vVertices[k];
        m_pVertices[n + k].m_vecNormal = -vVertices[k].m_vecNormal;
        m_pVertexExtras[k] = m_pVertexExtras[n + k] = vExtras[k];
    }
    for (uint32_t k = 0; k < i; ++k)
    {
        m_pIndices[k] = vIndices[k];
        m_pIndices[i + k] = vIndices[k] + n;
    }
    SwapTriangleWinding(m_pIndices + i, i);
    for (uint32_t k = 0; k < q; ++k)
    {
        m_pQuadIndices[k] = vQuads[k];
        m_pQuadIndices[q + k] = vQuads[k] + n;
    }
    if (q > 0)
        SwapQuadWinding(m_pQuadIndices + q, q);
}

void CSkin::CreateBackSkin(CSkin& front, float fThickness)
{
    *this = front;
    if (m_uiNumIndices < 3)
        return;
    std::vector<ZizVec3> vNormals;
    if (fThickness > 0.0f)
    {
        vNormals.assign(m_uiNumVertices, ZizVec3::kZero);
        for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
        {
            const uint32_t a = m_pIndices[i], b = m_pIndices[i + 1], c = m_pIndices[i + 2];
            const ZizVec3& pb = m_pVertices[b].m_vecPosition;
            const ZizVec3 n = (m_pVertices[c].m_vecPosition - pb).Cross(m_pVertices[a].m_vecPosition - pb);
            vNormals[a] += n;
            vNormals[b] += n;
            vNormals[c] += n;
        }
    }
    SkinParallelFor(m_uiNumVertices,
                    [&](int64_t k)
                    {
                        m_pVertices[k].m_vecNormal = -m_pVertices[k].m_vecNormal;
                        if (fThickness <= 0.0f)
                            return;
                        const ZizVec3 vecShift = vNormals[k].Normalized() * (fThickness * 0.5f);
                        front.m_pVertices[k].m_vecPosition += vecShift;
                        m_pVertices[k].m_vecPosition -= vecShift;
                    });
    ReverseWinding();
}

void CSkin::Invert()
{
    if (m_uiNumIndices == 0 || m_uiNumVertices == 0)
        return;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_vecNormal = -m_pVertices[i].m_vecNormal;
    ReverseWinding();
}

void CSkin::ReverseWinding()
{
    SwapTriangleWinding(m_pIndices, m_uiNumIndices);
    SwapQuadWinding(m_pQuadIndices, m_uiNumQuadIndices);
}

void CSkin::FixWindingForNormals(bool bWhole, bool* pFlipped, uint32_t uiStart, uint32_t uiEnd)
{
    if (uiEnd == 0 || uiEnd > m_uiNumIndices)
        uiEnd = m_uiNumIndices;
    const bool bAsWhole = bWhole && uiEnd > 3;
    uint32_t uiBackwards = 0;
    for (uint32_t i = uiStart; i + 2 < uiEnd; i += 3)
    {
        const uint32_t* t = m_pIndices + i;
        if (!IsBackwards(m_pVertices[t[0]], m_pVertices[t[1]], m_pVertices[t[2]]))
            continue;
        ++uiBackwards;
        if (!bAsWhole)
            std::swap(m_pIndices[i + 1], m_pIndices[i + 2]);
    }
    if (!bAsWhole)
    {
        if (pFlipped)
            *pFlipped = uiBackwards > 0;
        return;
    }
    const bool bFlip = uiStart < uiEnd && uiBackwards >= (uiEnd - uiStart) / 6;
    if (pFlipped)
        *pFlipped = bFlip;
    if (bFlip)
        for (uint32_t i = uiStart; i + 2 < uiEnd; i += 3)
            std::swap(m_pIndices[i + 1], m_pIndices[i + 2]);
}

void CSkin::Sink(const ZizVec3& vecSink)
{
    if (vecSink == ZizVec3::kZero)
        return;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
    {
        m_pVertices[i].m_vecPosition -= vecSink;
        m_pVertices[i].m_vecLodPosition -= vecSink;
    }
}

void CSkin::SetPositionOffset(const ZizVec3& vecOffset, bool bUse)
{
    m_vecPositionOffset = vecOffset;
    m_bUsePositionOffset = bUse;
}

void CSkin::RemoveOffsets()
{
    if (!m_bUsePositionOffset)
        return;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
    {
        m_pVertices[i].m_vecPosition -= m_vecPositionOffset;
        m_pVertices[i].m_vecLodPosition -= m_vecPositionOffset;
    }
}

void CSkin::EmbedOffsets()
{
    if (!m_bPerVertexAnchors)
        return;
    m_bUsePositionOffset = 0;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_vecPosition += m_pVertices[i].m_vecAnchor;
}

void CSkin::ProcessVertexOffsets()
{
    if (m_bPerVertexAnchors)
        return;
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_vecAnchor = m_vecPositionOffset;
}

void CSkin::CopyPosToLodData()
{
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_vecLodPosition = m_pVertices[i].m_vecPosition;
}

void CSkin::CopySpinePosToLodData()
{
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_vecLodPosition = m_pVertexExtras[i].m_vecSpinePosition;
}

void CSkin::RestorePositions()
{
    SkinParallelFor(m_uiNumVertices,
                    [&](int64_t i) { m_pVertices[i].m_vecPosition = m_pVertexExtras[i].m_vecRestPosition; });
}

void CSkin::SetBlendValues(float fValue)
{
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
        m_pVertices[i].m_fBlendValue = fValue;
}

void CSkin::ZeroForCollision()
{
    for (uint32_t i = 0; i < m_uiNumIndices; ++i)
        ZeroVertexForCollision(m_pVertices[m_pIndices[i]]);
}

void CSkin::ZeroVertexForCollision(CSkinVertex& vertex)
{
    vertex.m_vecPosition = ZizVec3::kZero;
    vertex.m_vecNormal = ZizVec3::kZero;
    vertex.m_sBranchWindData.Zero();
    vertex.m_vecWindExtraXY = ZizVec2::kZero;
    vertex.m_fWindExtraZ = 0.0f;
}

void CSkin::ClearAmbientOcclusion(bool bReset, bool bDrop)
{
    if (!m_pVertices)
        return;
    if (!m_vAmbientOcclusion.empty())
    {
        const bool bMatches = m_vAmbientOcclusion.size() == m_uiNumVertices;
        for (uint32_t k = 0; k < m_uiNumVertices; ++k)
            m_pVertexExtras[k].m_vecAmbientOcclusion = bMatches ? m_vAmbientOcclusion[k] : ZizVec4::kUnitW;
        if (bReset || bDrop)
            m_vAmbientOcclusion.clear();
        return;
    }
    if (bReset)
        for (uint32_t k = 0; k < m_uiNumVertices; ++k)
            m_pVertexExtras[k].m_vecAmbientOcclusion = ZizVec4::kUnitW;
}

void CSkin::CopyAmbientOcclusionFromTreeBuffer(const ZizVec4&, const ZizVec4&)
{
    if (!m_pTreeBuffer)
        return;
    uint32_t uiSourceCount = 0;
    const CSkinVertex* pSource = m_pTreeBuffer->GetRenderVertices(uiSourceCount);
    if (!pSource || m_uiVertexEndInBuffer <= m_uiFirstVertexInBuffer)
        return;
    // Only the records that both the buffer and this skin really hold are copied.
    const int64_t nCount =
        std::min<int64_t>({int64_t(m_uiVertexEndInBuffer) - m_uiFirstVertexInBuffer,
                           int64_t(uiSourceCount) - m_uiFirstVertexInBuffer, int64_t(m_uiNumVertices)});
    SkinParallelFor(nCount,
                    [&](int64_t k)
                    {
                        const CSkinVertex& source = pSource[m_uiFirstVertexInBuffer + k];
                        CSkinVertex& vertex = m_pVertices[k];
                        vertex.m_vecPosition = source.m_vecPosition;
                        vertex.m_fAmbientOcclusion = source.m_fAmbientOcclusion;
                        vertex.m_vecNormal = source.m_vecNormal;
                        vertex.m_vecWindExtraXY = source.m_vecWindExtraXY;
                        vertex.m_sBranchWindData = source.m_sBranchWindData;
                        vertex.m_fWindExtraZ = source.m_fWindExtraZ;
                    });
}
