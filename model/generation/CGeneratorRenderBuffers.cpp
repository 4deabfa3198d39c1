// The generator's side of the render buffers that node kinds fill with their skins.
#include "model/generation/CGenerator.h"

#include "model/node/CNode.h"
#include "model/skin/CSkin.h"

void CGenerator::ContributeSkinToBuffer(ERenderStage stage, int nodeIndex, int materialPropertyIndex, int lod,
                                        int bucket, unsigned int materialId, CSkin* skin, unsigned int, unsigned int,
                                        unsigned int)
{
    // Buckets fill on parallel threads: only finding or making the buffer is shared.
    const STreeBufferKey sKey{static_cast<int>(stage), materialPropertyIndex, lod, bucket, materialId};
    CTreeBuffer* pBuffer = nullptr;
#pragma omp critical(treebuffers)
    pBuffer = &m_mapTreeBuffers[sKey];
    if (!skin)
        return;
    pBuffer->Add(skin, static_cast<unsigned>(nodeIndex), false);
    skin->m_pTreeBuffer = pBuffer;
}

CTreeBuffer* CGenerator::FindTreeBuffer(const STreeBufferKey& sKey)
{
    CTreeBuffer* pBuffer = nullptr;
#pragma omp critical(treebuffers)
    {
        auto it = m_mapTreeBuffers.find(sKey);
        pBuffer = it == m_mapTreeBuffers.end() ? nullptr : &it->second;
    }
    return pBuffer;
}

namespace
{

// One slice: every buffer set is written by the one thread that owns its slice.
constexpr int c_nTreeBufferSlices = 1;

} // namespace

void CGenerator::CreateVertexBuffers(int nLod, int nLodCount, bool bIncremental)
{
    if (IsHidden() || !m_bBuffersChanged)
        return;
    bool bClear = bIncremental ? m_bInvalidatedThisPass : true;
    bool bFill = HasAtLeastStartedComputing();
    if (m_bRefillRequested)
    {
        bClear = true;
        bFill = true;
        m_bRefillRequested = false;
    }
    if (bClear)
        for (auto& sEntry : m_mapTreeBuffers)
            if (sEntry.first.m_nLod == nLod)
                sEntry.second = CTreeBuffer();
    if (bFill)
    {
        const bool bForce = nLod != 0 || m_bRefillAllNodeBuffers;
        const int nNodes = static_cast<int>(m_vGeneratedNodes.size());
#pragma omp parallel for schedule(static)
        for (int nSlice = 0; nSlice < c_nTreeBufferSlices; ++nSlice)
            for (int i = 0; i < nNodes; ++i)
                if (CNode* pNode = m_vGeneratedNodes[static_cast<size_t>(i)])
                    pNode->FillTreeBuffers(i, nLod, nSlice, c_nTreeBufferSlices, bForce);
    }
    m_bRefillAllNodeBuffers = false;
    // The buffers live on the CPU side only, so there is nothing to upload yet.
    if (m_pTemplateNode && m_pTemplateNode->IsBatched() && m_pBatchNode)
        m_pBatchNode->BuildBatchVertexBuffers();
    if (nLod >= nLodCount - 1)
        m_bBuffersChanged = false;
    m_bInvalidatedThisPass = false;
}
