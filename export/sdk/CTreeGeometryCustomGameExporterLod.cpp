#include "export/sdk/CTreeGeometryCustomGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"

#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace
{
using VerdeluneDataBuffer::VerdeluneSDK::SDrawCall;

uint32_t IndexAt(const std::vector<uint8_t>& vBytes, size_t uiIndex)
{
    uint32_t uiValue;
    std::memcpy(&uiValue, vBytes.data() + 4u * uiIndex, 4u);
    return uiValue;
}

void AppendIndex(std::vector<uint8_t>& vBytes, uint32_t uiIndex)
{
    const size_t uiAt = vBytes.size();
    vBytes.resize(uiAt + 4u);
    std::memcpy(vBytes.data() + uiAt, &uiIndex, 4u);
}

// The corner whose vertex chooses the triangle's group: the highest priority, earlier corners
// winning ties.
const SVertexBatchInfo& ChoosingCorner(const SVertexBatchInfo* apCorners[3])
{
    int nBest = 0;
    for (int k = 1; k < 3; ++k)
        if (apCorners[k]->m_fPriority > apCorners[nBest]->m_fPriority)
            nBest = k;
    return *apCorners[nBest];
}
} // namespace

void CTreeGeometryCustomGameExporter::AddLod(STreeGeometryBatch* pBatch)
{
    g_aVertexBatch.clear();
    CLodInfoWriter& cLodInfo = m_cWriter.m_vLodInfo.emplace_back();
    CLodDataWriter& cLodData = m_cWriter.m_vLodData.emplace_back();
    for (const SVertexPackerStream& sStream : m_vPackerStreams)
    {
        VerdeluneDataBuffer::VerdeluneSDK::CVertexStreamInfoWriter& cInfo = cLodInfo.m_vStreams.emplace_back();
        cInfo.m_strName = sStream.m_strName;
        cInfo.m_uiVertexSize = sStream.m_uiStride;
        VerdeluneDataBuffer::VerdeluneSDK::CVertexStreamDataWriter& cData = cLodData.m_vStreams.emplace_back();
        cData.m_strName = sStream.m_strName;
        cData.m_uiVertexSize = sStream.m_uiStride;
    }
    AddBatchGeometry(pBatch, &cLodInfo, &cLodData);
    if (m_bLuaError)
        return;
    RegroupTriangles(cLodInfo, cLodData);
    CompactVertices(cLodInfo, cLodData);
    NarrowIndices(cLodInfo, cLodData);
}

void CTreeGeometryCustomGameExporter::AddBatchGeometry(STreeGeometryBatch* pBatch, CLodInfoWriter* pLodInfo,
                                                       CLodDataWriter* pLodData)
{
    if (!pBatch->m_vVertices.empty() && !m_vPackerStreams.empty())
    {
        const uint32_t uiFirstStride = m_vPackerStreams[0].m_uiStride;
        const size_t uiBase = pLodData->m_vStreams[0].m_vVertexBytes.size() / uiFirstStride;
        const size_t nVertices = pBatch->m_vVertices.size();
        for (size_t s = 0; s < m_vPackerStreams.size(); ++s)
            pLodData->m_vStreams[s].m_vVertexBytes.resize((uiBase + nVertices) * m_vPackerStreams[s].m_uiStride);
        for (size_t i = 0; i < nVertices; ++i)
            if (!PackVertex(*pBatch, static_cast<unsigned>(i), uiBase + i, *pLodData))
                return;
        pLodData->m_uiIndexSize = 4;
        for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        {
            SDrawCall sDrawCall;
            sDrawCall.m_uiMaterial = m_mapMaterialIndices[uiMaterial];
            sDrawCall.m_uiBatchType = static_cast<uint32_t>(pBatch->m_nWindGeometryType);
            sDrawCall.m_uiFirstIndex = static_cast<uint32_t>(pLodData->m_vIndexBytes.size() / 4u);
            for (const STreeGeometryBatch::SPolygon& sPolygon : vPolygons)
            {
                const unsigned* v = sPolygon.m_auiVertices;
                for (const int k : {0, 1, 2})
                    AppendIndex(pLodData->m_vIndexBytes, static_cast<uint32_t>(uiBase + v[k]));
                // A quad reaching a triangle list is drawn whole, as its second triangle too.
                if (sPolygon.IsQuad())
                    for (const int k : {0, 2, 3})
                        AppendIndex(pLodData->m_vIndexBytes, static_cast<uint32_t>(uiBase + v[k]));
            }
            sDrawCall.m_uiNumIndices =
                static_cast<uint32_t>(pLodData->m_vIndexBytes.size() / 4u) - sDrawCall.m_uiFirstIndex;
            pLodInfo->m_vDrawCalls.push_back(sDrawCall);
        }
    }
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            return;
        AddBatchGeometry(pChild, pLodInfo, pLodData);
    }
}

void CTreeGeometryCustomGameExporter::RegroupTriangles(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData)
{
    // Keyed by (material index, batch type): the map's order is the draw calls' order.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> mapGroups;
    const SVertexBatchInfo cMissing{0, 0.0f, true};
    for (const SDrawCall& sDrawCall : cLodInfo.m_vDrawCalls)
        for (uint32_t t = 0; t + 3 <= sDrawCall.m_uiNumIndices; t += 3)
        {
            uint32_t auiIndices[3];
            const SVertexBatchInfo* apCorners[3];
            bool bKilled = false;
            for (int k = 0; k < 3; ++k)
            {
                auiIndices[k] = IndexAt(cLodData.m_vIndexBytes, sDrawCall.m_uiFirstIndex + t + k);
                apCorners[k] = auiIndices[k] < g_aVertexBatch.size() ? &g_aVertexBatch[auiIndices[k]] : &cMissing;
                bKilled = bKilled || apCorners[k]->m_bKilled;
            }
            if (bKilled)
                continue;
            const uint32_t uiType = static_cast<uint32_t>(ChoosingCorner(apCorners).m_nType);
            std::vector<uint32_t>& vGroup = mapGroups[{sDrawCall.m_uiMaterial, uiType}];
            vGroup.insert(vGroup.end(), auiIndices, auiIndices + 3);
        }
    cLodInfo.m_vDrawCalls.clear();
    cLodData.m_vIndexBytes.clear();
    for (const auto& [sKey, vIndices] : mapGroups)
    {
        SDrawCall sDrawCall;
        sDrawCall.m_uiMaterial = sKey.first;
        sDrawCall.m_uiBatchType = sKey.second;
        sDrawCall.m_uiFirstIndex = static_cast<uint32_t>(cLodData.m_vIndexBytes.size() / 4u);
        sDrawCall.m_uiNumIndices = static_cast<uint32_t>(vIndices.size());
        for (const uint32_t uiIndex : vIndices)
            AppendIndex(cLodData.m_vIndexBytes, uiIndex);
        cLodInfo.m_vDrawCalls.push_back(sDrawCall);
    }
}

void CTreeGeometryCustomGameExporter::CompactVertices(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData)
{
    if (m_vPackerStreams.empty())
        return;
    const size_t nOld = cLodData.m_vStreams[0].m_vVertexBytes.size() / m_vPackerStreams[0].m_uiStride;
    std::vector<uint32_t> vNewNumbers(nOld, std::numeric_limits<uint32_t>::max());
    std::vector<std::vector<uint8_t>> vNewBytes(m_vPackerStreams.size());
    uint32_t uiNext = 0;
    const size_t nIndices = cLodData.m_vIndexBytes.size() / 4u;
    for (size_t i = 0; i < nIndices; ++i)
    {
        const uint32_t uiOld = IndexAt(cLodData.m_vIndexBytes, i);
        if (uiOld >= nOld)
            continue;
        if (vNewNumbers[uiOld] == std::numeric_limits<uint32_t>::max())
        {
            vNewNumbers[uiOld] = uiNext++;
            for (size_t s = 0; s < m_vPackerStreams.size(); ++s)
            {
                const uint32_t uiStride = m_vPackerStreams[s].m_uiStride;
                const uint8_t* pOld = cLodData.m_vStreams[s].m_vVertexBytes.data() + uiOld * uiStride;
                vNewBytes[s].insert(vNewBytes[s].end(), pOld, pOld + uiStride);
            }
        }
        std::memcpy(cLodData.m_vIndexBytes.data() + 4u * i, &vNewNumbers[uiOld], 4u);
    }
    for (size_t s = 0; s < m_vPackerStreams.size(); ++s)
    {
        cLodData.m_vStreams[s].m_vVertexBytes = std::move(vNewBytes[s]);
        cLodInfo.m_vStreams[s].m_uiNumVertices =
            static_cast<uint32_t>(cLodData.m_vStreams[s].m_vVertexBytes.size() / m_vPackerStreams[s].m_uiStride);
    }
}

void CTreeGeometryCustomGameExporter::NarrowIndices(CLodInfoWriter& cLodInfo, CLodDataWriter& cLodData)
{
    const uint32_t uiVertices = cLodInfo.m_vStreams.empty() ? 0u : cLodInfo.m_vStreams[0].m_uiNumVertices;
    if (cLodData.m_uiIndexSize == 0 || uiVertices > 0xFFFEu || m_bForce32BitIndices)
        return;
    const size_t nIndices = cLodData.m_vIndexBytes.size() / 4u;
    for (size_t i = 0; i < nIndices; ++i)
    {
        const uint16_t uiShort = static_cast<uint16_t>(IndexAt(cLodData.m_vIndexBytes, i));
        std::memcpy(cLodData.m_vIndexBytes.data() + 2u * i, &uiShort, 2u);
    }
    cLodData.m_vIndexBytes.resize(2u * nIndices);
    cLodData.m_uiIndexSize = 2;
}
